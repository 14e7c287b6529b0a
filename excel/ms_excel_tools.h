#pragma once
// The Excel version tools, one per generation of Excel's object model:
// Excel 2000 (version 9), Excel 2010 (versions 10 to 14) and Excel 2016
// (versions 15 and 16).  They share every operation with CMSExcelTool and
// differ only in their row of the generation table.
#include "excel/ms_excel_tool.h"

class RPT_API CMSExcel09 : public CMSExcelTool {
 public:
  CMSExcel09();
  ~CMSExcel09() override;
};

class RPT_API CMSExcel14 : public CMSExcelTool {
 public:
  CMSExcel14();
  ~CMSExcel14() override;
};

class RPT_API CMSExcel16 : public CMSExcelTool {
 public:
  CMSExcel16();
  ~CMSExcel16() override;
};
