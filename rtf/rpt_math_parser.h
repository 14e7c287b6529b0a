#pragma once
// The equation markup parser.  Hosts write an equation as one line of
// markup ("x^2 over {a + b}", "int sub 0 sup 1 x dx"); the parser turns it
// into a tree of equation items and appends it to an equation object, which
// writes Office-math RTF.  One instance serves the process.
#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "rtf/rpt_parser_base.h"
#include "rtf/rtf_info_math.h"
#include "rtf/rtf_info_math_item.h"

// A character range of the text being parsed; nEnd is exclusive.
struct T_MATH_POS {
  int nStart;
  int nEnd;
};

class RPT_API CRptMathParser : public CRptParserBase {
 public:
  CRptMathParser(const CRptMathParser& other);
  CRptMathParser& operator=(const CRptMathParser& other);

  // The process-wide parser; never null, never freed by the caller.
  static CRptMathParser* GetInstance();

  // Parses `text` and appends its item to `math` (after resetting it when
  // `initialize` is set); `russian` selects the Russian reading of leaves
  // for this and later one-argument calls.  Every text gives an item.
  bool MakeMathObj(const CString& text, CRtfInfoMath& math, bool initialize, bool russian);
  // A new equation (with the process-wide Russian flag cleared) holding the
  // item of `text`, read in the mode of the last four-argument call.
  CRtfInfoMath MakeMathObj(const CString& text);

 private:
  CRptMathParser();
  ~CRptMathParser() override;

  // The shorthands of the drawing engine rewritten into plain markup.
  CString MakeDgnEngineToRTF(const CString& text) override;
  void Initialize();
  CString PreProcess(const CString& text);

  int GetNextPart(std::string_view text, const int& pos, T_MATH_POS& part, bool braceRun) const;
  // Marks where the characters of `text` start in the code page, so that
  // the part splitter never takes a trail byte for a blank, a brace or a
  // backslash; the text must outlive the parse.
  void SetCharStarts(std::string_view text);
  // True when a character starts at text[i] (texts other than the marked
  // one are the parser's own ASCII texts).
  bool IsCharStart(std::string_view text, int i) const;
  bool IsStrComp(std::string_view text, const T_MATH_POS& part, const char* word) const;
  bool GetSpChar(const char* text, const int& remaining, EN_RPT_MATH& code, int& length) const;
  bool GetDQMark(const char* text, const int& remaining, CString& out, int& length) const;
  CRtfInfoMathItem MakeMathObj_Sub(std::string_view text, const T_MATH_POS& range);
  CRtfInfoMathItem MakeStringItem(const char* text, int length);

  class RangeReader;

  // One range at brace nesting `level`; `depth` receives the height of the
  // returned tree, which bounds the recursion of everything that walks it.
  CRtfInfoMathItem ParseRange(std::string_view text, const T_MATH_POS& range, int level, int& depth);
  // Puts `operand` at operand `position` of `item` without copying it.
  static void MoveOperand(CRtfInfoMathItem& item, int position, CRtfInfoMathItem&& operand);
  // AddCombination without copying `item`.
  static void AddMoved(CRtfInfoMathItem& combination, CRtfInfoMathItem&& item);

  static const char m_Greek_U[24][12];
  static const char m_Greek_L[24][12];
  static const int m_GreekSize[24];
  static const EN_RPT_MATH m_GreekOut_U[24];
  static const EN_RPT_MATH m_GreekOut_L[24];
  static const char m_Greek_RU[24][3];
  static const char m_Greek_RL[24][3];
  static const char m_SPChar_U[78][12];
  static const int m_SPCharSize[78];
  static const EN_RPT_MATH m_SPCharOut_U[78];
  static const EN_RPT_MATH m_AlphabetOut_L[26];
  static const EN_RPT_MATH m_AlphabetOut_U[26];

  std::string_view m_charText;
  std::vector<bool> m_charStart;
};
