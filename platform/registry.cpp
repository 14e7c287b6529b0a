#include "platform/registry.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace rpt {
namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string KeyPath(HKEY root, const char* subKey) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(root)) + "\\" + Lower(subKey ? subKey : "");
}

struct Store {
  std::mutex lock;
  // key path -> (lower-cased value name -> value)
  std::map<std::string, std::map<std::string, std::string>> keys;
};

Store& TheStore() {
  static Store store;
  return store;
}

// An open key handle names its path.
struct OpenKey {
  std::string path;
};

}  // namespace

void Registry::SetString(HKEY root, const char* subKey, const char* valueName, const char* value) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys[KeyPath(root, subKey)][Lower(valueName ? valueName : "")] = value ? value : "";
}

void Registry::RemoveKey(HKEY root, const char* subKey) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys.erase(KeyPath(root, subKey));
}

void Registry::Clear() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys.clear();
}

bool Registry::KeyExists(HKEY root, const char* subKey) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.keys.count(KeyPath(root, subKey)) != 0;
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
  if (!rpt::Registry::KeyExists(root, subKey)) return ERROR_FILE_NOT_FOUND;
  auto* key = new rpt::OpenKey{rpt::KeyPath(root, subKey)};
  *result = reinterpret_cast<HKEY>(key);
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  if (!key) return ERROR_INVALID_HANDLE;
  auto* open = reinterpret_cast<rpt::OpenKey*>(key);
  std::string value;
  {
    rpt::Store& s = rpt::TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    auto k = s.keys.find(open->path);
    if (k == s.keys.end()) return ERROR_FILE_NOT_FOUND;
    auto v = k->second.find(rpt::Lower(valueName ? valueName : ""));
    if (v == k->second.end()) return ERROR_FILE_NOT_FOUND;
    value = v->second;
  }
  DWORD needed = static_cast<DWORD>(value.size() + 1);  // with the terminating NUL
  if (type) *type = REG_SZ;
  if (!data) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_HANDLE;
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
  delete reinterpret_cast<rpt::OpenKey*>(key);
  return ERROR_SUCCESS;
}
