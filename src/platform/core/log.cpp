/*
 * Sends log lines to stderr and to the innermost active LogCapture. Captures form a stack through
 * previous_: each constructor puts itself on top and each destructor restores the one below, so
 * they must end in reverse order of creation. One mutex guards the top pointer, the echo flag and
 * the recording of lines.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace brimble {
namespace {
// The log may be written from an ad network's callback thread, so the sink is guarded.
std::mutex g_logMutex;
LogCapture* g_capture = nullptr;
bool g_echoInfo = false;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_logMutex);
  bool echo = level != LogLevel::Info || g_echoInfo;
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(text)});
    // A capture can only silence a line, so Info still needs g_echoInfo even when echo_ is set.
    echo = echo && g_capture->echo_;
  }
  // The explicit length is needed because a string_view need not end in a null character.
  if (echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetEchoInfo(bool echo) {
  std::lock_guard lock(g_logMutex);
  g_echoInfo = echo;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(g_logMutex);
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_logMutex);
  g_capture = previous_;
  // The outer capture gets the inner one's lines only here, when the inner one ends.
  if (previous_) previous_->lines_.insert(previous_->lines_.end(), lines_.begin(), lines_.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsLine(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.text == text) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int count = 0;
  for (const auto& line : lines_)
    if (line.text.find(text) != std::string::npos) ++count;
  return count;
}

std::vector<std::string> LogCapture::Warnings() const {
  std::vector<std::string> result;
  for (const auto& line : lines_)
    if (line.level == LogLevel::Warning) result.push_back(line.text);
  return result;
}

}  // namespace brimble
