#pragma once
// The dog house's exchangeable pieces as plain data: seven in the room (floor, carpet, door, food bowl,
// water bowl, bed, wallpaper) and the same seven again for the kennel that stands in its corner. Each
// piece lists its alternatives in browsing order; item 0 is the piece's base item, the one that unlocking
// buys. An alternative either paints the piece (a material) or stands in its place (a model); both are
// registered under their resource path by RegisterRoomDecor.
//
// A piece whose item 0 is authored `chosen` is furnished on a house's first visit; the kennel's pieces
// are not, so they start locked and wear the piece's `plain` paint, a faded look, until they are bought.

#include <span>

#include "platform/core/engine.h"

namespace brimble::HouseArt {

enum class DecorLook : uint8_t { Model, Material };

struct DecorItem {
  const char* name;  // unique in the catalogue, since it makes the stored keys; also the term of its shown name
  DecorLook look;
  const char* path;  // the model's template or the material's resource path
  int price;
  bool chosen;       // the default choice of a house visited for the first time
};

struct DecorPiece {
  const char* object;   // the piece's object in the room
  const char* caption;  // its term in the unlock grid
  const char* icon;     // an emoji for its grid cell
  const char* plain;    // the material it wears before decoration shows a choice
  Vector3 at;           // in the room
  Vector3 tapCenter;    // the box a tap finds it by, from `at`
  Vector3 tapSize;
  std::span<const DecorItem> items;
};

// The fourteen pieces, in the order of the unlock grid.
std::span<const DecorPiece> DecorCatalogue();

// Every look of the catalogue: materials by path (Resources) and models as templates of `engine`.
// Safe to call again.
void RegisterRoomDecor(Engine& engine);

// A piece's own object under `room`: its base mesh, in its plain paint.
GameObject& BuildDecorPiece(Transform& room, const DecorPiece& piece);

}  // namespace brimble::HouseArt
