#pragma once
// Creating automation servers.  Servers are plain C++ objects implementing
// IDispatch; a server library (or a test) registers a factory under a
// program identifier ("Word.Application") and clients create it through the
// classic calls.  The registry service (platform/registry.h) says which
// office versions are installed; this class registry says which servers can
// actually be created.  Nothing is registered by default.
//
// A running instance is published in the running-object table
// (RegisterActiveObject) and found with GetActiveObject.
//
// COM start-up is counted per thread: CoInitialize answers S_OK the first
// time and S_FALSE when the thread is already initialised, and each call
// needs its CoUninitialize.  Creating objects and looking up running ones
// need an initialised thread (CO_E_NOTINITIALIZED otherwise).
#include <functional>

#include "platform/automation.h"

constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3u);
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER;
constexpr DWORD CLSCTX_ALL = 0x17;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD ACTIVEOBJECT_STRONG = 0x0;
constexpr DWORD ACTIVEOBJECT_WEAK = 0x1;

RPT_API HRESULT CoInitialize(void* reserved);
RPT_API HRESULT CoInitializeEx(void* reserved, DWORD mode);
RPT_API void CoUninitialize();
RPT_API HRESULT OleInitialize(void* reserved);
RPT_API void OleUninitialize();

// CO_E_CLASSSTRING when no server is registered under the identifier.
RPT_API HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
RPT_API HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid);
// A new object of a registered class; REGDB_E_CLASSNOTREG for an unknown
// class.  `outer` (aggregation) is not supported and must be null.
RPT_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The running-object table keeps a reference to each registered object
// until it is revoked (or, for a weak registration, only the pointer).
RPT_API HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* cookie);
RPT_API HRESULT RevokeActiveObject(DWORD cookie, void* reserved);
// The object registered last for the class, AddRef'd; MK_E_UNAVAILABLE when
// none is running.
RPT_API HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);

// The application lock that keeps a host alive while automation objects
// need it.
RPT_API void AfxOleLockApp();
RPT_API void AfxOleUnlockApp();
RPT_API BOOL AfxOleCanExitApp();

namespace rpt {

class RPT_API ClassRegistry {
 public:
  // Makes a new object and answers the interface `iid` of it, AddRef'd.
  using Factory = std::function<HRESULT(REFIID iid, void** object)>;

  // Registers (or replaces) the server of `progId` (case-insensitive) and
  // answers its class identifier: `clsid` when given, otherwise one derived
  // from the identifier, the same on every registration.
  static CLSID Register(const char* progId, Factory factory);
  static CLSID Register(const char* progId, REFCLSID clsid, Factory factory);
  // False when nothing was registered under the identifier.
  static bool Unregister(const char* progId);
  static bool IsRegistered(const char* progId);
  // Forgets every server and every running object (for tests).
  static void Clear();
  // CoInitialize calls of the current thread not yet balanced.
  static int InitializeCount();
  // Lock count of AfxOleLockApp.
  static long LockCount();
  // Objects in the running-object table.
  static size_t RunningCount();
};

}  // namespace rpt
