#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {
namespace fs = std::filesystem;

namespace {
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Runs a one-row pragma and returns its first column as text.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out = text ? text : "";
  } else {
    error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW;
}
}  // namespace

SettingsStore::SettingsStore(fs::path path) : path_(std::move(path)) {
  if (!path_.empty()) Open();
}

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Open() {
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    Log::Warning("settings: cannot create folder {} ({}); settings will not be kept", path_.parent_path().string(),
                 ec.message());
    return;
  }
  std::string error;
  if (TryOpen(error)) return;
  Close();
  values_.clear();
  if (fs::exists(path_, ec)) MoveAside(error);
  if (!TryOpen(error)) {
    Close();
    values_.clear();
    Log::Warning("settings: cannot open {} ({}); settings will not be kept", path_.string(), error);
  }
}

bool SettingsStore::TryOpen(std::string& error) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  std::string mode, check;
  if (!PragmaText(db_, "PRAGMA journal_mode=WAL", mode, error)) return false;
  if (mode != "wal") {
    error = "journal mode " + mode;
    return false;
  }
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return false;
  if (!PragmaText(db_, "PRAGMA quick_check", check, error)) return false;
  if (check != "ok") {
    error = "integrity check: " + check;
    return false;
  }
  if (!Exec(db_,
            "CREATE TABLE IF NOT EXISTS settings ("
            " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
            error))
    return false;

  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (!key) continue;
    switch (sqlite3_column_int(select, 1)) {
      case kInt:
        values_[key] = sqlite3_column_int(select, 2);
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case kString: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        values_[key] = std::string(text ? text : "");
        break;
      }
      default:
        break;  // a kind from a newer build: ignore the row
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void SettingsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SettingsStore::MoveAside(const std::string& reason) {
  const fs::path target = path_.string() + ".corrupt-" + Timestamp();
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    Log::Warning("settings: {} is unreadable ({}) and could not be moved aside ({})", path_.string(), reason,
                 ec.message());
    return;
  }
  // The journal files belong to the old database; keep them beside it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path_.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
  }
  movedAside_ = target;
  Log::Warning("settings: {} is unreadable ({}); moved it to {} and starting on defaults", path_.string(), reason,
               target.string());
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void SettingsStore::Write(std::string_view key, const Value& value) {
  values_.insert_or_assign(std::string(key), value);
  if (!upsert_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, *f);
  if (const auto* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    Log::Warning("settings: could not store '{}': {}", key, sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!remove_) return;
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(remove_) != SQLITE_DONE)
    Log::Warning("settings: could not delete '{}': {}", key, sqlite3_errmsg(db_));
  sqlite3_reset(remove_);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  std::string error;
  if (db_ && !Exec(db_, "DELETE FROM settings", error)) Log::Warning("settings: could not clear: {}", error);
}

namespace PlayerPrefs {
static SettingsStore& Store() { return Engine::Current().settings(); }
int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool HasKey(std::string_view key) { return Store().HasKey(key); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void DeleteAll() { Store().DeleteAll(); }
}  // namespace PlayerPrefs

}  // namespace brimble
