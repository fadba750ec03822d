#pragma once
// Named layers (0..31) for cameras and physics queries. Layers 0-5 are the engine's; a game adds its own
// names once at start-up with Layers::Define.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace brimble {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;

// Gives layer `index` a name; returns false when the index is out of range or already named otherwise.
bool Define(int index, std::string_view name);
// -1 when no layer has this name.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
}  // namespace Layers

struct LayerMask {
  uint32_t value = 0xffffffffu;

  static constexpr LayerMask Everything() { return {0xffffffffu}; }
  static constexpr LayerMask Nothing() { return {0}; }
  static constexpr LayerMask Only(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  // Layers named, unknown names ignored.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }
  constexpr LayerMask operator~() const { return {~value}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace brimble
