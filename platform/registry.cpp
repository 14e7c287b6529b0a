#include "platform/registry.h"

#include "platform/code_page.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace rpt {
namespace {

// Folds ASCII letters of single-byte characters; a trail byte stays as it is.
std::string Lower(std::string s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = CharSizeAt(s, i);
    if (n == 1 && s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
    i += n;
  }
  return s;
}

// An open key handle names its path.
struct OpenKey {
  std::string path;
};

// The predefined roots are small constants, never handles made by RegOpenKeyExA.
bool IsPredefined(HKEY key) {
  auto value = reinterpret_cast<std::uintptr_t>(key);
  return value >= 0x80000000u && value <= 0x80000006u;
}

// The stored path of `subKey` below `root` (a predefined root or an open
// key): case-folded, parts joined by '\', without a trailing separator.
std::string KeyPath(HKEY root, const char* subKey) {
  std::string path = !root || IsPredefined(root) ? std::to_string(reinterpret_cast<std::uintptr_t>(root))
                                        : reinterpret_cast<const OpenKey*>(root)->path;
  std::string sub = Lower(subKey ? subKey : "");
  while (!sub.empty() && sub.back() == '\\') sub.pop_back();
  if (!sub.empty()) path += "\\" + sub;
  return path;
}

bool IsRootPath(const std::string& path) { return path.find('\\') == std::string::npos; }

struct Store {
  std::mutex lock;
  // key path -> (lower-cased value name -> value)
  std::map<std::string, std::map<std::string, std::string>> keys;

  // A key exists when it holds values or has a sub-key that does, as a
  // parent key does in the system registry; the roots always exist.
  bool Exists(const std::string& path) const {
    if (IsRootPath(path) || keys.count(path)) return true;
    std::string prefix = path + "\\";
    auto next = keys.lower_bound(prefix);
    return next != keys.end() && next->first.compare(0, prefix.size(), prefix) == 0;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void Registry::SetString(HKEY root, const char* subKey, const char* valueName, const char* value) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys[KeyPath(root, subKey)][Lower(valueName ? valueName : "")] = value ? value : "";
}

void Registry::RemoveKey(HKEY root, const char* subKey) {
  // Removes the key with all its sub-keys.
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string path = KeyPath(root, subKey);
  s.keys.erase(path);
  std::string prefix = path + "\\";
  auto it = s.keys.lower_bound(prefix);
  while (it != s.keys.end() && it->first.compare(0, prefix.size(), prefix) == 0) it = s.keys.erase(it);
}

void Registry::Clear() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys.clear();
}

bool Registry::KeyExists(HKEY root, const char* subKey) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.Exists(KeyPath(root, subKey));
}

bool Registry::ReadString(HKEY root, const char* subKey, const char* valueName, std::string& value) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  auto key = s.keys.find(KeyPath(root, subKey));
  if (key == s.keys.end()) return false;
  auto v = key->second.find(Lower(valueName ? valueName : ""));
  if (v == key->second.end()) return false;
  value = v->second;
  return true;
}

}  // namespace rpt

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, REGSAM, HKEY* result) {
  if (!result) return ERROR_INVALID_HANDLE;
  *result = nullptr;
  if (!root) return ERROR_INVALID_HANDLE;
  if (!rpt::Registry::KeyExists(root, subKey)) return ERROR_FILE_NOT_FOUND;
  auto* key = new rpt::OpenKey{rpt::KeyPath(root, subKey)};
  *result = reinterpret_cast<HKEY>(key);
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  if (!key) return ERROR_INVALID_HANDLE;
  std::string value;
  if (!rpt::Registry::ReadString(key, nullptr, valueName, value)) return ERROR_FILE_NOT_FOUND;
  DWORD needed = static_cast<DWORD>(value.size() + 1);  // with the terminating NUL
  if (type) *type = REG_SZ;
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, value.c_str(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (!key) return ERROR_INVALID_HANDLE;
  // Closing a predefined root is allowed and does nothing.
  if (!rpt::IsPredefined(key)) delete reinterpret_cast<rpt::OpenKey*>(key);
  return ERROR_SUCCESS;
}
