/*
 * Keeps the process-wide tables behind the COM-style calls: factories by program identifier and
 * running objects by cookie, both under one mutex. A client initialises its thread, turns a
 * program identifier into a class identifier, and creates an object through the factory found for
 * it. Factories and Release run after the mutex is let go, because it is not recursive and such
 * code may come back here. The initialise count belongs to each thread, while the lock count is
 * shared by all.
 */
#include "platform/class_registry.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace rpt {
namespace {

struct ServerEntry {
  CLSID clsid;
  ClassRegistry::Factory factory;
};

struct RunningEntry {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;
  // True when the entry owns a reference that must be released on removal. A weak entry owns none,
  // so it has to be revoked before its object is destroyed.
  bool strong;
};

struct ServerTable {
  std::mutex lock;
  std::map<std::string, ServerEntry> servers;  // by lower-case identifier
  std::vector<RunningEntry> running;
  DWORD nextCookie = 1;
};

// Built on first use, so a server may register from a static initialiser in another source file.
ServerTable& TheRegistry() {
  static ServerTable registry;
  return registry;
}

thread_local int t_initializeCount = 0;
std::atomic<long> g_lockCount{0};

// Folds only A to Z, independent of the locale, and leaves other bytes alone. Null gives the same
// key as an empty identifier.
std::string KeyOf(const char* progId) {
  std::string key = progId ? progId : "";
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// A class identifier from the program identifier (FNV-1a over its lower-case
// form), so that a server registered again gets the same identifier.
CLSID DeriveClsid(const std::string& key) {
  unsigned long long hash = 1469598103934665603ull;
  unsigned long long second = 0x9E3779B97F4A7C15ull;
  for (unsigned char c : key) {
    hash = (hash ^ c) * 1099511628211ull;
    // Mixes in the hash just updated, so the second half depends on every character too.
    second = (second ^ hash) * 1099511628211ull;
  }
  CLSID clsid;
  clsid.Data1 = static_cast<DWORD>(hash >> 32);
  clsid.Data2 = static_cast<WORD>(hash >> 16);
  // Twelve hash bits stay and the top four become 4, the version field of a UUID: low bits 0xABCD
  // give 0x4BCD.
  clsid.Data3 = static_cast<WORD>((hash & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) clsid.Data4[i] = static_cast<BYTE>(second >> (8 * i));
  clsid.Data4[0] = static_cast<BYTE>((clsid.Data4[0] & 0x3F) | 0x80);
  return clsid;
}

bool ThreadInitialized() { return t_initializeCount > 0; }

}  // namespace

CLSID ClassRegistry::Register(const char* progId, Factory factory) {
  return Register(progId, DeriveClsid(KeyOf(progId)), std::move(factory));
}

CLSID ClassRegistry::Register(const char* progId, REFCLSID clsid, Factory factory) {
  ServerTable& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Only the program identifier is unique here; two of them may carry the same class identifier.
  registry.servers[KeyOf(progId)] = ServerEntry{clsid, std::move(factory)};
  return clsid;
}

bool ClassRegistry::Unregister(const char* progId) {
  ServerTable& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return registry.servers.erase(KeyOf(progId)) > 0;
}

bool ClassRegistry::IsRegistered(const char* progId) {
  ServerTable& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return registry.servers.count(KeyOf(progId)) > 0;
}

void ClassRegistry::Clear() {
  ServerTable& registry = TheRegistry();
  std::vector<RunningEntry> running;
  {
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.servers.clear();
    // The cookie counter is not reset, so a cookie from before the clearing does not revoke an
    // object registered after it.
    running.swap(registry.running);
  }
  // Released outside the lock: a server's destructor may call back.
  for (const RunningEntry& entry : running)
    if (entry.strong) entry.object->Release();
}

int ClassRegistry::InitializeCount() { return t_initializeCount; }
long ClassRegistry::LockCount() { return g_lockCount.load(); }

size_t ClassRegistry::RunningCount() {
  ServerTable& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return registry.running.size();
}

}  // namespace rpt

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

// The mode is ignored: a second call with another mode still answers S_FALSE.
HRESULT CoInitializeEx(void*, DWORD) { return rpt::t_initializeCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  // An unbalanced call is ignored rather than driving the count negative.
  if (rpt::t_initializeCount > 0) --rpt::t_initializeCount;
}

HRESULT OleInitialize(void* reserved) { return CoInitialize(reserved); }
void OleUninitialize() { CoUninitialize(); }

HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid) {
  if (clsid == nullptr || progId == nullptr) return E_INVALIDARG;
  *clsid = CLSID{};
  rpt::ServerTable& registry = rpt::TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto found = registry.servers.find(rpt::KeyOf(progId));
  // The caller's identifier has already been zeroed at this point, so a failed lookup leaves no
  // stale value in it.
  if (found == registry.servers.end()) return CO_E_CLASSSTRING;
  *clsid = found->second.clsid;
  return S_OK;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (progId == nullptr) return E_INVALIDARG;
  // Non-ASCII identifiers are looked up by their UTF-8 bytes, so they match only a server
  // registered under those bytes. A null `clsid` is caught by the other overload.
  std::string name = rpt::Utf16ToAnsi(progId, rpt::kCodePageUtf8);
  return CLSIDFromProgID(name.c_str(), clsid);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return E_NOINTERFACE;
  if (!rpt::ThreadInitialized()) return CO_E_NOTINITIALIZED;
  rpt::ClassRegistry::Factory factory;
  {
    rpt::ServerTable& registry = rpt::TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The factory is copied, so it survives an Unregister on another thread while it runs. The
    // loop does not stop at a match: if "a.app" and "b.app" share a class identifier, "b.app"
    // wins, being later in key order.
    for (const auto& [key, entry] : registry.servers)
      if (entry.clsid == clsid) factory = entry.factory;
  }
  if (!factory) return REGDB_E_CLASSNOTREG;
  // The factory runs outside the lock: a server may register objects.
  HRESULT hr = factory(iid, object);
  if (FAILED(hr)) *object = nullptr;
  // A factory that reports success without an object is turned into a failure, so a successful
  // answer always comes with a non-null pointer.
  if (SUCCEEDED(hr) && *object == nullptr) hr = E_UNEXPECTED;
  return hr;
}

HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* cookie) {
  if (object == nullptr || cookie == nullptr) return E_INVALIDARG;
  bool strong = (flags & ACTIVEOBJECT_WEAK) == 0;
  // Taken before the entry is visible, so a revoke on another thread cannot release a reference
  // not yet held.
  if (strong) object->AddRef();
  rpt::ServerTable& registry = rpt::TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  *cookie = registry.nextCookie++;
  registry.running.push_back(rpt::RunningEntry{*cookie, clsid, object, strong});
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD cookie, void*) {
  // The entry is copied out so that its Release, which may destroy the object, happens after the
  // lock is gone.
  rpt::RunningEntry revoked{};
  bool found = false;
  {
    rpt::ServerTable& registry = rpt::TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (auto it = registry.running.begin(); it != registry.running.end(); ++it) {
      if (it->cookie != cookie) continue;
      revoked = *it;
      registry.running.erase(it);
      found = true;
      break;
    }
  }
  // Also the answer when a cookie is revoked a second time.
  if (!found) return E_INVALIDARG;
  if (revoked.strong) revoked.object->Release();
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!rpt::ThreadInitialized()) return CO_E_NOTINITIALIZED;
  rpt::ServerTable& registry = rpt::TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Walks from newest to oldest. With cookies 1 and 2 registered for one class, 2 answers; once 2
  // is revoked, 1 answers again.
  for (auto it = registry.running.rbegin(); it != registry.running.rend(); ++it) {
    if (!(it->clsid == clsid)) continue;
    // Done under the lock, so a strong entry cannot be revoked and released between being found
    // and being referenced. An AddRef that called back into the registry would deadlock.
    it->object->AddRef();
    *object = it->object;
    return S_OK;
  }
  return MK_E_UNAVAILABLE;
}

void AfxOleLockApp() { ++rpt::g_lockCount; }

void AfxOleUnlockApp() {
  // Never below zero: an unbalanced unlock is ignored.
  long current = rpt::g_lockCount.load();
  // A failed exchange reloads `current`, so the test against zero is repeated on the fresh value.
  // If two threads unlock at a count of 1, one stores 0 and the other then reads 0 and stops.
  while (current > 0 && !rpt::g_lockCount.compare_exchange_weak(current, current - 1)) {
  }
}

BOOL AfxOleCanExitApp() { return rpt::g_lockCount.load() == 0 ? TRUE : FALSE; }
