#pragma once
// What the XML declaration and the report namespace declaration of the data
// file say.  The report namespace URI, bound to the prefix KQ in both
// report documents, is a setting of the library.
#include "platform/cstring.h"
#include "platform/types.h"

// The report namespace URI that newly initialised declaration records take
// ("urn:rptout:report" until a host sets another).  An empty or null URI
// restores that default, since a namespace declaration cannot be empty.
RPT_API void SetReportNamespaceURI(const char* uri);
RPT_API CString GetReportNamespaceURI();

struct RPT_API T_INFO_XML {
  T_INFO_XML();
  T_INFO_XML(const T_INFO_XML& other);
  T_INFO_XML(T_INFO_XML&& other);
  T_INFO_XML& operator=(const T_INFO_XML& other);
  T_INFO_XML& operator=(T_INFO_XML&& other);
  ~T_INFO_XML();
  void Initialize();

  double dVersion;     // written with one decimal
  CString strEncoding;  // only declared; the texts are written unconverted
  int nStandalone;     // non-zero: "yes"
  CString strNameSpace;
};
