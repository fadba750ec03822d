// Cold start against the floor, in the same run: each iteration starts the floor program
// (`floor_bench --first-frame`: SDL, an offscreen GL context, its shaders and one finished frame of 55,000
// lit triangles and a full-screen pass) and then the game (`brimble --headless --timing`, offscreen GL,
// its first scenes up to the title), each as a fresh process, and times from the spawn to the line each
// prints when that frame is done. "ratio" is the game's title frame over the floor's first frame.
// The tunes are in the data folder's cache, as on every start but the very first.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/audio/music.h"
#include "platform/audio/tune_cache.h"

extern char** environ;

namespace brimble {
namespace {

std::filesystem::path BenchFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Seconds from spawning `argv` to the first line of its standard error that contains `marker`; negative
// when it exits without printing it. Waits for the process to end.
double SecondsToLine(const std::vector<std::string>& argv, const std::string& marker) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  double seconds = -1;
  if (spawned == 0) {
    FILE* err = fdopen(pipeEnds[0], "r");
    char line[1024];
    while (std::fgets(line, sizeof line, err)) {
      if (seconds < 0 && std::string(line).find(marker) != std::string::npos)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::fclose(err);
    int status = 0;
    waitpid(pid, &status, 0);
  } else {
    close(pipeEnds[0]);
  }
  return seconds;
}

void ColdStart(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path bench = BenchFolder();
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("brimble-start-bench-" + std::to_string(getpid()));
  for (const auto& song : {Music::TitleTuneSong(), Music::TownTuneSong(), Music::HouseTuneSong()})
    RenderSongCached(song, data / "music");
  const std::vector<std::string> floorArgs = {(bench / "floor_bench").string(), "--first-frame", "55000", "1"};
  const std::vector<std::string> gameArgs = {(bench.parent_path() / "brimble").string(), "--headless", "--timing", "--frames", "4",
                                             "--data-dir", data.string(), "--screenshot", "/dev/null"};
  double floors = 0, titles = 0;
  int runs = 0;
  for (auto _ : state) {
    const double floor = SecondsToLine(floorArgs, "floor: first frame");
    const double title = SecondsToLine(gameArgs, "first frame of 'Loading'");
    if (floor < 0 || title < 0) {
      state.SkipWithError("a program did not report its first frame");
      break;
    }
    state.SetIterationTime(title);
    floors += floor;
    titles += title;
    ++runs;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (runs == 0) return;
  state.counters["floor first frame ms"] = floors * 1e3 / runs;
  state.counters["title first frame ms"] = titles * 1e3 / runs;
  state.counters["ratio"] = titles / floors;
}
BENCHMARK(ColdStart)->UseManualTime()->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimble
