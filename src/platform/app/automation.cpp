/*
 * Plays a parsed script against the running engine by wrapping another platform backend and acting
 * at the start of a frame. Parse checks a script line by line against the command table, so
 * Execute can convert arguments without testing them again. Run then walks the lines with next_ as
 * its cursor, executing several in one frame until one sets waitFrames_, waitUntil_ or drag_.
 * Execute returning false leaves the cursor in place, which is how a line waits and is tried
 * again. Fail, quit and the end of the script all set stopped_ and ask the application to quit.
 */
#include "platform/app/automation.h"

#include <charconv>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/text_mesh.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_label.h"

namespace brimble {

namespace {
// What Parse demands of one command's arguments. The number checks apply to commands with a fixed
// argument limit; free-text commands skip them.
struct Verb {
  int minArgs;
  int maxArgs;      // -1: the rest of the line is free text
  int numbersFrom;  // index of the first argument that must be a number, -1 none
  double maxNumber = 0;  // numbers run from 0 to this
  bool whole = false;    // numbers must be whole
};

constexpr double kMaxSeconds = 3600;
constexpr double kMaxScreen = 16384;

// A new command needs a row here and a branch in Execute: with a row alone it parses, and Execute
// falls through to its final return and counts it as done.
const std::map<std::string, Verb, std::less<>>& Verbs() {
  static const std::map<std::string, Verb, std::less<>> verbs = {
      {"wait", {1, 1, 0, kMaxSeconds}},
      {"frames", {1, 1, 0, 1'000'000, true}},
      {"tap", {1, 1, -1}},
      {"tap-at", {2, 2, 0, kMaxScreen}},
      {"drag", {4, 5, 0, kMaxScreen}},  // the fifth, seconds, is checked on its own below
      {"press", {2, 2, 0, kMaxScreen}},
      {"move", {2, 3, 0, kMaxScreen}},  // the third, seconds, likewise
      {"release", {0, 0, -1}},
      {"key", {1, 1, -1}},
      {"load-scene", {1, 1, -1}},
      {"start-scene", {1, 1, -1}},
      {"screenshot", {1, 1, -1}},
      {"expect-scene", {1, 2, 1, kMaxSeconds}},
      {"expect-text", {1, -1, -1}},
      {"expect-active", {1, 1, -1}},
      {"expect-inactive", {1, 1, -1}},
      {"expect-setting", {2, 2, -1}},
      {"set-setting", {1, -1, -1}},
      {"log", {0, -1, -1}},
      {"quit", {0, 0, -1}},
  };
  return verbs;
}

// The whole text must be the number: "3s" stops before the end and is refused, and so are "inf"
// and "nan", which from_chars itself accepts.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// set-setting's value: a whole number that fits is an int, another number a float, anything else text.
SettingValue SettingFromText(const std::string& text) {
  // "3" becomes an int. "3.0" stops at the dot and becomes a float, as does 3000000000, which
  // overflows int. "1e39" is beyond float and stays text.
  if (const auto i = WholeNumber(text)) return *i;
  if (const auto f = Number(text); f && std::fabs(*f) <= FLT_MAX) return static_cast<float>(*f);
  return text;
}

std::string SettingText(const SettingValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
  return std::get<std::string>(value);
}

std::string Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}
}  // namespace

// --- the script -------------------------------------------------------------------------------------------

std::optional<AutomationScript> AutomationScript::Parse(std::string_view text, std::string_view name, std::string& error) {
  AutomationScript script;
  script.name_ = std::string(name);
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  // Captures the line counter by reference, so the message names the line being read at the moment
  // of the call.
  auto bad = [&](const std::string& why) {
    error = fmt::format("{}:{}: {}", name, number, why);
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++number;
    // Measured before trimming, so leading and trailing spaces count towards the limit.
    if (raw.size() > kMaxLineLength) return bad(fmt::format("the line is longer than {} characters", kMaxLineLength));
    // Trimming also drops the carriage return that getline leaves on lines ending in CRLF.
    const std::string lineText = Trim(raw);
    if (lineText.empty() || lineText[0] == '#') continue;
    ScriptLine line;
    line.number = number;
    std::istringstream words(lineText);
    words >> line.verb;
    const auto verb = Verbs().find(line.verb);
    if (verb == Verbs().end()) return bad(fmt::format("unknown command '{}'", line.verb));
    const Verb& v = verb->second;
    // "expect-text Root/Label Hello  world" gives one argument, "Root/Label", and the rest "Hello
    // world": the spaces inside the text survive, those around it do not.
    if (v.maxArgs < 0) {
      // Fixed arguments first, then free text.
      for (int i = 0; i < v.minArgs; ++i) {
        std::string word;
        if (!(words >> word)) return bad(fmt::format("'{}' needs {} argument(s)", line.verb, v.minArgs));
        line.args.push_back(word);
      }
      std::string rest;
      std::getline(words, rest);
      line.rest = Trim(rest);
      // The log command is left out of this check, so it may print an empty line.
      if ((line.verb == "expect-text" || line.verb == "set-setting") && line.rest.empty())
        return bad(fmt::format("'{}' needs {} and the text", line.verb, line.verb == "set-setting" ? "a key" : "a path"));
    } else {
      std::string word;
      while (words >> word) line.args.push_back(word);
      const int n = static_cast<int>(line.args.size());
      if (n < v.minArgs || n > v.maxArgs)
        return bad(v.minArgs == v.maxArgs ? fmt::format("'{}' takes {} argument(s), not {}", line.verb, v.minArgs, n)
                                          : fmt::format("'{}' takes {} to {} arguments, not {}", line.verb, v.minArgs, v.maxArgs, n));
      // Checking starts at numbersFrom, so in "expect-scene Menu 2" the name is passed over and
      // the 2 is tested.
      if (v.numbersFrom >= 0)
        for (size_t i = static_cast<size_t>(v.numbersFrom); i < line.args.size(); ++i) {
          // These two arguments are durations among coordinates, so they take the limit for
          // seconds in place of the one for screen points.
          const bool seconds = (line.verb == "drag" && i == 4) || (line.verb == "move" && i == 2);
          const double max = seconds ? kMaxSeconds : v.maxNumber;
          const auto value = Number(line.args[i]);
          if (!value || *value < 0 || *value > max || (v.whole && *value != std::floor(*value)))
            return bad(fmt::format("'{}' is not a {} from 0 to {}", line.args[i], v.whole ? "whole number" : "number", max));
        }
    }
    if (line.verb == "start-scene") {
      if (!script.lines_.empty() && script.lines_.back().verb != "set-setting" && script.lines_.back().verb != "start-scene")
        return bad("'start-scene' belongs at the top of the script");
      if (!script.startScene_.empty()) return bad("the script names its start scene twice");
      script.startScene_ = line.args[0];
    }
    // Refusing unknown names here lets Execute queue the key without a check of its own.
    if (line.verb == "key" && KeyCodeFromName(line.args[0]) == KeyCode::None) return bad(fmt::format("unknown key '{}'", line.args[0]));
    script.lines_.push_back(std::move(line));
  }
  return script;
}

std::optional<AutomationScript> AutomationScript::Load(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  // The error_code overload reports a missing path as false and does not throw. Directories and
  // pipes are turned away too, before an open or read could block on them.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = fmt::format("{}: the script is not a file that can be read", path.string());
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = fmt::format("{}: the script cannot be read", path.string());
    return std::nullopt;
  }
  // Asks for one byte more than allowed: a file of exactly kMaxBytes passes, while a longer one
  // shows itself by filling the extra byte, without being read to its end.
  std::string text(kMaxBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxBytes) {
    error = fmt::format("{}: the script is larger than {} bytes", path.string(), kMaxBytes);
    return std::nullopt;
  }
  return Parse(text, path.string(), error);
}

bool AutomationScript::takesScreenshots() const {
  for (const auto& line : lines_)
    if (line.verb == "screenshot") return true;
  return false;
}

// The active scene is searched before the persistent one. When several roots share the name, a
// root without the wanted child does not end the search; the next one is tried. Leading slashes
// are ignored, so "/Root/Child" and "Root/Child" are the same path.
GameObject* FindObjectByPath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  Engine& engine = Engine::Current();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->name != rootName) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

// --- the driver -------------------------------------------------------------------------------------------

AutomationDriver::AutomationDriver(std::unique_ptr<PlatformBackend> inner, AutomationScript script)
    : inner_(std::move(inner)), script_(std::move(script)) {}

// The wrapped backend begins its frame first, then the script acts. The drawing request comes last
// because it depends on where Run left the cursor and the waits.
void AutomationDriver::BeginFrame(Engine& engine) {
  inner_->BeginFrame(engine);
  Run(engine);
  RenderSystem* render = RenderSystem::Current();
  if (render && render->drawsOnRequest() && ScreenshotDueNextFrame(engine)) render->DrawNextFrame();
}

// Whether the next frame's Run will take a screenshot, so this frame must be drawn. A wrong guess costs
// no more than a frame: a screenshot that finds the last frame undrawn asks for one and waits for it.
bool AutomationDriver::ScreenshotDueNextFrame(Engine& engine) const {
  // Mirrors the tests Run will make next frame. A waitFrames_ of 1 is counted down to 0 there and
  // lets the line run, so just larger values rule a screenshot out. The time is a forecast, one
  // frame at the current rate ahead, with the same tolerance as in Run.
  if (stopped_ || drag_ || next_ >= script_.lines().size() || script_.lines()[next_].verb != "screenshot") return false;
  if (waitFrames_ > 1) return false;
  const double next = engine.time().realtimeSinceStartup + 1.0 / engine.app().EffectiveFrameRate();
  return next + 1e-6 >= waitUntil_;
}

void AutomationDriver::EndFrame(Engine& engine) { inner_->EndFrame(engine); }

// At 60 frames a second 0.3 s gives 18 frames. The result is at least 1, even for zero seconds,
// which also keeps StepDrag from dividing by zero.
int AutomationDriver::FramesFor(Engine& engine, float seconds) const {
  return std::max(1, static_cast<int>(std::lround(seconds * engine.app().EffectiveFrameRate())));
}

// Stops at the first line of another kind and leaves next_ there, so Run carries on from that line
// once the first frame is over. A line that fails is not passed either.
void AutomationDriver::RunPrelude(Engine& engine) {
  while (!stopped_ && next_ < script_.lines().size()) {
    const ScriptLine& line = script_.lines()[next_];
    if (line.verb != "set-setting" && line.verb != "start-scene") return;
    if (!Execute(engine, line)) return;
    ++next_;
  }
}

void AutomationDriver::Run(Engine& engine) {
  // The first scene becomes active at the end of the first frame; the script starts after it.
  if (stopped_) return;
  if (engine.time().frameCount < 1) {
    RunPrelude(engine);
    return;
  }
  // A slide in progress has the frame to itself; no further line is looked at until StepDrag has
  // finished it.
  if (drag_) {
    StepDrag(engine);
    return;
  }
  // Counts down before testing: a value of 1 lets the next line run in the following frame, a
  // value of 2 in the one after that.
  if (waitFrames_ > 0 && --waitFrames_ > 0) return;
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  if (engine.time().realtimeSinceStartup + 1e-6 < waitUntil_) return;
  // Lines that set no wait, such as log and passing expectations, follow one another within the
  // same frame and so see the same state of the game.
  while (!stopped_ && next_ < script_.lines().size()) {
    // The cursor stays put on false: a waiting line is executed again next frame, and a slide
    // moves the cursor itself when it ends.
    if (!Execute(engine, script_.lines()[next_])) return;
    ++next_;
    // Clears the retry budget, so the next expect-scene starts with its own.
    retryFrames_ = -1;
    if (waitFrames_ > 0 || drag_ || engine.time().realtimeSinceStartup + 1e-6 < waitUntil_) return;
  }
  // Reached after any wait set by the last line has run out, because the loop above returns while
  // one is pending. A closing "wait 2" is therefore played in full.
  if (!stopped_ && next_ >= script_.lines().size()) {
    stopped_ = true;
    engine.app().quitRequested = true;
  }
}

// Ends the run without moving next_, so finished() stays false when a line has failed. Callers
// still have to return false themselves.
void AutomationDriver::Fail(Engine& engine, const ScriptLine& line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s failed: %s\n", script_.name().c_str(), line.number, line.verb.c_str(), message.c_str());
  exitCode_ = 1;
  stopped_ = true;
  engine.app().quitRequested = true;
}

// A widget is looked for on UI cameras alone: if no active one owns it, the answer is nothing,
// with no fallback to the main camera. For other objects a depth of zero or less counts as not
// seen.
std::optional<Vector2> ScreenPointOf(const GameObject& object) {
  if (const UIWidget* widget = object.GetComponent<UIWidget>()) {
    for (UICamera* camera : UICamera::ActiveCameras())
      if (camera->Owns(*widget)) return camera->ScreenRect(*widget).center();
    return std::nullopt;
  }
  if (const Camera* camera = Camera::main()) {
    const Vector3 p = camera->WorldToScreenPoint(object.transform().position());
    if (p.z > 0) return Vector2(p.x, p.y);
  }
  return std::nullopt;
}

// The move goes first so that the pointer is already on the target when the press arrives. All
// three events are queued at once, and the wait holds the script back while they play out.
void AutomationDriver::Tap(Engine& engine, Vector2 point) {
  InputState& input = engine.input();
  input.Queue(InputEvent::Mouse(InputEventType::MouseMove, point));
  input.Queue(InputEvent::Mouse(InputEventType::MouseDown, point));
  input.Queue(InputEvent::Mouse(InputEventType::MouseUp, point));
  waitFrames_ = 2;  // pressed in this frame, released (and clicked) in the next
}

// Queues one frame's worth of a slide: step 0 presses, steps 1 to frames move, and the step after
// that ends it. A drag of 18 frames thus takes 20 calls, one per frame.
void AutomationDriver::StepDrag(Engine& engine) {
  Drag& d = *drag_;
  InputState& input = engine.input();
  if (d.step == 0) {
    input.Queue(InputEvent::Mouse(InputEventType::MouseMove, d.from));
    input.Queue(InputEvent::Mouse(InputEventType::MouseDown, d.from));
  } else if (d.step <= d.frames) {
    // The position comes from the step number, not from adding up small moves, so no error builds
    // up: step 9 of 18 is halfway, and step 18 gives t = 1, the end point.
    const float t = static_cast<float>(d.step) / static_cast<float>(d.frames);
    input.Queue(InputEvent::Mouse(InputEventType::MouseMove, d.from + (d.to - d.from) * t));
  } else {
    if (d.release) input.Queue(InputEvent::Mouse(InputEventType::MouseUp, d.to));
    drag_.reset();
    // Execute returned false for this line, so Run did not move past it; that happens here
    // instead.
    ++next_;
    waitFrames_ = d.release ? 2 : 1;
    return;
  }
  ++d.step;
}

// True means the line is done and Run may move on. False covers three cases: the line must be
// tried again, a slide has taken over, or the run has stopped.
bool AutomationDriver::Execute(Engine& engine, const ScriptLine& line) {
  const std::string& verb = line.verb;
  // Dereferences without a test, relying on Parse having checked the argument as a number.
  auto number = [&](size_t i) { return static_cast<float>(*Number(line.args[i])); };
  // Reports its own failure, so a caller that gets a null pointer just returns false. With
  // activeOnly the object's parents must be active as well.
  auto object = [&](bool activeOnly) -> GameObject* {
    GameObject* found = FindObjectByPath(line.args[0]);
    if (!found) Fail(engine, line, fmt::format("there is no object at '{}'", line.args[0]));
    else if (activeOnly && !found->activeInHierarchy()) Fail(engine, line, fmt::format("'{}' is not active", line.args[0]));
    return found && (!activeOnly || found->activeInHierarchy()) ? found : nullptr;
  };

  if (verb == "wait") {
    waitUntil_ = engine.time().realtimeSinceStartup + number(0);
  } else if (verb == "frames") {
    // "frames 0" still waits one frame.
    waitFrames_ = std::max(1, static_cast<int>(number(0)));
  } else if (verb == "tap") {
    GameObject* target = object(true);
    if (!target) return false;
    const auto point = ScreenPointOf(*target);
    if (!point) {
      Fail(engine, line, fmt::format("'{}' is not on screen", line.args[0]));
      return false;
    }
    Tap(engine, *point);
  } else if (verb == "tap-at") {
    Tap(engine, {number(0), number(1)});
  } else if (verb == "drag") {
    Drag d;
    d.from = {number(0), number(1)};
    d.to = {number(2), number(3)};
    d.frames = FramesFor(engine, line.args.size() > 4 ? number(4) : 0.3f);
    drag_ = d;
    // Takes the first step at once, so the press falls in the frame that reads the line.
    StepDrag(engine);
    return false;  // the drag steps itself and moves on when it lets go
  } else if (verb == "press") {
    const Vector2 at{number(0), number(1)};
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseMove, at));
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseDown, at));
    waitFrames_ = 1;
  } else if (verb == "move") {
    // From wherever the pointer is, held or not; the finger stays down (or up) as it was.
    Drag d;
    // The start is read when the line runs, so a move continues from wherever the previous command
    // left the pointer.
    d.from = engine.input().mousePosition();
    d.to = {number(0), number(1)};
    d.frames = line.args.size() > 2 ? FramesFor(engine, number(2)) : 1;
    // Starting at 1 skips the press of step 0. With the default of one frame, t is 1/1 and the
    // pointer goes straight to its target.
    d.step = 1;
    d.release = false;
    drag_ = d;
    StepDrag(engine);
    return false;
  } else if (verb == "release") {
    // Lifts at the current pointer position, so the release adds no movement of its own.
    engine.input().Queue(InputEvent::Mouse(InputEventType::MouseUp, engine.input().mousePosition()));
    waitFrames_ = 1;
  } else if (verb == "key") {
    const KeyCode key = KeyCodeFromName(line.args[0]);
    engine.input().Queue(InputEvent::Key(InputEventType::KeyDown, key));
    engine.input().Queue(InputEvent::Key(InputEventType::KeyUp, key));
    // The same wait as after a tap, since a press and a release are queued together here too.
    waitFrames_ = 2;
  } else if (verb == "load-scene") {
    // Tested first so that a misspelt name fails the script with its line number.
    if (!engine.HasScene(line.args[0])) {
      Fail(engine, line, fmt::format("there is no scene named '{}'", line.args[0]));
      return false;
    }
    engine.LoadScene(line.args[0]);
    waitFrames_ = 1;
  } else if (verb == "screenshot") {
    RenderSystem* render = RenderSystem::Current();
    const bool undrawn = render && render->drawsOnRequest() && !render->drewLastFrame();
    // On frame 0, or when a renderer that draws on request skipped the last frame, there is no
    // fresh picture to save. Returning false keeps the cursor here, and the line runs again after
    // the requested frame.
    if (engine.time().frameCount == 0 || undrawn) {
      if (render) render->DrawNextFrame();
      waitFrames_ = 1;  // nothing drawn yet: come back after the next frame, drawn
      return false;
    }
    Screenshot(line.args[0]);  // an unwritable path is a warning, not a failure
  } else if (verb == "expect-scene") {
    const std::string& actual = engine.activeScene().name();
    if (actual != line.args[0]) {
      // A negative count marks the first attempt, which sets both budgets once. "expect-scene Menu
      // 2" at 60 frames a second gets 120 frames and two seconds of wall time, and fails when both
      // are used up. Without SECONDS the budget is still one frame, so the scene gets one more
      // look.
      if (retryFrames_ < 0) {
        const float seconds = line.args.size() > 1 ? number(1) : 0.f;
        retryFrames_ = FramesFor(engine, seconds);
        retryWallUntil_ = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
      }
      // The count stops at 0 and does not fall to -1 while the wall clock is still being waited
      // on; a negative value would set up both budgets afresh and the wait might not end.
      const bool framesLeft = retryFrames_ > 0;
      if (framesLeft) --retryFrames_;
      if (framesLeft || std::chrono::steady_clock::now() < retryWallUntil_) {
        waitFrames_ = 1;
        return false;
      }
      Fail(engine, line, fmt::format("the scene is '{}', not '{}'", actual, line.args[0]));
      return false;
    }
  } else if (verb == "expect-text") {
    GameObject* target = object(true);
    if (!target) return false;
    std::string text;
    // A label takes precedence over 3D text when an object has both.
    if (const UILabel* label = target->GetComponent<UILabel>()) text = label->text;
    else if (const TextMesh* mesh = target->GetComponent<TextMesh>()) text = mesh->text;
    else {
      Fail(engine, line, fmt::format("'{}' shows no text", line.args[0]));
      return false;
    }
    // The comparison is exact, including case. The expected text was trimmed by Parse, so text
    // shown with spaces at either end does not match.
    if (text != line.rest) {
      Fail(engine, line, fmt::format("'{}' reads '{}', not '{}'", line.args[0], text, line.rest));
      return false;
    }
  } else if (verb == "expect-active") {
    if (!object(true)) return false;
  } else if (verb == "expect-inactive") {
    // Looks the object up whether active or not: a path that leads nowhere is a failure and does
    // not pass as inactive.
    GameObject* target = object(false);
    if (!target) return false;
    if (target->activeInHierarchy()) {
      Fail(engine, line, fmt::format("'{}' is active", line.args[0]));
      return false;
    }
  } else if (verb == "expect-setting") {
    const std::string& key = line.args[0];
    const std::string& want = line.args[1];
    const auto stored = engine.settings().ReadStored(key);
    if (!stored) {
      Fail(engine, line, fmt::format("no setting '{}' is stored", key));
      return false;
    }
    const std::string actual = SettingText(*stored);
    const auto wanted = Number(want);
    // Equal text passes first, which covers values that are not numbers. Otherwise both sides are
    // compared as numbers, so a wanted "0.30" matches a stored 0.3, and the margin absorbs the
    // rounding of float.
    const bool same = actual == want || (wanted && Number(actual) && std::fabs(*Number(actual) - *wanted) < 1e-4);
    if (!same) {
      Fail(engine, line, fmt::format("'{}' holds '{}', not '{}'", key, actual, want));
      return false;
    }
  } else if (verb == "set-setting") {
    // The type chosen by SettingFromText selects the setter, so "1" is stored as an int and "1.5"
    // as a float.
    SettingsTransaction change;
    std::visit([&](const auto& value) {
      using T = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<T, int>) change.SetInt(line.args[0], value);
      else if constexpr (std::is_same_v<T, float>) change.SetFloat(line.args[0], value);
      else change.SetString(line.args[0], value);
    }, SettingFromText(line.rest));
    if (!engine.settings().Commit(change)) {
      Fail(engine, line, fmt::format("'{}' could not be stored", line.args[0]));
      return false;
    }
  } else if (verb == "start-scene") {
    // Read by the application before the first frame.
  } else if (verb == "log") {
    std::fprintf(stderr, "%s\n", line.rest.c_str());
  } else if (verb == "quit") {
    // Returns false so that Run leaves its loop at once and no later line is executed. The exit
    // code is untouched: a script that quits early still counts as passed.
    stopped_ = true;
    engine.app().quitRequested = true;
    return false;
  }
  return true;
}

}  // namespace brimble
