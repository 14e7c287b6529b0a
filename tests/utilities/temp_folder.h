#pragma once
// The shared test files, under the names these tests use.
#include "tests/support/test_files.h"

namespace rpt::test {

inline std::string ReadAll(const std::string& path) { return ReadBytes(path); }
inline void WriteAll(const std::string& path, const std::string& bytes) { WriteBytes(path, bytes); }

}  // namespace rpt::test
