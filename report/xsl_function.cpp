/*
 * Makes two XSLT fragments for the stylesheet builders: ApplyTemplates refills the caller's
 * element record, while ValueSelect returns finished markup. The class declares no fields, so its
 * hand-written copy operations have nothing to copy.
 */
#include "report/xsl_function.h"

CXslFunction::CXslFunction() = default;
CXslFunction::CXslFunction(const CXslFunction&) {}
CXslFunction& CXslFunction::operator=(const CXslFunction&) { return *this; }
CXslFunction::~CXslFunction() = default;

void CXslFunction::ApplyTemplates(CString select, T_ELEM_XML& element) {
  element.Initialize();
  element.nLineBreakStart = 1;
  element.nLineBreakEnd = 0;
  element.strName = "xsl:apply-templates";
  T_ATTR_XML attribute;
  attribute.strName = "select";
  attribute.strValue = select;
  element.arrAttr.Add(attribute);
}

CString CXslFunction::ValueSelect(CString path) {
  CString text;
  text.Format("<xsl:value-of select='%s'/>", path);
  return text;
}
