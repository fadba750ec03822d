#pragma once
// One copy of the game per data folder. The store reads the settings once and serves them from memory, so
// two copies on one save would each spend the same coins; the second copy must not start.
//
// An exclusive flock on DIR/.lock, held for the life of this object and let go by the system when the
// process ends however it ends (a kill leaves no stale lock behind).

#include <filesystem>
#include <optional>
#include <string>

namespace brimble {

class DataFolderLock {
 public:
  // The lock, or nothing with `error` saying why (another copy holds it, or the folder is unusable).
  static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error, bool& heldElsewhere);
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace brimble
