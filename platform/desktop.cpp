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
void DesktopService::Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void SetDesktopService(DesktopService* service) { g_desktop = service; }
DesktopService& GetDesktopService() { return g_desktop ? *g_desktop : g_defaultDesktop; }

}  // namespace rpt

HWND FindWindowA(const char* className, const char* title) { return rpt::GetDesktopService().FindWindow(className, title); }
BOOL SetForegroundWindow(HWND window) { return rpt::GetDesktopService().SetForegroundWindow(window); }
BOOL BringWindowToTop(HWND window) { return rpt::GetDesktopService().BringWindowToTop(window); }
BOOL ShowWindow(HWND window, int showCommand) { return rpt::GetDesktopService().ShowWindow(window, showCommand); }
BOOL SetCursorPos(int x, int y) { return rpt::GetDesktopService().SetCursorPos(x, y); }
void Sleep(DWORD milliseconds) { rpt::GetDesktopService().Sleep(milliseconds); }
