#pragma once
// The immediate-mode GUI, for screens drawn from code each frame (the piano). Call these from a
// component's OnGUI(), which the render system runs once a frame after LateUpdate, with or without a
// window. GUI coordinates are pixels from the top-left corner of the screen, y down.
//
//   void OnGUI() override {
//     GUI::DrawTexture({0, 0, W, header}, headerTexture);
//     if (GUI::Button({x, y, side, side}, backTexture)) Leave();
//     scroll = GUI::HorizontalSlider({x, y, w, h}, scroll, 0, maxScroll, sliderStyle, thumbStyle);
//   }

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

namespace brimble {

enum class ScaleMode : uint8_t { StretchToFill, ScaleToFit, ScaleAndCrop };

struct GUIStyle {
  std::shared_ptr<Texture> normalBackground;  // null: no background (labels) or the default look
  std::shared_ptr<Texture> activeBackground;  // while pressed
  Color textColor = Color::White();
  int fontSize = 0;                           // 0: 18 pixels
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  float fixedHeight = 0;                      // > 0: drawn this tall (a slider's thumb)
  float fixedWidth = 0;
};

namespace GUI {
void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image, ScaleMode mode = ScaleMode::StretchToFill);
void Label(const Rect& position, std::string_view text, const GUIStyle& style = {});
// True on the frame the pointer is released over a button it was pressed on.
bool Button(const Rect& position, const std::shared_ptr<Texture>& image, const GUIStyle& style = {});
bool Button(const Rect& position, std::string_view text, const GUIStyle& style = {});
float HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue,
                       const GUIStyle& slider = {}, const GUIStyle& thumb = {});
// Tint for everything drawn after (GUI.color).
void SetColor(const Color& color);
Color color();
}  // namespace GUI

// The GUI pass's state: the controls' ids by call order, the held control, and what was drawn.
class GuiContext {
 public:
  void BeginPass(int screenWidth, int screenHeight, Vector2 pointer, bool held, bool pressedThisFrame,
                 bool releasedThisFrame);
  void EndPass();

  void DrawTexture(const Rect& position, const Texture* texture, const Rect& uv, const Color& tint);
  void DrawText(const Rect& position, std::string_view text, const GUIStyle& style);
  bool Button(const Rect& position, const Texture* background, std::string_view text, const GUIStyle& style);
  float HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                         const GUIStyle& thumb);

  Color tint = Color::White();
  bool active() const { return active_; }
  void SetFonts(FontLibrary* fonts) { fonts_ = fonts; }
  // What the pass drew, in screen pixels with a bottom-left origin.
  const DrawList& drawList() const { return list_; }

 private:
  Rect ToScreen(const Rect& guiRect) const;  // y down -> y up
  bool Over(const Rect& guiRect) const { return guiRect.Contains(pointer_); }
  int NextId() { return ++lastId_; }

  DrawList list_;
  FontLibrary* fonts_ = nullptr;
  int width_ = 0, height_ = 0;
  Vector2 pointer_{0, 0};  // GUI coordinates
  bool held_ = false, pressed_ = false, released_ = false;
  bool active_ = false;
  int lastId_ = 0;
  int hotControl_ = 0;
  int order_ = 0;
};

}  // namespace brimble
