#pragma once
// LodGroup: shows one of several sets of renderers by how far the main camera is, so that something
// seen from afar draws a cheap stand-in (fewer triangles, its parts merged into one draw) and close up
// its full self.
//
// Levels are ordered nearest first; each serves up to its `upTo` distance, the last one beyond too.
// Hidden levels stay enabled (their objects' own code may switch them) and keep their visibility; the
// render system just does not draw them. A margin around each boundary keeps a camera resting on it from
// flickering between two levels, and the distance is looked at every few frames, the groups in turn,
// since finding the main camera walks the scene.

#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"

namespace brimble {

class LodGroup : public Component {
 public:
  static constexpr int kLookEvery = 8;        // frames
  static constexpr float kMargin = 0.05f;     // share of a boundary's distance, either side of it

  struct Level {
    float upTo = std::numeric_limits<float>::infinity();  // camera distance, world units
    std::vector<Ref<Renderer>> renderers;
  };

  void SetLevels(std::vector<Level> levels);
  const std::vector<Level>& levels() const { return levels_; }
  // The level shown now (0 nearest), or -1 before the group has looked.
  int currentLevel() const { return current_; }
  // The level for a camera at `distance`, coming from the level `from` (-1: none yet).
  int LevelFor(float distance, int from) const;
  // Shows `level` now, whatever the camera.
  void ForceLevel(int level);

  void LateUpdate() override;

 private:
  void Show(int level);

  std::vector<Level> levels_;
  int current_ = -1;
};

}  // namespace brimble
