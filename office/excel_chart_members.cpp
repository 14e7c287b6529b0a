// What the Excel members of chart objects, charts, series, axes, titles,
// legends, plot and chart areas do on Calc.
#include "office/excel_object.h"

namespace rpt::office {

// The table's rows go here, grouped by object type in the order of Excel's
// schema; none is mapped yet.
ExcelMemberTable ExcelChartMembers() { return {nullptr, 0}; }

}  // namespace rpt::office
