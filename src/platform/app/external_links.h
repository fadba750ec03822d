#pragma once
// Leaving the game for the outside world: opening a store page or web page, and sharing a text.
//
// The players are children, so nothing leaves the game before a grown-up has answered a simple question
// (the parental gate). A link must also have a form we expect — a store page "market://details?id=NAME"
// with a well-formed application id, or an https address without spaces or control characters —
// anything else is refused with a warning. The link or text then goes to the system (xdg-open for links,
// the clipboard for shared text on a desktop) as a single argument, never through a shell. In dry-run
// mode (headless runs and tests) it is only logged: "OpenURL: ..." / "Share: ...".

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace brimble {

class RandomSource;

namespace ExternalLinks {

// True for links the game may open: "market://details?id=" and an application id, or "https://" and a
// public host name (no user name or password, no IP address, no local name such as localhost, ASCII
// only) in well-formed UTF-8 without control or bidirectional characters. The more-apps page opens
// downloaded links, so this is the whole check between a descriptor and the system's opener.
bool IsAllowedUrl(std::string_view url);
// The text with control and bidirectional characters and invalid bytes written as escapes, cut to a
// few hundred characters: a refused link cannot forge or hide a line of the log.
std::string EscapeForLog(std::string_view text);

// Asks the grown-up question, then opens the link. Refused links open nothing.
void OpenURL(std::string_view url);
// Asks the grown-up question, then hands the text to the system's sharing.
void Share(std::string_view subject, std::string_view text, std::string_view chooserTitle);

// Dry run: log instead of handing to the system (the default until the real game switches it off).
void SetDryRun(bool dryRun);
bool dryRun();

// The gate itself: `onPassed` runs only after a right answer. With no scene to show it in (or in tests
// that set `autoAnswer`), the gate answers itself as configured.
void AskParentalGate(std::function<void()> onPassed);
enum class GateAnswer { Ask, AlwaysPass, AlwaysFail };
void SetGateAnswer(GateAnswer answer);
// The gate on screen, and closing it as "Not now" does (the back key).
bool ParentalGateShowing();
void CloseParentalGate();

// One question: "What is a plus b?" and three distinct answers; `offered[right]` is a + b. Where the right one
// sits and whether it is the smallest, middle or largest are equally likely, so no rule of thumb passes.
struct GateQuestion {
  int a = 0, b = 0;
  std::array<int, 3> offered{};
  int right = 0;
};
GateQuestion DrawGateQuestion(RandomSource& random);

}  // namespace ExternalLinks
}  // namespace brimble
