#include "excel/excel_generation.h"

#include "excel/excel_schema.h"

namespace rpt {

ExcelGenerationId ExcelGenerationOf(int version) {
  switch (version) {
    case 9: return ExcelGenerationId::Excel9;
    case 10:
    case 11:
    case 12:
    case 14: return ExcelGenerationId::Excel14;
    case 15:
    case 16: return ExcelGenerationId::Excel16;
    default: return ExcelGenerationId::None;
  }
}

// The Excel 2000 object model opens with 12 optional arguments and saves
// without Local; the later model adds Local and CorruptLoad to Open and
// Local to SaveAs.  The later generations estimate cell positions from B2,
// which keeps a narrow first column or a low first row out of the estimate.
const ExcelGeneration kExcel9Generation = {ExcelGenerationId::Excel9, xl::kWorkbooksOpen9, 12, xl::kWorkbookSaveAs9,
                                           4, "xls", false, "A1", false, false, false, false, false,
                                           xl::kRangeBorderAround9, 4};
const ExcelGeneration kExcel14Generation = {ExcelGenerationId::Excel14, xl::kWorkbooksOpen, 14, xl::kWorkbookSaveAs,
                                            5, "xlsx", true, "B2", true, false, true, false, true,
                                            xl::kRangeBorderAround, 5};
const ExcelGeneration kExcel16Generation = {ExcelGenerationId::Excel16, xl::kWorkbooksOpen, 14, xl::kWorkbookSaveAs,
                                            5, "xlsx", true, "B2", true, true, true, true, true,
                                            xl::kRangeBorderAround, 5};

}  // namespace rpt
