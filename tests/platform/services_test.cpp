// The replaceable services (message boxes, shell open, desktop), the
// library's random numbers and the process-locale seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/process_locale.h"
#include "platform/random.h"
#include "platform/shell.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullptr, removes) an environment variable for one test.
class ScopedEnv {
 public:
  // The old value is copied before the change, because the pointer from getenv may become invalid
  // once the environment is modified.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_saved = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Puts the old value back, or removes the variable if it did not exist before.
  ~ScopedEnv() {
    if (m_saved)
      ::setenv(m_name.c_str(), m_saved->c_str(), 1);
    else
      ::unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  // Empty means the variable was not set, which differs from being set to an empty string.
  std::optional<std::string> m_saved;
};

// ------------------------------------------------------------ message boxes

struct RecordingMessageBox : rpt::MessageBoxService {
  // Joins caption, text and the numeric type with "|", so one string comparison checks all three.
  int Show(HWND, const char* text, const char* caption, UINT type) override {
    calls.push_back(std::string(caption) + "|" + text + "|" + std::to_string(type));
    return answer;
  }
  std::vector<std::string> calls;
  // Differs from the IDOK of the default service, so a test can tell that the answer came from
  // this double.
  int answer = IDNO;
};

TEST(MessageBoxService, DefaultWritesCaptionAndTextToStderrAndAnswersOk) {
  const struct {
    // Each case is wrapped in a function so that the box is shown inside the loop, after the
    // capture of stderr has begun.
    std::function<int()> show;
    const char* expected;
  } cases[] = {
      {[] { return AfxMessageBox("Saved.", MB_OK); }, "rptout: Saved.\n"},
      {[] { return AfxMessageBox("Replace?", MB_YESNO | MB_ICONQUESTION); }, "rptout: Replace?\n"},
      {[] { return MessageBox(nullptr, "Cannot open", "Report", MB_OK | MB_ICONERROR); }, "Report: Cannot open\n"},
      {[] { return MessageBoxA(nullptr, "text", nullptr, MB_OK); }, "Error: text\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    int answer = c.show();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    // Even a yes/no question is answered IDOK by the default service.
    EXPECT_EQ(answer, IDOK);
  }
}

TEST(MessageBoxService, AnInstalledDoubleSeesEveryCall) {
  RecordingMessageBox recorder;
  rpt::SetMessageBoxService(&recorder);
  // AfxMessageBox takes no caption, so the application name appears in its place.
  rpt::SetApplicationName("Host");
  EXPECT_EQ(AfxMessageBox("one", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "two", "Caption", MB_OKCANCEL), IDNO);
  CFileException error(CFileException::accessDenied, 13, "/tmp/report.rtf");
  recorder.answer = IDOK;
  EXPECT_EQ(error.ReportError(), IDOK);
  // Name and service are put back before the log is compared, so a mismatch there does not affect
  // later tests, and the service does not keep a pointer to the local recorder.
  rpt::SetApplicationName("rptout");
  rpt::SetMessageBoxService(nullptr);
  // The last field is the type value: MB_YESNO is 4, MB_OKCANCEL is 1 and MB_OK is 0. The third
  // entry shows that ReportError goes through the same service.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Host|one|4", "Caption|two|1",
                                                       "Host|Access to /tmp/report.rtf was denied.|0"}));
  testing::internal::CaptureStderr();
  AfxMessageBox("back to the default");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "rptout: back to the default\n");
}

// ---------------------------------------------------------------- shell

struct RecordingShell : rpt::ShellService {
  bool Open(const char* verb, const char* file) override {
    // A null verb is legal for ShellExecute, so it is logged as "(null)" and not put into a string
    // directly.
    calls.push_back(std::string(verb ? verb : "(null)") + "|" + file);
    return true;
  }
  std::vector<std::string> calls;
};

TEST(ShellService, AnInstalledDoubleRecordsTheFile) {
  RecordingShell recorder;
  rpt::SetShellService(&recorder);
  HINSTANCE result = ShellExecuteA(nullptr, "open", "C:\\out\\report.rtf", nullptr, nullptr, SW_SHOWNORMAL);
  rpt::SetShellService(nullptr);
  // ShellExecute reports success with a value above 32; lower values are error codes.
  EXPECT_GT(reinterpret_cast<std::uintptr_t>(result), 32u);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"open|C:\\out\\report.rtf"}));
}

// The default service runs xdg-open; a stand-in placed first on PATH writes
// the arguments it was given into a file, so the test sees exactly what
// would have been started and nothing reaches a real desktop.
class DefaultShellTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rpt_shell_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_marker = (m_dir / "xdg-open.args").string();
    const fs::path script = m_dir / "xdg-open";
    // Writes each argument in brackets, so the borders between arguments stay visible. The output
    // goes to a temporary name and is then renamed, which keeps a polling test from reading a
    // half-written file. The final name is the script's path plus ".args", the same as m_marker.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.tmp\"\n"
                             "mv \"$0.tmp\" \"$0.args\"\n";
    // The script can be started through PATH only if it is executable.
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Built in place inside the optional; a temporary ScopedEnv would restore PATH as soon as it
    // was destroyed.
    m_path.emplace("PATH", (m_dir.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str());
  }
  void TearDown() override {
    // PATH is restored before the folder it points to is deleted.
    m_path.reset();
    fs::remove_all(m_dir);
  }
  // Creates a small file, because the shell service refuses names that do not exist, and returns
  // its full path.
  std::string File(const std::string& name) {
    std::ofstream(m_dir / name) << "{\\rtf1}";
    return (m_dir / name).string();
  }
  // The arguments the stand-in received, empty when it did not run.
  std::string Arguments(std::chrono::milliseconds wait) {
    for (auto end = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < end;) {
      if (fs::exists(m_marker)) {
        std::ifstream in(m_marker);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
  }
  static bool Opened(HINSTANCE result) { return reinterpret_cast<std::uintptr_t>(result) > 32; }

  fs::path m_dir;
  std::string m_marker;
  std::optional<ScopedEnv> m_path;
};

TEST_F(DefaultShellTest, DoesNothingWithoutADesktopSession) {
  // Both variables are removed, since either could announce a session on the machine that runs the
  // tests.
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const std::string file = File("report.rtf");
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOW)));
  // Nothing started can be shown only by waiting, so a passing run spends the full 200
  // milliseconds here.
  EXPECT_EQ(Arguments(std::chrono::milliseconds(200)), "");
}

TEST_F(DefaultShellTest, PassesTheFileAsOneArgument) {
  ScopedEnv display("DISPLAY", ":rpt-test");
  // The name holds a space, quotes, a semicolon and a command substitution. If any shell
  // interpreted it, the argument would split or a file named "pwned" would appear.
  const std::string file = File("my report; $(touch pwned) 'x'.rtf");
  const std::string windowsStyle = m_dir.string() + "\\my report; $(touch pwned) 'x'.rtf";
  EXPECT_TRUE(Opened(ShellExecuteA(nullptr, "open", windowsStyle.c_str(), nullptr, nullptr, SW_SHOW)));
  EXPECT_EQ(Arguments(std::chrono::seconds(10)), "[" + file + "]");
  EXPECT_FALSE(fs::exists(m_dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DefaultShellTest, ANameStartingWithADashIsNoOption) {
  ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-rpt-test");
  File("--help");
  const fs::path previous = fs::current_path();
  // The name is relative, so the working directory must be the folder that holds the file. It is
  // restored before the checks, so that a failure cannot leave later tests in a deleted folder.
  fs::current_path(m_dir);
  bool opened = Opened(ShellExecuteA(nullptr, nullptr, "--help", nullptr, nullptr, SW_SHOW));
  fs::current_path(previous);
  EXPECT_TRUE(opened);
  // The "./" in front makes the name a path, so the started program cannot take it for an option.
  EXPECT_EQ(Arguments(std::chrono::seconds(10)), "[./--help]");
}

// A session is announced, so each refusal must come from the file or the verb: a missing file, a
// verb other than open, an empty name and a null name.
TEST_F(DefaultShellTest, MissingFilesAndOtherVerbsFail) {
  ScopedEnv display("DISPLAY", ":rpt-test");
  const std::string file = File("report.rtf");
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "open", (m_dir / "missing.rtf").c_str(), nullptr, nullptr, SW_SHOW)));
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "print", file.c_str(), nullptr, nullptr, SW_SHOW)));
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOW)));
  EXPECT_FALSE(Opened(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, SW_SHOW)));
  EXPECT_EQ(Arguments(std::chrono::milliseconds(200)), "");
}

// -------------------------------------------------------------- desktop

struct RecordingDesktop : rpt::DesktopService {
  HWND FindWindow(const char* className, const char* title) override {
    calls.push_back(std::string("find ") + (className ? className : "-") + " " + (title ? title : "-"));
    // A made-up handle that is compared but not used as a pointer.
    return reinterpret_cast<HWND>(0x1234);
  }
  BOOL SetForegroundWindow(HWND) override {
    calls.push_back("foreground");
    return TRUE;
  }
  // Records the time and returns at once, so long waits cost a test nothing.
  void Sleep(DWORD milliseconds) override { calls.push_back("sleep " + std::to_string(milliseconds)); }
  std::vector<std::string> calls;
};

TEST(DesktopService, DefaultKnowsNoWindows) {
  EXPECT_EQ(FindWindowA("OpusApp", nullptr), nullptr);
  EXPECT_EQ(FindWindowA(nullptr, "Microsoft Word"), nullptr);
  EXPECT_FALSE(SetForegroundWindow(nullptr));
  EXPECT_FALSE(BringWindowToTop(nullptr));
  EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
  EXPECT_FALSE(SetCursorPos(1, 2));
  EXPECT_FALSE(rpt::IsDesktopServiceInstalled());
  // The steady clock is not affected by changes to the system time.
  const auto start = std::chrono::steady_clock::now();
  Sleep(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20)) << "sleeps for real";
}

TEST(DesktopService, AnInstalledDoubleRecordsAndSleepsInstantly) {
  RecordingDesktop recorder;
  rpt::SetDesktopService(&recorder);
  EXPECT_TRUE(rpt::IsDesktopServiceInstalled());
  const auto start = std::chrono::steady_clock::now();
  HWND window = FindWindowA("OpusApp", nullptr);
  SetForegroundWindow(window);
  // A real sleep would take a minute, far over the five-second limit checked below.
  Sleep(60000);
  BOOL shown = ShowWindow(window, SW_RESTORE);  // not overridden: the default answer
  rpt::SetDesktopService(nullptr);
  EXPECT_FALSE(rpt::IsDesktopServiceInstalled());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(window, reinterpret_cast<HWND>(0x1234));
  EXPECT_FALSE(shown);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"find OpusApp -", "foreground", "sleep 60000"}));
  // With the double removed, the default service answers again and knows no windows.
  EXPECT_EQ(FindWindowA("OpusApp", nullptr), nullptr);
}

// --------------------------------------------------------------- random

TEST(Random, ClassicSequenceThatLeavesRandAlone) {
  std::srand(7);
  // Learns the first two numbers that rand gives for seed 7. The sequence is then restarted and
  // the library's generator used between the two, so a shared state would change the second
  // number.
  const int hostFirst = std::rand();
  const int hostSecond = std::rand();

  std::srand(7);
  EXPECT_EQ(std::rand(), hostFirst);
  rpt::Random::Seed(1);
  std::vector<int> numbers;
  for (int i = 0; i < 5; ++i) numbers.push_back(rpt::Random::Next());
  // These are the well-known first values of the Microsoft C runtime's rand for seed 1. For the
  // first, 1 * 214013 + 2531011 is 2745024, and its bits from 16 upward give 41.
  EXPECT_EQ(numbers, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  EXPECT_EQ(std::rand(), hostSecond) << "the host's sequence goes on undisturbed";

  // The largest 32-bit seed checks that the arithmetic wraps without giving numbers outside 0 to
  // 32767.
  rpt::Random::Seed(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    int n = rpt::Random::Next();
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 32767);
  }
  rpt::Random::Seed(1);
  EXPECT_EQ(rpt::Random::Next(), 41) << "seeding again restarts the sequence";
}

// --------------------------------------------------------------- locale

TEST(ProcessLocale, UnknownNamesLeaveTheLocaleUnchanged) {
  // Copied into a string, because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"no-such-locale", "klingon", "xx_YY.UTF-8"}) {
    EXPECT_FALSE(rpt::SetProcessLocale(name)) << name;
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before) << name;
  }
  // "rus" either finds an installed Russian locale or changes nothing.
  if (rpt::SetProcessLocale("rus"))
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)).substr(0, 5), "ru_RU");
  else
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  EXPECT_TRUE(rpt::SetProcessLocale("C"));
  // The locale belongs to the whole process, so it is set back for the tests that follow.
  std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
