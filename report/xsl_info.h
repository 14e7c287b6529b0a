#pragma once
// What the declaration of the stylesheet says, with the two namespaces the
// stylesheet declares besides the report namespace.
#include "platform/cstring.h"
#include "platform/types.h"

struct RPT_API T_INFO_XSL {
  T_INFO_XSL();
  T_INFO_XSL(const T_INFO_XSL& other);
  T_INFO_XSL(T_INFO_XSL&& other);
  T_INFO_XSL& operator=(const T_INFO_XSL& other);
  T_INFO_XSL& operator=(T_INFO_XSL&& other);
  ~T_INFO_XSL();
  void Initialize();

  double dVersion;
  CString strEncoding;
  int nStandalone;
  CString strXslNameSpace;  // XSL Transformations
  CString strFoNameSpace;   // XSL Formatting Objects
};
