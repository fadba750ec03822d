#pragma once
// The debug log: plain lines and warnings (and errors for the engine's own failures).
// Lines go to stderr; a LogCapture collects them instead, so tests can read what was said.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brimble {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Info lines are quiet on stderr unless this is on (--verbose); warnings and errors always print.
void SetEchoInfo(bool echo);
}  // namespace Log

// While alive, every line is recorded here (and still echoed when `echo` is set). Captures nest.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;                 // any line containing text
  bool ContainsLine(std::string_view text) const;             // a line equal to text
  int Count(std::string_view text) const;                     // lines containing text
  std::vector<std::string> Warnings() const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  bool echo_;
  LogCapture* previous_;
};

}  // namespace brimble
