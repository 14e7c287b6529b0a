#include "library/process_objects.h"

#include "rtf/rpt_font_parser.h"
#include "rtf/rpt_math_parser.h"

namespace rpt {

void CreateProcessObjects() {
  // Each process-wide object is created here, in this order, by touching its
  // GetInstance function.
  CRptFontParser::GetInstance();
  CRptMathParser::GetInstance();
}

namespace {

struct LoadTimeSetUp {
  LoadTimeSetUp() { CreateProcessObjects(); }
};

const LoadTimeSetUp g_loadTimeSetUp;

}  // namespace
}  // namespace rpt
