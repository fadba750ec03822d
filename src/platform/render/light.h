#pragma once
// Light: the scene's one directional light (the first enabled one counts), shining along its forward
// axis; and the ambient colour that fills the shadows.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace brimble {

enum class LightType : uint8_t { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::Hex(0xfff4e0);
  float intensity = 0.8f;  // with the default ambient, a face turned to the light is just full colour

  // The light the renderer uses this frame: the first enabled directional light; nullptr when none.
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

// Scene-wide lighting of the running renderer.
namespace RenderSettings {
Color ambientLight();
void SetAmbientLight(const Color& color);
}  // namespace RenderSettings

}  // namespace brimble
