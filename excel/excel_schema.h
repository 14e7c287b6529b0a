#pragma once
// Excel's object model as the Excel tools call it: one row per member (and
// per form of a member that exists in several forms under one name).
// Servers standing in for "Excel.Application" answer from this table.
#include "platform/automation_schema.h"

namespace rpt {
RPT_API const AutomationSchema& ExcelSchema();
}
