// Buys one thing after another, each purchase one commit of the balance, the bought flag and a counter,
// and reports each committed purchase on stdout; it never stops by itself: the kill test ends it with
// SIGKILL at a moment of its choosing and reopens the file.
//   settings_buyer DB_PATH

#include <cstdio>
#include <string>

#include "platform/store/settings_store.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  brimble::SettingsStore store(argv[1]);
  if (!store.persistent()) return 3;
  for (int n = store.GetInt("purchases", 0) + 1; n < 1000000; ++n) {
    brimble::SettingsTransaction purchase;
    purchase.SetInt("GameCoins", 1000000 - n).SetInt("buy" + std::to_string(n), 1).SetInt("purchases", n);
    if (n % 7 == 0) purchase.SetString("note", std::string(static_cast<size_t>(n % 5000), 'n'));
    if (!store.Commit(purchase)) return 4;
    std::printf("committed %d\n", n);
    std::fflush(stdout);
  }
  return 0;
}
