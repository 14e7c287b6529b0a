#pragma once
// Word's object model as the Word writer calls it: one row per member (and
// per form of a member that exists in several forms under one name).
// Servers standing in for "Word.Application" answer from this table.
#include "platform/automation_schema.h"

namespace rpt {
RPT_API const AutomationSchema& WordSchema();
}
