#pragma once
// Names on a worksheet.  A1 cell names: column letters (A..XFD, a base-26 numbering
// without a zero digit) followed by the one-based row number.  Rows and
// columns are zero-based numbers everywhere else in the library.
#include <string>
#include <string_view>

#include "platform/cstring.h"
#include "platform/types.h"

namespace rpt {

constexpr unsigned long kExcelColumnCount = 16384;   // A .. XFD
constexpr unsigned long kExcelRowCount = 1048576;    // 1 .. 1048576

// "A", "Z", "AA", ... for column 0, 25, 26, ...; any column number works.
std::string ExcelColumnLetters(unsigned long column);
// Letters followed by row + 1: (2, 27) -> "AB3".
std::string ExcelCellName(unsigned long row, unsigned long column);

// Reads a cell name of the sheet's range: upper-case column letters up to
// XFD, then a row number 1..1048576, then the end of the text or a ':' that
// starts the second corner of a range (ignored).  False for anything else;
// row and column are then left unchanged.
bool ParseExcelCellName(std::string_view name, unsigned long& row, unsigned long& column);
// The cell name a text begins with: its leading upper-case letters and the
// digits after them ("B3" of "B3:D9", "A1" of "A1 total").
std::string_view LeadingCellName(std::string_view text);

// A name Excel takes for a sheet: 1 to 31 characters of the thread's code
// page, none of them one of []:*?/\ .
bool IsValidExcelSheetName(const CString& name);

}  // namespace rpt
