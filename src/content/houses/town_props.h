#pragma once
// What the town is dressed with around the houses: grass, sandy paths, trees and flowers. Each kind is
// baked into one mesh for the whole town (one draw each), from the places the town builder chooses.

#include <memory>
#include <span>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace brimble::HouseArt {

enum class TreeKind : uint8_t { Round, Pine, Blossom };

struct TreeSpot {
  Vector3 position;
  TreeKind kind = TreeKind::Round;
  float size = 1.f;
};

struct PathPiece {
  Vector3 centre;
  Vector2 size;  // x and z extents
};

// Grass of `width` x `depth` with a gentle, patchy variation of greens, centred on the origin.
std::shared_ptr<Mesh> GrassMesh(float width, float depth);
std::shared_ptr<Mesh> PathsMesh(std::span<const PathPiece> pieces);
std::shared_ptr<Mesh> TreesMesh(std::span<const TreeSpot> trees);
// Little flowers of the palette's colours around each point, `perPatch` to a patch.
std::shared_ptr<Mesh> FlowersMesh(std::span<const Vector3> patches, int perPatch, uint32_t seed);

// The trunk's radius and height of a tree (for its collider).
float TrunkRadius(const TreeSpot& tree);
float TreeHeight(const TreeSpot& tree);

}  // namespace brimble::HouseArt
