// What the Excel members of shapes, pictures, lines, fill and colour
// formats do on Calc.
#include "office/excel_object.h"

namespace rpt::office {

// The table's rows go here, grouped by object type in the order of Excel's
// schema; none is mapped yet.
ExcelMemberTable ExcelShapeMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
