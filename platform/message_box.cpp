/*
 * Sends message boxes through one replaceable service, falling back to a line on standard error.
 * AfxMessageBox and MessageBox both end in Show on the current service and differ in where the
 * caption comes from.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <string>

namespace rpt {
namespace {

class StderrMessageBox : public MessageBoxService {
 public:
  int Show(HWND, const char* text, const char* caption, UINT) override {
    // Null pointers become empty strings because printing null with %s is undefined.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return IDOK;
  }
};

StderrMessageBox g_defaultMessageBox;
MessageBoxService* g_messageBox = nullptr;
std::string g_applicationName = "rptout";

}  // namespace

MessageBoxService::~MessageBoxService() = default;

// The pointer is not owned: the service must outlive its use here.
void SetMessageBoxService(MessageBoxService* service) { g_messageBox = service; }
MessageBoxService& GetMessageBoxService() { return g_messageBox ? *g_messageBox : g_defaultMessageBox; }

void SetApplicationName(const char* name) { g_applicationName = name ? name : ""; }
// The returned pointer can go stale at the next SetApplicationName.
const char* GetApplicationName() { return g_applicationName.c_str(); }

}  // namespace rpt

int AfxMessageBox(const char* text, UINT type, UINT) {
  return rpt::GetMessageBoxService().Show(nullptr, text, rpt::GetApplicationName(), type);
}
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // Without a caption the classic call titles the box "Error".
  return rpt::GetMessageBoxService().Show(owner, text, caption ? caption : "Error", type);
}
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBox(owner, text, caption, type);
}
