#pragma once
// Helpers of the work-record tests: a private folder and whole-file reads.
#include "tests/support/test_files.h"

namespace rpt::test {

class ExcelTempFolder : public TempFolder {
 public:
  ExcelTempFolder() : TempFolder("rptout-excel") {}
};

}  // namespace rpt::test
