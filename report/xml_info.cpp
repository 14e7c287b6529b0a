/*
 * Keeps the library-wide report namespace URI and fills new declaration records with it and the
 * other defaults.
 */
#include "report/xml_info.h"

namespace {

constexpr const char* kDefaultReportNamespace = "urn:rptout:report";

CString& ReportNamespace() {
  static CString uri(kDefaultReportNamespace);
  return uri;
}

}  // namespace

void SetReportNamespaceURI(const char* uri) {
  ReportNamespace() = (uri && *uri) ? uri : kDefaultReportNamespace;
}

CString GetReportNamespaceURI() { return ReportNamespace(); }

T_INFO_XML::T_INFO_XML() { Initialize(); }
T_INFO_XML::T_INFO_XML(const T_INFO_XML& other) = default;
T_INFO_XML::T_INFO_XML(T_INFO_XML&& other) = default;
T_INFO_XML& T_INFO_XML::operator=(const T_INFO_XML& other) = default;
T_INFO_XML& T_INFO_XML::operator=(T_INFO_XML&& other) = default;
T_INFO_XML::~T_INFO_XML() = default;

void T_INFO_XML::Initialize() {
  dVersion = 1.0;
  strEncoding = "iso-8859-1";
  nStandalone = 1;
  // The URI is copied here, so a later SetReportNamespaceURI does not reach records that are
  // already initialised.
  strNameSpace = GetReportNamespaceURI();
}
