/*
 * Fades a full-screen texture out by the clock: StartFadeIn only sets the end time, and OnGUI asks
 * Opacity how much is left and draws it.
 */
#include "town/fade_in.h"

#include "platform/ui/gui.h"

namespace brimble {

void FadeIn::Start() {
  if (!BackGround) BackGround = Texture::White();
  // `BaseColor` tints only the plain white texture; a picture keeps its own colours.
  tint_ = BackGround == Texture::White() ? BaseColor : Color::White();
  if (AutoStartPlay) StartFadeIn(Duration);
}

void FadeIn::StartFadeIn(float seconds) {
  Duration = seconds;
  EndTime = Time::time() + seconds;
  Done = false;
}

float FadeIn::Opacity() {
  if (Done) return 0;
  // With 0.5 of 2 seconds left this is 0.25; a zero duration ends at once.
  const float opacity = Duration > 0 ? (EndTime - Time::time()) / Duration : 0.f;
  if (opacity > 0) return opacity;
  Done = true;
  return 0;
}

void FadeIn::OnGUI() {
  const float opacity = Opacity();
  if (Done) {
    if (AutoDestroy) Destroy(this);
    return;
  }
  const Color before = GUI::color();
  GUI::SetColor(tint_.WithAlpha(tint_.a * opacity));
  GUI::DrawTexture({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, BackGround);
  GUI::SetColor(before);
}

}  // namespace brimble
