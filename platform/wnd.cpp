/*
 * Keeps a process-wide table of window classes and live windows, and layers the CWnd wrapper over
 * it. Creating a window picks a factory by class name, lets it make the procedure, and stores both
 * under a handle; messages then look the handle up and call that procedure directly on the
 * sender's thread. Styles live in the table entry, not in CWnd, which holds just the handle.
 * CArchive is separate from all this and only pairs a file with a direction.
 */
#include "platform/wnd.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace rpt {
namespace {

// A window's HWND is the address of its own handle member, so the object must not move while the
// handle is in use; the table therefore holds it through a unique_ptr.
struct Window {
  HWND__ handle;
  std::unique_ptr<WindowProcedure> procedure;
  DWORD style = 0;
  DWORD exStyle = 0;
};

// The mutex is recursive because CreateWindowExA runs the class factory while holding it, and a
// factory may itself register classes or create windows on the same thread.
struct WindowTable {
  std::recursive_mutex lock;
  std::map<std::string, WindowFactory> classes;
  std::map<HWND, std::unique_ptr<Window>> windows;
  int nextId = 1;
  MessageObserver* observer = nullptr;
};

WindowTable& Table() {
  static WindowTable* table = new WindowTable;  // lives until exit, used from destructors
  return *table;
}

// Call with the table lock held, and use the result only under it: the entry can be erased once
// the lock is released.
Window* Find(HWND handle) {
  auto& table = Table();
  auto it = table.windows.find(handle);
  return it == table.windows.end() ? nullptr : it->second.get();
}

// The model's windows behave alike whatever their class: a plain window.
class PlainWindow : public WindowProcedure {
 public:
  LRESULT Handle(UINT, WPARAM, LPARAM) override { return 0; }
};
WindowProcedure* MakePlainWindow() { return new PlainWindow; }

}  // namespace

WindowProcedure::~WindowProcedure() = default;
MessageObserver::~MessageObserver() = default;

// The name is copied into the map, so the caller's buffer need not outlive the call. Replacing a
// class affects later windows only; existing ones keep their procedure.
bool RegisterWindowClass(const char* className, WindowFactory factory) {
  if (className == nullptr || *className == '\0' || factory == nullptr) return false;
  std::lock_guard<std::recursive_mutex> guard(Table().lock);
  Table().classes[className] = factory;
  return true;
}

bool IsWindowClassRegistered(const char* className) {
  std::lock_guard<std::recursive_mutex> guard(Table().lock);
  return className != nullptr && Table().classes.count(className) != 0;
}

void SetMessageObserver(MessageObserver* observer) { Table().observer = observer; }

int LiveWindowCount() {
  std::lock_guard<std::recursive_mutex> guard(Table().lock);
  return static_cast<int>(Table().windows.size());
}

// The table keeps ownership: the pointer is valid until the window is destroyed and must not be
// deleted by the caller.
WindowProcedure* GetWindowProcedure(HWND window) {
  std::lock_guard<std::recursive_mutex> guard(Table().lock);
  Window* found = Find(window);
  return found ? found->procedure.get() : nullptr;
}

}  // namespace rpt

// Title, position, size, parent and id are accepted but not stored, so nothing here can read them
// back.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char*, DWORD style, int, int, int, int, HWND, UINT) {
  auto& table = rpt::Table();
  std::lock_guard<std::recursive_mutex> guard(table.lock);
  // The class library's own window classes are plain windows.
  rpt::WindowFactory factory = rpt::MakePlainWindow;
  // A missing or empty name gives a plain window, and a registered name uses its own factory. An
  // unregistered name passes only if it begins with "Afx": "AfxFrame" gives a plain window,
  // "Frame" gives nullptr.
  if (className != nullptr && *className != '\0') {
    auto it = table.classes.find(className);
    if (it != table.classes.end()) {
      factory = it->second;
    } else if (std::string(className).rfind("Afx", 0) != 0) {
      return nullptr;
    }
  }
  auto window = std::make_unique<rpt::Window>();
  window->handle.id = table.nextId++;
  window->procedure.reset(factory());
  window->style = style;
  window->exStyle = exStyle;
  // A factory that returns null leaves no entry in the table, though the id taken above stays
  // used, so ids can have gaps.
  if (!window->procedure) return nullptr;
  HWND handle = &window->handle;
  table.windows[handle] = std::move(window);
  return handle;
}

BOOL DestroyWindow(HWND window) {
  std::unique_ptr<rpt::Window> gone;
  {
    std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
    auto it = rpt::Table().windows.find(window);
    if (it == rpt::Table().windows.end()) return FALSE;
    // The entry leaves the table before the procedure dies, so a procedure destructor that asks
    // about its own handle finds no window, and a second destroy returns FALSE.
    gone = std::move(it->second);
    rpt::Table().windows.erase(it);
  }
  return TRUE;  // the procedure is destroyed outside the lock
}

BOOL IsWindow(HWND window) {
  std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
  return rpt::Find(window) != nullptr;
}

// The lock covers the lookup only, so a handler can take its time or send further messages without
// holding up other threads. An unknown handle returns 0 before the observer is told; a plain
// window answers 0 too, so the result does not tell them apart.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  rpt::WindowProcedure* procedure = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
    rpt::Window* found = rpt::Find(window);
    if (found == nullptr) return 0;
    procedure = found->procedure.get();
  }
  if (rpt::MessageObserver* observer = rpt::Table().observer) observer->OnMessage(window, message, wParam, lParam);
  return procedure->Handle(message, wParam, lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(window, message, wParam, lParam);
}

// Returns the earlier disabled state, not success: disabling an enabled window gives FALSE, and
// enabling it again gives TRUE.
BOOL EnableWindow(HWND window, BOOL enable) {
  std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
  rpt::Window* found = rpt::Find(window);
  if (found == nullptr) return FALSE;
  BOOL wasDisabled = (found->style & WS_DISABLED) != 0;
  found->style = enable ? (found->style & ~WS_DISABLED) : (found->style | WS_DISABLED);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
  rpt::Window* found = rpt::Find(window);
  return found != nullptr && !(found->style & WS_DISABLED);
}

DWORD GetWindowStyle(HWND window) {
  std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
  rpt::Window* found = rpt::Find(window);
  return found ? found->style : 0;
}

DWORD GetWindowExStyle(HWND window) {
  std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
  rpt::Window* found = rpt::Find(window);
  return found ? found->exStyle : 0;
}

void SetWindowExStyle(HWND window, DWORD exStyle) {
  std::lock_guard<std::recursive_mutex> guard(rpt::Table().lock);
  if (rpt::Window* found = rpt::Find(window)) found->exStyle = exStyle;
}

// Compares record addresses, not class names, so each class needs one single CRuntimeClass object.
// A class counts as derived from itself, and a null base gives false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    if (c == base) return true;
  return false;
}

const CRuntimeClass CWnd::classCWnd = {"CWnd", nullptr};

CWnd::CWnd() : m_hWnd(nullptr) {}
// Inside a destructor the virtual call resolves to CWnd's own version; an override of
// DestroyWindow in a derived class does not run from here.
CWnd::~CWnd() { DestroyWindow(); }
const CRuntimeClass* CWnd::GetRuntimeClass() const { return &classCWnd; }
BOOL CWnd::IsKindOf(const CRuntimeClass* runtimeClass) const { return GetRuntimeClass()->IsDerivedFrom(runtimeClass); }

// Goes through the virtual CreateEx, so a class that overrides CreateEx alone also catches windows
// made this way.
BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
  // One object holds one window at a time; overwriting the handle would leave the first window in
  // the table with no owner.
  if (m_hWnd != nullptr) return FALSE;
  m_hWnd = ::CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id);
  return m_hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  HWND window = m_hWnd;
  // Cleared before the window goes, so a nested call from the procedure's destructor sees no
  // window and returns FALSE.
  m_hWnd = nullptr;
  return ::DestroyWindow(window);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  if (m_hWnd == nullptr) return FALSE;
  DWORD before = ::GetWindowExStyle(m_hWnd);
  // Removal comes first, so a bit named in both arguments ends up set: 0x6 with remove 0x2 and add
  // 0x1 gives 0x5.
  DWORD after = (before & ~remove) | add;
  if (after == before) return FALSE;
  ::SetWindowExStyle(m_hWnd, after);
  return TRUE;
}
DWORD CWnd::GetStyle() const { return ::GetWindowStyle(m_hWnd); }
DWORD CWnd::GetExStyle() const { return ::GetWindowExStyle(m_hWnd); }
HWND CWnd::GetSafeHwnd() const { return m_hWnd; }
CWnd::operator HWND() const { return m_hWnd; }

CArchive::CArchive(CFile* file, UINT mode) : m_pFile(file), m_mode(mode) {}
// The file is neither flushed nor closed here; a caller that needs written data out must call
// Flush first.
CArchive::~CArchive() = default;
// Tests the load bit alone, so any mode without that bit counts as storing.
BOOL CArchive::IsStoring() const { return (m_mode & load) == 0; }
BOOL CArchive::IsLoading() const { return (m_mode & load) != 0; }
CFile* CArchive::GetFile() const { return m_pFile; }
void CArchive::Flush() {
  if (m_pFile && IsStoring()) m_pFile->Flush();
}
