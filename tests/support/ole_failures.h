#pragma once
// Makes the next in-memory OLE call of a kind fail, so tests can reach the
// failure paths of picture embedding.
namespace rpt::test {

// The next static-object creation (OleCreateStaticFromData) fails.
void FailNextStaticObject();
// The next storage creation (CreateILockBytesOnHGlobal) fails.
void FailNextStorage();

}  // namespace rpt::test
