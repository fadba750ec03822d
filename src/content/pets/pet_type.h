#pragma once
// The kinds of pet the art kit can build. The game's PlayerAniController names this PlayerType; scene
// content stores it and compares it by number.

#include <cstdint>

namespace brimble {

enum class PetType : int32_t {
  Monkey = 0, Dog = 1, Chick = 2, Mouse = 3, Dragon = 4, Snake = 5, Rabbit = 6, Sheep = 7,
  Pig = 8, Pony = 9, Calf = 10, Tiger = 11, Cat = 12, PuppyAndChick = 13, HuskyDog = 14,
};

namespace PetArt {
// The face's blend shape that shuts the eyes for sleep, or -1 when a kind has none.
int SleepBlendShape(PetType type);
}  // namespace PetArt

}  // namespace brimble
