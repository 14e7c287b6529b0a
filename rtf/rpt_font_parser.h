#pragma once
// The font markup parser.  Host texts may carry groups enclosed in "#" that
// switch a piece of text to bold, italic, underline, strike-through, super-
// or subscript, a colour or a size, end a paragraph, add a tab or name a
// Symbol-font character; "^" or "_" up to a "$" is a shorthand for scripts.
// The parser turns such a text into runs collected in a combination, and
// converts texts into RTF-safe ASCII.  One instance serves the process.
#include <string_view>

#include "platform/cstring.h"
#include "rtf/rpt_parser_base.h"
#include "rtf/rpt_records.h"

class CDocGenerator;
class CRtfInfoComb;
class CRtfInfoFont;

// The command kinds of the markup, selected by one character each.
enum EN_PARSE_FONT_CMD : int {
  EN_PARSE_FONT_NONE = -1,
  EN_PARSE_FONT_COUNT = 0,  // a digit: count prefix of the counted form
  EN_PARSE_FONT_SHARP = 1,
  EN_PARSE_FONT_SUPER = 2,
  EN_PARSE_FONT_SUB = 3,
  EN_PARSE_FONT_UNDERLINE = 4,
  EN_PARSE_FONT_STRIKE = 5,
  EN_PARSE_FONT_BOLD = 6,
  EN_PARSE_FONT_ITALIC = 7,
  EN_PARSE_FONT_LINEFEED = 8,
  EN_PARSE_FONT_COLOR = 9,  // three argument characters r, g, b
  EN_PARSE_FONT_SIZE = 10,  // two argument characters
  EN_PARSE_FONT_TAB = 11,
  EN_PARSE_FONT_SYMBOL = 12,
};

class RPT_API CRptFontParser : public CRptParserBase {
 public:
  CRptFontParser(const CRptFontParser& other);
  CRptFontParser& operator=(const CRptFontParser& other);

  // The process-wide parser; never null, never freed by the caller.
  static CRptFontParser* GetInstance();

  // Fills `comb` with the runs of the marked-up `text`, each starting from
  // `style`; answers false when the text holds no markup at all.
  bool MakeFontObj(CDocGenerator* generator, const CString& text, CRtfInfoComb& comb,
                   const TRPT_FONTSTYLE& style, bool paragraphMark, bool field);
  // The script shorthand and line ends rewritten into markup groups.
  CString MakeDgnEngineToRTF(const CString& text) override;

  // The text as RTF-safe ASCII: every UTF-16 unit of 128 and above becomes a
  // Unicode escape; bytes not valid in the code page become U+FFFD.
  static CString GetChracterOrCode(const CString& text);
  // True when GetChracterOrCode gives `text` back as it is: ASCII only and
  // no symbol token.
  static bool IsCharacterOrCodeAsIs(std::string_view text);
  // Doubles the backslash of the equation-field switches.
  static void CngFieldCommand(CString& text);
  // Doubles lone percent signs; a pair stays a pair.
  static void CngStrDgn2RTF(CString& text);

 private:
  CRptFontParser();
  ~CRptFontParser() override;

  static EN_PARSE_FONT_CMD GetCmdType(std::string_view group, size_t pos);
  // Reads the command at `pos` and its argument characters, all inside
  // `group`; advances `pos` past them.  False when no command is there or
  // its arguments are cut off by the end of the group.
  static bool GetCmdArg(std::string_view group, size_t& pos, EN_PARSE_FONT_CMD& kind,
                        std::string_view& args);
  static void SetType(CRtfInfoFont& run, EN_PARSE_FONT_CMD kind, std::string_view args);
  // Fills one run from the text between a group's two markers.
  static void AddItem(CRtfInfoFont& run, std::string_view group);
  // The fallback for an odd number of markers.
  static void MakeFontWithOutSharp(const CString& text, CRtfInfoComb& comb, const TRPT_FONTSTYLE& style,
                                   bool paragraphMark);
  static void ChangeMBCSSpecialCharcter(std::u16string& text);

  CDocGenerator* m_pGenerator;
};
