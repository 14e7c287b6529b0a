#pragma once
// The Excel processes of the machine, as the process-table service lists
// them: listing them, and ending those a host did not know before.
#include "platform/array.h"
#include "platform/types.h"

namespace rpt {

// Appends the id of every running process named "excel.exe" (in any case);
// 0 when the process table cannot be read (ids unchanged), else 1.
int ListExcelProcesses(CArray<UINT, UINT>& ids);
// 1 when id is one of ids.
int ContainsProcessId(const CArray<UINT, UINT>& ids, UINT id);
// Ends every running Excel not in `keep`: 0, 0xFFFFFFFF when the table
// cannot be read, else the error code of the first failed termination (the
// walk stops there).  The calling process and processes of other users are
// never ended.
DWORD EndExcelProcesses(const CArray<UINT, UINT>& keep);

}  // namespace rpt
