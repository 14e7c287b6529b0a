#pragma once
// Desktop windows and waiting.  The library looks for, raises and activates
// an office program's window, places the cursor and sleeps between retries.
// The default service knows no windows and sleeps for real; tests install a
// service that records the calls and makes sleeping instant.
#include "platform/message_box.h"
#include "platform/types.h"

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
};

RPT_API void SetDesktopService(DesktopService* service);  // nullptr: the default
RPT_API DesktopService& GetDesktopService();

}  // namespace rpt

RPT_API HWND FindWindowA(const char* className, const char* title);
RPT_API BOOL SetForegroundWindow(HWND window);
RPT_API BOOL BringWindowToTop(HWND window);
RPT_API BOOL ShowWindow(HWND window, int showCommand);
RPT_API BOOL SetCursorPos(int x, int y);
RPT_API void Sleep(DWORD milliseconds);
