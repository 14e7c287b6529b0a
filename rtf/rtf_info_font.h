#pragma once
// One run of text in one font style, rendered as an RTF group.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

class RPT_API CRtfInfoFont : public CRptObjBase {
 public:
  CRtfInfoFont();
  CRtfInfoFont(const CRtfInfoFont& other);
  CRtfInfoFont& operator=(const CRtfInfoFont& other);
  ~CRtfInfoFont() override;

  // Style back to the defaults, no text, all flags off except m_bField,
  // which the run's user sets where it matters.
  void Initialize() override;
  CString GetFormat() const override;
  // GetFormat appended to `out`, without a string of its own.
  void AppendFormat(CString& out) const;
  RPT_OBJECT GetType() const override;
  // The style's control words for a style-sheet entry.
  CString GetStyleFont() const;
  // GetFormat cut around the text: `before`, the text converted as
  // GetFormat converts it, then `after`, so that a writer of a long text can
  // stream it instead of joining it into one string.  False, with nothing
  // set, for a run whose text is not written as it stands between the two
  // (content only, a symbol, no text); a lone tab is the caller's to check.
  bool GetFormatAround(CString& before, CString& after) const;

  CRtfInfoFont& SetStyle(const TRPT_FONTSTYLE& style);
  CRtfInfoFont& SetBold(bool bold);
  CRtfInfoFont& SetItalic(bool italic);
  CRtfInfoFont& SetUnderline(bool underline);
  CRtfInfoFont& SetStrike(int strike);
  CRtfInfoFont& SetSuperScript(bool super);
  CRtfInfoFont& SetSubScript(bool sub);
  CRtfInfoFont& SetSize(int points);
  CRtfInfoFont& SetColorChar(RPT_COLOR color);
  CRtfInfoFont& SetColorBG(RPT_COLOR color);
  CRtfInfoFont& SetFont(int font);
  CRtfInfoFont& SetLeftTab(int count);
  CRtfInfoFont& SetLeftSpace(int count);
  // With `escapeBraces`, every brace of the text gets a backslash so that
  // plain text cannot open or close RTF groups.
  CRtfInfoFont& SetText(const CString& text, bool escapeBraces = false);
  CRtfInfoFont& SetLineFeed(bool lineFeed);
  CRtfInfoFont& SetContinue(bool cont);
  CRtfInfoFont& SetOnlyUseContent(bool onlyContent);
  CRtfInfoFont& SetTab(bool tab);
  CRtfInfoFont& SetSymbol(bool symbol);
  CRtfInfoFont& SetField(bool field);

  // The RTF word of underline kind 1 to 17; empty for any other kind.
  static const char* GetUnderlineWord(int kind);

 protected:
  TRPT_FONTSTYLE m_style;
  bool m_bLineFeed;
  bool m_bHasText;
  CString m_strText;
  bool m_bOnlyUseContent;
  bool m_bContinue;
  bool m_bTab;
  bool m_bSymbol;
  bool m_bField;

 private:
  bool IsBraced() const;
  void AppendOpening(CString& out) const;
  void WriteOpening(CString& out) const;
  void AppendTextPart(CString& out, const CString& text) const;
  void AppendClosing(CString& out) const;
};
