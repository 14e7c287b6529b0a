#pragma once
// Renders a structured report as HTML: the XML data file transformed with
// its XSL stylesheet.  The other export forms are kept for hosts that call
// them and do nothing.
#include "platform/cstring.h"
#include "platform/types.h"

class RPT_API CRptTransformer {
 public:
  CRptTransformer();
  CRptTransformer(const CRptTransformer& other);
  CRptTransformer& operator=(const CRptTransformer& other);
  virtual ~CRptTransformer();

  // Writes the HTML file and tells whether it did.  When the stylesheet or
  // the data cannot be read whole (any parser error, a document with a
  // document type), or the transformation fails, no HTML file is written and
  // an existing one stays as it was; a partly written file is never left.
  // Texts of any length and chapters nested to any depth are read.  The
  // stylesheet can neither read nor write files, create folders or reach
  // the network, and the documents are parsed without network access or
  // external entities.  Documents declared "euc-kr", "shift_jis" or
  // "gb2312" are read and written in code pages 949, 932 and 936, the code
  // pages their texts are in, from their first byte to their last.
  bool ExportTo_HTML(CString xmlPath, CString xslPath, CString htmlPath);

  void EXportTo_EXCEL(CString xmlPath, CString xslPath, CString targetPath);
  void ExportTo_WORD(CString xmlPath, CString xslPath, CString targetPath);
  void ExportTo_HWP(CString xmlPath, CString xslPath, CString targetPath);
  void ExportTo_PDF(CString xmlPath, CString xslPath, CString targetPath);
  void ExportWord(CString source, CString target);
};
