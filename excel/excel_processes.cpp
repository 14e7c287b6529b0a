/*
 * Finds Excel processes through the process-table service and ends those missing from a caller's
 * list. ListExcelProcesses can fill that list; EndExcelProcesses later takes a fresh listing and
 * skips the ids in it, so an empty list spares no Excel of the current user except the calling
 * process.
 */
#include "excel/excel_processes.h"

#include <string>
#include <vector>

#include "platform/process_table.h"

namespace rpt {
namespace {

bool IsExcelName(const std::string& name) {
  static const char kExcel[] = "excel.exe";
  // sizeof counts the terminating null, so the name must have 10 - 1 = 9 characters.
  if (name.size() != sizeof kExcel - 1) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExcel[i]) return false;
  }
  return true;
}

}  // namespace

int ListExcelProcesses(CArray<UINT, UINT>& ids) {
  std::vector<ProcessEntry> processes;
  if (!GetProcessTableService().List(processes)) return 0;
  for (const ProcessEntry& process : processes)
    if (IsExcelName(process.name)) ids.Add(process.id);
  return 1;
}

int ContainsProcessId(const CArray<UINT, UINT>& ids, UINT id) {
  for (UINT known : ids)
    if (known == id) return 1;
  return 0;
}

DWORD EndExcelProcesses(const CArray<UINT, UINT>& keep) {
  ProcessTableService& table = GetProcessTableService();
  std::vector<ProcessEntry> processes;
  if (!table.List(processes)) return 0xFFFFFFFFu;
  const DWORD self = table.CurrentProcessId();
  const unsigned user = table.CurrentUser();
  for (const ProcessEntry& process : processes) {
    if (!IsExcelName(process.name) || ContainsProcessId(keep, process.id)) continue;
    if (process.id == self || process.owner != user) continue;  // not ours to end
    // Zero means the process was ended and the walk goes on; after an error, those ended earlier
    // stay ended.
    if (DWORD error = table.Terminate(process.id)) return error;
  }
  return 0;
}

}  // namespace rpt
