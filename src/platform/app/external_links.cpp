#include "platform/app/external_links.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>

#include "platform/i18n/localization.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

extern char** environ;

namespace brimble::ExternalLinks {

namespace {
bool g_dryRun = true;
GateAnswer g_gateAnswer = GateAnswer::Ask;
Ref<GameObject> g_gate;

bool IsAppIdPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "com.brimble.memory": two or more dot-separated parts of letters, digits and underscores.
bool IsApplicationId(std::string_view id) {
  if (id.empty() || id.size() > 150) return false;
  int parts = 0;
  size_t start = 0;
  while (start <= id.size()) {
    const size_t dot = id.find('.', start);
    const std::string_view part = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!IsAppIdPart(c)) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

bool IsPlainHttps(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.substr(0, kScheme.size()) != kScheme || url.size() == kScheme.size() || url.size() > 2000) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
  return true;
}

void SpawnOpener(const std::string& url) {
  // One argument vector, no shell: nothing in the link can become a command.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::Warning("OpenURL: no xdg-open to open {}", url);
    return;
  }
  // Reap it when it is done without blocking the frame.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

GameObject& Child(Transform& parent, const char* name, Vector2 at) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition({at.x, at.y, 0});
  return go;
}

UISprite& Rounded(Transform& parent, const char* name, Vector2 at, Vector2 size, Color color, int depth) {
  UISprite& s = Child(parent, name, at).AddComponent<UISprite>();
  s.shape = UISpriteShape::Rounded;
  s.type = UISpriteType::Sliced;
  s.cornerRadius = std::min(size.x, size.y) * 0.3f;
  s.SetDimensions(size.x, size.y);
  s.color = color;
  s.depth = depth;
  return s;
}

UILabel& Words(Transform& parent, const char* name, const std::string& text, Vector2 at, int size, int depth) {
  UILabel& l = Child(parent, name, at).AddComponent<UILabel>(text);
  l.fontSize = size;
  l.fontStyle = FontStyle::Bold;
  l.color = Color::Hex(0x4a3b5c);
  l.depth = depth;
  return l;
}

const char* NumberWord(int n) {
  static const char* kWords[] = {"zero", "one", "two",   "three", "four", "five",   "six",    "seven",
                                 "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen"};
  return n >= 0 && n <= 18 ? kWords[n] : "?";
}

constexpr double kNewQuestionSeconds = 3;  // after a wrong answer, so random tapping does not get through

void CloseGate() {
  if (!g_gate) return;
  g_gate->SetActive(false);
  Destroy(g_gate.Get());
  g_gate.Reset();
}

// A grown-up question in words, so that a child who cannot read yet is not let through by chance. After a
// wrong answer the card says so kindly and asks a new question a little later.
class GateCard : public Component {
 public:
  std::function<void()> onPassed;
  Ref<UILabel> question;
  Ref<UILabel> oops;
  Ref<GameObject> answers;

  void Ask() {
    const GateQuestion q = DrawGateQuestion(Random::Source());
    if (question) question->text = Tr("What is {} plus {}?", Tr(NumberWord(q.a)), Tr(NumberWord(q.b)));
    if (answers) Destroy(answers.Get());
    GameObject& row = GameObject::Create("Answers", &transform());
    answers = row;
    for (int i = 0; i < 3; ++i) {
      const bool isRight = i == q.right;
      UISprite& face = Rounded(row.transform(), isRight ? "GateRight" : "GateWrong", {-230.f + 230.f * i, -50},
                               {190, 120}, Color::Hex(0xcdeffd), 2);
      Words(face.transform(), "Label", std::to_string(q.offered[static_cast<size_t>(i)]), {0, 2}, 56, 3);
      face.gameObject().AddComponent<UIButton>().AddOnClick([this, isRight] { Answered(isRight); });
    }
    if (oops) oops->gameObject().SetActive(false);
  }

 private:
  void Answered(bool isRight) {
    if (isRight) {
      std::function<void()> passed = std::move(onPassed);
      CloseGate();
      if (passed) passed();
      return;
    }
    Log::Info("parental gate: wrong answer");
    if (answers) answers->SetActive(false);
    if (oops) oops->gameObject().SetActive(true);
    StartSequence(AskAgainLater());
  }

  Sequence AskAgainLater() {
    // Real seconds: a pop-up under the gate may have paused the game.
    co_await WaitSecondsRealtime(kNewQuestionSeconds);
    Ask();
  }
};

void BuildGate(std::function<void()> onPassed) {
  DeferAwake defer;
  GameObject& root = GameObject::Create("ParentalGate");
  root.layer = Layers::UI;
  root.AddComponent<UIRoot>();
  GameObject::Create("Camera", &root.transform()).AddComponent<UICamera>().depth = 110;
  root.AddComponent<UIPanel>().depth = 110;
  Rounded(root.transform(), "Shade", {0, 0}, {4000, 4000}, Color(0.15f, 0.1f, 0.25f, 0.6f), 0).cornerRadius = 0;
  UISprite& card = Rounded(root.transform(), "Card", {0, 0}, {820, 470}, Color::Hex(0xfffdf7), 1);
  card.cornerRadius = 44;
  card.raycastTarget = true;
  Words(card.transform(), "Heading", Tr("Ask a grown-up"), {0, 170}, 48, 2).color = Color::Hex(0xff8a5b);
  GateCard& gate = card.gameObject().AddComponent<GateCard>();
  gate.onPassed = std::move(onPassed);
  gate.question = Words(card.transform(), "Question", "", {0, 85}, 40, 2);
  UILabel& oops = Words(card.transform(), "Oops", Tr("Not quite! A new question comes in a moment."), {0, -50}, 36, 3);
  oops.overflow = UILabelOverflow::ShrinkContent;
  oops.SetDimensions(740, 110);
  gate.oops = oops;
  UISprite& close = Rounded(card.transform(), "GateClose", {0, -180}, {320, 76}, Color::Hex(0xffd1d8), 2);
  Words(close.transform(), "Label", Tr("Not now"), {0, 2}, 36, 3);
  close.gameObject().AddComponent<UIButton>().AddOnClick([] { CloseGate(); });
  gate.Ask();
  g_gate = root;
}
}  // namespace

bool IsAllowedUrl(std::string_view url) {
  constexpr std::string_view kStore = "market://details?id=";
  if (url.substr(0, kStore.size()) == kStore) return IsApplicationId(url.substr(kStore.size()));
  return IsPlainHttps(url);
}

GateQuestion DrawGateQuestion(RandomSource& random) {
  constexpr int kSpread = 5;  // the wrong answers lie within this distance of the right one
  GateQuestion q;
  q.a = 3 + static_cast<int>(random.Below(7));
  q.b = 3 + static_cast<int>(random.Below(7));
  const int answer = q.a + q.b;
  // The right answer's rank among the three is drawn first, then wrong answers below and above it to fit,
  // so neither the smallest, the middle nor the largest is a safe guess.
  const int below = static_cast<int>(random.Below(3));
  std::vector<int> values{answer};
  auto drawDistinct = [&](int lo, int hi) {  // [lo, hi], not yet offered
    for (;;) {
      const int v = lo + static_cast<int>(random.Below(static_cast<uint64_t>(hi - lo + 1)));
      if (std::find(values.begin(), values.end(), v) == values.end()) return v;
    }
  };
  for (int i = 0; i < below; ++i) values.push_back(drawDistinct(std::max(1, answer - kSpread), answer - 1));
  for (int i = below; i < 2; ++i) values.push_back(drawDistinct(answer + 1, answer + kSpread));
  // Places in random order (Fisher-Yates).
  for (size_t i = values.size() - 1; i > 0; --i) std::swap(values[i], values[random.Below(i + 1)]);
  for (size_t i = 0; i < 3; ++i) {
    q.offered[i] = values[i];
    if (values[i] == answer) q.right = static_cast<int>(i);
  }
  return q;
}

bool ParentalGateShowing() { return static_cast<bool>(g_gate); }
void CloseParentalGate() { CloseGate(); }

void SetDryRun(bool dryRun) { g_dryRun = dryRun; }
bool dryRun() { return g_dryRun; }
void SetGateAnswer(GateAnswer answer) { g_gateAnswer = answer; }

void AskParentalGate(std::function<void()> onPassed) {
  switch (g_gateAnswer) {
    case GateAnswer::AlwaysPass:
      onPassed();
      return;
    case GateAnswer::AlwaysFail:
      return;
    case GateAnswer::Ask:
      break;
  }
  if (!Engine::TryCurrent()) return;
  if (g_gate) return;  // one question at a time
  BuildGate(std::move(onPassed));
}

void OpenURL(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    Log::Warning("OpenURL refused a link of an unexpected form: {}", url);
    return;
  }
  AskParentalGate([link = std::string(url)] {
    Log::Info("OpenURL: {}", link);
    if (!g_dryRun) SpawnOpener(link);
  });
}

void Share(std::string_view subject, std::string_view text, std::string_view chooserTitle) {
  AskParentalGate([s = std::string(subject), t = std::string(text), c = std::string(chooserTitle)] {
    Log::Info("Share: [{}] {} ({})", s, t, c);
    if (!g_dryRun) SDL_SetClipboardText(t.c_str());
  });
}

}  // namespace brimble::ExternalLinks
