#pragma once
// Windows as an in-process model: a window is a procedure object behind a
// handle, made from a registered class name, and SendMessage calls it
// directly.  Nothing is drawn; the model keeps the state the library reads
// back (style, enabled flag, the procedure's own data).
#include "platform/cstring.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/types.h"

struct HWND__ {
  int id = 0;
};


constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_USER = 0x0400;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_READONLY = 0x0800;

namespace rpt {

// The behaviour of one window.
class RPT_API WindowProcedure {
 public:
  virtual ~WindowProcedure();
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

using WindowFactory = WindowProcedure* (*)();
// Registers (or replaces) a window class; false for an empty name.
RPT_API bool RegisterWindowClass(const char* className, WindowFactory factory);
RPT_API bool IsWindowClassRegistered(const char* className);

// Sees every message sent to a window before its procedure does (tests).
class RPT_API MessageObserver {
 public:
  virtual ~MessageObserver();
  virtual void OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
RPT_API void SetMessageObserver(MessageObserver* observer);  // nullptr: none

// Windows alive (for leak checks).
RPT_API int LiveWindowCount();
// The procedure of a window, null for an unknown handle.
RPT_API WindowProcedure* GetWindowProcedure(HWND window);

}  // namespace rpt

RPT_API HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                             int width, int height, HWND parent, UINT id);
RPT_API BOOL DestroyWindow(HWND window);
RPT_API BOOL IsWindow(HWND window);
// 0 for an unknown window.
RPT_API LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
RPT_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
RPT_API BOOL EnableWindow(HWND window, BOOL enable);
RPT_API BOOL IsWindowEnabled(HWND window);
RPT_API DWORD GetWindowStyle(HWND window);
RPT_API DWORD GetWindowExStyle(HWND window);
RPT_API void SetWindowExStyle(HWND window, DWORD exStyle);

// Run-time class information of the window classes.
struct RPT_API CRuntimeClass {
  const char* m_lpszClassName;
  const CRuntimeClass* m_pBaseClass;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class RPT_API CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  static const CRuntimeClass classCWnd;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

  virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id);
  virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  HWND GetSafeHwnd() const;
  operator HWND() const;

  HWND m_hWnd;
};

// A file archive, as far as streaming a control through a file needs it.
class RPT_API CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1 };
  CArchive(CFile* file, UINT mode);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsStoring() const;
  BOOL IsLoading() const;
  CFile* GetFile() const;
  void Flush();

  CFile* m_pFile;

 private:
  UINT m_mode;
};
