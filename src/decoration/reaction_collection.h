#pragma once
// ReactionCollection: the reactions of one tappable piece, initialised when it starts and run in order
// on a tap. Its object also carries the box collider that a tap finds the piece by; the unlock panel
// switches it on once the piece is unlocked.

#include <memory>
#include <vector>

#include "decoration/reaction.h"
#include "platform/core/engine.h"

namespace brimble {

class ReactionCollection final : public Component {
 public:
  std::vector<std::shared_ptr<Reaction>> reactions;

  void React();

  void Start() override;
};

}  // namespace brimble
