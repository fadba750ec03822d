#pragma once
// Scenes: a scene owns its objects. Scenes are built by registered builder functions; the engine keeps
// the active scene, a persistent scene for objects kept across loads, and scenes being loaded.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brimble {

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // False while the scene is being built in the background: its components wait for Awake.
  bool isLoaded() const { return loaded_; }
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  // Every live object, roots and children, in creation order.
  std::vector<GameObject*> GetAllGameObjects() const;
  size_t objectCount() const;

 private:
  friend class Engine;
  friend class GameObject;
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object);
  void Compact();

  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;  // null slots until the end of the frame
};

// How a scene is made. `prepare` (optional) runs on a worker thread during a background load, for work
// that needs no scene objects (generating textures, reading levels); `build` runs on the main thread.
struct SceneBuilder {
  std::function<void(Scene&)> build;
  std::function<void()> prepare;
};

// A background scene load. progress rises to 0.9 while the scene is prepared and built, then holds there
// until allowSceneActivation is true; the scene replaces the active one at the end of that frame.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class Engine;
  enum class Stage { Preparing, Built, Done, Failed };
  std::string sceneName_;
  Stage stage_ = Stage::Preparing;
  float progress_ = 0;
  bool done_ = false;
  std::future<void> prepared_;
  std::unique_ptr<Scene> staged_;
};

namespace SceneManager {
void LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
Scene& GetActiveScene();
bool HasScene(std::string_view name);
}  // namespace SceneManager

}  // namespace brimble
