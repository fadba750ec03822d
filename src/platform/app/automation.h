#pragma once
// The automation driver: plays a script against the real game, headless, at a fixed time step, the way
// a person would play it (taps, drags, keys), and checks what the game shows.
//
//   # a comment; blank lines are skipped
//   wait SECONDS              let the game run (rounded to whole frames)
//   frames N                  let the game run N frames
//   tap PATH                  tap the screen point of the object at PATH (a widget's centre, or where
//                             the main camera sees an object)
//   tap-at X Y                tap a screen point (pixels from the bottom-left corner)
//   drag X1 Y1 X2 Y2 [SECONDS]  press at one point, slide to the other (default 0.3 s), let go
//   press X Y                 put a finger down at a screen point and keep it there
//   move X Y [SECONDS]        slide the pointer (held or not) to a screen point (default one frame)
//   release                   lift the finger where it is
//   key NAME                  press and release a key (escape, space, a, left, f1...)
//   load-scene NAME           load a scene directly
//   screenshot FILE           write the last frame as PNG (drawing is switched on for such scripts)
//   expect-scene NAME [SECONDS]   the active scene is NAME (waiting up to SECONDS for it)
//   expect-text PATH TEXT     the label (or 3D text) at PATH reads TEXT (the rest of the line)
//   expect-active PATH        the object at PATH is active
//   expect-inactive PATH      the object at PATH exists and is inactive
//   expect-setting KEY VALUE  the setting KEY holds VALUE (int, float or text) in the file, as a restart finds it
//   set-setting KEY VALUE     store a setting (a whole number as int, another number as float, else text);
//                             lines of these at the top run before the first scene starts
//   start-scene NAME          the scene the run starts in (the top of the script only; --scene overrides it)
//   log TEXT                  print a line
//   quit                      stop here (the end of the script stops too)
//
// PATH is an object path from a root object, "Root/Child/Leaf". A line that does not read stops the run
// before it starts, naming its line, with exit code 2; a failed expectation stops it with a message and
// exit code 1; a script that plays through exits with 0. A script is a regular file of at most 1 MiB with
// lines of at most 4096 characters; every number is read whole and in its command's range.
//
// A script run without --data-dir keeps its settings in a fresh temporary folder, never the player's save.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/app_loop.h"
#include "platform/core/math.h"

namespace brimble {

class GameObject;

struct ScriptLine {
  int number = 0;
  std::string verb;
  std::vector<std::string> args;  // split at spaces
  std::string rest;               // everything after the verb's fixed arguments (expect-text, log)
};

class AutomationScript {
 public:
  // nullptr-like empty optional with "NAME:LINE: reason" in `error` when a line does not read.
  static std::optional<AutomationScript> Parse(std::string_view text, std::string_view name, std::string& error);
  static std::optional<AutomationScript> Load(const std::filesystem::path& path, std::string& error);

  const std::vector<ScriptLine>& lines() const { return lines_; }
  const std::string& name() const { return name_; }
  const std::string& startScene() const { return startScene_; }
  bool takesScreenshots() const;

  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr size_t kMaxLineLength = 4096;

 private:
  std::string name_;
  std::string startScene_;
  std::vector<ScriptLine> lines_;
};

// Finds an object by path, active or not (the engine's Find sees active objects only).
GameObject* FindObjectByPath(std::string_view path);
// Where a tap lands on the object: a widget's centre on the UI camera that draws it, or where the main
// camera sees the object; nothing when it is not on screen.
std::optional<Vector2> ScreenPointOf(const GameObject& object);

class AutomationDriver final : public PlatformBackend {
 public:
  AutomationDriver(std::unique_ptr<PlatformBackend> inner, AutomationScript script);

  void BeginFrame(Engine& engine) override;
  void EndFrame(Engine& engine) override;
  bool realTime() const override { return false; }
  void Finish(Engine& engine) override { inner_->Finish(engine); }
  int exitCode() const override { return exitCode_ ? exitCode_ : inner_->exitCode(); }
  std::string startScene() const override { return script_.startScene(); }

  bool finished() const { return next_ >= script_.lines().size(); }

 private:
  struct Drag {
    Vector2 from, to;
    int frames = 0;
    int step = 0;
    bool release = true;  // a drag lets go at the end; a move keeps the finger as it was
  };
  void Run(Engine& engine);
  bool ScreenshotDueNextFrame(Engine& engine) const;
  // The settings at the top of the script, stored before the first scene starts.
  void RunPrelude(Engine& engine);
  // Runs one line; false when the line has to wait (or stopped the run).
  bool Execute(Engine& engine, const ScriptLine& line);
  void Fail(Engine& engine, const ScriptLine& line, const std::string& message);
  void Tap(Engine& engine, Vector2 point);
  void StepDrag(Engine& engine);
  int FramesFor(Engine& engine, float seconds) const;

  std::unique_ptr<PlatformBackend> inner_;
  AutomationScript script_;
  size_t next_ = 0;
  int waitFrames_ = 0;
  double waitUntil_ = 0;  // real seconds: a wait holds until then (frame rates may change meanwhile)
  int retryFrames_ = -1;  // frames left for a waiting expectation; -1 when none is waiting
  // A waiting expectation also holds until this much time has passed on the wall clock: headless frames
  // outrun real time, while a scene being built on a worker or an ad network's answer keeps its own pace.
  std::chrono::steady_clock::time_point retryWallUntil_{};
  std::optional<Drag> drag_;
  int exitCode_ = 0;
  bool stopped_ = false;
};

}  // namespace brimble
