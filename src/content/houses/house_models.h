#pragma once
// The ten pet houses, each its own shape and colour (a cottage for the puppy, a tower with cat ears for
// the kitty, a mushroom, an egg, a brick barn, a wedge of cheese, a treehouse, a stable, a pagoda and a
// little castle), and the empty plot a house waits for. Meshes are made once per engine and shared.
//
// Houses face -Z (the street and the map camera), their door in the middle of that side, and stand on a
// plot of kPlotSize with their origin at its centre.

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace brimble::HouseArt {

inline constexpr float kPlotSize = 5.6f;
inline constexpr float kHouseFootprint = 3.4f;  // the solid part pets walk round
inline constexpr float kTapHeight = 6.f;        // the plot's tap box reaches over the roof and the flag

// The unit shapes houses and rooms are made of (a box, a softened box, a cylinder, a cone, a sphere, a
// bead, a pyramid; each 1 across), made once per engine.
struct UnitShapes {
  std::shared_ptr<Mesh> box = Mesh::Box();
  std::shared_ptr<Mesh> soft = Mesh::RoundedBox(Vector3(1), 0.08f, 2);
  std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.f, 16);
  std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.f, 16);
  std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16, 10);
  std::shared_ptr<Mesh> bead = Mesh::Sphere(0.5f, 6, 4);
  std::shared_ptr<Mesh> coin = Mesh::Cylinder(0.5f, 1.f, 10);  // small discs: pads, studs
  std::shared_ptr<Mesh> pyramid = Mesh::Pyramid(1.f, 1.f);
};
const UnitShapes& Units();

// The house of pet tag 0..9 as one mesh (vertex colours; draw with HouseMaterial()).
std::shared_ptr<Mesh> HouseMesh(int tag);
// The empty plot: a sandy pad with a little sign with a paw on it.
std::shared_ptr<Mesh> EmptyPlotMesh();
std::shared_ptr<Material> HouseMaterial();

// An object with the house drawn and a solid box that pets walk round.
GameObject& BuildHouse(int tag, Transform* parent);
// The empty plot's ground, named "CityHall_Bottom", with the box collider on the "Floor" layer that takes
// taps while the plot is empty.
GameObject& BuildEmptyPlot(Transform* parent);

}  // namespace brimble::HouseArt
