#pragma once
// Renderer: the base of everything drawn in the world. It knows its world bounds, whether any camera
// saw it in the last drawn (or, headless, culled) frame, and its order among sprites.
//
// Visibility is worked out every frame from the cameras' view volumes, with or without drawing; when it
// changes, every component of the object gets OnBecameVisible or OnBecameInvisible.

#include <memory>

#include "platform/core/component.h"
#include "platform/render/geometry.h"

namespace brimble {

class DrawList;
class Camera;

class Renderer : public Component {
 public:
  int sortingOrder = 0;  // among transparent things and sprites: higher draws later, on top

  Renderer();
  ~Renderer() override;

  bool isVisible() const { return visible_; }
  // False while a level-of-detail group shows another of its levels: still culled and told when it
  // comes into view, but not drawn. Separate from `enabled`, which the object's own code may switch.
  bool lodShown() const { return lodShown_; }
  void SetLodShown(bool shown) { lodShown_ = shown; }
  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // --- for the render system ---
  // Adds what this renderer draws for `camera` to the list.
  virtual void Submit(DrawList& list, const Camera& camera) = 0;
  // Advances what moves on its own (particles); called once a frame with the game's delta time.
  virtual void Tick(float /*deltaTime*/) {}
  // True for renderers that need Tick; the others are never called for it.
  virtual bool ticks() const { return false; }
  void SetVisible(bool visible);

 private:
  bool visible_ = false;
  bool lodShown_ = true;
};

}  // namespace brimble
