#pragma once
// The two XSLT fragments the stylesheet builders use everywhere: an
// apply-templates leaf and the value-of text of a path.
#include "platform/cstring.h"
#include "platform/types.h"
#include "report/xml_records.h"

class RPT_API CXslFunction {
 public:
  CXslFunction();
  CXslFunction(const CXslFunction& other);
  CXslFunction& operator=(const CXslFunction& other);
  virtual ~CXslFunction();

  // Resets `element` to "\n<xsl:apply-templates select='...'>" with an end
  // tag on the same line.  `select` is the library's own expression,
  // escaped for the attribute already.
  void ApplyTemplates(CString select, T_ELEM_XML& element);
  // "<xsl:value-of select='path'/>", raw markup for element content.
  CString ValueSelect(CString path);
};
