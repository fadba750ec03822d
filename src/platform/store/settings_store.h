#pragma once
// Stored settings: int, float and string values by key, kept in one SQLite table.
//
// Changing several values together — SettingsTransaction. Every purchase (a pet in the shop, a piece of
// furniture, a mini-game's payment) gathers all it changes, the new balance and what was bought, in one
// transaction and commits it once (SettingsStore::Commit, PlayerPrefs::Commit; GamePrefsKey::Purchase does
// this for anything bought with coins). Either every change is on disk and readable, or none is: a kill or a
// failed write between the coins and the goods cannot happen.
//
//   SettingsTransaction t;
//   t.SetInt("GameCoins", coins - price);
//   t.SetInt("buyPetC", 1);
//   if (!PlayerPrefs::Commit(t)) { /* not bought: nothing changed, on disk or in memory */ }
//
// A failed write is not a success: memory changes only after the commit succeeds, and every Set and
// Commit says whether it did. WAL journal with synchronous=NORMAL: a commit is in the log before it
// returns, so a killed process keeps every committed value; the fsync is left to checkpoints.
//
// Opening. A file SQLite calls not a database, or corrupt when `PRAGMA integrity_check` agrees, is moved
// aside under a name of its own (never deleted) and the game starts on defaults. Any other trouble (busy,
// disk full, read-only, unopenable) keeps the file where it is: the store retries a bounded number of times
// while another connection holds a lock, then runs on what it could read without writing, and says so once.
//
// Reading. Integers are read as 64 bits; one outside the 32-bit range (or a value of the wrong storage
// type) is invalid: it reads as the caller's default and is logged when the store opens.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brimble {

using SettingValue = std::variant<int, float, std::string>;

// Changes to commit as one; nothing is stored until SettingsStore::Commit.
class SettingsTransaction {
 public:
  SettingsTransaction& SetInt(std::string_view key, int value) { return Add(key, value); }
  SettingsTransaction& SetFloat(std::string_view key, float value) { return Add(key, value); }
  SettingsTransaction& SetString(std::string_view key, std::string_view value) { return Add(key, std::string(value)); }
  SettingsTransaction& DeleteKey(std::string_view key) { return Add(key, std::nullopt); }
  bool empty() const { return changes_.empty(); }

  struct Change {
    std::string key;
    std::optional<SettingValue> value;  // none: delete the key
  };
  const std::vector<Change>& changes() const { return changes_; }

 private:
  SettingsTransaction& Add(std::string_view key, std::optional<SettingValue> value) {
    changes_.push_back({std::string(key), std::move(value)});
    return *this;
  }
  std::vector<Change> changes_;
};

struct SettingsStoreOptions {
  std::string vfs;  // SQLite VFS by name; empty: SQLite's default (tests inject faults through their own)
  // While another connection holds a lock: wait this long between tries, at most this many times.
  int busyRetries = 20;
  std::chrono::milliseconds retryInterval{100};
  // How the store waits between tries; empty: this thread sleeps. Tests pass a clock they drive.
  std::function<void(std::chrono::milliseconds)> wait;
};

class SettingsStore {
 public:
  enum class Mode {
    Memory,    // no path was given: values live in memory only
    Stored,    // every commit goes to the file
    ReadOnly,  // the file could not be opened for writing: what could be read is served, nothing is written
  };

  // An empty path keeps the settings in memory only.
  explicit SettingsStore(std::filesystem::path path = {}, SettingsStoreOptions options = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A value stored with another type, or an invalid one, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each is its own transaction; false when it was not stored (memory is then unchanged).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // All of the transaction's changes, or none of them.
  bool Commit(const SettingsTransaction& transaction);

  // The value as it is in the file now, read afresh (what a restart would find); memory for a store
  // without a file. Empty when absent or invalid.
  std::optional<SettingValue> ReadStored(std::string_view key) const;

  const std::filesystem::path& path() const { return path_; }
  Mode mode() const { return mode_; }
  bool persistent() const { return mode_ == Mode::Stored; }
  // Where a damaged database was moved, when that happened at open.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Values = std::unordered_map<std::string, SettingValue, StringHash, std::equal_to<>>;
  struct Failure {
    int code = 0;  // SQLite's primary result code
    std::string message;
  };

  void Open();
  std::optional<Failure> TryOpen(int flags, Values& values);
  std::optional<Failure> LoadRows(sqlite3* db, Values& values) const;
  bool IsDamaged(const Failure& failure) const;
  void ReadWhatCan(const Failure& why);
  std::string ReadOnlyRows(bool immutable, Values& values);
  void Close();
  void MoveAside(const std::string& reason);
  bool WriteChanges(const SettingsTransaction& transaction, std::string& error);
  void Apply(const SettingsTransaction& transaction);
  void ReportWrite(bool ok, const std::string& error);
  const SettingValue* Find(std::string_view key) const;
  static int OnBusy(void* self, int tries);
  void Wait() const;

  std::filesystem::path path_;
  SettingsStoreOptions options_;
  Mode mode_ = Mode::Memory;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  Values values_;
  int openWaits_ = 0;  // tries left for the whole open
  bool writeFailing_ = false;
  bool refusalLogged_ = false;
};

// The game's stored settings, reached through the running engine.
namespace PlayerPrefs {
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
bool SetInt(std::string_view key, int value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
bool DeleteKey(std::string_view key);
void DeleteAll();
bool Commit(const SettingsTransaction& transaction);
// Every Set is already committed; kept for callers that want to say so.
inline void Save() {}
}  // namespace PlayerPrefs

}  // namespace brimble
