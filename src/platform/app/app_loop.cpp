#include "platform/app/app_loop.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <thread>

#include "platform/app/presentation.h"
#include "platform/audio/audio_system.h"
#include "platform/app/external_links.h"
#include "platform/core/engine.h"
#include "platform/motion/motion_systems.h"
#include "platform/core/log.h"

namespace brimble {

namespace {
BackendFactory& Factory() {
  static BackendFactory factory;
  return factory;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
  } catch (...) {
    return false;
  }
  return width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}
}  // namespace

void SetBackendFactory(BackendFactory factory) { Factory() = std::move(factory); }

std::string AppOptions::Switch(std::string_view name) const {
  const auto it = switches.find(name);
  return it == switches.end() ? std::string() : it->second;
}

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options, const GameEntry& game) {
  CLI::App cli{game.productName};
  std::string window;
  std::string dataDir;
  int64_t frames = -1;
  uint64_t seed = 0;
  cli.add_flag("--headless", options.headless, "run without a window, at a fixed time step");
  cli.add_option("--scene", options.scene, "start in this scene");
  cli.add_option("--frames", frames, "stop after N frames")->check(CLI::PositiveNumber);
  auto* seedOption = cli.add_option("--seed", seed, "seed for the game's random numbers");
  cli.add_option("--data-dir", dataDir, "keep settings and data in DIR");
  cli.add_option("--window", window, "window size, WIDTHxHEIGHT (default 1280x720)");
  cli.add_flag("--fullscreen", options.fullscreen, "start full screen");
  cli.add_option("--screenshot", options.screenshot, "write a PNG of frame N (with --frames) or of the last frame");
  cli.add_option("--script", options.script, "play an automation script (with --headless)");
  for (const GameSwitch& option : game.switches) {
    std::string& value = options.switches[option.name];
    if (value.empty()) value = option.defaultValue;
    CLI::Option* added = cli.add_option("--" + option.name, value, option.help);
    if (!option.values.empty()) added->check(CLI::IsMember(option.values));
  }
  cli.add_flag("--verbose", options.verbose, "print the debug log's plain lines too");
  cli.add_flag("--timing", options.timing, "print start-up timings");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (!window.empty() && !ParseSize(window, options.width, options.height)) {
    std::fprintf(stderr, "--window: expected WIDTHxHEIGHT, for example 1280x720, not '%s'\n", window.c_str());
    return 2;
  }
  if (frames > 0) options.frames = frames;
  if (*seedOption) options.seed = seed;
  options.dataDir = dataDir;
  return std::nullopt;
}

int RunApplication(const AppOptions& options, const GameEntry& game) {
  const auto started = std::chrono::steady_clock::now();
  Log::SetEchoInfo(options.verbose);

  EngineConfig config;
  config.dataDir = options.dataDir.empty() ? DefaultDataFolder(game.dataFolder) : options.dataDir;
  config.seed = options.seed;
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  Engine engine(config);
  engine.app().productName = game.productName;
  engine.app().identifier = game.identifier;

  std::unique_ptr<PlatformBackend> backend = Factory() ? Factory()(engine, options) : MakePresentation(engine, options);
  if (!backend || engine.app().quitRequested) return backend ? std::max(1, backend->exitCode()) : 1;  // it said why
  // A window plays sound and may hand links to the system; headless runs keep both to themselves.
  const bool live = backend->realTime();
  InstallAudio(engine, !live);
  InstallMotionSystems(engine);
  ExternalLinks::SetDryRun(!live);

  if (game.setup) game.setup(engine, options);
  const std::string first = options.scene.empty() ? game.firstScene : options.scene;
  if (!engine.HasScene(first)) {
    Log::Error("there is no scene named '{}'", first);
    return 2;
  }
  engine.LoadScene(first);

  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  std::string timedScene;  // the last scene whose first frame was reported
  while (!engine.app().quitRequested) {
    if (options.frames && engine.time().frameCount >= *options.frames) break;
    backend->BeginFrame(engine);
    if (engine.app().quitRequested) break;
    float delta = 1.f / static_cast<float>(engine.app().EffectiveFrameRate());
    if (backend->realTime()) {
      const auto now = Clock::now();
      delta = std::chrono::duration<float>(now - previous).count();
      previous = now;
    }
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
  backend->Finish(engine);
  return backend->exitCode();
}

}  // namespace brimble
