#pragma once
// A read-only registry.  On this platform no office program registers
// itself, so the registry starts empty; hosts that want the library to see
// an installed version (and tests) put values in with rpt::Registry.  The
// library reads through the classic calls below.
#include <string>

#include "platform/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr DWORD REG_SZ = 1;

namespace rpt {

class RPT_API Registry {
 public:
  // Stores a string value; an empty value name is the key's default value.
  // Key paths are case-insensitive and use '\' between their parts.
  static void SetString(HKEY root, const char* subKey, const char* valueName, const char* value);
  static void RemoveKey(HKEY root, const char* subKey);
  static void Clear();
  static bool KeyExists(HKEY root, const char* subKey);
  static bool ReadString(HKEY root, const char* subKey, const char* valueName, std::string& value);
};

}  // namespace rpt

RPT_API LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
RPT_API LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
RPT_API LONG RegCloseKey(HKEY key);
