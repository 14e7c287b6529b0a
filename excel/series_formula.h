#pragma once
// The texts of chart series formulas: a block of a sheet in absolute A1
// references, and the SERIES formula that names a series and its X and Y
// values.
#include "platform/cstring.h"

namespace rpt {

// "'Data'!$C$2:$C$10" for the block (1, 2)..(9, 2) of the sheet Data.  The
// sheet name is always quoted; a quote inside it is doubled, as Excel
// writes it.  Rows and columns are zero-based 16-bit cell numbers.
CString SheetBlockReference(const CString& sheet, short firstRow, short firstColumn, short lastRow,
                            short lastColumn);
// A block of one column from firstRow to lastRow.
CString SheetColumnReference(const CString& sheet, short firstRow, short lastRow, short column);

// =SERIES("name",x,y,order); a double quote inside the name is doubled.
CString SeriesFormula(const CString& name, const CString& xValues, const CString& yValues, int plotOrder);

}  // namespace rpt
