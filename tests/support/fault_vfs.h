#pragma once
// A SQLite VFS over the default one that counts every write to a database or journal file and injects a
// fault at a chosen write, as SQLite's own tests do: the store under test opens through it by name.
//
//   FailOnce      write N returns an I/O error; later writes work (a passing hiccup)
//   DiskFullFrom  write N and every later one return "disk full"
//   CrashAt       at write N the files are copied as they are on disk to `crashCopy` (what a kill at that
//                 moment leaves behind), then the run goes on
//   ReadOnly      files open read-only, as for a write-protected file
//   CannotOpen    the database file does not open at all

#include <filesystem>

namespace brimble::testing {

class FaultVfs {
 public:
  static constexpr const char* kName = "brimble-fault";
  enum class Fault { None, FailOnce, DiskFullFrom, CrashAt, ReadOnly, CannotOpen };

  // Registers the VFS (once per process) and clears the plan; `asDefault` puts it under every store that
  // names no VFS (the engine's own), until this object goes.
  explicit FaultVfs(bool asDefault = false);
  ~FaultVfs();  // clears the plan
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // Starts counting writes from zero with this fault planned.
  void Plan(Fault fault, int atWrite = 1, std::filesystem::path crashCopy = {});
  int writes() const;          // writes seen since Plan
  int faultsInjected() const;  // writes that failed, or 1 once the crash copy was taken
  bool crashed() const;

 private:
  bool asDefault_;
};

}  // namespace brimble::testing
