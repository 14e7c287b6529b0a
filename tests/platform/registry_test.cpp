// The read-only registry: values put in with rpt::Registry are read back
// through the classic calls, including the two-step size query.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace {

// Values are stored through rpt::Registry and read back through the RegOpenKeyExA,
// RegQueryValueExA and RegCloseKey calls. Most lookups open a key, pass its handle to the Read
// helper and close it again. The store is shared by the whole process, so the fixture clears it
// around each test. Failure cases check the returned code and also what happens to the caller's
// handle or buffer.
class RegistryTest : public testing::Test {
 protected:
  // Clearing on both sides keeps values from an earlier test out and leaves nothing for a later
  // one.
  void SetUp() override { rpt::Registry::Clear(); }
  void TearDown() override { rpt::Registry::Clear(); }

  // Reads the value the way the library does: size first, then the bytes.
  static LONG Read(HKEY key, const char* valueName, std::string& value) {
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the call reports the number of bytes needed, and a missing value already
    // ends here with its error code.
    LONG rc = RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    EXPECT_EQ(type, REG_SZ);
    std::vector<BYTE> buffer(size);
    rc = RegQueryValueExA(key, valueName, nullptr, &type, buffer.data(), &size);
    // The size includes the terminating NUL, which is dropped here. On failure the caller's string
    // keeps its old contents.
    if (rc == ERROR_SUCCESS) value.assign(reinterpret_cast<const char*>(buffer.data()), size - 1);
    return rc;
  }
};

TEST_F(RegistryTest, ValuesSetAreReadThroughTheClassicCalls) {
  // An empty value name means the key's default value, which the cases below read with both a null
  // and an empty name.
  rpt::Registry::SetString(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.16");
  rpt::Registry::SetString(HKEY_LOCAL_MACHINE, "Software\\Test", "Path", "C:\\Office");

  const struct {
    HKEY root;
    const char* subKey;
    const char* valueName;
    const char* expected;
  } cases[] = {
      {HKEY_CLASSES_ROOT, "Word.Application\\CurVer", nullptr, "Word.Application.16"},
      {HKEY_CLASSES_ROOT, "word.application\\curver", "", "Word.Application.16"},  // names ignore case
      {HKEY_CLASSES_ROOT, "Word.Application\\CurVer\\", nullptr, "Word.Application.16"},
      {HKEY_LOCAL_MACHINE, "Software\\Test", "PATH", "C:\\Office"},
  };
  // The cases vary letter case in key and value names and add a trailing backslash; each must
  // still reach the stored value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subKey);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(c.root, c.subKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    ASSERT_NE(key, nullptr);
    std::string value;
    EXPECT_EQ(Read(key, c.valueName, value), ERROR_SUCCESS);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  }
}

TEST_F(RegistryTest, ShortBufferAsksForMore) {
  rpt::Registry::SetString(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", nullptr, "Excel.Application.14");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD size = 0;
  ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // "Excel.Application.14" has 20 characters, and the NUL makes 21.
  EXPECT_EQ(size, 21u) << "the size counts the terminating NUL";

  BYTE buffer[32];
  // A known fill shows afterwards whether the failed query touched the buffer.
  std::fill(std::begin(buffer), std::end(buffer), BYTE{'#'});
  // Room for the text but not for its NUL, one byte short. The call fails and puts the needed 21
  // back into the variable.
  DWORD small = 20;
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, buffer, &small), ERROR_MORE_DATA);
  EXPECT_EQ(small, 21u);
  EXPECT_EQ(buffer[0], '#') << "nothing is written into a short buffer";
  // A data buffer without a size variable is refused, since the call could not know how much fits.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);

  DWORD exact = 21;
  ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, buffer, &exact), ERROR_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "Excel.Application.14");
  RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValues) {
  rpt::Registry::SetString(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.16");
  // Starts as a non-null value so that the check below proves a failed open resets the handle to
  // null.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Word.Application.8", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Word.Application\\CurVer", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
      << "roots are separate";
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Word.App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
      << "a prefix of a name is not a parent key";
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "x", 0, KEY_READ, nullptr), ERROR_INVALID_HANDLE);

  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", 0, KEY_READ, &key), ERROR_SUCCESS);
  std::string value;
  EXPECT_EQ(Read(key, "NoSuchValue", value), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  // Word.Application was never stored by itself, just as the parent of CurVer, and removing it
  // must take CurVer along.
  rpt::Registry::RemoveKey(HKEY_CLASSES_ROOT, "Word.Application");
  EXPECT_FALSE(rpt::Registry::KeyExists(HKEY_CLASSES_ROOT, "Word.Application\\CurVer")) << "sub-keys go too";
  EXPECT_EQ(RegQueryValueExA(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ParentKeysRootsAndNestedOpens) {
  rpt::Registry::SetString(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "", "Word.Application.16");
  // An empty sub-key stores the value directly on the root.
  rpt::Registry::SetString(HKEY_CLASSES_ROOT, "", "RootValue", "at the root");

  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Word.Application", 0, KEY_READ, &parent), ERROR_SUCCESS)
      << "a key that only has sub-keys exists";
  std::string value;
  EXPECT_EQ(Read(parent, nullptr, value), ERROR_FILE_NOT_FOUND) << "but has no default value";

  HKEY child = nullptr;
  // The name is relative to the opened parent handle, so this reaches Word.Application\\CurVer.
  ASSERT_EQ(RegOpenKeyExA(parent, "CurVer", 0, KEY_READ, &child), ERROR_SUCCESS);
  EXPECT_EQ(Read(child, nullptr, value), ERROR_SUCCESS);
  EXPECT_EQ(value, "Word.Application.16");
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);

  // A predefined root can be queried without opening it first.
  EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "RootValue", value), ERROR_SUCCESS);
  EXPECT_EQ(value, "at the root");
  EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS) << "closing a root does nothing";
  // The stored keys must still be there after the root was closed.
  EXPECT_TRUE(rpt::Registry::KeyExists(HKEY_CLASSES_ROOT, "Word.Application"));
}

}  // namespace
