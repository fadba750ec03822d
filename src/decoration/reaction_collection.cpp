/*
 * Both loops skip empty slots in the list, so a gap stops neither initialisation nor a tap.
 */
#include "decoration/reaction_collection.h"

namespace brimble {


void ReactionCollection::Start() {
  for (const auto& reaction : reactions)
    if (reaction) reaction->Init();
}

void ReactionCollection::React() {
  for (const auto& reaction : reactions)
    if (reaction) reaction->React(this);
}

}  // namespace brimble
