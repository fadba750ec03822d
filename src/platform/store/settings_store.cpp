/*
 * Keeps the game's settings in memory and, when it was given a path, in one SQLite table behind
 * it. Opening checks the file and loads each valid row into values_; from then on the Get calls
 * and HasKey are answered from that map and never touch the file. A write goes the other way
 * round: Commit sends the transaction to SQLite first and copies it into the map only when that
 * succeeded. mode_ is settled once at construction and decides whether a write reaches the file,
 * memory alone or nothing. The PlayerPrefs functions at the end pass each call on to the running
 * engine's store.
 */
#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace brimble {
namespace fs = std::filesystem;

namespace {
// These numbers are stored in the kind column, and WriteChanges takes them from SettingValue's
// variant index. The order here and the order of the variant's types must therefore stay equal,
// and neither may change, or rows already saved would be read as another type.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
// With 11 invalid rows, LoadRows logs 8 of them one by one and then a single line for the other 3,
// so a badly broken table cannot fill the log.
constexpr int kInvalidRowsLogged = 8;

// Local time as digits and one hyphen, which is valid in a file name and sorts by age. Its
// resolution is one second, so MoveAside still has to look for a name that is taken.
std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// The message SQLite allocates belongs to the caller and has to be given back with sqlite3_free,
// which accepts null. When there is none, the connection's own error text is used instead.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Runs a pragma and returns the first column of its first row as text.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied into
    // `out` first. A NULL column becomes an empty string and still counts as a row.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out = text ? text : "";
  } else {
    error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW;
}

const char* Text(sqlite3_stmt* stmt, int column) {
  return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
}

// A stored row's value, or why it cannot be one (`why` set, nothing returned).
std::optional<SettingValue> Decode(sqlite3_stmt* stmt, int kindColumn, int valueColumn, std::string& why) {
  // The type is read before any value, because asking SQLite for a column as text may convert it,
  // and its reported type is undefined after that.
  const int type = sqlite3_column_type(stmt, valueColumn);
  switch (sqlite3_column_int64(stmt, kindColumn)) {
    case kInt: {
      if (type != SQLITE_INTEGER) break;
      const int64_t v = sqlite3_column_int64(stmt, valueColumn);
      // The check is made on the 64-bit value: 3000000000 is above 2147483647, so it is refused
      // here instead of being narrowed to some other number.
      if (v < INT32_MIN || v > INT32_MAX) {
        why = fmt::format("{} is outside the range of a 32-bit number", v);
        return std::nullopt;
      }
      return static_cast<int>(v);
    }
    case kFloat: {
      // An integer is accepted too, so a row of kind 1 that holds 3 reads as 3.0f.
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) break;
      const double v = sqlite3_column_double(stmt, valueColumn);
      // Converting a double beyond the float range is undefined in C++, so it is refused first:
      // 1e39 is finite as a double but larger than FLT_MAX, about 3.4e38.
      if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        why = fmt::format("{} is not a float", v);
        return std::nullopt;
      }
      return static_cast<float>(v);
    }
    case kString:
      if (type != SQLITE_TEXT) break;
      return std::string(Text(stmt, valueColumn));
    default:
      why = fmt::format("its kind {} is unknown", sqlite3_column_int64(stmt, kindColumn));
      return std::nullopt;
  }
  // Reached by the `break`s above, when the kind is known but the storage type does not match it.
  // Kind 0 holding the text abc gives "'abc' is not of its kind 0".
  const char* text = Text(stmt, valueColumn);
  why = fmt::format("'{}' is not of its kind {}", text ? text : "NULL", sqlite3_column_int64(stmt, kindColumn));
  return std::nullopt;
}

void Bind(sqlite3_stmt* stmt, int index, std::string_view text) {
  // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT makes
  // SQLite take its own copy, so the caller's text may go away before the statement runs.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Builds the list for the failure message, for example 'GameCoins', 'buyPetC'. Only keys are
// named, not their values.
std::string KeysOf(const SettingsTransaction& transaction) {
  std::string keys;
  for (const auto& change : transaction.changes()) keys += (keys.empty() ? "'" : ", '") + change.key + "'";
  return keys;
}
}  // namespace

SettingsStore::SettingsStore(fs::path path, SettingsStoreOptions options)
    : path_(std::move(path)), options_(std::move(options)) {
  // Without a path nothing is opened: mode_ stays Memory and db_ stays null, which the other
  // methods rely on.
  if (!path_.empty()) Open();
}

SettingsStore::~SettingsStore() { Close(); }

// SQLite calls this when a lock is in its way; 1 means try again, 0 lets the call fail as busy.
// After opening, openWaits_ is -1 and `tries`, which starts from 0 for each lock, is the limit:
// with 20 retries, tries 0 to 19 wait and the next gives up. `self` is the store's address, so the
// store must stay where it is while a connection is open.
int SettingsStore::OnBusy(void* self, int tries) {
  auto& store = *static_cast<SettingsStore*>(self);
  if (store.openWaits_ >= 0) {  // opening: one budget for every step of the open
    if (store.openWaits_ == 0) return 0;
    --store.openWaits_;
  } else if (tries >= store.options_.busyRetries) {
    return 0;
  }
  store.Wait();
  return 1;
}

void SettingsStore::Wait() const {
  if (options_.wait) options_.wait(options_.retryInterval);
  else std::this_thread::sleep_for(options_.retryInterval);
}

// Ends in Stored mode with a writable connection, or in ReadOnly mode with none. Lock trouble is
// retried, confirmed damage is moved aside and followed by one attempt on a new file, and anything
// else falls through to ReadWhatCan.
void SettingsStore::Open() {
  constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::error_code ec;
  // A folder that already exists is not an error here.
  fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    ReadWhatCan({SQLITE_CANTOPEN, "cannot create the folder: " + ec.message()});
    return;
  }
  // One budget is shared by SQLite's busy handler, the loop below and the read-only attempt. With
  // the defaults of 20 waits of 100 ms, opening waits for locks about 2 seconds in all, not 2
  // seconds per step.
  openWaits_ = options_.busyRetries;
  Values values;
  auto failure = TryOpen(kReadWrite, values);
  // Some lock waits end before SQLite's busy handler is asked: those retry here, from the same budget.
  while (failure && (failure->code == SQLITE_BUSY || failure->code == SQLITE_LOCKED) && openWaits_ > 0) {
    // TryOpen overwrites db_ and can fail with it still open, so each new attempt needs a Close
    // first. Rows from the failed attempt are dropped as well.
    Close();
    values.clear();
    --openWaits_;
    Wait();
    failure = TryOpen(kReadWrite, values);
  }
  // The connection must be gone before the file is examined or renamed.
  if (failure) Close();
  if (failure && IsDamaged(*failure)) {
    MoveAside(failure->message);
    values.clear();
    // An empty movedAside_ means the rename failed. The damaged file is then still in place, so it
    // is not opened for writing again, and `failure` keeps its first reason.
    if (!movedAside_.empty()) failure = TryOpen(kReadWrite, values);
  }
  if (!failure) {
    // Rows become visible only after the whole open succeeded; until then they sit in the local
    // map.
    values_ = std::move(values);
    mode_ = Mode::Stored;
    openWaits_ = -1;
    return;
  }
  Close();
  ReadWhatCan(*failure);
  // Reset only after ReadWhatCan, whose connection uses OnBusy too and draws on what is left of
  // the budget. From here on -1 selects the limit per lock.
  openWaits_ = -1;
}

// Returns nothing on success, with db_ and both statements ready and `values` filled. On failure
// db_ or a statement may be left set, and the caller has to Close.
std::optional<SettingsStore::Failure> SettingsStore::TryOpen(int flags, Values& values) {
  auto failed = [&](std::string message = {}) {
    // The low byte is the primary result code, which is what Open and IsDamaged compare with. An
    // extended code such as 517 (2 * 256 + 5) becomes 5, SQLITE_BUSY.
    return Failure{sqlite3_errcode(db_) & 0xff, message.empty() ? sqlite3_errmsg(db_) : std::move(message)};
  };
  const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  // SQLite normally hands back a connection even when opening fails, so that the error can be read
  // from it; a null one means it could not be allocated.
  if (sqlite3_open_v2(path_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, vfs) != SQLITE_OK)
    return db_ ? failed() : Failure{SQLITE_NOMEM, "out of memory"};
  // Installed before the first query, since the check below can already meet another connection's
  // lock.
  sqlite3_busy_handler(db_, &SettingsStore::OnBusy, this);
  // SQLite may open a write-protected file read-only although write access was asked for, and
  // report success, so the outcome is asked for explicitly.
  if (sqlite3_db_readonly(db_, "main") == 1) return Failure{SQLITE_READONLY, "the file is read-only"};
  // Everything is read and checked before the file is changed in any way (the journal mode is a change).
  std::string mode, check, error, ours;
  if (!PragmaText(db_, "PRAGMA quick_check", check, error)) return failed(error);
  if (check != "ok") return Failure{SQLITE_CORRUPT, "quick check: " + check};
  // A new file has no settings table yet, and selecting from it would fail; a count of 0 skips the
  // load.
  if (PragmaText(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'settings'", ours, error) && ours != "0")
    if (auto failure = LoadRows(db_, values)) return failure;
  if (!PragmaText(db_, "PRAGMA journal_mode=WAL", mode, error)) return failed(error);
  if (mode != "wal") return Failure{SQLITE_CANTOPEN, "journal mode " + mode};
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return failed(error);
  if (!Exec(db_,
            "CREATE TABLE IF NOT EXISTS settings ("
            " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
            error))
    return failed(error);
  // Prepared once, after the table surely exists, and reused by WriteChanges for every commit. The
  // conflict clause lets one statement both add a key and replace its value and kind.
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK)
    return failed();
  return std::nullopt;
}

// Takes the connection as a parameter so that the writable and the read-only open share it. An
// invalid row is logged and skipped without failing the load. When reading breaks off, the rows
// already decoded stay in `values`: TryOpen's caller discards them, while ReadWhatCan serves them.
std::optional<SettingsStore::Failure> SettingsStore::LoadRows(sqlite3* db, Values& values) const {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &select, nullptr) != SQLITE_OK)
    return Failure{sqlite3_errcode(db) & 0xff, sqlite3_errmsg(db)};
  int rc;
  int invalid = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* key = Text(select, 0);
    if (!key) continue;
    std::string why;
    if (auto value = Decode(select, 1, 2, why)) {
      values.insert_or_assign(key, std::move(*value));
    } else if (++invalid <= kInvalidRowsLogged) {
      Log::Warning("settings: the stored '{}' is invalid ({}); it reads as its default", key, why);
    }
  }
  if (invalid > kInvalidRowsLogged)
    Log::Warning("settings: {} more invalid values read as their defaults", invalid - kInvalidRowsLogged);
  sqlite3_finalize(select);
  // The loop ends on anything that is not a row, so only SQLITE_DONE proves the table was read to
  // its end.
  if (rc != SQLITE_DONE) return Failure{sqlite3_errcode(db) & 0xff, sqlite3_errmsg(db)};
  return std::nullopt;
}

// Not a database: damaged. Corrupt: only when a full integrity check, on a connection of its own, agrees.
bool SettingsStore::IsDamaged(const Failure& failure) const {
  if (failure.code == SQLITE_NOTADB) return true;
  if (failure.code != SQLITE_CORRUPT) return false;
  // Opened read-only, so the examination cannot alter a file that may turn out to be sound.
  sqlite3* db = nullptr;
  const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  bool damaged = false;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, vfs) == SQLITE_OK) {
    std::string result, error;
    if (PragmaText(db, "PRAGMA integrity_check", result, error)) {
      damaged = result != "ok";
    } else {
      // A check that could not run proves damage only if SQLite again calls the file corrupt or
      // not a database. A lock or an I/O error leaves the answer at false, and the file stays in
      // place.
      const int code = sqlite3_errcode(db) & 0xff;
      damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    }
  }
  sqlite3_close_v2(db);
  return damaged;
}

// The file is kept as it is; whatever rows a read-only connection can see are served, nothing is written.
// A write-protected file in WAL mode cannot get its log opened: then it is read as an unchanging file.
void SettingsStore::ReadWhatCan(const Failure& why) {
  Values values;
  std::string readError;
  std::error_code ec;
  // With no file there is nothing to read: the map stays empty, and the warning reports 0 values
  // without a reading error.
  if (fs::exists(path_, ec)) {
    for (const bool immutable : {false, true}) {
      // Rows from the first attempt are dropped before the second. If both fail, what the second
      // managed to read is what gets served.
      values.clear();
      readError = ReadOnlyRows(immutable, values);
      if (readError.empty()) break;
    }
  }
  values_ = std::move(values);
  mode_ = Mode::ReadOnly;
  Log::Warning("settings: {} cannot be written ({}); it is kept as it is, the game plays on the {} value(s) that "
               "could be read{}, and changes will not be kept",
               path_.string(), why.message, values_.size(), readError.empty() ? "" : " (reading: " + readError + ")");
}

std::string SettingsStore::ReadOnlyRows(bool immutable, Values& values) {
  std::string uri = "file:";
  // These three characters have a meaning of their own in a URI, so they are written as hex: a
  // name 50%#1.db becomes 50%25%231.db. Going character by character keeps an added % from being
  // encoded again.
  for (const char c : path_.string()) {
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else uri += c;
  }
  uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
  sqlite3* db = nullptr;
  const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  std::string error;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, vfs) ==
      SQLITE_OK) {
    sqlite3_busy_handler(db, &SettingsStore::OnBusy, this);
    if (auto failure = LoadRows(db, values)) error = failure->message;
  } else {
    error = db ? sqlite3_errmsg(db) : "out of memory";
  }
  // A connection has to be closed even when opening it failed; closing null does nothing.
  sqlite3_close_v2(db);
  return error;
}

// May be called at any time and more than once: finalizing null does nothing, and the pointers are
// cleared afterwards. Statements go before the connection they belong to.
void SettingsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SettingsStore::MoveAside(const std::string& reason) {
  const std::string base = path_.string() + ".corrupt-" + Timestamp();
  std::error_code ec;
  fs::path target = base;
  // Finds a free name, adding -2, -3 and so on. symlink_status does not follow links, so a link
  // whose target is missing also counts as taken, and the -wal name is checked because a leftover
  // log must not be paired with this database.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)) || fs::exists(fs::symlink_status(target.string() + "-wal", ec));
       ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    Log::Warning("settings: {} is damaged ({}) and could not be moved aside ({})", path_.string(), reason,
                 ec.message());
    return;
  }
  // The journal files belong to the old database; keep them beside it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path_.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
  }
  // Set only after the main file was renamed; Open reads it as the sign that a fresh database can
  // be created.
  movedAside_ = target;
  Log::Warning("settings: {} is damaged ({}); moved it to {} and starting on defaults", path_.string(), reason,
               target.string());
}

// Looks the view up without building a std::string, which the map's transparent hash and equality
// allow. The pointer is good only until that entry is erased or the map is cleared or replaced.
const SettingValue* SettingsStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const SettingValue* v = Find(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

// The type must match exactly: a key stored as int 3 gives defaultValue here, not 3.0f, although
// HasKey is true for it.
float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const SettingValue* v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const SettingValue* v = Find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool SettingsStore::SetInt(std::string_view key, int value) { return Commit(SettingsTransaction().SetInt(key, value)); }
bool SettingsStore::SetFloat(std::string_view key, float value) {
  return Commit(SettingsTransaction().SetFloat(key, value));
}
bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Commit(SettingsTransaction().SetString(key, value));
}
bool SettingsStore::DeleteKey(std::string_view key) { return Commit(SettingsTransaction().DeleteKey(key)); }

// An empty transaction succeeds in every mode, even ReadOnly. In Stored mode the map follows the
// file, so a failed write leaves both as they were.
bool SettingsStore::Commit(const SettingsTransaction& transaction) {
  if (transaction.empty()) return true;
  switch (mode_) {
    case Mode::Memory:
      Apply(transaction);
      return true;
    case Mode::ReadOnly:
      return false;  // said once, when the store opened
    case Mode::Stored:
      break;
  }
  std::string error;
  const bool stored = WriteChanges(transaction, error);
  ReportWrite(stored, stored ? error : fmt::format("{}: {}", KeysOf(transaction), error));
  if (stored) Apply(transaction);
  return stored;
}

// Runs all changes between one BEGIN and one COMMIT and stops at the first failure. Changes go in
// the order they were added, so the last one wins when a key appears twice; deleting an absent key
// succeeds.
bool SettingsStore::WriteChanges(const SettingsTransaction& transaction, std::string& error) {
  // IMMEDIATE takes the write lock at once, so another writer is met here, before any change has
  // been made.
  if (!Exec(db_, "BEGIN IMMEDIATE", error)) return false;
  bool ok = true;
  for (const auto& change : transaction.changes()) {
    sqlite3_stmt* stmt = change.value ? upsert_ : remove_;
    Bind(stmt, 1, change.key);
    if (change.value) {
      const SettingValue& value = *change.value;
      // The variant's index is the stored kind: 0 for int, 1 for float, 2 for string.
      sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
      if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int64(stmt, 3, *i);
      if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
      if (const auto* s = std::get_if<std::string>(&value)) Bind(stmt, 3, *s);
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db_);
    // A statement that has been stepped must be reset before it can be bound again, and this one
    // may serve the next change. The error text was taken above, before the reset.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!ok) break;
  }
  if (ok) ok = Exec(db_, "COMMIT", error);
  std::string ignored;
  // SQLite ends the transaction by itself on some errors, such as a full disk, and a ROLLBACK
  // would then fail. Autocommit being off shows that one is still open. The rollback's own error
  // is kept apart so that the first cause is reported.
  if (!ok && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", ignored);
  return ok;
}

// Same order as WriteChanges, so a key that appears twice ends with the same value in memory as on
// disk.
void SettingsStore::Apply(const SettingsTransaction& transaction) {
  for (const auto& change : transaction.changes()) {
    if (change.value) values_.insert_or_assign(change.key, *change.value);
    else if (const auto it = values_.find(change.key); it != values_.end()) values_.erase(it);
  }
}

// One warning when writes start failing, one line when they work again: a full disk does not flood the log.
void SettingsStore::ReportWrite(bool ok, const std::string& error) {
  if (!ok && !writeFailing_) Log::Warning("settings: not stored, so not changed: {}", error);
  if (ok && writeFailing_) Log::Info("settings: storing works again");
  writeFailing_ = !ok;
}

bool SettingsStore::DeleteAll() {
  if (mode_ == Mode::ReadOnly) return false;
  std::string error;
  // One DELETE outside a transaction commits on its own, so it clears every row or none. In Memory
  // mode it is not run at all.
  const bool stored = mode_ == Mode::Memory || Exec(db_, "DELETE FROM settings", error);
  if (mode_ == Mode::Stored) ReportWrite(stored, "clearing every setting: " + error);
  if (stored) values_.clear();
  return stored;
}

// Without a connection, in Memory and ReadOnly mode, the map answers. Otherwise a new query goes
// to the file, bypassing values_; a failed query gives the same empty result as a missing key.
std::optional<SettingValue> SettingsStore::ReadStored(std::string_view key) const {
  if (!db_) {
    const SettingValue* v = Find(key);
    return v ? std::optional<SettingValue>(*v) : std::nullopt;
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT kind, value FROM settings WHERE key = ?1", -1, &select, nullptr) != SQLITE_OK)
    return std::nullopt;
  Bind(select, 1, key);
  std::optional<SettingValue> value;
  std::string why;
  if (sqlite3_step(select) == SQLITE_ROW) value = Decode(select, 0, 1, why);
  sqlite3_finalize(select);
  return value;
}

namespace PlayerPrefs {
// The engine is asked on each call, so no reference to a store is kept here between calls.
static SettingsStore& Store() { return Engine::Current().settings(); }
int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool HasKey(std::string_view key) { return Store().HasKey(key); }
bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
void DeleteAll() { Store().DeleteAll(); }
bool Commit(const SettingsTransaction& transaction) { return Store().Commit(transaction); }
}  // namespace PlayerPrefs

}  // namespace brimble
