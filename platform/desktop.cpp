/*
 * Routes window, cursor and waiting calls to one replaceable service. The free functions at the
 * end forward to GetDesktopService, which picks the installed service or a default that reports
 * failure for window requests but really sleeps. The choice is made anew on each call, so a
 * service installed later takes effect at once.
 */
#include "platform/desktop.h"

#include <chrono>
#include <thread>

namespace rpt {
namespace {
DesktopService g_defaultDesktop;
DesktopService* g_desktop = nullptr;
}  // namespace

DesktopService::~DesktopService() = default;
HWND DesktopService::FindWindow(const char*, const char*) { return nullptr; }
BOOL DesktopService::SetForegroundWindow(HWND) { return FALSE; }
BOOL DesktopService::BringWindowToTop(HWND) { return FALSE; }
BOOL DesktopService::ShowWindow(HWND, int) { return FALSE; }
BOOL DesktopService::SetCursorPos(int, int) { return FALSE; }
// Blocks the calling thread for at least the given time.
void DesktopService::Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

HWND DesktopService::SetActiveWindow(HWND) { return nullptr; }
BOOL DesktopService::GetClientRect(HWND, RECT* rect) {
  // Cleared even though the call fails, so a caller that ignores the result reads zeros and not
  // uninitialised values.
  if (rect != nullptr) *rect = RECT{};
  return FALSE;
}
HWND DesktopService::ChildWindowFromPointEx(HWND, POINT, UINT) { return nullptr; }
BOOL DesktopService::ClientToScreen(HWND, POINT*) { return FALSE; }
void DesktopService::BeginWaitCursor() {}
void DesktopService::EndWaitCursor() {}

// The service is not owned or deleted here: it must stay alive until another one, or null, is set.
void SetDesktopService(DesktopService* service) { g_desktop = service; }
DesktopService& GetDesktopService() { return g_desktop ? *g_desktop : g_defaultDesktop; }
// Tests the installed pointer itself, so code can skip waiting for a window that the default would
// never find.
bool IsDesktopServiceInstalled() { return g_desktop != nullptr; }

}  // namespace rpt

// From here on the functions hold no logic of their own; a change in behaviour belongs in a
// DesktopService.
HWND FindWindowA(const char* className, const char* title) { return rpt::GetDesktopService().FindWindow(className, title); }
BOOL SetForegroundWindow(HWND window) { return rpt::GetDesktopService().SetForegroundWindow(window); }
BOOL BringWindowToTop(HWND window) { return rpt::GetDesktopService().BringWindowToTop(window); }
BOOL ShowWindow(HWND window, int showCommand) { return rpt::GetDesktopService().ShowWindow(window, showCommand); }
BOOL SetCursorPos(int x, int y) { return rpt::GetDesktopService().SetCursorPos(x, y); }
void Sleep(DWORD milliseconds) { rpt::GetDesktopService().Sleep(milliseconds); }
HWND SetActiveWindow(HWND window) { return rpt::GetDesktopService().SetActiveWindow(window); }
BOOL GetClientRect(HWND window, RECT* rect) { return rpt::GetDesktopService().GetClientRect(window, rect); }
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  return rpt::GetDesktopService().ChildWindowFromPointEx(parent, point, flags);
}
BOOL ClientToScreen(HWND window, POINT* point) { return rpt::GetDesktopService().ClientToScreen(window, point); }
void BeginWaitCursor() { rpt::GetDesktopService().BeginWaitCursor(); }
void EndWaitCursor() { rpt::GetDesktopService().EndWaitCursor(); }
