#pragma once
// Screen settings of the main scenes and the back key (Escape; Android's back button arrives as it):
// routed to whichever panel is open, else to the previous scene; on the title it quits. The engine's windows
// over the scene (parental gate, full-screen ad, promotion window) close first.

#include "platform/core/engine.h"

namespace brimble {

class GameControl : public Component {
 public:
  bool is_back = true;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool CloseOverlay();
  void RouteBackKey();
  // The first row of the active scene's table whose condition holds; true when it stays in the scene.
  bool RouteInDoor();
  bool RouteOutDoor();
  bool RouteTitle();
  Sequence Rearm();
};

}  // namespace brimble
