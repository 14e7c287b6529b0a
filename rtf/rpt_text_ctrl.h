#pragma once
// The text control: body text runs in the generator's body font style.
#include "platform/cstring.h"
#include "rtf/rpt_ctrl_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRptTextCtrl : public CRptCtrlBase {
 public:
  CRptTextCtrl();
  explicit CRptTextCtrl(CDocGenerator* generator);
  CRptTextCtrl(const CRptTextCtrl& other);
  CRptTextCtrl& operator=(const CRptTextCtrl& other);
  ~CRptTextCtrl();

  // Never a braced run, whatever the generator was last asked for.
  bool AddText(const char* text, CString& out, bool lineFeed);
  void AddTextParser(const char* text, CString& out, bool lineFeed);
  bool AddTextBold(const char* text, CString& out, bool lineFeed);
  bool AddTextItalic(const char* text, CString& out, bool lineFeed);
  bool AddTextUnderLine(const char* text, CString& out, bool lineFeed);
  bool AddTextBreakLine(const char* text, CString& out, bool lineFeed);
  bool AddTextUpper(const char* text, CString& out, bool lineFeed);
  bool AddTextLower(const char* text, CString& out, bool lineFeed);
  bool AddTextBrace(const char* text, CString& out, bool lineFeed);
  bool AddTextColor(const char* text, CString& out, RPT_COLOR color, bool lineFeed);
  void AddEmptySpace(int count, CString& out);
  void AddPageNum(CString& out);
  void AddPageTotalNum(CString& out);

  // The generator's body font style; without a generator, a default style
  // owned by the calling thread.
  TRPT_FONTSTYLE& GetFontStyle();
  void SetFontStyle(TRPT_FONTSTYLE style);
  void SetCurColor(RPT_COLOR color);
  void SetCurBKColor(RPT_COLOR color);
  void SetCurFont(RPT_FONT font);
  int GetLeftIndent();
  void SetLeftIndent(int indent, CString& out);
};
