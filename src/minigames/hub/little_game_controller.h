#pragma once
// The hub's launcher: starts mini-game n through the loading panel and leaves for the town, showing the
// second network's "video" on the way when one is ready. It also listens to that video's show events.

#include <string>
#include <vector>

#include "platform/ads/vidnet.h"
#include "platform/core/engine.h"

namespace brimble {

class LittleGameController : public Component, public vidnet::ShowListener {
 public:
  std::vector<std::string> SceneNames;
  int CurrentGameIndex = 0;
  std::string living_scene = "OutDoor";

  // Launches mini-game `gameIndex`; an index outside SceneNames, or a scene without a loading panel,
  // changes nothing.
  void StartLittleGame(int gameIndex);
  void BackToMainGame() { ExitLittleGame(); }

  void OnVidnetAdsShowFailure(const std::string& placementId, vidnet::ShowError error,
                              const std::string& message) override;
  void OnVidnetAdsShowStart(const std::string& placementId) override;
  void OnVidnetAdsShowClick(const std::string& placementId) override;
  void OnVidnetAdsShowComplete(const std::string& placementId, vidnet::ShowCompletionState state) override;

  // A mini-game that paused time must not leave the hub frozen.
  void Start() override;

 private:
  void ExitLittleGame();
};

}  // namespace brimble
