#include "platform/ui/ui_theme.h"

namespace brimble {

namespace {
// Main-thread only, like every widget.
UITheme& Theme() {
  static UITheme theme;
  return theme;
}
}  // namespace

const UITheme& UITheme::Current() { return Theme(); }

void UITheme::Set(const UITheme& theme) { Theme() = theme; }

}  // namespace brimble
