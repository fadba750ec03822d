#pragma once
// Reactions: what a tapped piece of the house does. A piece's ReactionCollection initialises its
// reactions when it starts and runs them when the piece is tapped (Interactable).

#include <memory>

namespace brimble {

class Component;

// Shared by the scene's collections; a panel that browses one keeps a weak handle on it.
class Reaction : public std::enable_shared_from_this<Reaction> {
 public:
  virtual ~Reaction() = default;

  void Init() { SpecificInit(); }
  // `caller` is the component that reacts; no reaction needs it yet.
  void React(Component* caller) {
    (void)caller;
    ImmediateReaction();
  }

 protected:
  virtual void SpecificInit() {}
  virtual void ImmediateReaction() = 0;
};

}  // namespace brimble
