#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/file.h"

extern char** environ;

namespace rpt {
namespace {

bool HasDesktopSession() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

class XdgOpenShell : public ShellService {
 public:
  bool Open(const char* verb, const char* file) override {
    if (!file || !*file || !HasDesktopSession()) return false;
    if (verb && *verb && std::string(verb) != "open") return false;
    std::string path = ToOsPath(file);
    // Only an existing file is handed on, so a missing one is reported as
    // the failure it is; and a name starting with '-' is made relative
    // explicitly so that xdg-open cannot take it for an option.
    if (::access(path.c_str(), F_OK) != 0) return false;
    if (path[0] == '-') path.insert(0, "./");
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the child without blocking the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
  }
};

XdgOpenShell g_defaultShell;
ShellService* g_shell = nullptr;

}  // namespace

ShellService::~ShellService() = default;
void SetShellService(ShellService* service) { g_shell = service; }
ShellService& GetShellService() { return g_shell ? *g_shell : g_defaultShell; }

}  // namespace rpt

HINSTANCE ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char*, int) {
  bool ok = rpt::GetShellService().Open(verb, file);
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(ok ? 42 : 2));
}
