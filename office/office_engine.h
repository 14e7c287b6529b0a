#pragma once
// The office engine's process: one headless LibreOffice per host process,
// started on demand with a private user profile in a private temporary
// folder and reached through a pipe with a private name.  Hosts never see
// this class; the automation servers of office/ use it.
//
// Two clients on one soffice are safe per call but not per sequence, and a
// second soffice on the same profile hands its connection to the first: so
// the library owns its soffice, its profile and its pipe, and keeps the
// process id to end it.  Every use is serialised by the engine's lock.
#include <sys/types.h>

#include <mutex>
#include <stdexcept>
#include <string>

#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace rpt::office {

// Why the engine could not start or its connection broke.
class EngineFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OfficeEngine {
 public:
  static OfficeEngine& Instance();

  // Held around every sequence of UNO calls.
  std::recursive_mutex& Lock();

  // The office program: a path, or a name searched on PATH ("soffice").
  void SetProgram(std::string program);
  std::string Program() const;

  // Starts soffice when none is running (or the last one died) and
  // connects; throws EngineFailure when it cannot.
  void Start();
  bool IsRunning();
  // Increases with every start: objects of an earlier engine are stale.
  unsigned Generation() const;
  // The desktop of the running engine (Start first).
  css::uno::Reference<css::frame::XComponentLoader> Desktop() const;
  // Asks soffice to end, waits for it (killing it after a grace period),
  // removes the profile folder.  Nothing happens when none runs.
  void Stop();
  // The connection broke under a call: the process is ended and forgotten.
  void Abandon();
  // 0 when no engine runs.
  pid_t ProcessId() const;
  // The private folder of the running engine's profile (empty when none).
  std::string ProfileFolder() const;
  // The time the last start took, in milliseconds.
  double StartMilliseconds() const;

 private:
  OfficeEngine();
  ~OfficeEngine();
  OfficeEngine(const OfficeEngine&) = delete;
  OfficeEngine& operator=(const OfficeEngine&) = delete;

  void MakeProfileFolder();
  void WriteProfileSettings();
  void Spawn();
  void Connect();
  // True when the child has ended (it is reaped).
  bool ChildEnded();
  void EndChild();
  // The process that ends soffice when the host ends without Stop.
  void StartWatchdog();
  void StopWatchdog();
  void RemoveProfileFolder();

  mutable std::recursive_mutex m_lock;
  std::string m_program = "soffice";
  std::string m_folder;
  std::string m_pipeName;
  pid_t m_pid = 0;
  pid_t m_watchdog = 0;
  int m_watchdogPipe = -1;
  unsigned m_generation = 0;
  double m_startMilliseconds = 0;
  css::uno::Reference<css::uno::XComponentContext> m_local;
  css::uno::Reference<css::frame::XComponentLoader> m_desktop;
};

}  // namespace rpt::office
