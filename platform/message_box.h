#pragma once
// Message boxes.  The library never blocks on the user: the default service
// writes "caption: text" to standard error and answers OK.  Hosts and tests
// install their own service.
#include "platform/types.h"

struct HWND__;
using HWND = HWND__*;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace rpt {

class RPT_API MessageBoxService {
 public:
  virtual ~MessageBoxService();
  // Shows `text` under `caption`; returns the button chosen (IDOK ...).
  virtual int Show(HWND owner, const char* text, const char* caption, UINT type) = 0;
};

// The service in use; nullptr restores the default.
RPT_API void SetMessageBoxService(MessageBoxService* service);
RPT_API MessageBoxService& GetMessageBoxService();

// The program name used as the caption of AfxMessageBox ("rptout" unless the
// host sets one).
RPT_API void SetApplicationName(const char* name);
RPT_API const char* GetApplicationName();

}  // namespace rpt

RPT_API int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
RPT_API int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
RPT_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
