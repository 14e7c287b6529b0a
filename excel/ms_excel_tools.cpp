/*
 * Each constructor passes one fixed generation constant to CMSExcelTool; the classes hold no
 * state, so destruction leaves all cleanup to that base.
 */
#include "excel/ms_excel_tools.h"

#include "excel/excel_generation.h"

CMSExcel09::CMSExcel09() : CMSExcelTool(rpt::kExcel9Generation) {}
CMSExcel09::~CMSExcel09() = default;

CMSExcel14::CMSExcel14() : CMSExcelTool(rpt::kExcel14Generation) {}
CMSExcel14::~CMSExcel14() = default;

CMSExcel16::CMSExcel16() : CMSExcelTool(rpt::kExcel16Generation) {}
CMSExcel16::~CMSExcel16() = default;
