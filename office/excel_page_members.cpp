// What the Excel members of page set-up, page breaks, names, hyperlinks,
// validation lists and styles do on Calc.
#include "office/excel_object.h"

namespace rpt::office {

// The table's rows go here, grouped by object type in the order of Excel's
// schema; none is mapped yet.
ExcelMemberTable ExcelPageMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
