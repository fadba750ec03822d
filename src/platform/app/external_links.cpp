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
#include "platform/ui/ui_factory.h"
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

// One code point of UTF-8 at `i` (moved past it); false for bytes that are not well-formed UTF-8.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || i + static_cast<size_t>(length) > s.size()) return false;
  cp = length == 1 ? lead : lead & (0x7f >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xc0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3f);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
  i += static_cast<size_t>(length);
  return true;
}

// Control characters (C0, DEL, C1) and the marks that reorder text, which can make a link read as another.
bool IsControlOrBidi(char32_t c) {
  return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
         (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool IsCleanText(std::string_view url) {
  for (size_t i = 0; i < url.size();) {
    char32_t c = 0;
    if (!NextCodePoint(url, i, c) || IsControlOrBidi(c)) return false;
  }
  return true;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Names that reach this machine or its local network rather than the internet.
bool IsLocalName(std::string_view host) {
  if (host == "localhost") return true;
  for (std::string_view suffix : {".localhost", ".local", ".localdomain", ".internal", ".home.arpa", ".lan"})
    if (EndsWith(host, suffix)) return true;
  return false;
}

// A host whose last label is a number (decimal, or 0x hexadecimal) is read as an IPv4 address by browsers.
bool EndsInANumber(std::string_view host) {
  const std::string_view last = host.substr(host.rfind('.') + 1);
  const bool hex = last.size() > 2 && (last.substr(0, 2) == "0x");
  const std::string_view digits = hex ? last.substr(2) : last;
  if (digits.empty()) return hex;
  for (char c : digits)
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)))) return false;
  return true;
}

// ASCII labels of letters, digits and inner hyphens, two or more of them; none written in punycode, which
// is a host in another script spelt in ASCII.
bool IsPublicHostName(std::string host) {
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (host.empty() || host.size() > 253 || IsLocalName(host) || EndsInANumber(host)) return false;
  int labels = 0;
  for (size_t start = 0; start <= host.size(); ++labels) {
    const size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view label = std::string_view(host).substr(start, dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' || label.starts_with("xn--"))
      return false;
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    start = dot + 1;
  }
  return labels >= 2;
}

bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

// https://HOST[:PORT][/...]: no user name or password, no address written as numbers, no local name.
bool IsPlainHttps(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.substr(0, kScheme.size()) != kScheme || url.size() > 2000 || !IsCleanText(url)) return false;
  for (char c : url)
    if (c == ' ' || c == '"' || c == '\\' || c == '<' || c == '>') return false;
  const std::string_view rest = url.substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos || authority.starts_with("[")) return false;
  const size_t colon = authority.find(':');
  if (colon != std::string_view::npos && !IsPort(authority.substr(colon + 1))) return false;
  return IsPublicHostName(std::string(authority.substr(0, colon)));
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
      UISprite& face = UIFactory::Tile(row.transform(), isRight ? "GateRight" : "GateWrong", {-230.f + 230.f * i, -50},
                                       {190, 120});
      UIFactory::Text(face.transform(), "Label", std::to_string(q.offered[static_cast<size_t>(i)]), {0, 2}, 56, 3);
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
  UIFactory::Shade(root.transform());
  UISprite& card = UIFactory::Card(root.transform(), "Card", {0, 0}, {820, 470});
  UIFactory::Heading(card.transform(), "Heading", Tr("Ask a grown-up"), {0, 170}, 48);
  GateCard& gate = card.gameObject().AddComponent<GateCard>();
  gate.onPassed = std::move(onPassed);
  gate.question = UIFactory::Text(card.transform(), "Question", "", {0, 85}, 40);
  UILabel& oops = UIFactory::Text(card.transform(), "Oops", Tr("Not quite! A new question comes in a moment."), {0, -50}, 36, 3);
  oops.overflow = UILabelOverflow::ShrinkContent;
  oops.SetDimensions(740, 110);
  gate.oops = oops;
  UIFactory::SecondaryButton(card.transform(), "GateClose", Tr("Not now"), {0, -180}, {320, 76}, 36, [] { CloseGate(); });
  gate.Ask();
  g_gate = root;
}
}  // namespace

std::string EscapeForLog(std::string_view text) {
  constexpr size_t kShown = 300;
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < kShown;) {
    const size_t at = i;
    char32_t c = 0;
    if (!NextCodePoint(text, i, c)) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
      i = at + 1;
    } else if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned>(c));
    } else if (IsControlOrBidi(c)) {
      out += fmt::format("\\u{{{:04x}}}", static_cast<unsigned>(c));
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out.append(text.substr(at, i - at));
    }
  }
  if (out.size() >= kShown) out += "...";
  return out;
}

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
    Log::Warning("OpenURL refused a link of an unexpected form: {}", EscapeForLog(url));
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
