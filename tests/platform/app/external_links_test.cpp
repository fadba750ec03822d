// The link filter against hostile links: who the link really goes to, and what the log shows of it.

#include <gtest/gtest.h>

#include "platform/app/external_links.h"
#include "platform/core/log.h"

namespace brimble {
namespace {

// The passing rows set the limits of what is allowed: capitals, a port, digits and hyphens in the
// host, and percent escapes in the path. The same escapes in the host are refused.
TEST(LinkFilter, OnlyPublicHostsInPlainTextPass) {
  // The links are std::string so that the last row can hold a zero byte; its length of 26 is given
  // because a plain literal would end there. In new rows, mind that a \x escape swallows every hex
  // digit after it.
  const std::pair<std::string, bool> cases[] = {
      {"https://brimble.example/more?app=piano#top", true},
      {"https://Brimble.Example:8443/x", true},
      {"https://cdn-2.brimble.example/icons/piano.png", true},
      {"https://brimble.example/caf%C3%A9", true},
      {"https://user@brimble.example/", false},            // a user name before the host
      {"https://brimble.example:pw@evil.example/", false},
      {"https://brimble.example@evil.example/", false},
      {"https://localhost/", false},
      {"https://LOCALHOST:8080/", false},
      {"https://printer.local/", false},
      {"https://admin.localhost/", false},
      {"https://router.home.arpa/", false},
      {"https://127.0.0.1/", false},                       // IP literals in every spelling
      {"https://10.0.0.1:8080/", false},
      {"https://2130706433/", false},
      {"https://0x7f.1/", false},
      {"https://127.1/", false},
      {"https://[::1]/", false},
      {"https://[2001:db8::1]:443/", false},
      {"https://brimble/", false},                         // one label: a local name
      {"https://brimble.example./", false},
      {"https://xn--brmble-8ya.example/", false},          // another script, spelt in ASCII
      {"https://br\xc3\xafmble.example/", false},          // another script
      {"https://\xd0\xb0pple.example/", false},            // Cyrillic a
      {"https://brimble.example/\xe2\x80\xaegnp.exe", false},  // right-to-left override
      {"https://brimble.example/\xe2\x81\xa6x", false},    // isolate
      {"https://brimble.example/\xc2\x85", false},         // C1 next-line
      {"https://brimble.example/\xff", false},             // not UTF-8
      {"https://brimble.example/\xc0\xaf", false},         // overlong
      {"https://brimble.example/\xed\xa0\x80", false},     // surrogate
      {"https://brimble.example/\x7f", false},
      {"https://brimble.example/\tx", false},
      {"https://brimble.example:0/", false},
      {"https://brimble.example:99999/", false},
      {"https://brimble.example:80a/", false},
      {"https://-brimble.example/", false},
      {"https://brim_ble.example/", false},
      {"https://brimble..example/", false},
      {"https://brimble.example\\@evil.example/", false},
      {"https://%62rimble.example/", false},
      {"https://", false},
      {std::string("https://brimble.example/\0x", 26), false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(ExternalLinks::IsAllowedUrl(url), allowed) << url;
}

TEST(LinkFilter, ARefusedLinkIsLoggedOnOneLineWithItsHiddenCharactersShown) {
  // With the gate always passing, only the link filter can stop this link.
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::AlwaysPass);
  LogCapture log;
  // The line break is followed by text that looks like a log entry of its own; the log must still
  // hold one line.
  ExternalLinks::OpenURL("https://x.example/\nOpenURL: https://evil.example \xe2\x80\xae\xff\\");
  // The answer is shared by the whole program, and a failed ASSERT leaves the test at once, so it
  // is put back before the first check.
  ExternalLinks::SetGateAnswer(ExternalLinks::GateAnswer::Ask);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_EQ(line, "OpenURL refused a link of an unexpected form: "
                  "https://x.example/\\x0aOpenURL: https://evil.example \\u{202e}\\xff\\\\");
  // Long links are cut: 1000 plain characters, none of which needs an escape, come out as 303.
  EXPECT_EQ(ExternalLinks::EscapeForLog(std::string(1000, 'a')).size(), 303u);
}

}  // namespace
}  // namespace brimble
