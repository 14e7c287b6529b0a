#pragma once
// Excel's object model as the Excel tools call it: the dispatch identifiers
// the tools use, and one table row per member (and per form of a member
// that exists in several forms under one name).  Servers standing in for
// "Excel.Application" answer from the table.
#include "platform/automation_schema.h"

namespace rpt {
RPT_API const AutomationSchema& ExcelSchema();
}

namespace rpt::xl {

// Dispatch identifiers of Excel's published object model.  Members shared
// by several interfaces (Count, Item, Name, ...) have one identifier.
constexpr DISPID kCount = 0x76;
constexpr DISPID kItem = 0xaa;
constexpr DISPID kAdd = 0xb5;
constexpr DISPID kName = 0x6e;
constexpr DISPID kClose = 0x115;
constexpr DISPID kVisible = 0x22e;

// Application
constexpr DISPID kApplicationWorkbooks = 0x23c;
constexpr DISPID kApplicationWindows = 0x1ae;
constexpr DISPID kApplicationCommandBars = 0x59f;
constexpr DISPID kApplicationDisplayAlerts = 0x157;
constexpr DISPID kApplicationWindowState = 0x18c;
constexpr DISPID kApplicationCalculation = 0x13c;
constexpr DISPID kApplicationScreenUpdating = 0x17e;
constexpr DISPID kApplicationEnableEvents = 0x4bc;
constexpr DISPID kApplicationDisplayStatusBar = 0x182;
constexpr DISPID kApplicationQuit = 0x12e;

// Workbooks: Open of the Excel 2000 model, and of the later model with
// Local and CorruptLoad.
constexpr DISPID kWorkbooksOpen9 = 0x2aa;
constexpr DISPID kWorkbooksOpen = 0x783;

// Workbook
constexpr DISPID kWorkbookSheets = 0x1e5;
constexpr DISPID kWorkbookSave = 0x11b;
constexpr DISPID kWorkbookSaveAs9 = 0x11c;
constexpr DISPID kWorkbookSaveAs = 0x785;

// Worksheet
constexpr DISPID kWorksheetRange = 0xc5;
constexpr DISPID kWorksheetMove = 0x27d;
constexpr DISPID kWorksheetCopy = 0x227;
constexpr DISPID kWorksheetDelete = 0x75;
constexpr DISPID kWorksheetSelect = 0xeb;
constexpr DISPID kWorksheetDisplayPageBreaks = 0x59b;

// Range
constexpr DISPID kRangeValue2 = 0x56c;
constexpr DISPID kRangeRows = 0x102;
constexpr DISPID kRangeColumns = 0xf1;

}  // namespace rpt::xl
