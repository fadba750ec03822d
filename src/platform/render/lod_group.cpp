/*
 * Picks which set of renderers to draw from the main camera's distance. LateUpdate measures it,
 * LevelFor turns it into a level in the light of the current one, and Show marks the renderers of
 * each level as shown or not.
 */
#include "platform/render/lod_group.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace brimble {

void LodGroup::SetLevels(std::vector<Level> levels) {
  levels_ = std::move(levels);
  current_ = -1;
  if (!levels_.empty()) Show(0);
}

int LodGroup::LevelFor(float distance, int from) const {
  if (levels_.empty()) return -1;
  const int last = static_cast<int>(levels_.size()) - 1;
  int level = 0;
  while (level < last && distance > levels_[static_cast<size_t>(level)].upTo) ++level;
  if (from < 0 || from > last) return level;
  // Within the margin of the boundary just crossed, the level stays one step nearer where it was.
  const auto upTo = [this](int i) { return levels_[static_cast<size_t>(i)].upTo; };
  // With a boundary at 10, level 0 holds up to 10.5 on the way out and level 1 down to 9.5 on the
  // way in.
  if (level > from && distance <= upTo(level - 1) * (1 + kMargin)) return level - 1;
  if (level < from && distance >= upTo(level) * (1 - kMargin)) return level + 1;
  return level;
}

void LodGroup::ForceLevel(int level) {
  if (level >= 0 && level < static_cast<int>(levels_.size())) Show(level);
}

void LodGroup::LateUpdate() {
  const bool looked = current_ >= 0;
  // The instance id shifts a group's turn within the eight frames, spreading the looks out. With
  // no level shown yet the wait is skipped.
  if (looked && (Time::frameCount() + static_cast<int>(GetInstanceID() % kLookEvery)) % kLookEvery != 0) return;
  const Camera* camera = Camera::main();
  if (!camera || levels_.empty()) return;
  const float distance = glm::distance(camera->transform().position(), transform().position());
  const int level = LevelFor(distance, current_);
  if (level != current_) Show(level);
}

void LodGroup::Show(int level) {
  current_ = level;
  for (size_t i = 0; i < levels_.size(); ++i)
    for (const Ref<Renderer>& r : levels_[i].renderers)
      if (r) r->SetLodShown(static_cast<int>(i) == level);
}

}  // namespace brimble
