// Writes settings one by one, reports each committed write on stdout, then kills itself with SIGKILL
// without any chance to close the database: the settings test reopens the file afterwards.
//   settings_writer DB_PATH WRITES

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/settings_store.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  brimble::SettingsStore store(argv[1]);
  const int writes = std::atoi(argv[2]);
  for (int i = 0; i < writes; ++i) {
    store.SetInt("coins", i);
    store.SetString("name" + std::to_string(i), "pet " + std::to_string(i));
    store.SetFloat("volume", static_cast<float>(i) / 2.f);
    std::printf("committed %d\n", i);
    std::fflush(stdout);
  }
  raise(SIGKILL);
  return 0;
}
