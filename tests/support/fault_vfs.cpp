/*
 * Wraps SQLite's default VFS in one that can fail chosen operations, so that tests can see how a
 * store copes with a bad disk. SQLite opens a file through Open, which places the real file behind
 * a FaultFile and hands out kMethods; after that each call is forwarded to the real file, and
 * Write first consults the plan. The plan, its counters and the list of open files are globals
 * shared by all connections and all FaultVfs objects, with no lock around them. A test creates a
 * FaultVfs, opens its database through it, calls Plan to arm a fault and then reads the counters.
 */
#include "support/fault_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace brimble::testing {

namespace {
// SQLite sees only the sqlite3_file at the start, so base must stay the first member for the casts
// between the two types to hold.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, allocated right after this struct
  std::string name;
};

struct Plan {
  FaultVfs::Fault fault = FaultVfs::Fault::None;
  // Counted from 1, over the writes to all files together.
  int atWrite = 1;
  std::filesystem::path crashCopy;
  int writes = 0;
  int injected = 0;
  bool crashed = false;
  // Files that opened successfully and are not yet closed; a crash copies every one of them.
  std::vector<FaultFile*> open;
};

Plan g_plan;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

// Reads the whole file through SQLite's own handle: opening it again here would drop SQLite's POSIX locks.
void CopyAsOnDisk(FaultFile& file) {
  sqlite3_int64 size = 0;
  if (file.real->pMethods->xFileSize(file.real, &size) != SQLITE_OK) return;
  std::vector<char> bytes(static_cast<size_t>(size));
  // An empty file skips the read and is still copied, as an empty file. A failed read leaves the
  // file out of the copy.
  if (size > 0 && file.real->pMethods->xRead(file.real, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) return;
  std::filesystem::create_directories(g_plan.crashCopy);
  // Keeps just the file name, so a database and its journal land side by side under the names
  // SQLite looks for.
  std::ofstream out(g_plan.crashCopy / std::filesystem::path(file.name).filename(), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int Close(sqlite3_file* file) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  // Leaves the list before the real file closes, so a later crash copy cannot read through a
  // closed handle.
  std::erase(g_plan.open, f);
  const int rc = f->real->pMethods->xClose(f->real);
  // Open built the string in memory that SQLite owns and frees without running destructors, so it
  // is destroyed by hand.
  f->name.~basic_string();
  return rc;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // Counts before deciding, so failed writes count too. With atWrite 3, FailOnce refuses only the
  // third write and the fourth goes through, while DiskFullFrom refuses the third and all after
  // it.
  const int n = ++g_plan.writes;
  switch (g_plan.fault) {
    case FaultVfs::Fault::FailOnce:
      if (n == g_plan.atWrite) {
        ++g_plan.injected;
        return SQLITE_IOERR_WRITE;
      }
      break;
    case FaultVfs::Fault::DiskFullFrom:
      if (n >= g_plan.atWrite) {
        ++g_plan.injected;
        return SQLITE_FULL;
      }
      break;
    case FaultVfs::Fault::CrashAt:
      if (n == g_plan.atWrite && !g_plan.crashed) {
        // The copy is taken before this write is passed on: with atWrite 3 it holds writes 1 and 2
        // and not the third. The write then succeeds and the live connection carries on, so a test
        // examines the crash by opening the copy.
        for (FaultFile* open : g_plan.open) CopyAsOnDisk(*open);
        g_plan.crashed = true;
        ++g_plan.injected;
      }
      break;
    default:
      break;
  }
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) { return Real(file)->pMethods->xTruncate(Real(file), size); }
int Sync(sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// Version 3 tells SQLite that the shared memory and Fetch entries exist. They are forwarded
// unconditionally, so the default VFS's files must offer them too.
const sqlite3_io_methods kMethods = {3,        Close,       Read,        Write,
                                     Truncate, Sync,        FileSize,    Lock,
                                     Unlock,   CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,       Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  // SQLite calls xClose after a failed open if pMethods is set. Null until everything has
  // succeeded keeps Close away from a name that was never built.
  f->base.pMethods = nullptr;
  const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  // Journals and temporary files still open under this fault.
  if (mainDb && g_plan.fault == FaultVfs::Fault::CannotOpen) return SQLITE_CANTOPEN;
  if (g_plan.fault == FaultVfs::Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
    // CREATE goes along with READWRITE because SQLite allows it only together with that flag. A
    // missing file therefore fails to open instead of being created.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  // The space behind the struct is there because Register asks for it in szOsFile.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // The memory is raw, so the string is constructed in place. SQLite passes a null name for
  // temporary files, which becomes an empty one.
  new (&f->name) std::string(name ? name : "");
  f->base.pMethods = &kMethods;
  g_plan.open.push_back(f);
  return SQLITE_OK;
}

// These forwards pass g_real instead of the VFS they were called with, since the default VFS
// expects its own object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

void Register() {
  // Registers once per process. A second lookup while this VFS is the default would find g_vfs
  // itself, and each forward would then call itself without end.
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = {};
  g_vfs.iVersion = 2;
  // SQLite allocates this many bytes per file: the wrapper first, then the real file's own
  // structure.
  g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = FaultVfs::kName;
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 0 leaves the default alone, so the VFS is reached by its name until a FaultVfs asks for
  // more.
  sqlite3_vfs_register(&g_vfs, 0);
}
}  // namespace

FaultVfs::FaultVfs(bool asDefault) : asDefault_(asDefault) {
  Register();
  Plan(Fault::None);
  // Registering again with 1 makes it the default, which catches connections opened without naming
  // a VFS.
  if (asDefault_) sqlite3_vfs_register(&g_vfs, 1);
}
FaultVfs::~FaultVfs() {
  // Disarms the fault but leaves the VFS registered, so connections still open through it keep
  // working.
  Plan(Fault::None);
  if (asDefault_) sqlite3_vfs_register(g_real, 1);
}

// Counting restarts here, so atWrite is relative to this call and not to the opening of the file.
// The list of open files is kept, because files opened earlier still belong in a crash copy.
void FaultVfs::Plan(Fault fault, int atWrite, std::filesystem::path crashCopy) {
  g_plan.fault = fault;
  g_plan.atWrite = atWrite;
  g_plan.crashCopy = std::move(crashCopy);
  g_plan.writes = 0;
  g_plan.injected = 0;
  g_plan.crashed = false;
}
int FaultVfs::writes() const { return g_plan.writes; }
int FaultVfs::faultsInjected() const { return g_plan.injected; }
bool FaultVfs::crashed() const { return g_plan.crashed; }

}  // namespace brimble::testing
