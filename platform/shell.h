#pragma once
// Opening a saved file in the application the desktop associates with it.
// The default service runs xdg-open with the file as its one argument (an
// argument vector, never a shell command line), and only when a desktop
// session is present; elsewhere nothing is opened.
#include "platform/message_box.h"
#include "platform/types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

namespace rpt {

class RPT_API ShellService {
 public:
  virtual ~ShellService();
  // Opens `file` with `verb` ("open"); true when the request was handed on.
  virtual bool Open(const char* verb, const char* file) = 0;
};

RPT_API void SetShellService(ShellService* service);  // nullptr: the default
RPT_API ShellService& GetShellService();

}  // namespace rpt

// Returns a value above 32 on success, as the classic call does.
RPT_API HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                                const char* directory, int showCommand);
