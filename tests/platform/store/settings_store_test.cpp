// Stored settings on a real SQLite file: types and defaults, reopening, a killed writer, a corrupt file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "platform/store/settings_store.h"
#include "support/engine_fixture.h"

namespace brimble {
namespace {

using testing::TempDir;

// An absent key and a key holding another type are treated alike: both give the caller's default,
// and no value is converted.
TEST(SettingsStore, ValuesReadBackByTypeWithDefaults) {
  SettingsStore store;  // in memory
  store.SetInt("GameCoins", 150);
  store.SetFloat("volume", 0.75f);
  store.SetString("GameTownName", "Mossvale");
  EXPECT_EQ(store.GetInt("GameCoins", 200), 150);
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.75f);
  EXPECT_EQ(store.GetString("GameTownName"), "Mossvale");
  EXPECT_EQ(store.GetInt("absent", 200), 200);
  EXPECT_EQ(store.GetString("absent", "x"), "x");
  // A value read with the wrong type gives the default.
  EXPECT_EQ(store.GetInt("GameTownName", 7), 7);
  // The stored 150 could pass as a float, so getting 1.5 back shows that the store keeps the type
  // and does not convert between numbers.
  EXPECT_FLOAT_EQ(store.GetFloat("GameCoins", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("volume", "none"), "none");
  EXPECT_TRUE(store.HasKey("volume"));
  store.DeleteKey("volume");
  EXPECT_FALSE(store.HasKey("volume"));
  // The string has to replace the integer under the same key. If the old row survived, the next
  // read would give 150 instead of -1.
  store.SetString("GameCoins", "many");  // a key may change type
  EXPECT_EQ(store.GetInt("GameCoins", -1), -1);
}

TEST(SettingsStore, ValuesSurviveReopening) {
  TempDir dir;
  const auto path = dir / "settings.db";
  {
    // The inner scope ends this store before the path is opened again, so the values checked below
    // can only come from the file.
    SettingsStore store(path);
    ASSERT_TRUE(store.persistent());
    store.SetInt("buyPetC", 1);
    store.SetFloat("MoreTime", 12.5f);
    store.SetString("GameTownName", "Ünïcode town ✨");
    // Set and then deleted, so that the deletion has to reach the file as well as the writes.
    store.SetInt("gone", 3);
    store.DeleteKey("gone");
  }
  SettingsStore reopened(path);
  EXPECT_EQ(reopened.GetInt("buyPetC"), 1);
  EXPECT_FLOAT_EQ(reopened.GetFloat("MoreTime"), 12.5f);
  EXPECT_EQ(reopened.GetString("GameTownName"), "Ünïcode town ✨");
  EXPECT_FALSE(reopened.HasKey("gone"));

  // `reopened` is still open when `cleared` reads the same file, so the deletion must be visible
  // to a second store without closing the first.
  reopened.DeleteAll();
  SettingsStore cleared(path);
  EXPECT_FALSE(cleared.HasKey("buyPetC"));
}

TEST(SettingsStore, AWriterKilledMidRunLeavesEveryCommittedValue) {
  TempDir dir;
  const auto path = dir / "settings.db";
  // `exec` makes the shell become the helper, so pclose reports how the helper itself ended. The
  // single quotes keep a path with spaces in one piece.
  const std::string command =
      "exec " + std::string(BRIMBLE_TEST_HELPER_DIR) + "/settings_writer '" + path.string() + "' 300";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  int last = -1;
  char line[64];
  while (std::fgets(line, sizeof line, child)) std::sscanf(line, "committed %d", &last);
  const int status = pclose(child);
  // Death by signal is reported directly when the helper replaced the shell. A shell that stayed
  // as its parent would turn it into exit code 128 + 9 = 137, so both forms are accepted.
  ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL)) << status;
  // The helper counts from 0, so 300 commits end with "committed 299".
  ASSERT_EQ(last, 299);

  // The capture has to exist before the store, or warnings logged while opening the file would be
  // missed.
  LogCapture log;
  SettingsStore store(path);
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_EQ(store.GetInt("coins", -1), last);
  EXPECT_FLOAT_EQ(store.GetFloat("volume", -1), last / 2.f);
  // "coins" and "volume" only show the last commit. One name per commit also reveals a gap in the
  // middle.
  for (int i = 0; i <= last; ++i) ASSERT_EQ(store.GetString("name" + std::to_string(i)), "pet " + std::to_string(i));
}

TEST(SettingsStore, AGarbageFileIsMovedAsideAndTheGameStartsOnDefaults) {
  TempDir dir;
  const auto path = dir / "settings.db";
  {
    std::ofstream garbage(path, std::ios::binary);
    // The bytes run 0, 37, 74 and so on, which is not the header of an SQLite file. Leaving the
    // scope flushes and closes the stream, so the store meets all 4096 bytes.
    for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>((i * 37) & 0xff));
  }
  LogCapture log;
  SettingsStore store(path);
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("GameCoins", 200), 200);
  ASSERT_FALSE(store.movedAside().empty());
  EXPECT_TRUE(std::filesystem::exists(store.movedAside()));
  EXPECT_EQ(std::filesystem::file_size(store.movedAside()), 4096u);  // kept as it was
  EXPECT_NE(store.movedAside().filename().string().find("settings.db.corrupt-"), std::string::npos);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("moved it to"), std::string::npos);

  store.SetInt("GameCoins", 120);  // the fresh database works
  SettingsStore reopened(path);
  EXPECT_EQ(reopened.GetInt("GameCoins"), 120);
}

TEST(SettingsStore, AnUnusableFolderRefusesWritesWithOneWarning) {
  TempDir dir;
  // A plain file stands where a parent folder is needed, so "sub" cannot be created under it,
  // whatever rights the test runs with.
  const auto blocker = dir / "file";
  std::ofstream(blocker) << "not a folder";
  LogCapture log;
  SettingsStore store(blocker / "sub" / "settings.db");
  EXPECT_EQ(store.mode(), SettingsStore::Mode::ReadOnly);
  EXPECT_FALSE(store.SetInt("a", 1));  // it could not be kept, so it did not happen
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(log.Warnings().size(), 1u);
}

// Starts the buyer, lets it commit `commits` purchases, kills it at once wherever it is, and returns the
// last purchase it reported as committed.
int BuyThenKill(const std::filesystem::path& path, int commits) {
  int out[2];
  // -1 stands for a run that did not go as planned. The caller asserts on it, so it is never taken
  // for a purchase count.
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string helper = std::string(BRIMBLE_TEST_HELPER_DIR) + "/settings_buyer";
    execl(helper.c_str(), helper.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. `_exit` skips the exit handlers and stdio buffers copied from
    // the test process, which would otherwise run or be written twice.
    _exit(127);
  }
  // While the parent holds a write end, the pipe never reports end of file, and the read loop
  // would hang after the child's death.
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  int last = 0, seen = 0, n = 0;
  char line[64];
  bool killed = false;
  while (std::fgets(line, sizeof line, lines)) {
    if (std::sscanf(line, "committed %d", &n) == 1) last = n;
    if (++seen >= commits && !killed) {
      kill(pid, SIGKILL);  // the reports already in the pipe are still read below
      killed = true;
    }
  }
  // The output ended before `commits` lines were seen. The kill comes before waitpid, so a helper
  // that is still running cannot block the wait, and the pid still belongs to the child.
  if (!killed) kill(pid, SIGKILL);
  std::fclose(lines);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

TEST(SettingsStore, KillsAtRandomMomentsNeverLoseACommittedPurchaseNorHalfOfOne) {
  TempDir dir;
  const auto path = dir / "settings.db";
  // BRIMBLE_KILL_RUNS asks for a longer run; the default keeps the suite quick.
  const char* asked = std::getenv("BRIMBLE_KILL_RUNS");
  // atoi gives 0 for text that is not a number, and max turns that into one run.
  const int runs = asked ? std::max(1, std::atoi(asked)) : 60;
  std::mt19937 random(20261224);
  int lost = 0, reported = 0;
  for (int run = 0; run < runs; ++run) {
    // All runs share one database, so the numbers are running totals: each buyer goes on from what
    // the killed one left.
    const int last = BuyThenKill(path, std::uniform_int_distribution<int>(1, 40)(random));
    ASSERT_GE(last, 0) << "run " << run;
    LogCapture log;
    SettingsStore store(path);
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(store.movedAside().empty());
    const int stored = store.GetInt("purchases", 0);
    if (stored < last) lost += last - stored;
    // The kill can land after a commit but before its report is written, so with 12 reported the
    // file may hold 12 or 13.
    ASSERT_LE(stored, last + 1) << "at most the purchase in flight when the kill came";
    // Each purchase costs one coin: with 12 stored the balance must be 999988, "buy12" must be 1
    // and "buy13" absent. Any other mix means that half a purchase was kept.
    ASSERT_EQ(store.GetInt("GameCoins", -1), 1000000 - stored) << "balance and purchases go together";
    ASSERT_EQ(store.GetInt("buy" + std::to_string(stored), 0), stored > 0 ? 1 : 0);
    ASSERT_FALSE(store.HasKey("buy" + std::to_string(stored + 1)));
    EXPECT_TRUE(log.Warnings().empty());
    reported = std::max(reported, last);
  }
  EXPECT_EQ(lost, 0);
  std::printf("[figures] %d kills of a buyer, %d purchases committed, %d committed purchases lost\n", runs, reported,
              lost);
}

TEST(SettingsStore, PlayerPrefsUseTheEnginesDataFolder) {
  TempDir dir;
  {
    EngineConfig config;
    config.dataDir = dir.path();
    Engine engine(config);
    PlayerPrefs::SetInt("IsSound", 0);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.db"));
  EngineConfig config;
  config.dataDir = dir.path();
  Engine engine(config);
  // The default differs from the stored 0, so a lost value would show up as 1.
  EXPECT_EQ(PlayerPrefs::GetInt("IsSound", 1), 0);
}

}  // namespace
}  // namespace brimble
