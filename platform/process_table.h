#pragma once
// The system's process table: list the running processes, end one by id.
// The default service reads /proc and ends processes with SIGKILL; tests
// install a fake table so that nothing they do reaches a real process.
#include <string>
#include <vector>

#include "platform/types.h"

namespace rpt {

struct RPT_API ProcessEntry {
  DWORD id = 0;
  // The executable's file name as the system lists it ("EXCEL.EXE").
  std::string name;
  // The user the process runs as.
  unsigned owner = 0;
};

class RPT_API ProcessTableService {
 public:
  virtual ~ProcessTableService();
  // Every running process; false when the table cannot be read.
  virtual bool List(std::vector<ProcessEntry>& processes);
  // Ends the process at once: 0, or the system's error code of the failure.
  virtual DWORD Terminate(DWORD id);
  // The calling process and the user it runs as.
  virtual DWORD CurrentProcessId();
  virtual unsigned CurrentUser();
};

RPT_API void SetProcessTableService(ProcessTableService* service);  // nullptr: the default
RPT_API ProcessTableService& GetProcessTableService();

}  // namespace rpt
