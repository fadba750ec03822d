/*
 * Holds an exclusive flock on a ".lock" file in a folder for as long as the object lives. Take()
 * returns an owner of the open descriptor, or nothing plus an error text; moving hands the
 * descriptor on, and -1 marks an object that owns none.
 */
#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace brimble {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error,
                                                   bool& heldElsewhere) {
  heldElsewhere = false;
  std::error_code ec;
  // The error code is not checked: if the folder is missing, the open below fails and reports it.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / ".lock";
  // O_CLOEXEC keeps programs started by exec from inheriting the descriptor and holding the lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // LOCK_NB fails at once instead of waiting; EWOULDBLOCK means another holder. errno is used
    // before close() can change it.
    heldElsewhere = errno == EWOULDBLOCK;
    error = heldElsewhere ? "another copy holds " + file.string() : "cannot lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // Lets go of the lock held so far before taking over the other one.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // Closing releases the lock; the file itself stays in the folder.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace brimble
