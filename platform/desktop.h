#pragma once
// Desktop windows and waiting.  The library looks for, raises and activates
// an office program's window, places the cursor and sleeps between retries.
// The default service knows no windows and sleeps for real; tests install a
// service that records the calls and makes sleeping instant.
#include "platform/message_box.h"
#include "platform/types.h"

constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;

namespace rpt {

class RPT_API DesktopService {
 public:
  virtual ~DesktopService();
  virtual HWND FindWindow(const char* className, const char* title);
  virtual BOOL SetForegroundWindow(HWND window);
  virtual BOOL BringWindowToTop(HWND window);
  virtual BOOL ShowWindow(HWND window, int showCommand);
  virtual BOOL SetCursorPos(int x, int y);
  virtual void Sleep(DWORD milliseconds);
  // Returns the window that was active before (null by default).
  virtual HWND SetActiveWindow(HWND window);
  // The default knows no windows: false and an empty rectangle, no child.
  virtual BOOL GetClientRect(HWND window, RECT* rect);
  virtual HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
  virtual BOOL ClientToScreen(HWND window, POINT* point);
  // The application's wait cursor, shown while the library waits for
  // another program; the default shows nothing.
  virtual void BeginWaitCursor();
  virtual void EndWaitCursor();
};

RPT_API void SetDesktopService(DesktopService* service);  // nullptr: the default
RPT_API DesktopService& GetDesktopService();
// False while the default service is in use: then no window of another
// program can ever be found, and waiting for one to show up is pointless.
RPT_API bool IsDesktopServiceInstalled();

}  // namespace rpt

RPT_API HWND FindWindowA(const char* className, const char* title);
RPT_API BOOL SetForegroundWindow(HWND window);
RPT_API BOOL BringWindowToTop(HWND window);
RPT_API BOOL ShowWindow(HWND window, int showCommand);
RPT_API BOOL SetCursorPos(int x, int y);
RPT_API void Sleep(DWORD milliseconds);
RPT_API HWND SetActiveWindow(HWND window);
RPT_API BOOL GetClientRect(HWND window, RECT* rect);
RPT_API HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
RPT_API BOOL ClientToScreen(HWND window, POINT* point);
RPT_API void BeginWaitCursor();
RPT_API void EndWaitCursor();
