// Every scene the game registers, one benchmark each, offscreen at 1280 x 720 with the game's defaults:
//
//   SceneFrame/NAME         the scene is loaded the way the game loads one (in the background, from a
//                           bare scene) in one session that has shown the title already, as a player's
//                           has, so a context's first shaders are not charged to whichever scene came
//                           first; then its frames are measured against the floor, interleaved
//                           (offscreen_bench.h). "worst loading ms" is the longest frame from the request
//                           to 30 frames after the scene came in: the hitch a player sees. "peak RSS MB"
//                           is the process's peak resident memory from the load on (the kernel's
//                           high-water mark, reset before the load).
//   SceneFrameWithoutGL/NAME  the same scene's frame with the null renderer: our own code's CPU time
//                           (the main thread's), without any GL submission.
//
//   LoadsWhileMusicPlays    every scene in turn, loaded as above while a tune plays on SDL's own audio thread
//                           (SDL_AUDIODRIVER's device, SDL's silent "dummy" one by default) from an object
//                           kept across loads: "underruns" counts the buffers the card waited for in vain
//                           (sdl_audio_device.h), "audio thread policy" is its scheduling (0 normal, 1 FIFO,
//                           2 round-robin) and "audio thread nice" its nice value.
//
//   FreshProcess/NAME       the game started straight in the scene as its own process (`brimble --headless
//                           --scene NAME`, four seconds of it with every frame drawn offscreen, the same tune cache):
//                           "peak RSS MB" is that process's whole peak, without what other scenes or the
//                           floor left in this one. LP_NUM_THREADS and the like pass on to it.
//
// A scene that moves on by itself (the splash opens the title) is measured where it lands.
// BRIMBLE_BENCH_TRACE=1 prints every loading frame: scene, frames since it came in, its start (steady clock
// seconds, to line up with `perf record -k CLOCK_MONOTONIC`), wall and main-thread ms.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/music.h"
#include "content/music_library.h"
#include "game.h"
#include "offscreen_bench.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/tune_cache.h"
#include "platform/core/game_object.h"
#include "platform/motion/motion_systems.h"
#include "platform/render/camera.h"

extern char** environ;

namespace brimble {
namespace {

constexpr const char* kBareScene = "BenchBare";
constexpr int kFramesAfterArrival = 30;
constexpr double kMostLoadingSeconds = 20;

AppOptions BenchOptions() {
  AppOptions options;
  options.headless = true;
  options.switches["ads"] = "off";
  return options;
}

void SetUpGame(Engine& engine) {
  InstallMotionSystems(engine);
  MakeGame().setup(engine, BenchOptions());
  engine.RegisterScene(kBareScene, [](Scene& scene) { scene.CreateObject("Camera").AddComponent<Camera>(); });
}

// The kernel's figure from /proc/self/status ("VmHWM", "VmRSS"), in megabytes.
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Loads `name` in the background from the bare scene, a frame at a time, and returns the longest frame in
// seconds (negative when the scene never came in).
template <class FrameFn>
double LoadAndTimeWorstFrame(Engine& engine, const std::string& name, FrameFn frame) {
  engine.LoadScene(kBareScene);
  for (int i = 0; i < 30; ++i) frame();
  ResetPeakMemory();
  engine.LoadSceneAsync(name);
  double worst = 0;
  int after = -1;
  const double giveUp = bench::WallSeconds() + kMostLoadingSeconds;
  while (after < kFramesAfterArrival && bench::WallSeconds() < giveUp) {
    const double start = bench::WallSeconds(), cpu = ThreadSeconds();
    frame();
    worst = std::max(worst, bench::WallSeconds() - start);
    if (std::getenv("BRIMBLE_BENCH_TRACE")) std::fprintf(stderr, "%s %d at %.6f %.1f cpu %.1f\n", engine.activeScene().name().c_str(), after, start, (bench::WallSeconds() - start) * 1e3, (ThreadSeconds() - cpu) * 1e3);
    if (after >= 0) ++after;
    else if (engine.activeScene().name() != kBareScene) after = 0;
  }
  return after < 0 ? -1 : worst;
}

// The sessions: the game as it stands after its title has been shown, drawn (shared by every SceneFrame)
// or not (every SceneFrameWithoutGL). One engine is current at a time, so one session lives at a time.
std::unique_ptr<bench::Offscreen> drawingSession;
std::unique_ptr<Engine> bareSession;

bench::Offscreen& DrawingSession() {
  bareSession.reset();
  if (drawingSession) return *drawingSession;
  drawingSession = std::make_unique<bench::Offscreen>(AntiAliasing::PostProcess);
  if (drawingSession->window) {
    SetUpGame(drawingSession->engine);
    drawingSession->engine.LoadScene("Loading");
    drawingSession->Frames(60);
  }
  return *drawingSession;
}

Engine& BareSession() {
  drawingSession.reset();
  if (bareSession) return *bareSession;
  bareSession = std::make_unique<Engine>();
  RenderSystem::Install(*bareSession);
  SetUpGame(*bareSession);
  bareSession->LoadScene("Loading");
  for (int i = 0; i < 60; ++i) bareSession->Frame(1.f / 60.f);
  return *bareSession;
}

void SceneFrame(benchmark::State& state, const std::string& name) {
  bench::Offscreen& o = DrawingSession();
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  const double worst = LoadAndTimeWorstFrame(o.engine, name, [&o] { o.Frame(); });
  if (worst < 0) return state.SkipWithError("the scene did not come in");
  const double peak = StatusMegabytes("VmHWM");
  bench::MeasureFrames(state, o, name.c_str());
  state.counters["worst loading ms"] = worst * 1e3;
  state.counters["peak RSS MB"] = peak;
}

void SceneFrameWithoutGL(benchmark::State& state, const std::string& name) {
  Engine& engine = BareSession();
  const double worst = LoadAndTimeWorstFrame(engine, name, [&engine] { engine.Frame(1.f / 60.f); });
  if (worst < 0) return state.SkipWithError("the scene did not come in");
  double cpu = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    engine.Frame(1.f / 60.f);
    cpu += ThreadSeconds() - start;
  }
  state.counters["main thread CPU ms"] = cpu * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["worst loading ms"] = worst * 1e3;
}

// The scheduling policy and nice value of this process's thread whose name starts with `prefix`, from
// /proc (fields 41 and 19 of its stat line), or {-1, 0}.
std::pair<int, int> ThreadScheduling(const std::string& prefix) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (!name.starts_with(prefix)) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));  // the name may hold spaces
    std::vector<std::string> fields{"", "", ""};  // pid, name: fields 1 and 2
    for (std::string f; rest >> f;) fields.push_back(f);
    if (fields.size() > 41) return {std::stoi(fields[41]), std::stoi(fields[19])};
  }
  return {-1, 0};
}

void LoadsWhileMusicPlays(benchmark::State& state, const std::vector<std::string>& scenes) {
  drawingSession.reset();
  bareSession.reset();
  bench::Offscreen o(AntiAliasing::PostProcess);
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  AudioSystemOptions options;
  if (!std::getenv("SDL_AUDIODRIVER")) options.driver = "dummy";  // a shared machine has no sound card
  AudioSystem& audio = o.engine.AddSystem<AudioSystem>(options);
  if (audio.output() != AudioOutput::Device) return state.SkipWithError("no audio device opened");
  SetUpGame(o.engine);
  o.engine.LoadScene("Loading");
  o.Frames(30);
  GameObject& radio = GameObject::Create("BenchRadio");
  DontDestroyOnLoad(radio);
  auto& tune = radio.AddComponent<AudioSource>();
  tune.SetClip(MusicLibrary::Title().get());
  tune.SetLoop(true);
  tune.Play();
  o.Frames(30);
  const int before = audio.bufferUnderruns();
  const int64_t framesBefore = audio.renderedFrames();
  double worst = 0;
  for (auto _ : state)
    for (const std::string& name : scenes) {
      const int underrunsBefore = audio.bufferUnderruns();
      worst = std::max(worst, LoadAndTimeWorstFrame(o.engine, name, [&o] { o.Frame(); }));
      if (std::getenv("BRIMBLE_BENCH_TRACE")) std::fprintf(stderr, "%s: %d underruns\n", name.c_str(), audio.bufferUnderruns() - underrunsBefore);
    }
  const auto [policy, nice] = ThreadScheduling("SDLAudio");
  state.counters["underruns"] = audio.bufferUnderruns() - before;
  state.counters["buffers"] = static_cast<double>(audio.renderedFrames() - framesBefore) / audio.bufferFrames();
  state.counters["worst loading ms"] = worst * 1e3;
  state.counters["audio thread policy"] = policy;
  state.counters["audio thread nice"] = nice;
  state.counters["driver is dummy"] = audio.driverName() == "dummy";
}

std::filesystem::path TuneCacheFolder() { return std::filesystem::temp_directory_path() / "brimble-bench-music"; }

// The child's own peak resident size in megabytes, or a negative number when it did not run to its end.
double PeakOfProcess(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  // Not wait4's ru_maxrss: a spawned child shares its parent's memory until it execs, and the kernel keeps
  // that high-water mark, so every child would report at least this benchmark's own size. The child's own
  // VmHWM is read while it runs; it only ever rises, and the peak comes while a scene loads, not as it quits.
  const std::string status = "/proc/" + std::to_string(pid) + "/status";
  double peak = 0;
  int exit = 0;
  while (waitpid(pid, &exit, WNOHANG) == 0) {
    std::ifstream file(status);
    std::string line;
    while (std::getline(file, line))
      if (line.starts_with("VmHWM:")) peak = std::max(peak, std::stod(line.substr(6)) / 1024.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(exit) && WEXITSTATUS(exit) == 0 ? peak : -1;
}

void FreshProcess(benchmark::State& state, const std::string& name) {
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "brimble";
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("brimble-fresh-bench-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::create_directories(data, ec);
  // A warm cache, as on every start but the first: a tune rendered in the child would be charged to it.
  for (const auto& song : {Music::TitleTuneSong(), Music::TownTuneSong(), Music::HouseTuneSong(), Music::HubTuneSong(),
                           Music::GalleryTuneSong()})
    StoreSongIfMissing(song, TuneCacheFolder());
  std::filesystem::create_directory_symlink(TuneCacheFolder(), data / "music", ec);
  // Four seconds of the scene with every frame drawn, as a player sees it: a script that only waits, and a
  // picture of its last frame (which any frame may be, so none is skipped).
  const std::filesystem::path script = data / "four-seconds.script";
  std::ofstream(script) << "wait 4\n";
  const std::vector<std::string> argv = {game.string(), "--headless", "--data-dir", data.string(), "--scene", name,
                                         "--script", script.string(), "--screenshot", "/dev/null"};
  double peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    peak = PeakOfProcess(argv);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (peak < 0) {
      state.SkipWithError("the game did not run to its end");
      break;
    }
  }
  std::filesystem::remove_all(data, ec);
  state.counters["peak RSS MB"] = peak;
}

std::vector<std::string> GameScenes() {
  Engine engine;
  RenderSystem::Install(engine);
  SetUpGame(engine);
  std::vector<std::string> names = engine.SceneNames();
  std::erase(names, kBareScene);
  return names;
}

}  // namespace
}  // namespace brimble

int main(int argc, char** argv) {
  using namespace brimble;
  // The tunes come from a cache kept between runs, as a player's do after the first start; without one every
  // session synthesised them again, and a mini-game's build waited for the hub's tune.
  MusicLibrary::Prepare(TuneCacheFolder());
  const std::vector<std::string> scenes = GameScenes();
  for (const std::string& name : scenes)
    benchmark::RegisterBenchmark(("SceneFrame/" + name).c_str(), [name](benchmark::State& s) { SceneFrame(s, name); })
        ->ArgName("aa")
        ->Arg(static_cast<int>(AntiAliasing::PostProcess))
        ->Iterations(120)
        ->Unit(benchmark::kMillisecond);
  for (const std::string& name : scenes) {
    benchmark::RegisterBenchmark(("SceneFrameWithoutGL/" + name).c_str(), [name](benchmark::State& s) { SceneFrameWithoutGL(s, name); })
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond);
  }
  for (const std::string& name : scenes)
    benchmark::RegisterBenchmark(("FreshProcess/" + name).c_str(), [name](benchmark::State& s) { FreshProcess(s, name); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadsWhileMusicPlays", [scenes](benchmark::State& s) { LoadsWhileMusicPlays(s, scenes); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  drawingSession.reset();
  bareSession.reset();
  benchmark::Shutdown();
  return 0;
}
