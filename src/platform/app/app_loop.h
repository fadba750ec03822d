#pragma once
// The application loop: the platform owns the loop and hands the game its frames.
//
// Real time with a window when there is a display; with --headless (or no display), a fixed time step of
// one frame at the target frame rate, as fast as the machine goes, so runs are repeatable.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brimble {

class Engine;

struct AppOptions {
  bool headless = false;
  std::string scene;              // start here instead of the first scene
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<uint64_t> seed;
  std::filesystem::path dataDir;  // empty: the platform's preference folder
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshot;         // write the frame given by --frames (or the last) here
  std::string script;             // automation script to play
  bool verbose = false;
  bool timing = false;
  // How the world is drawn (see platform/render/gl_backend.h); "auto" leaves the choice to the renderer.
  std::string gl = "auto";           // auto (the build's), gl (3.3 core) or gles (3.0)
  std::string smoothing = "auto";    // auto, full, narrow, msaa or off
  std::string renderScale = "auto";  // auto or the world's share of the frame's size, 0.5 to 1
  std::map<std::string, std::string, std::less<>> switches;  // the game's own switches, by name

  // The value of the game's switch `name` (its default when not given); empty for an unknown switch.
  std::string Switch(std::string_view name) const;
};

inline constexpr int64_t kMaxFrames = 10'000'000;  // about 46 hours at 60 frames a second
inline constexpr int kMaxWindowSide = 4096;
inline constexpr int64_t kMaxWindowPixels = 3840 * 2160;

// A command-line switch of the game's own, `--name VALUE`, VALUE one of `values`.
struct GameSwitch {
  std::string name;
  std::string help;
  std::string defaultValue;
  std::vector<std::string> values;
};

// What a game hands the platform: who it is, its own switches, its set-up and its first scene.
struct GameEntry {
  std::string productName;              // the window's title and the command line's help
  std::string identifier;               // the application id ("com.example.game")
  std::filesystem::path dataFolder;     // under the platform's data home, e.g. "studio/game"
  std::vector<GameSwitch> switches;
  std::function<void(Engine&, const AppOptions&)> setup;  // registers scenes, templates, systems
  std::string firstScene;
};

// Parses the command line, the engine's flags and the game's switches. Returns an exit code when the
// program should stop at once: 0 after --help, 2 for bad usage (said in one line on stderr). Every number
// is read whole and must be in its range.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options, const GameEntry& game = {});

// Runs the game until it quits; returns the process exit code.
int RunApplication(const AppOptions& options, const GameEntry& game);

// Hooks the presentation layer installs before RunApplication: a window (or offscreen) backend, the
// automation driver. Kept as plain callbacks so the core loop does not depend on them.
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  // Called before each frame: feed input, notice a closed window.
  virtual void BeginFrame(Engine& engine) = 0;
  // Called after each frame: present, pace.
  virtual void EndFrame(Engine& engine) = 0;
  // Real time (window) or a fixed step (headless).
  virtual bool realTime() const = 0;
  // Called once after the last frame (a closing screenshot, say).
  virtual void Finish(Engine& /*engine*/) {}
  // What the process should exit with once the loop ends (an automation script's verdict).
  virtual int exitCode() const { return 0; }
  // The scene to start in when the command line names none (an automation script may name one).
  virtual std::string startScene() const { return {}; }
};

using BackendFactory = std::function<std::unique_ptr<PlatformBackend>(Engine&, const AppOptions&)>;
// Replaces the presentation layer's own choice of backend (see presentation.h); an empty factory
// restores it.
void SetBackendFactory(BackendFactory factory);

}  // namespace brimble
