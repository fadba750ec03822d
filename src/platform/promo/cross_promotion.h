#pragma once
// The cross-promotion window: a friendly card about more of our games, shown over the current scene
// until the player closes it. It is built with its own UI root and camera, above every other screen.

#include <functional>
#include <string>

namespace brimble::CrossPromotion {

// Opens the window over the active scene; nothing happens while it is already open.
void ShowPromotionWindow();
// Closes it (also what its close button does) and tells the listener.
void HidePromotionWindow();
bool IsShowing();
// True when the pointer is over the open window.
bool IsPointerOverWindow();
// Called each time the window closes.
void SetOnHidden(std::function<void()> listener);
// The card's heading, a key of the terms table (translated as the window opens); none when empty.
void SetHeading(std::string termKey);

}  // namespace brimble::CrossPromotion
