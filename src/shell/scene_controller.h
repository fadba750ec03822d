#pragma once
// The loading panel: leaving the title, town, house or hub goes through LoadingScene, which shows the
// panel, waits half a second, loads the next scene in the background and fills the bar by one hundredth
// a frame, never ahead of the load, before letting the new scene in.

#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UIProgressBar;

class SceneController : public Component {
 public:
  static inline Ref<SceneController> instance;

  Ref<GameObject> _panel;
  Ref<UIProgressBar> mLoadingProgressBar;
  // True until a load is started from this scene; the back key acts only while it holds.
  bool Is_Loading = true;
  std::shared_ptr<AsyncOperation> op;

  void LoadingScene(const std::string& scene_nama);

  void Awake() override;
  void Start() override;

 private:
  Sequence HideCameraLater();
  Sequence Load(std::string sceneName);
  void ShowProgress(int hundredths);
};

}  // namespace brimble
