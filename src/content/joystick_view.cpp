/*
 * Builds the on-screen joystick and keeps its two sprites over the stick. MakeJoystick puts the
 * stick and its view on one object and hands the view its sprites; each LateUpdate then reads the
 * stick's position, radius and held state and applies them.
 */
#include "content/joystick_view.h"

#include "content/ui_kit.h"
#include "platform/motion/joystick.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

namespace brimble {

namespace {
// A screen point (pixels, bottom-left origin) in the local space of a UI parent.
Vector3 ScreenToLocal(const Transform& parent, Vector2 screen) {
  const UIRoot* root = UIRoot::Find(parent);
  const Vector3 centre = root ? root->transform().position() : Vector3(0);
  const Vector2 half(static_cast<float>(Screen::width()) / 2.f, static_cast<float>(Screen::height()) / 2.f);
  // Measuring from the middle of the screen puts the screen's centre on the UI root: on a 1920 x
  // 1080 screen, pixel (960, 540) gives no offset.
  return parent.InverseTransformPoint(centre + Vector3(screen - half, 0.f));
}

float PixelsPerUnit(const Transform& t) {
  const UIRoot* root = UIRoot::Find(t);
  return root ? root->pixelsPerUnit() : 1.f;
}
}  // namespace

void JoystickView::LateUpdate() {
  if (!stick) return;
  // The ring's width is the stick's diameter turned from pixels into UI units: a radius of 110 at
  // 2 pixels per unit gives 110 units.
  const float units = 2.f * stick->radius() / PixelsPerUnit(transform());
  if (base) {
    Transform* parent = base->transform().parent();
    if (parent) base->transform().SetLocalPosition(ScreenToLocal(*parent, stick->basePosition()));
    base->SetDimensions(units, units);
  }
  if (thumb) {
    Transform* parent = thumb->transform().parent();
    if (parent) thumb->transform().SetLocalPosition(ScreenToLocal(*parent, stick->thumbPosition()));
    thumb->SetDimensions(units * 0.5f, units * 0.5f);
    thumb->SetAlpha(stick->isHeld() ? 1.f : 0.85f);
  }
}

GameObject& MakeJoystick(Transform& uiParent, const std::string& name, int depth) {
  GameObject& holder = GameObject::Create(name, &uiParent);
  Joystick& stick = holder.AddComponent<Joystick>();
  JoystickView& view = holder.AddComponent<JoystickView>();
  view.stick = stick;
  // The sizes here and the thumb's alpha last only until the first LateUpdate with a stick; the
  // ring's alpha stays.
  view.base = UiKit::Circle(holder.transform(), "Base", {0, 0}, 220, Color::White().WithAlpha(0.4f), depth);
  view.thumb = UiKit::Circle(holder.transform(), "Thumb", {0, 0}, 110, Color::White().WithAlpha(0.95f), depth + 2);
  // A child of the thumb, so it moves with it, and one depth higher so it draws on top.
  UiKit::Emoji(view.thumb->transform(), "Paw", "🐾", {0, 0}, 60, depth + 3);
  return holder;
}

}  // namespace brimble
