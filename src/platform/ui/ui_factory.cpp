#include "platform/ui/ui_factory.h"

#include "platform/core/layers.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_root.h"

namespace brimble::UIFactory {

namespace {
GameObject& Child(Transform& parent, std::string name, Vector2 position) {
  GameObject& go = GameObject::Create(std::move(name), &parent);
  go.layer = Layers::UI;
  go.transform().SetLocalPosition({position.x, position.y, 0});
  return go;
}

template <class Bar>
Bar& MakeBar(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill) {
  GameObject& go = Child(parent, std::move(name), position);
  UISprite& background = Sprite(go.transform(), "Background", {0, 0}, size, track, size.y * 0.5f);
  UISprite& foreground = Sprite(go.transform(), "Foreground", {0, 0}, size, fill, size.y * 0.5f);
  foreground.depth = background.depth + 1;
  foreground.raycastTarget = false;
  background.raycastTarget = false;
  Bar& bar = go.AddComponent<Bar>();
  bar.backgroundWidget = &background;
  bar.foregroundWidget = &foreground;
  return bar;
}
}  // namespace

GameObject& Root(std::string name, int designWidth, int designHeight) {
  GameObject& root = GameObject::Create(std::move(name));
  root.layer = Layers::UI;
  UIRoot& scaler = root.AddComponent<UIRoot>();
  scaler.manualWidth = designWidth;
  scaler.manualHeight = designHeight;
  GameObject& camera = Child(root.transform(), "Camera", {0, 0});
  camera.AddComponent<UICamera>();
  return root;
}

GameObject& Panel(Transform& parent, std::string name, int depth, bool ownCamera) {
  GameObject& go = Child(parent, std::move(name), {0, 0});
  go.AddComponent<UIPanel>().depth = depth;
  if (ownCamera) Child(go.transform(), "Camera", {0, 0}).AddComponent<UICamera>().depth = static_cast<float>(depth);
  return go;
}

UILabel& Label(Transform& parent, std::string name, std::string text, int fontSize, const Color& color, Vector2 position) {
  UILabel& label = Child(parent, std::move(name), position).AddComponent<UILabel>(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  label.depth = 10;
  return label;
}

UISprite& Sprite(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& color, float cornerRadius) {
  UISprite& sprite = Child(parent, std::move(name), position).AddComponent<UISprite>();
  sprite.SetDimensions(size.x, size.y);
  sprite.color = color;
  sprite.shape = UISpriteShape::Rounded;
  sprite.cornerRadius = cornerRadius;
  return sprite;
}

UIButton& Button(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size, const Color& face,
                 const Color& textColor, int fontSize) {
  UISprite& sprite = Sprite(parent, std::move(name), position, size, face, size.y * 0.35f);
  sprite.depth = 5;
  UIButton& button = sprite.gameObject().AddComponent<UIButton>();
  if (!text.empty()) {
    UILabel& label = Label(sprite.transform(), "Label", std::move(text), fontSize, textColor, {0, 0});
    label.fontStyle = FontStyle::Bold;
    label.depth = sprite.depth + 1;
  }
  return button;
}

UIButton& CloseButton(Transform& parent, std::string name, Vector2 position, std::function<void()> onClick,
                      float diameter, int depth) {
  constexpr Color kFace = Color::Hex(0xff7a8a);
  constexpr Color kRim = Color::Hex(0xd95c6e);
  UISprite& face = Sprite(parent, std::move(name), position, {diameter, diameter}, kFace);
  face.shape = UISpriteShape::Circle;
  face.depth = depth + 1;
  face.raycastTarget = true;
  UISprite& rim = Sprite(face.transform(), "Rim", {0, -diameter * 0.07f}, {diameter, diameter}, kRim);
  rim.shape = UISpriteShape::Circle;
  rim.depth = depth;
  rim.raycastTarget = false;
  UILabel& label = Label(face.transform(), "Label", "\xE2\x9C\x95", static_cast<int>(diameter * 0.56f), Color::White(),
                         {0, diameter * 0.02f});
  label.fontStyle = FontStyle::Bold;
  label.depth = depth + 2;
  UIButton& button = face.gameObject().AddComponent<UIButton>();
  if (onClick) button.AddOnClick(std::move(onClick));
  return button;
}

UIProgressBar& ProgressBar(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill) {
  return MakeBar<UIProgressBar>(parent, std::move(name), position, size, track, fill);
}

UISlider& Slider(Transform& parent, std::string name, Vector2 position, Vector2 size, const Color& track, const Color& fill,
                 const Color& thumb) {
  UISlider& slider = MakeBar<UISlider>(parent, std::move(name), position, size, track, fill);
  // The whole bar takes the finger, not just the thumb.
  UIWidget& hitArea = slider.gameObject().AddComponent<UIWidget>();
  hitArea.SetDimensions(size.x + size.y, size.y * 2.f);
  hitArea.raycastTarget = true;
  UISprite& knob = Sprite(slider.transform(), "Thumb", {size.x * 0.5f, 0}, {size.y * 1.8f, size.y * 1.8f}, thumb);
  knob.shape = UISpriteShape::Circle;
  knob.depth = 3;
  knob.raycastTarget = false;
  slider.thumb = &knob;
  return slider;
}

}  // namespace brimble::UIFactory
