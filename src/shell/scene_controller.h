#pragma once
// The loading panel: leaving the title, town, house or hub goes through LoadingScene, which shows the
// panel, waits half a second, loads the next scene in the background and fills the bar by one hundredth
// a frame, never ahead of the load, before letting the new scene in.

#include <map>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UIProgressBar;
class UISprite;

class SceneController : public Component {
 public:
  static inline Ref<SceneController> instance;

  Ref<GameObject> _panel;
  Ref<UIProgressBar> mLoadingProgressBar;
  Ref<UISprite> _picture;  // what the panel shows of the scene coming next
  // True until a load is started from this scene; the back key acts only while it holds.
  bool Is_Loading = true;
  std::shared_ptr<AsyncOperation> op;

  void LoadingScene(const std::string& scene_nama);

  // The loading panel's picture on the way to a scene (an emoji); the house scene shows its pet instead.
  static void SetLoadingPicture(const std::string& scene, std::string emoji);
  static inline std::string defaultPicture = "🐾";

  void Awake() override;
  void Start() override;

 private:
  static inline std::map<std::string, std::string, std::less<>> loadingPictures_;
  void ShowPicture(const std::string& scene);
  Sequence HideCameraLater();
  Sequence Load(std::string sceneName);
  void ShowProgress(int hundredths);
};

}  // namespace brimble
