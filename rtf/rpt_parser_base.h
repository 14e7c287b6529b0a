#pragma once
// The base of the markup parsers: each rewrites a host text into its own
// markup before it parses it.
#include "platform/cstring.h"
#include "platform/types.h"

class RPT_API CRptParserBase {
 public:
  CRptParserBase();
  CRptParserBase(const CRptParserBase& other);
  CRptParserBase& operator=(const CRptParserBase& other);
  virtual ~CRptParserBase();

  virtual CString MakeDgnEngineToRTF(const CString& text) = 0;

 protected:
  // Russian mode of the equation parser; 0 otherwise.
  int m_nRussiaMode;
};
