/*
 * Finds the asset folder once per process and joins relative names to it.
 */
#include "platform/app/assets.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

namespace brimble::Assets {
namespace fs = std::filesystem;

namespace {
fs::path ExecutableFolder() {
  std::array<char, 4096> buffer{};
  // readlink writes no terminating zero, so the string takes its length from n; a failure gives an
  // empty path, which skips the search below.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return n > 0 ? fs::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path() : fs::path{};
}

fs::path Locate() {
  if (const char* env = std::getenv("BRIMBLE_ASSETS"); env && *env) return env;
  // build/<preset>/brimble and build/<preset>/{tests,bench}/x sit two or three folders below the tree.
  fs::path dir = ExecutableFolder();
  // Tries the executable's own folder, then three parents.
  for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
    if (fs::is_directory(dir / "assets" / "localization")) return dir / "assets";
  return fs::path(BRIMBLE_SOURCE_DIR) / "assets";
}
}  // namespace

const fs::path& Folder() {
  // Later changes to the environment variable have no effect.
  static const fs::path folder = Locate();
  return folder;
}

fs::path Path(std::string_view relative) { return Folder() / fs::path(relative); }

}  // namespace brimble::Assets
