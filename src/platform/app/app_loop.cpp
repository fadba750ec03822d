/*
 * Turns the command line into AppOptions and runs the game from start-up to exit code.
 * RunApplication settles the data folder and locks it, builds the engine and then the backend,
 * lets the game register its scenes, and loads the first one. Each pass of the loop then goes
 * through the backend's BeginFrame, the engine's Frame and the backend's EndFrame until something
 * requests a quit or the frame limit is reached. The backend decides whether time is real or
 * fixed, and supplies the exit code once the loop ends.
 */
#include "platform/app/app_loop.h"

#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "platform/app/presentation.h"
#include "platform/audio/audio_system.h"
#include "platform/app/external_links.h"
#include "platform/core/engine.h"
#include "platform/motion/motion_systems.h"
#include "platform/store/data_folder_lock.h"
#include "platform/core/log.h"

namespace brimble {

namespace {
BackendFactory& Factory() {
  // A function-local static is built on first use, so a factory can be set even while other
  // globals are still being initialised.
  static BackendFactory factory;
  return factory;
}

// Bad usage: one line on stderr, exit code 2.
int Usage(const std::string& message) {
  std::fprintf(stderr, "brimble: %s (see --help)\n", message.c_str());
  return 2;
}

// Accepts the text only if the number uses all of it and lies in range: "12x", "" and an
// overflowing value all fail. `out` is written only on success.
template <class T>
bool Whole(std::string_view text, T min, T max, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

// Splits at the first 'x', so "800x600x2" fails because "600x2" is not a whole number. The pixel
// limit applies on top of the side limit: 4096x2160 has 8847360 pixels, over the 8294400 allowed,
// and is refused. Width and height stay untouched on failure.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!Whole(std::string_view(text).substr(0, x), 64, kMaxWindowSide, w) ||
      !Whole(std::string_view(text).substr(x + 1), 64, kMaxWindowSide, h) ||
      static_cast<int64_t>(w) * h > kMaxWindowPixels)
    return false;
  width = w;
  height = h;
  return true;
}

// A folder of its own for a script run that names none, so a script never plays on the player's save.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimble-script-XXXXXX").string();
    // mkdtemp fills in the X characters in place and creates the folder. If it fails, path_ stays
    // empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, possibly while the other object still uses
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
}  // namespace

void SetBackendFactory(BackendFactory factory) { Factory() = std::move(factory); }

std::string AppOptions::Switch(std::string_view name) const {
  const auto it = switches.find(name);
  return it == switches.end() ? std::string() : it->second;
}

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options, const GameEntry& game) {
  CLI::App cli{game.productName};
  // These are read as text and converted after parsing, so that the range checks and their
  // messages are the ones below.
  std::string window, dataDir, frames, seed;
  cli.add_flag("--headless", options.headless, "run without a window, at a fixed time step");
  auto* scene = cli.add_option("--scene", options.scene, "start in this scene");
  auto* framesOption = cli.add_option("--frames", frames, "stop after N frames (1 to 10000000)");
  auto* seedOption = cli.add_option("--seed", seed, "seed for the game's random numbers (0 to 2^64-1)");
  auto* dataDirOption = cli.add_option("--data-dir", dataDir, "keep settings and data in DIR");
  cli.add_option("--window", window, "window size, WIDTHxHEIGHT (default 1280x720)");
  cli.add_flag("--fullscreen", options.fullscreen, "start full screen");
  auto* screenshot = cli.add_option("--screenshot", options.screenshot,
                                    "write a PNG of frame N (with --frames) or of the last frame");
  auto* script = cli.add_option("--script", options.script, "play an automation script (with --headless)");
  for (const GameSwitch& option : game.switches) {
    // CLI11 keeps a reference to this string until parse() writes to it. Map entries do not move
    // when later switches are inserted, so the reference stays valid.
    std::string& value = options.switches[option.name];
    if (value.empty()) value = option.defaultValue;
    CLI::Option* added = cli.add_option("--" + option.name, value, option.help);
    if (!option.values.empty()) added->check(CLI::IsMember(option.values));
  }
  cli.add_option("--gl", options.gl, "the GL to draw with: auto, gl (3.3 core) or gles (3.0)")
      ->check(CLI::IsMember({"auto", "gl", "gles"}));
  cli.add_option("--smoothing", options.smoothing, "edge smoothing of the 3D world: auto, full, narrow, msaa or off")
      ->check(CLI::IsMember({"auto", "full", "narrow", "msaa", "off"}));
  cli.add_option("--render-scale", options.renderScale, "the 3D world's size as a share of the window's: auto or 0.5 to 1");
  cli.add_flag("--verbose", options.verbose, "print the debug log's plain lines too");
  cli.add_flag("--timing", options.timing, "print start-up timings");
  try {
    // A help request also arrives as an exception, and its type derives from ParseError. It has to
    // be caught first, or --help would end as bad usage with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }
  // Empty text would later read as "not given": an empty --data-dir, for example, would fall back
  // to the default folder.
  for (auto* option : {scene, dataDirOption, screenshot, script})
    if (option->count() > 0 && option->as<std::string>().empty())
      return Usage(option->get_name() + ": expected a name, not an empty text");
  if (!window.empty() && !ParseSize(window, options.width, options.height))
    return Usage(fmt::format("--window: expected WIDTHxHEIGHT, each side 64 to {} and at most 3840x2160 pixels in "
                             "all (for example 1280x720), not '{}'",
                             kMaxWindowSide, window));
  if (options.renderScale != "auto") {
    float scale = 0;
    const char* end = options.renderScale.data() + options.renderScale.size();
    const auto [at, ec] = std::from_chars(options.renderScale.data(), end, scale);
    // Writing the range test as a negation also refuses "nan", which from_chars accepts and for
    // which both comparisons are false.
    if (ec != std::errc() || at != end || !(scale >= 0.5f && scale <= 1.f))
      return Usage(fmt::format("--render-scale: expected auto or a number from 0.5 to 1, not '{}'", options.renderScale));
  }
  int64_t frameCount = 0;
  if (*framesOption && !Whole<int64_t>(frames, 1, kMaxFrames, frameCount))
    return Usage(fmt::format("--frames: expected a whole number from 1 to {}, not '{}'", kMaxFrames, frames));
  // Assigned only when the flag was given, so an empty optional still means no frame limit. The
  // seed works the same way.
  if (*framesOption) options.frames = frameCount;
  uint64_t seedValue = 0;
  if (*seedOption && !Whole<uint64_t>(seed, 0, UINT64_MAX, seedValue))
    return Usage(fmt::format("--seed: expected a whole number from 0 to {}, not '{}'", UINT64_MAX, seed));
  if (*seedOption) options.seed = seedValue;
  options.dataDir = dataDir;
  return std::nullopt;
}

int RunApplication(const AppOptions& options, const GameEntry& game) {
  const auto started = std::chrono::steady_clock::now();
  Log::SetEchoInfo(options.verbose);

  // Declared before the lock, the engine and the backend, so it is destroyed after them and the
  // folder outlives its users.
  std::optional<ScratchFolder> scratch;
  if (options.dataDir.empty() && !options.script.empty()) scratch.emplace();
  EngineConfig config;
  config.dataDir =
      !options.dataDir.empty() ? options.dataDir : scratch ? scratch->path() : DefaultDataFolder(game.dataFolder);
  std::string lockError;
  bool heldElsewhere = false;
  // There are two kinds of failure: a folder held by another copy stops the program with code 1,
  // while failing to lock for another reason only logs a warning and the game goes on. The lock is
  // kept until this function returns.
  auto lock = DataFolderLock::Take(config.dataDir, lockError, heldElsewhere);
  if (heldElsewhere) {
    std::fprintf(stderr, "brimble: the game is already running with the data folder %s; not starting a second copy\n",
                 config.dataDir.c_str());
    return 1;
  }
  if (!lock) Log::Warning("{}", lockError);
  config.seed = options.seed;
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  Engine engine(config);
  engine.app().productName = game.productName;
  engine.app().identifier = game.identifier;

  std::unique_ptr<PlatformBackend> backend = Factory() ? Factory()(engine, options) : MakePresentation(engine, options);
  // A quit requested while the backend was being made counts as a failed start, so even an
  // exitCode() of 0 becomes 1.
  if (!backend || engine.app().quitRequested) return backend ? std::max(1, backend->exitCode()) : 1;  // it said why
  // A window plays sound and may hand links to the system; headless runs keep both to themselves.
  const bool live = backend->realTime();
  engine.app().fixedTimeStep = !live;
  InstallAudio(engine, !live);
  InstallMotionSystems(engine);
  ExternalLinks::SetDryRun(!live);

  // Runs after audio and motion are installed and before the scene check, since this is where the
  // game registers its scenes.
  if (game.setup) game.setup(engine, options);
  // The command line comes first, then the backend's own start scene, then the game's firstScene.
  const std::string asked = options.scene.empty() ? backend->startScene() : options.scene;
  const std::string first = asked.empty() ? game.firstScene : asked;
  if (!engine.HasScene(first)) {
    std::string names;
    for (const auto& name : engine.SceneNames()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "brimble: there is no scene named '%s'; the scenes are: %s\n", first.c_str(), names.c_str());
    return 2;
  }
  engine.LoadScene(first);

  using Clock = std::chrono::steady_clock;
  // Taken after the scene has loaded, so loading time does not end up in the first frame's delta.
  auto previous = Clock::now();
  std::string timedScene;  // the last scene whose first frame was reported
  while (!engine.app().quitRequested) {
    if (options.frames && engine.time().frameCount >= *options.frames) break;
    backend->BeginFrame(engine);
    // BeginFrame may have noticed a closed window; leaving here avoids running one more frame.
    if (engine.app().quitRequested) break;
    // The fixed step: 1/60 s when no target rate is set, 1/30 s for a target of 30. Real-time
    // backends replace it with the measured time.
    float delta = 1.f / static_cast<float>(engine.app().EffectiveFrameRate());
    if (backend->realTime()) {
      const auto now = Clock::now();
      delta = std::chrono::duration<float>(now - previous).count();
      previous = now;
    }
    // Copied before Frame, which may switch scenes, so the timing line names the scene the frame
    // began in.
    const std::string scene = engine.activeScene().name();
    engine.Frame(delta);
    backend->EndFrame(engine);
    if (options.timing && scene != timedScene && engine.time().frameCount > 1) {
      // A frame that began in a new scene has now been drawn and shown: that scene is on screen.
      const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      std::fprintf(stderr, "timing: first frame of '%s' shown after %.1f ms\n", scene.c_str(), ms);
      timedScene = scene;
    }
  }
  // Finish comes before exitCode() is read, so work done in it can still affect the result.
  backend->Finish(engine);
  return backend->exitCode();
}

}  // namespace brimble
