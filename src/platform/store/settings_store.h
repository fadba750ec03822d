#pragma once
// Stored settings: int, float and string values by key, kept in one SQLite table.
//
// WAL journal with synchronous=NORMAL: every Set is its own committed transaction, written to the log
// before Set returns, so a process killed at any moment keeps every committed value; the fsync is left
// to checkpoints, which keeps a write far below a frame's budget. Values are also cached in memory.
//
// A database that cannot be read is moved aside (renamed with a timestamp, never deleted), a warning is
// logged and the game starts on defaults. When no file can be used at all, settings live in memory.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace brimble {

class SettingsStore {
 public:
  // An empty path keeps the settings in memory only.
  explicit SettingsStore(std::filesystem::path path = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A value stored with another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& path() const { return path_; }
  bool persistent() const { return db_ != nullptr; }
  // Where an unreadable database was moved, when that happened at open.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void Open();
  bool TryOpen(std::string& error);
  void Close();
  void MoveAside(const std::string& reason);
  void Write(std::string_view key, const Value& value);
  const Value* Find(std::string_view key) const;

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values_;
};

// The game's stored settings, reached through the running engine.
namespace PlayerPrefs {
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Every Set is already committed; kept for callers that want to say so.
inline void Save() {}
}  // namespace PlayerPrefs

}  // namespace brimble
