/*
 * Keeps the 32 layer names in one table and turns names into indices and bit masks. Define,
 * NameToLayer and LayerToName each take the same mutex around the table; GetMask takes no lock
 * itself and looks names up one by one through NameToLayer.
 */
#include "platform/core/layers.h"

#include <array>
#include <mutex>

namespace brimble {
namespace {
// Layer names are written once at start-up and read everywhere afterwards.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
std::mutex g_layerMutex;
}  // namespace

bool Layers::Define(int index, std::string_view name) {
  if (index < 0 || index >= 32 || name.empty()) return false;
  std::lock_guard lock(g_layerMutex);
  auto& names = Names();
  if (!names[index].empty()) return names[index] == name;
  // A name may hold only one slot, as NameToLayer stops at the first match: Define(8, "Water")
  // fails because slot 4 has it.
  for (const auto& existing : names)
    if (existing == name) return false;
  names[index] = std::string(name);
  return true;
}

int Layers::NameToLayer(std::string_view name) {
  std::lock_guard lock(g_layerMutex);
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  std::lock_guard lock(g_layerMutex);
  return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = Nothing();
  // "Water" and "UI" give bits 4 and 5, so the mask is 0x30.
  for (auto name : names)
    if (const int layer = Layers::NameToLayer(name); layer >= 0) mask.value |= 1u << layer;
  return mask;
}

}  // namespace brimble
