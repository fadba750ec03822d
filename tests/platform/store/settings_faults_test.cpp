// The store with faults injected below it: a VFS that fails, fills up or "crashes" at every write of a
// session in turn, locks held by another connection, and odd or damaged files where the save should be.
// What must hold: a commit that said yes is on disk, one that said no changed nothing (disk or memory),
// a purchase is all or nothing, and a save that is only busy, full or read-only is never moved aside.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

#include "platform/store/settings_store.h"
#include "support/engine_fixture.h"
#include "support/fault_vfs.h"

namespace brimble {
namespace {

namespace fs = std::filesystem;
using testing::FaultVfs;
using testing::TempDir;
using Model = std::map<std::string, SettingValue>;

// --- helpers ----------------------------------------------------------------------------------------------

void Sql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
  // because the helper returns void.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must be freed by it; after a success it is null, which
  // sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void ApplyTo(Model& model, const SettingsTransaction& t) {
  // Changes are applied in their order, so the last one for a key wins. A change without a value
  // is a deletion.
  for (const auto& change : t.changes()) {
    if (change.value) model[change.key] = *change.value;
    else model.erase(change.key);
  }
}

std::optional<SettingValue> InMemory(const SettingsStore& store, const std::string& key) {
  if (!store.HasKey(key)) return std::nullopt;
  // The type is found by trying the getters in turn, each with a default that means "not this
  // type". A stored INT_MIN or NaN would therefore be missed, so sessions must not use them.
  if (const int i = store.GetInt(key, INT_MIN); i != INT_MIN) return i;
  if (const float f = store.GetFloat(key, NAN); !std::isnan(f)) return f;
  return store.GetString(key);
}

// Keys whose value differs between the model and what `read` finds.
int Differences(const Model& model, const std::vector<std::string>& keys,
                const std::function<std::optional<SettingValue>(const std::string&)>& read) {
  // Absence counts as a value: a key missing on both sides agrees, a key missing on one side
  // differs. Keys outside the list are not looked at.
  int differ = 0;
  for (const auto& key : keys) {
    const auto it = model.find(key);
    const auto expected = it == model.end() ? std::nullopt : std::optional<SettingValue>(it->second);
    if (read(key) != expected) ++differ;
  }
  return differ;
}

// A short session as the game writes it: the first pet's gift, a switch, purchases, pick-ups, a name.
struct Session {
  std::string name;
  std::function<void(const fs::path&)> before;  // what is on disk before the session starts
  std::vector<SettingsTransaction> commits;
  // This has to name every key that the commits touch, since a difference in a key left out goes
  // unnoticed.
  std::vector<std::string> keys;
  Model start;  // what `before` stored
  friend void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }
};

std::vector<SettingsTransaction> GameCommits(const std::string& townName) {
  // Commits that buy a pet change the coins and the pet's key together, so one torn in half shows
  // as coins without the pet or the pet without coins. The deletion of IsSound covers a key that
  // has to disappear again.
  std::vector<SettingsTransaction> commits(9);
  commits[0].SetInt("IsFirst", 0).SetInt("buyPetA", 1);
  commits[1].SetInt("IsSound", 0);
  commits[2].SetInt("GameCoins", 100).SetInt("buyPetB", 1);
  commits[3].SetInt("GameCoins", 101);
  commits[4].SetInt("GameCoins", 102);
  commits[5].SetString("GameTownName", townName);
  commits[6].SetInt("GameCoins", 2).SetInt("buyPetC", 1).SetFloat("MoreTime", 12.5f);
  commits[7].DeleteKey("IsSound");
  commits[8].SetInt("GameCoins", 0).SetInt("buyPetD", 1);
  return commits;
}

std::vector<Session> Sessions() {
  const std::vector<std::string> keys = {"IsFirst", "buyPetA", "IsSound", "GameCoins", "buyPetB",
                                         "GameTownName", "buyPetC", "MoreTime", "buyPetD", "Old"};
  Session fresh{"FreshInstall", [](const fs::path&) {}, GameCommits("Mossvale"), keys, {}};
  Session existing{"ExistingSave",
                   [](const fs::path& path) {
                     SettingsStore store(path);
                     // These forty keys only give the save some content; of what is stored here,
                     // just "Old" is compared.
                     for (int i = 0; i < 40; ++i) store.SetInt("Old" + std::to_string(i), i);
                     store.SetInt("Old", 7);
                   },
                   GameCommits("Mossvale"), keys, {{"Old", 7}}};
  // A town name of several pages: every commit that carries it spans many log frames.
  Session large{"LargeValues", [](const fs::path&) {}, GameCommits(std::string(20000, 'm')), keys, {}};
  return {fresh, existing, large};
}

SettingsStoreOptions ThroughFaults() {
  SettingsStoreOptions options;
  // The store's file access goes through the fault layer, picked by its name. The wait does
  // nothing, so that retries cost no time in runs repeated for each write.
  options.vfs = FaultVfs::kName;
  options.wait = [](std::chrono::milliseconds) {};
  return options;
}

// --- writes that fail or stop -----------------------------------------------------------------------------

class FaultsAtEveryWrite : public ::testing::TestWithParam<Session> {
 protected:
  FaultVfs vfs;

  // Writes of the session (open, commits, close) when nothing goes wrong.
  int CleanWrites(const Session& session) {
    TempDir dir;
    session.before(dir / "settings.db");
    vfs.Plan(FaultVfs::Fault::None);
    {
      SettingsStore store(dir / "settings.db", ThroughFaults());
      for (const auto& commit : session.commits) EXPECT_TRUE(store.Commit(commit));
    }
    // Read only after the block has closed the store, because closing writes too and those writes
    // must be among the ones that get a fault.
    return vfs.writes();
  }
};

TEST_P(FaultsAtEveryWrite, AFailedCommitChangesNothingAndACommittedOneIsKept) {
  const Session& session = GetParam();
  const int writes = CleanWrites(session);
  // With no more writes than commits, the loop over n would hardly reach inside a commit, and the
  // test would pass without proving much.
  ASSERT_GT(writes, static_cast<int>(session.commits.size()));
  int injected = 0, refused = 0;
  for (const auto fault : {FaultVfs::Fault::FailOnce, FaultVfs::Fault::DiskFullFrom}) {
    for (int n = 1; n <= writes; ++n) {
      SCOPED_TRACE(::testing::Message() << (fault == FaultVfs::Fault::FailOnce ? "I/O error" : "disk full")
                                        << " at write " << n);
      TempDir dir;
      const fs::path path = dir / "settings.db";
      session.before(path);
      Model model = session.start;
      LogCapture log;
      // The plan starts after the old save is in place and before the store opens, so write 1 is
      // the first write of the opening, as in CleanWrites.
      vfs.Plan(fault, n);
      {
        SettingsStore store(path, ThroughFaults());
        EXPECT_TRUE(store.movedAside().empty());
        for (const auto& commit : session.commits) {
          // The model moves on only when Commit says yes. Comparing memory after each commit
          // catches a refused one that left some of its changes behind.
          if (store.Commit(commit)) ApplyTo(model, commit);
          else ++refused;
          ASSERT_EQ(Differences(model, session.keys, [&](const std::string& k) { return InMemory(store, k); }), 0);
        }
      }
      injected += vfs.faultsInjected();
      vfs.Plan(FaultVfs::Fault::None);
      // Opened without the fault layer and after the first store is closed, so ReadStored shows
      // what really reached the disk.
      SettingsStore reopened(path);
      EXPECT_EQ(reopened.mode(), SettingsStore::Mode::Stored);
      EXPECT_TRUE(reopened.movedAside().empty());
      EXPECT_EQ(Differences(model, session.keys, [&](const std::string& k) { return reopened.ReadStored(k); }), 0);
      EXPECT_LE(log.Warnings().size(), 2u) << "a failing disk is said once, not at every write";
    }
  }
  std::printf("[figures] %s: %d writes per run, %d runs, %d faults injected, %d commits refused, 0 differences\n",
              session.name.c_str(), writes, 2 * writes, injected, refused);
}

TEST_P(FaultsAtEveryWrite, AKillAtAnyWriteKeepsEveryCommitAndNoHalfPurchase) {
  const Session& session = GetParam();
  const int writes = CleanWrites(session);
  // prefix[k]: what is stored once the first k commits are.
  std::vector<Model> prefix{session.start};
  // Each step copies the last model and applies one commit to the copy, which makes one entry more
  // than there are commits: prefix[0] is the start, and prefix[1] adds IsFirst = 0 and buyPetA =
  // 1.
  for (const auto& commit : session.commits) ApplyTo(prefix.emplace_back(prefix.back()), commit);
  int lost = 0;
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE(::testing::Message() << "killed at write " << n);
    TempDir dir;
    session.before(dir / "settings.db");
    // The files as the kill leaves them are looked for in the crash folder. The running store is
    // not stopped by it, which is why the commits below must still return true.
    vfs.Plan(FaultVfs::Fault::CrashAt, n, dir / "crash");
    int done = 0;         // commits that returned before the kill
    bool during = false;  // the kill came inside a commit (not while opening or closing)
    {
      SettingsStore store(dir / "settings.db", ThroughFaults());
      for (const auto& commit : session.commits) {
        ASSERT_TRUE(store.Commit(commit));
        // Asked after the commit returns but before it is counted, so done leaves out the commit
        // during which the kill came.
        if (vfs.crashed()) {
          during = true;
          break;
        }
        ++done;
      }
    }
    // Each n is at most the number of writes in a clean run, so the kill must have come by now, if
    // need be while the store was closing.
    ASSERT_TRUE(vfs.crashed());
    vfs.Plan(FaultVfs::Fault::None);
    SettingsStore left(dir / "crash" / "settings.db");
    EXPECT_TRUE(left.movedAside().empty());
    auto onDisk = [&](const std::string& k) { return left.ReadStored(k); };
    const int before = Differences(prefix[static_cast<size_t>(done)], session.keys, onDisk);
    // A commit cut off by the kill may be on disk entirely or not at all. With done = 2, either
    // neither coins nor buyPetB are stored, or 100 coins and the pet are; anything between fails.
    // The index done + 1 stays in range because during is set only inside the loop, where done is
    // below the number of commits.
    const bool whole = before == 0 || (during && Differences(prefix[static_cast<size_t>(done) + 1], session.keys, onDisk) == 0);
    EXPECT_TRUE(whole) << done << " commits had returned";
    if (!whole) lost += before;
  }
  std::printf("[figures] %s: %d kills (one at each write), %d committed values lost\n", session.name.c_str(), writes,
              lost);
}

INSTANTIATE_TEST_SUITE_P(Sessions, FaultsAtEveryWrite, ::testing::ValuesIn(Sessions()),
                         [](const auto& info) { return info.param.name; });

// --- locks held by another connection ---------------------------------------------------------------------

class HeldLock : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path path = dir / "settings.db";
  // Null while no lock is held; Release relies on that to tell whether there is anything to do.
  sqlite3* other = nullptr;
  int waits = 0;
  // At INT_MAX the lock is never let go by itself; a test sets a smaller number to have it
  // released during that wait, counted from the start of the test.
  int releaseAfter = INT_MAX;

  void SetUp() override {
    // The seeding store closes at the end of SetUp, so a test starts with a finished save that no
    // connection has open.
    SettingsStore seed(path);
    seed.SetInt("GameCoins", 350);
    seed.SetInt("buyPetB", 1);
  }
  // Runs after a failed assertion too, so the second connection is closed in any case before the
  // folder goes.
  void TearDown() override { Release(); }
  // Another program takes the file: `exclusive` shuts readers out too, otherwise only writers wait.
  void Hold(bool exclusive) {
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The second form takes the write lock at once, and its UPDATE names a key that no row has, so
    // the saved values stay as they are.
    const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM settings;"
                                : "BEGIN IMMEDIATE; UPDATE settings SET value = value WHERE key = 'none';";
    ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release() {
    if (!other) return;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    other = nullptr;
  }
  SettingsStoreOptions DrivenClock() {
    SettingsStoreOptions options;
    options.busyRetries = 5;
    // Takes the place of real sleeping: each wait is checked for its length and counted, and the
    // chosen one frees the lock in the middle of the store's retries. It captures the fixture,
    // which outlives the stores made in the tests.
    options.wait = [this](std::chrono::milliseconds interval) {
      EXPECT_EQ(interval.count(), 100);
      if (++waits == releaseAfter) Release();
    };
    return options;
  }
};

TEST_F(HeldLock, ALockLetGoWithinTheRetriesOpensTheSaveAsItIs) {
  Hold(true);
  // The lock goes during the third wait, so the next attempt succeeds and two of the five retries
  // stay unused.
  releaseAfter = 3;
  LogCapture log;
  SettingsStore store(path, DrivenClock());
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(store.mode(), SettingsStore::Mode::Stored);
  EXPECT_EQ(store.GetInt("GameCoins"), 350);
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(HeldLock, ALockHeldThroughEveryRetryKeepsTheSaveAndSaysSoOnce) {
  // Taken before the lock, to compare the file byte for byte once the lock is gone.
  const std::string saved = Bytes(path);
  Hold(true);
  LogCapture log;
  {
    SettingsStore store(path, DrivenClock());
    EXPECT_EQ(waits, 5);  // bounded
    EXPECT_EQ(store.mode(), SettingsStore::Mode::ReadOnly);
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_FALSE(store.SetInt("GameCoins", 0));
    EXPECT_FALSE(store.Commit(SettingsTransaction().SetInt("GameCoins", 0).SetInt("buyPetC", 1)));
    // Counted after the two refused writes, so the single warning also shows that refusing them
    // adds none.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("kept as it is"), std::string::npos) << log.Warnings()[0];
  }
  Release();
  EXPECT_TRUE(Bytes(path) == saved);
  SettingsStore later(path);
  EXPECT_EQ(later.GetInt("GameCoins"), 350);
  EXPECT_EQ(later.GetInt("buyPetB"), 1);
}

TEST_F(HeldLock, AWriterElsewhereRefusesAPurchaseUntilItIsDone) {
  // Opened before the lock is taken, so the store is in its normal mode and only the commit meets
  // the lock.
  SettingsStore store(path, DrivenClock());
  ASSERT_EQ(store.mode(), SettingsStore::Mode::Stored);
  Hold(false);
  const auto purchase = SettingsTransaction().SetInt("GameCoins", 150).SetInt("buyPetC", 1);
  EXPECT_FALSE(store.Commit(purchase));
  EXPECT_EQ(waits, 5);
  EXPECT_EQ(store.GetInt("GameCoins"), 350);
  EXPECT_FALSE(store.HasKey("buyPetC"));
  // Disk can be read here although the other connection still holds its lock, because that lock
  // keeps out writers only.
  EXPECT_FALSE(store.ReadStored("buyPetC"));

  // Five waits are already used up, so this makes 7: the second wait of the next commit.
  releaseAfter = waits + 2;  // let go during the next purchase's waits
  EXPECT_TRUE(store.Commit(purchase));
  EXPECT_EQ(store.GetInt("GameCoins"), 150);
  EXPECT_EQ(std::get<int>(*store.ReadStored("buyPetC")), 1);
}

// --- odd stores -------------------------------------------------------------------------------------------

struct OddStore {
  std::string name;
  std::function<void(const fs::path&)> make;
  FaultVfs::Fault fault;       // below the store while it opens
  bool movedAside;             // else the file is kept byte for byte
  SettingsStore::Mode mode;
  int coins;                   // GameCoins as read (200: the default)
  friend void PrintTo(const OddStore& odd, std::ostream* out) { *out << odd.name; }
};

void Garbage(const fs::path& path) {
  // The bytes follow a fixed formula, so each run sees the same damage, and they do not begin with
  // the header of an SQLite file.
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 37) & 0xff));
}

void Saved(const fs::path& path) {
  SettingsStore store(path);
  store.SetInt("GameCoins", 420);
  // The fillers add more than 20000 bytes, so the file has enough pages to be cut in half or
  // overwritten in the middle.
  for (int i = 0; i < 200; ++i) store.SetString("filler" + std::to_string(i), std::string(100, 'f'));
}

void Checkpointed(const fs::path& path) {
  Saved(path);  // closing the last connection folds the log into the file
  // With a log left beside it, the file alone would not be the whole save, and damage done to it
  // would not test what the cases are after.
  ASSERT_FALSE(fs::exists(path.string() + "-wal"));
}

void Cut(const fs::path& path, size_t size) {
  // The whole file is read first, because opening it for writing below empties it.
  const std::string bytes = Bytes(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(std::min(size, bytes.size())));
}

void Scribble(const fs::path& path, size_t offset, size_t length) {
  // Opening for both reading and writing keeps the content, so only the chosen range is
  // overwritten and the file's length stays the same.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  for (size_t i = 0; i < length; ++i) file.put(static_cast<char>(0xa5 ^ i));
}

std::vector<OddStore> AllOddStores() {
  using F = FaultVfs::Fault;
  using M = SettingsStore::Mode;
  // What decides is whether the file is a usable database, not whether it holds a save. An empty
  // file counts as an empty database and another program's tables can stay beside the settings, so
  // both are kept. With a full disk, an existing save still opens, while a new one cannot be
  // created and leaves the store read-only.
  return {
      {"Garbage", Garbage, F::None, true, M::Stored, 200},
      {"EmptyFile", [](const fs::path& p) { std::ofstream{p}; }, F::None, false, M::Stored, 200},
      {"TextFile", [](const fs::path& p) { std::ofstream{p} << "coins=9999\n"; }, F::None, true, M::Stored, 200},
      {"TruncatedToHalf", [](const fs::path& p) { Checkpointed(p); Cut(p, fs::file_size(p) / 2); }, F::None, true,
       M::Stored, 200},
      {"HeaderOnly", [](const fs::path& p) { Checkpointed(p); Cut(p, 100); }, F::None, true, M::Stored, 200},
      {"ScribbledPages", [](const fs::path& p) { Checkpointed(p); Scribble(p, 4096 * 2 + 50, 3000); }, F::None, true,
       M::Stored, 200},
      {"GarbageLogBesideAGoodFile",
       [](const fs::path& p) { Checkpointed(p); std::ofstream(p.string() + "-wal") << std::string(5000, 'w'); },
       F::None, false, M::Stored, 420},
      {"UncheckpointedLog", [](const fs::path& p) {
         Checkpointed(p);
         Sql(p, "PRAGMA journal_mode=WAL; UPDATE settings SET value = 421 WHERE key = 'GameCoins';"); },
       F::None, false, M::Stored, 421},
      {"AnotherProgramsDatabase", [](const fs::path& p) { Sql(p, "CREATE TABLE notes(t); INSERT INTO notes VALUES('x');"); },
       F::None, false, M::Stored, 200},
      {"SettingsOfAnotherShape", [](const fs::path& p) { Sql(p, "CREATE TABLE settings(a, b);"); }, F::None, false,
       M::ReadOnly, 200},
      {"AFolderInItsPlace", [](const fs::path& p) { fs::create_directory(p); }, F::None, false, M::ReadOnly, 200},
      {"ReadOnlyFile", Saved, F::ReadOnly, false, M::ReadOnly, 420},
      {"UnopenableFile", Saved, F::CannotOpen, false, M::ReadOnly, 200},
      {"DiskFullAtStart", [](const fs::path&) {}, F::DiskFullFrom, false, M::ReadOnly, 200},
      {"DiskFullWithASave", Saved, F::DiskFullFrom, false, M::Stored, 420},
      {"OddNumbers", [](const fs::path& p) {
         // 2147483648 is one more than the largest int. SQLite stores it without trouble, so the
         // file is sound and only this value falls back to the default of 200.
         Saved(p);
         Sql(p, "UPDATE settings SET value = 2147483648 WHERE key = 'GameCoins';"); }, F::None, false, M::Stored, 200},
  };
}

class OddStores : public ::testing::TestWithParam<OddStore> {};

TEST_P(OddStores, OnlyADamagedFileIsMovedAsideAndTheGamePlaysOn) {
  const OddStore& odd = GetParam();
  FaultVfs vfs;
  TempDir dir;
  const fs::path path = dir / "settings.db";
  // The odd file is made before the fault is planned, so the fault meets only the store under
  // test.
  odd.make(path);
  const std::string before = fs::is_regular_file(path) ? Bytes(path) : "";
  LogCapture log;
  // Counting from 1 has the fault in force from the first write of the opening.
  vfs.Plan(odd.fault, 1);
  SettingsStore store(path, ThroughFaults());
  EXPECT_EQ(store.mode(), odd.mode);
  EXPECT_EQ(store.GetInt("GameCoins", 200), odd.coins);
  EXPECT_EQ(!store.movedAside().empty(), odd.movedAside);
  // Bytes are compared only for a file that was moved aside or opened read-only. A store that
  // saves may write to its file while opening, so a difference there would mean nothing.
  if (odd.movedAside) {
    EXPECT_TRUE(Bytes(store.movedAside()) == before) << "moved as it was";
  } else if (fs::is_regular_file(path) && odd.mode == SettingsStore::Mode::ReadOnly) {
    EXPECT_TRUE(Bytes(path) == before) << "kept as it was";
  }
  EXPECT_LE(log.Warnings().size(), 1u);
  for (const auto& w : log.Warnings()) std::printf("  said: %s\n", w.c_str());
  if (odd.mode == SettingsStore::Mode::ReadOnly) {
    EXPECT_FALSE(store.SetInt("GameCoins", 1));
  }
  std::printf("[figures] odd store %s: %s, %s, reads %d coins\n", odd.name.c_str(),
              odd.movedAside ? "moved aside, started on defaults" : "kept in place",
              odd.mode == SettingsStore::Mode::Stored ? "saves" : "plays on what it read without saving", odd.coins);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddStores, ::testing::ValuesIn(AllOddStores()),
                         [](const auto& info) { return info.param.name; });

TEST(SettingsStoreValues, StoredNumbersOutsideTheirRangeReadAsTheDefault) {
  TempDir dir;
  const fs::path path = dir / "settings.db";
  { SettingsStore create(path); }
  // Plain SQL gets past the store's setters, which take only an int, a float or a string, and so
  // puts values into the table that they could not.
  Sql(path,
      "INSERT INTO settings VALUES"
      "('max', 0, 2147483647), ('min', 0, -2147483648), ('two31', 0, 2147483648), ('two40', 0, 1099511627776),"
      "('real', 0, 1e30), ('text', 0, '12'), ('hugeFloat', 1, 1e300), ('intFloat', 1, 3), ('blob', 2, x'00ff'),"
      "('future', 9, 1)");
  LogCapture log;
  SettingsStore store(path);
  EXPECT_EQ(store.GetInt("max", 7), INT32_MAX);
  EXPECT_EQ(store.GetInt("min", 7), INT32_MIN);
  // Cutting these down to 32 bits would give believable wrong numbers: 2147483648 would become the
  // smallest int and 1099511627776, which is 2 to the power of 40, would become 0.
  for (const char* key : {"two31", "two40", "real", "text"}) EXPECT_EQ(store.GetInt(key, 7), 7) << key;
  // A float ends near 3.4e38, so 1e300 does not fit. The whole number 3 under a float's type is
  // accepted as 3.0 below.
  EXPECT_FLOAT_EQ(store.GetFloat("hugeFloat", 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("intFloat"), 3.f);
  EXPECT_EQ(store.GetString("blob", "none"), "none");
  EXPECT_FALSE(store.HasKey("future"));
  // One warning for each bad row: two31, two40, real, text, hugeFloat, blob and future. The rows
  // max, min and intFloat are valid and cause none.
  EXPECT_EQ(log.Warnings().size(), 7u);
  EXPECT_TRUE(log.Contains("'two31' is invalid (2147483648 is outside the range of a 32-bit number)"));
}

TEST(SettingsStoreValues, DamagedFilesMovedAsideInTheSameSecondKeepNamesOfTheirOwn) {
  TempDir dir;
  const fs::path path = dir / "settings.db";
  std::vector<fs::path> moved;
  for (int i = 0; i < 3; ++i) {
    Garbage(path);
    // The digit at the end marks the round, so the last loop can tell the moved files apart and
    // would notice one that overwrote another.
    std::ofstream(path, std::ios::app) << i;
    SettingsStore store(path);
    // The store has moved the damaged file by now and closes at the end of the round; the next
    // call of Garbage then writes a new damaged file under the same path.
    moved.push_back(store.movedAside());
  }
  EXPECT_NE(moved[0], moved[1]);
  EXPECT_NE(moved[1], moved[2]);
  EXPECT_NE(moved[0], moved[2]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Bytes(moved[static_cast<size_t>(i)]).back(), '0' + i);
}

}  // namespace
}  // namespace brimble
