#pragma once
// Interactable: a piece of the house that a tap acts on. The tap is ignored while a widget is under the
// pointer, while the unlock, moving or feeding panel is open, or while the room's camera is being dragged.

#include "platform/core/engine.h"

namespace brimble {

class ReactionCollection;

class Interactable final : public Component {
 public:
  Ref<Transform> interactionLocation;  // where a pet would stand to use the piece; nothing reads it yet
  Ref<ReactionCollection> defaultReactionCollection;

  void Interact();

 private:
  static bool TapsAreHeldBack();
};

}  // namespace brimble
