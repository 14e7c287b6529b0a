#include "report/xsl_info.h"

// Fields start from Initialize so that a constructed record never holds an
// indeterminate version or flag.
T_INFO_XSL::T_INFO_XSL() { Initialize(); }
T_INFO_XSL::T_INFO_XSL(const T_INFO_XSL& other) = default;
T_INFO_XSL::T_INFO_XSL(T_INFO_XSL&& other) = default;
T_INFO_XSL& T_INFO_XSL::operator=(const T_INFO_XSL& other) = default;
T_INFO_XSL& T_INFO_XSL::operator=(T_INFO_XSL&& other) = default;
T_INFO_XSL::~T_INFO_XSL() = default;

void T_INFO_XSL::Initialize() {
  dVersion = 1.0;
  strEncoding = "iso-8859-1";
  nStandalone = 1;
  strXslNameSpace = "http://www.w3.org/1999/XSL/Transform";
  strFoNameSpace = "http://www.w3.org/1999/XSL/Format";
}
