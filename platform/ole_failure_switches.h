#pragma once
// Failure switches of the in-memory storage and static-object calls of
// platform/ole, for tests only.  They are not exported: the shared library
// a host loads never has them set; the test support library, which links
// the library's static archive, sets them (tests/support/ole_failures.h).
namespace rpt::internal {

struct OleFailureSwitches {
  // The next OleCreateStaticFromData fails with E_FAIL.
  bool nextStaticObject = false;
  // The next CreateILockBytesOnHGlobal fails with E_OUTOFMEMORY.
  bool nextStorage = false;
};

OleFailureSwitches& GetOleFailureSwitches();

}  // namespace rpt::internal
