#include "office/office_engine.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>

extern char** environ;

namespace rpt::office {

namespace uno = css::uno;
using rtl::OUString;

namespace {

// soffice starts in about 1.5 s on an idle machine; a loaded CI machine may
// need many times that.
constexpr auto kConnectTimeout = std::chrono::seconds(90);
constexpr auto kConnectRetryPause = std::chrono::milliseconds(25);
constexpr auto kExitGrace = std::chrono::seconds(10);
constexpr auto kExitPoll = std::chrono::milliseconds(20);

std::string ToUtf8(const OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

OUString FileUrl(const std::string& path) {
  OUString url;
  osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path.c_str()), url);
  return url;
}

// The local UNO environment the bridge to soffice runs in: the URE of the
// installed LibreOffice, with the office types (offapi.rdb) that the
// installation's own start-up would add.  Made once per process.
uno::Reference<uno::XComponentContext> LocalContext() {
  static const uno::Reference<uno::XComponentContext> context = [] {
    const std::string program = RPTOUT_OFFICE_PROGRAM_DIR;
    rtl::Bootstrap::set("URE_MORE_TYPES", FileUrl(program + "/types/offapi.rdb"));
    return cppu::defaultBootstrap_InitialComponentContext(FileUrl(program + "/unorc"));
  }();
  return context;
}

std::string TemporaryBase() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
}

void StopAtExit() {
  try {
    OfficeEngine::Instance().Stop();
  } catch (...) {
    // Nothing can be reported while the process ends.
  }
}

}  // namespace

OfficeEngine& OfficeEngine::Instance() {
  // Never destroyed: UNO's own statics may be gone by the time static
  // destructors run; the engine is stopped by an exit handler instead.
  static OfficeEngine* engine = new OfficeEngine;
  return *engine;
}

OfficeEngine::OfficeEngine() = default;
OfficeEngine::~OfficeEngine() = default;

std::recursive_mutex& OfficeEngine::Lock() { return m_lock; }

void OfficeEngine::SetProgram(std::string program) {
  std::lock_guard guard(m_lock);
  m_program = program.empty() ? "soffice" : std::move(program);
}

std::string OfficeEngine::Program() const {
  std::lock_guard guard(m_lock);
  return m_program;
}

unsigned OfficeEngine::Generation() const { return m_generation; }

uno::Reference<css::frame::XComponentLoader> OfficeEngine::Desktop() const { return m_desktop; }

pid_t OfficeEngine::ProcessId() const { return m_pid; }

std::string OfficeEngine::ProfileFolder() const {
  std::lock_guard guard(m_lock);
  return m_folder;
}

double OfficeEngine::StartMilliseconds() const { return m_startMilliseconds; }

bool OfficeEngine::IsRunning() {
  std::lock_guard guard(m_lock);
  if (m_pid == 0) return false;
  if (!ChildEnded()) return m_desktop.is();
  Abandon();
  return false;
}

void OfficeEngine::Start() {
  std::lock_guard guard(m_lock);
  if (IsRunning()) return;
  Abandon();
  const auto begin = std::chrono::steady_clock::now();
  try {
    MakeProfileFolder();
    Spawn();
    Connect();
  } catch (const uno::Exception& failure) {
    Abandon();
    throw EngineFailure("the office engine could not be reached: " + ToUtf8(failure.Message));
  } catch (...) {
    Abandon();
    throw;
  }
  ++m_generation;
  m_startMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  static const bool exitHandler = std::atexit(StopAtExit) == 0;
  (void)exitHandler;
}

void OfficeEngine::MakeProfileFolder() {
  std::string pattern = TemporaryBase() + "/rptout-office-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr)
    throw EngineFailure("no private folder for the office profile could be made in " + TemporaryBase());
  m_folder = buffer.data();
  WriteProfileSettings();
  // The folder's random suffix makes the pipe name private as well.
  m_pipeName = "rptout-office-" + std::to_string(getpid()) + "-" + m_folder.substr(m_folder.size() - 6);
}

namespace {

// Settings of the private profile: work in the background that a writing
// engine does not need and that competes with the writer's calls, or
// stalls a long report for the length of a save: online spelling and
// grammar checks after every insertion, automatic saving and recovery
// copies of the hidden documents.
constexpr char kProfileSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Linguistic/SpellChecking"><prop oor:name="IsSpellAuto" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Linguistic/GrammarChecking"><prop oor:name="IsAutoCheck" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/RecoveryInfo"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

}  // namespace

void OfficeEngine::WriteProfileSettings() {
  const std::filesystem::path user = std::filesystem::path(m_folder) / "profile" / "user";
  std::error_code error;
  std::filesystem::create_directories(user, error);
  std::FILE* file = error ? nullptr : std::fopen((user / "registrymodifications.xcu").c_str(), "wx");
  // Without the file soffice starts with its defaults: slower, not wrong.
  if (file == nullptr) return;
  std::fputs(kProfileSettings, file);
  std::fclose(file);
}

// An argument vector, no shell: the program path and the folder name are
// passed as they stand.
void OfficeEngine::Spawn() {
  const std::string profile = "-env:UserInstallation=" + ToUtf8(FileUrl(m_folder + "/profile"));
  const std::string accept = "--accept=pipe,name=" + m_pipeName + ";urp;";
  std::vector<std::string> arguments = {m_program,    "--headless", "--invisible", "--nologo",
                                        "--norestore", "--nodefault", profile,       accept};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&files, descriptor, "/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY,
                                     0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own: soffice runs as a launcher and its child,
  // and ending the group ends both.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, m_program.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0)
    throw EngineFailure("the office program \"" + m_program + "\" could not be started: " + std::strerror(error));
  m_pid = pid;
  StartWatchdog();
}

void OfficeEngine::Connect() {
  uno::Reference<uno::XComponentContext> local = LocalContext();
  uno::Reference<css::bridge::XUnoUrlResolver> resolver(
      local->getServiceManager()->createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local),
      uno::UNO_QUERY_THROW);
  const OUString url = OUString::fromUtf8(("uno:pipe,name=" + m_pipeName + ";urp;StarOffice.ComponentContext").c_str());
  const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
  uno::Reference<uno::XInterface> remote;
  while (!remote.is()) {
    if (ChildEnded()) throw EngineFailure("the office program \"" + m_program + "\" ended before it could be reached");
    try {
      remote = resolver->resolve(url);
    } catch (const css::connection::NoConnectException&) {
      if (std::chrono::steady_clock::now() > deadline)
        throw EngineFailure("the office program \"" + m_program + "\" did not answer in time");
      std::this_thread::sleep_for(kConnectRetryPause);
    }
  }
  uno::Reference<uno::XComponentContext> context(remote, uno::UNO_QUERY_THROW);
  m_local = local;
  m_desktop.set(context->getServiceManager()->createInstanceWithContext("com.sun.star.frame.Desktop", context),
                uno::UNO_QUERY_THROW);
}

bool OfficeEngine::ChildEnded() {
  if (m_pid == 0) return true;
  int status = 0;
  const pid_t answer = waitpid(m_pid, &status, WNOHANG);
  return answer == m_pid || (answer < 0 && errno == ECHILD);
}

void OfficeEngine::Stop() {
  std::lock_guard guard(m_lock);
  if (m_pid == 0) return;
  if (m_desktop.is()) {
    try {
      uno::Reference<css::frame::XDesktop>(m_desktop, uno::UNO_QUERY_THROW)->terminate();
    } catch (...) {
      // A connection that broke already: the process is ended below.
    }
  }
  m_desktop.clear();
  const auto deadline = std::chrono::steady_clock::now() + kExitGrace;
  while (!ChildEnded() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kExitPoll);
  Abandon();
}

void OfficeEngine::Abandon() {
  std::lock_guard guard(m_lock);
  m_desktop.clear();
  EndChild();
  RemoveProfileFolder();
}

// A host that dies without Stop (killed, crashed) would leave soffice
// running for ever in its own process group.  A forked watchdog waits on a
// pipe whose only writer is the host: the end of the host closes it, and
// the watchdog then ends the engine's group.  Stop tells it to go quietly
// first.  Between fork and _exit the watchdog makes only calls that are
// safe in the child of a threaded process.
void OfficeEngine::StartWatchdog() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;  // no watchdog: the engine still works
  const pid_t group = m_pid;
  const pid_t watchdog = fork();
  if (watchdog == 0) {
    for (int descriptor = 0; descriptor < ends[0]; ++descriptor) close(descriptor);
    close_range(ends[0] + 1, ~0U, 0);
    char word = 0;
    ssize_t got;
    do {
      got = read(ends[0], &word, 1);
    } while (got < 0 && errno == EINTR);
    if (got == 0) kill(-group, SIGKILL);
    _exit(0);
  }
  close(ends[0]);
  if (watchdog < 0) {
    close(ends[1]);
    return;
  }
  m_watchdog = watchdog;
  m_watchdogPipe = ends[1];
}

void OfficeEngine::StopWatchdog() {
  if (m_watchdog == 0) return;
  const char quiet = 'q';
  ssize_t written;
  do {
    written = write(m_watchdogPipe, &quiet, 1);
  } while (written < 0 && errno == EINTR);
  close(m_watchdogPipe);
  waitpid(m_watchdog, nullptr, 0);
  m_watchdog = 0;
  m_watchdogPipe = -1;
}

void OfficeEngine::EndChild() {
  StopWatchdog();
  if (m_pid == 0) return;
  // The whole group: the launcher may be gone while its child still runs.
  kill(-m_pid, SIGKILL);
  if (!ChildEnded()) waitpid(m_pid, nullptr, 0);
  m_pid = 0;
}

void OfficeEngine::RemoveProfileFolder() {
  if (m_folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
  m_folder.clear();
  // The pipe's socket, which an ended soffice leaves behind (LibreOffice
  // keeps its pipes in /tmp, named after the user and the pipe).
  const std::filesystem::path socket = "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + m_pipeName;
  if (std::filesystem::is_socket(socket, ignored)) std::filesystem::remove(socket, ignored);
}

}  // namespace rpt::office
