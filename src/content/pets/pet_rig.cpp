/*
 * Gives the proportions of the two body plans as constant tables, and names the legs that count as
 * feet for each. Both choices test for FourLegs, so any other plan gets the upright set.
 */
#include "content/pets/pet_rig.h"

namespace brimble::PetRig {

namespace {
// A big head on a small body: the proportions of a plush toy.
const Layout kFourLegs = {
    {0, 0.42f, 0},
    {0, 0.14f, 0.2f},
    {0, 0.22f, 0.1f},
    {0.31f, 0.28f, 0.28f},
    {0.24f, 0.21f, 0.3f},
    {{-0.13f, -0.1f, 0.17f}, {0.13f, -0.1f, 0.17f}, {-0.13f, -0.1f, -0.17f}, {0.13f, -0.1f, -0.17f}},
    0.32f,
    0.32f,
    {0, 0.04f, -0.28f},
    {0.2f, 0.1f, 0},
};

const Layout kUpright = {
    {0, 0.37f, 0},
    {0, 0.19f, 0},
    {0, 0.3f, 0.03f},
    {0.32f, 0.29f, 0.29f},
    {0.25f, 0.26f, 0.22f},
    {{-0.21f, 0.09f, 0.03f}, {0.21f, 0.09f, 0.03f}, {-0.12f, -0.2f, 0.05f}, {0.12f, -0.2f, 0.05f}},
    0.17f,
    0.24f,
    {0, -0.12f, -0.2f},
    {0.22f, 0.08f, -0.06f},
};
}  // namespace

const Layout& LayoutOf(PetArt::BodyPlan plan) { return plan == PetArt::BodyPlan::FourLegs ? kFourLegs : kUpright; }

// Upright pets stand on their back pair, hung at y -0.2 against 0.09 for the front, so those carry
// the feet.
const char* LeftFootPart(PetArt::BodyPlan plan) { return plan == PetArt::BodyPlan::FourLegs ? kLegFL : kLegBL; }
const char* RightFootPart(PetArt::BodyPlan plan) { return plan == PetArt::BodyPlan::FourLegs ? kLegFR : kLegBR; }

}  // namespace brimble::PetRig
