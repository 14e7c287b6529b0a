#include "platform/process_table.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rpt {
namespace {

ProcessTableService g_defaultProcessTable;
ProcessTableService* g_processTable = nullptr;

// A /proc entry whose name is all digits is a process.
bool ProcessIdOf(const char* entryName, DWORD& id) {
  if (!*entryName) return false;
  unsigned long value = 0;
  for (const char* c = entryName; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(*c - '0');
    if (value > 0xFFFFFFFFul) return false;
  }
  id = static_cast<DWORD>(value);
  return true;
}

// The short name the kernel keeps for a process (its executable's file name,
// at most 15 characters); empty when the process has gone meanwhile.
std::string CommandName(const std::string& folder) {
  std::string name;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen((folder + "/comm").c_str(), "r"), std::fclose);
  if (!file) return name;
  char buffer[256];
  if (std::fgets(buffer, sizeof buffer, file.get())) name = buffer;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

}  // namespace

ProcessTableService::~ProcessTableService() = default;

bool ProcessTableService::List(std::vector<ProcessEntry>& processes) {
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return false;
  while (const dirent* entry = readdir(proc.get())) {
    ProcessEntry process;
    if (!ProcessIdOf(entry->d_name, process.id)) continue;
    std::string folder = std::string("/proc/") + entry->d_name;
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) continue;  // ended meanwhile
    process.owner = status.st_uid;
    process.name = CommandName(folder);
    processes.push_back(process);
  }
  return true;
}

DWORD ProcessTableService::Terminate(DWORD id) {
  // Ids that do not fit a pid_t, and 0 (the caller's process group), name
  // no single process.
  if (id == 0 || id > 0x7FFFFFFFu) return ESRCH;
  return kill(static_cast<pid_t>(id), SIGKILL) == 0 ? 0 : static_cast<DWORD>(errno);
}

DWORD ProcessTableService::CurrentProcessId() { return static_cast<DWORD>(getpid()); }
unsigned ProcessTableService::CurrentUser() { return static_cast<unsigned>(geteuid()); }

void SetProcessTableService(ProcessTableService* service) { g_processTable = service; }
ProcessTableService& GetProcessTableService() { return g_processTable ? *g_processTable : g_defaultProcessTable; }

}  // namespace rpt
