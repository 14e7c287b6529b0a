#pragma once
// Test doubles of the desktop and the message boxes for the Word writer:
// windows found by a script of titles, sleeping recorded and instant,
// message boxes recorded and answered OK.  Installed for a test's length.
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/message_box.h"

namespace rpt::test {

class ScriptedDesktop : public DesktopService {
 public:
  static HWND WordWindow() { return reinterpret_cast<HWND>(0x5170); }
  static HWND DocumentArea() { return reinterpret_cast<HWND>(0x5171); }

  ScriptedDesktop() { SetDesktopService(this); }
  ~ScriptedDesktop() override { SetDesktopService(nullptr); }
  ScriptedDesktop(const ScriptedDesktop&) = delete;
  ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

  // The window shows up under `title` from the `look`-th look on (0 is the
  // first look); -1 never.
  void ShowWindowAt(const std::string& title, int look) {
    m_title = title;
    m_firstLook = look;
  }

  HWND FindWindow(const char*, const char* title) override {
    const std::string asked = title ? title : "";
    calls.push_back("find " + asked);
    if (m_firstLook >= 0 && asked == m_title && Sleeps() >= m_firstLook) return WordWindow();
    return nullptr;
  }
  BOOL ShowWindow(HWND, int command) override { return Record("show " + std::to_string(command)); }
  BOOL SetForegroundWindow(HWND) override { return Record("foreground"); }
  HWND SetActiveWindow(HWND) override {
    Record("active");
    return nullptr;
  }
  BOOL BringWindowToTop(HWND) override { return Record("top"); }
  BOOL GetClientRect(HWND window, RECT* rect) override {
    // Word's client area and, inside it at (10, 20) on the screen, the
    // document area.
    *rect = window == WordWindow() ? RECT{0, 0, 801, 601} : RECT{0, 0, 500, 400};
    return TRUE;
  }
  HWND ChildWindowFromPointEx(HWND, POINT point, UINT flags) override {
    Record("child " + std::to_string(point.x) + "," + std::to_string(point.y) + " " + std::to_string(flags));
    return DocumentArea();
  }
  BOOL ClientToScreen(HWND, POINT* point) override {
    point->x += 10;
    point->y += 20;
    return TRUE;
  }
  BOOL SetCursorPos(int x, int y) override { return Record("cursor " + std::to_string(x) + "," + std::to_string(y)); }
  void Sleep(DWORD milliseconds) override { Record("sleep " + std::to_string(milliseconds)); }
  void BeginWaitCursor() override { Record("wait"); }
  void EndWaitCursor() override { Record("wait end"); }

  // The calls without the wait cursor's.
  std::vector<std::string> WindowCalls() const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind("wait", 0) != 0) out.push_back(call);
    return out;
  }
  int Sleeps() const {
    int count = 0;
    for (const std::string& call : calls) count += call.rfind("sleep", 0) == 0 ? 1 : 0;
    return count;
  }
  int Finds() const {
    int count = 0;
    for (const std::string& call : calls) count += call.rfind("find", 0) == 0 ? 1 : 0;
    return count;
  }

  std::vector<std::string> calls;

 private:
  BOOL Record(const std::string& call) {
    calls.push_back(call);
    return TRUE;
  }
  std::string m_title;
  int m_firstLook = -1;
};

class RecordingMessageBoxes : public MessageBoxService {
 public:
  RecordingMessageBoxes() { SetMessageBoxService(this); }
  ~RecordingMessageBoxes() override { SetMessageBoxService(nullptr); }
  RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
  RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

  int Show(HWND, const char* text, const char* caption, UINT type) override {
    shown.push_back(std::string(caption ? caption : "") + ": " + (text ? text : "") + " [" + std::to_string(type) +
                    "]");
    return IDOK;
  }
  std::vector<std::string> shown;
};

}  // namespace rpt::test
