#include "town/ui_position.h"

#include "shell/player_prefs_key.h"

namespace brimble {

void UIPosition::Update() {
  PlayerPrefsKey::SafeArea = Screen::safeArea();
  Place();
}

void UIPosition::Place() {
  if (CurrentUIType == UIType::Toolkit)
    SetToolkit();
  else
    SetNative();
}

float UIPosition::SafeTop(float safeLength) const {
  const float W = static_cast<float>(Screen::width());
  const float H = static_cast<float>(Screen::height());
  const float unitsHigh = H / (W / UIWidth);
  return (unitsHigh - 2.f * unitsHigh * (H - safeLength) / H) * 0.5f + Offset.y;
}

void UIPosition::SetToolkit() {
  if (!ContainerToolkit) return;
  const Rect safe = Screen::safeArea();
  const float length = LandscapeLeft ? safe.width : std::max(safe.width, safe.height);
  SetVec = {Offset.x, SafeTop(length), Offset.z};
  ContainerToolkit->SetLocalPosition(SetVec);
}

void UIPosition::SetNative() {
  if (!ContainerNative) return;
  float x = 0;
  if (ContainerNativeAnchorMinX == 0.f)
    x = Offset.x - UIWidth / 2;
  else if (ContainerNativeAnchorMinX == 0.5f)
    x = Offset.x;
  else if (ContainerNativeAnchorMinX == 1.f)
    x = Offset.x + UIWidth / 2;
  SetVec = {x, SafeTop(Screen::safeArea().height), Offset.z};
  ContainerNative->SetLocalPosition(SetVec);
}

}  // namespace brimble
