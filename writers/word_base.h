/*
 * Declares the operations that hosts call and the state and helpers that concrete writers share.
 * Nearly all operations are pure virtual, so a writer can be instantiated only once it implements
 * them. The non-virtual part stores the program and company details, finds the Word version and
 * converts units. The protected parser functions pass straight to CScriptParser, which gives every
 * writer the same reading of script markup.
 */
#pragma once
// The abstract document writer.  A host writes a report through a
// CWordBase pointer without caring where it goes: CMSWordRTF writes an RTF
// file itself, the Word writer drives Word.  The operations take Word's own
// enumeration values (writers/word_enums.h) and, unless a comment says
// otherwise, lengths in centimetres.  The order of the virtual operations is
// part of the interface.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "writers/script_parser.h"
#include "writers/word_enums.h"

// One tab stop of a style.
struct RPT_API D_WDTABSTOP_INFO {
  // Starts as a left-aligned stop at 0 cm with spaces as leader, so a caller need set only what
  // differs.
  D_WDTABSTOP_INFO();
  D_WDTABSTOP_INFO(const D_WDTABSTOP_INFO& other);
  D_WDTABSTOP_INFO& operator=(const D_WDTABSTOP_INFO& other);
  ~D_WDTABSTOP_INFO();

  float fPosition;  // centimetres from the left margin
  int nAlignment;   // WdTabAlignment
  int nLeader;      // WdTabLeader
};

// One level of an outline-numbered list, the first element being level 1.
struct RPT_API D_WDLISTLEVEL_INFO {
  // Everything starts at zero or empty except nStartAt, which is 1 so that an untouched level
  // counts from 1. In Word's enumerations a zero nNumberStyle is Arabic numerals and a zero
  // nAlignment is left.
  D_WDLISTLEVEL_INFO();
  D_WDLISTLEVEL_INFO(const D_WDLISTLEVEL_INFO& other);
  D_WDLISTLEVEL_INFO& operator=(const D_WDLISTLEVEL_INFO& other);
  ~D_WDLISTLEVEL_INFO();

  CString strNumberFormat;  // the number pattern or a bullet character
  float fNumberPosition;    // centimetres
  float fTextPosition;      // centimetres
  int nNumberStyle;         // WdListNumberStyle
  int nAlignment;           // WdListLevelAlignment
  int nResetOnHigher;
  int nStartAt;
  CString strLinkedStyle;  // may be empty
};

using CListLevelArray = CArray<D_WDLISTLEVEL_INFO, D_WDLISTLEVEL_INFO&>;

// A host may be compiled apart from the writers and reaches them through virtual table slots, so
// inserting, removing or reordering a virtual function means rebuilding everything that uses the
// class.
class RPT_API CWordBase {
 public:
  // The merge pattern of MakeMergeTable and MakeMergeTableEx.
  enum enMergeType : int {
    // The values start at 1, so 0 names no pattern. In a table of 3 rows and 4 columns, enMergeRow
    // with n = 2 covers the four cells of row 2, and enMergeColumn with n = 2 the three cells of
    // column 2.
    enMergeRow = 1,     // all cells of row n (1-based)
    enMergeColumn = 2,  // all cells of column n (1-based)
  };

  // Starts with m_bExistWord true, m_bLaunched false and the version number 0; it does not look
  // for Word itself.
  CWordBase();
  CWordBase(const CWordBase& other);
  CWordBase& operator=(const CWordBase& other);
  // Virtual so that a host can delete a writer through a CWordBase pointer.
  virtual ~CWordBase();

  virtual bool IsRTF() = 0;
  virtual void New() = 0;
  // Returns nothing, unlike Save and SaveAs, so the call itself does not tell the host whether the
  // document was opened.
  virtual void Open(CString path) = 0;
  virtual bool Save() = 0;
  virtual bool SaveAs(CString path, int format) = 0;
  virtual void Close() = 0;
  virtual void Quit() = 0;
  // Has an empty body here, so a writer that does not override it accepts the call and does
  // nothing.
  virtual void Paste();
  virtual void SetText(CString text) = 0;
  // Column widths in points; merges 1-based.
  virtual void MakeTableEx(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                           int* colFrom, int* colTo) = 0;
  // The pointers carry no lengths: cols is the only size given for widths, and merges the only one
  // for the four range arrays.
  virtual void MakeTable(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                         int* colFrom, int* colTo) = 0;
  virtual void MakeTableExKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                             int* colFrom, int* colTo) = 0;
  virtual void MakeTableKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                           int* colFrom, int* colTo) = 0;
  virtual void MakeMergeTableEx(int rows, int cols, float* widths, short style, CWordBase::enMergeType type,
                                int n) = 0;
  virtual void MakeMergeTable(int rows, int cols, float* widths, short style, CWordBase::enMergeType type,
                              int n) = 0;
  virtual void MergeCells(int rows, int cols) = 0;
  // Row and column 1-based.
  virtual void WriteCell(int row, int col, const char* text) = 0;
  virtual void AddTable() = 0;
  // A string literal or char pointer picks the const char* overload directly; a CString picks this
  // one and is passed by value.
  virtual void WriteText(CString text) = 0;
  virtual void WriteText(const char* text) = 0;
  // A literal 0 as script is ambiguous here, since it converts equally well to long and to a null
  // const char*. Write 0L to choose the number; a literal such as 2 is no null pointer and needs
  // no suffix. The same holds for all the subscript and superscript overloads.
  virtual void WriteSubScript(const char* base, long script) = 0;
  virtual void WriteSubScript(long base, long script) = 0;
  virtual void WriteSubScript(long base, const char* script) = 0;
  virtual void WriteSubScript(const char* base, const char* script) = 0;
  virtual void WriteSubScript1(const char* base, long script) = 0;
  virtual void WriteSubScript1(long base, long script) = 0;
  virtual void WriteSubScript1(long base, const char* script) = 0;
  virtual void WriteSubScript1(const char* base, const char* script) = 0;
  virtual void WriteSubScript2(const char* base, long script) = 0;
  virtual void WriteSubScript2(long base, long script) = 0;
  virtual void WriteSubScript2(long base, const char* script) = 0;
  virtual void WriteSubScript2(const char* base, const char* script) = 0;
  virtual void WriteSuperScript(long base, long script) = 0;
  virtual void WriteSuperScript(long base, const char* script) = 0;
  virtual void WriteSuperScript(const char* base, long script) = 0;
  virtual void WriteSuperScript(const char* base, const char* script) = 0;
  virtual void WriteSuperScript1(long base, long script) = 0;
  virtual void WriteSuperScript1(long base, const char* script) = 0;
  virtual void WriteSuperScript1(const char* base, long script) = 0;
  virtual void WriteSuperScript1(const char* base, const char* script) = 0;
  virtual void WriteSuperScript2(long base, long script) = 0;
  virtual void WriteSuperScript2(long base, const char* script) = 0;
  virtual void WriteSuperScript2(const char* base, long script) = 0;
  virtual void WriteSuperScript2(const char* base, const char* script) = 0;
  virtual void WriteEquation(CString text) = 0;
  virtual void WriteEquation(const char* text) = 0;
  virtual void WriteSectionTitle(const char* first, const char* second) = 0;
  virtual void WriteSubTitle(int n, const char* title) = 0;
  virtual void AddPicture(CString path) = 0;
  virtual void WriteHeader(CString headerStyle, CString footerStyle) = 0;
  virtual void WriteHeader() = 0;
  virtual void WriteHeader_CH() = 0;
  // (The interface has one slot without an operation here; it is not kept.)
  virtual void WordPageSetup() = 0;
  virtual void HeaderFooterSet(int kind) = 0;
  virtual void SetPageOrientation(int orientation) = 0;
  virtual void SetPageBorder() = 0;
  virtual void WritePageNumber() = 0;
  // The count comes first, whereas Word's own Selection.MoveRight takes the unit first. All three
  // are long, so the compiler does not notice a swap.
  virtual void MoveRight(long count, long unit, long extend) = 0;
  // Takes neither unit nor extend, so unlike the other three directions it gives the caller no way
  // to ask for a larger step or a growing selection.
  virtual void MoveLeft(long count) = 0;
  virtual void MoveUp(long count, long unit, long extend) = 0;
  virtual void MoveDown(long count, long unit, long extend) = 0;
  virtual void PageBreak() = 0;
  virtual void InsertBreak(long type) = 0;
  virtual void SetPercentage(long percentage) = 0;
  virtual void SetPageFit(long fit) = 0;
  virtual long GetViewType() = 0;
  virtual void SetViewType(long type) = 0;
  virtual void MoveHome(long unit, long extend) = 0;
  virtual void MoveEnd(long unit, long extend) = 0;
  virtual void Delete(long count, long unit) = 0;
  virtual void SetShowFieldCodes(int show) = 0;
  virtual void BringWindowToTop() = 0;
  virtual void WindowClose() = 0;
  virtual void SetVisible(int show) = 0;
  virtual int LaunchWordApp() = 0;
  virtual void InitWordEnvironment() = 0;
  virtual void SetAlignment(long alignment) = 0;
  virtual void SetVerticalment(long alignment) = 0;
  virtual void SetBold(long bold) = 0;
  // Takes a colour value, while SetColorIndex takes a WdColorIndex. Both are long, so a mix-up
  // compiles: wdRed is index 6, but 6 as a colour value is almost black.
  virtual void SetColor(long rgb) = 0;
  virtual void SetColorIndex(long index) = 0;
  // In points, not centimetres.
  virtual void SetSize(float points) = 0;
  virtual void SetUnderline(long underline) = 0;
  virtual void SetSubscript(long on) = 0;
  virtual void SetSuperscript(long on) = 0;
  virtual void SetFont(CString name) = 0;
  virtual void SetFont(const char* name) = 0;
  virtual void SetDefaultFont(CString name) = 0;
  virtual void SetItalic(long italic) = 0;
  virtual void Finish(int show) = 0;
  // The base body is empty and does not forward to Finish, so a host that calls only Finish2 on a
  // writer without an override finishes nothing.
  virtual void Finish2(int show);
  virtual CString GetBaseStyleName(CString style) = 0;
  virtual void AddStyle(CString name) = 0;
  virtual void AddStyle2(CString name) = 0;
  virtual void ApplyStyle(CString name) = 0;
  virtual void SetStyle_Font(CString style, CString font, float size, int bold, int italic, long colorIndex) = 0;
  // Has the same parameter types as SetStyle_Font, so only the name tells a colour value from a
  // colour index.
  virtual void SetStyle_FontByColorValue(CString style, CString font, float size, int bold, int italic,
                                         long rgb) = 0;
  virtual void SetStyle_FontScript(CString style, int superscript, int subscript) = 0;
  virtual void SetStyle_FontUnderLine(CString style, long underline, long color) = 0;
  virtual void SetStyle_FontStrikeThrough(CString style, int kind) = 0;
  virtual void SetStyle_FontNameForLanguage(CString style, CString language, CString font) = 0;
  virtual void SetStyle_ParaFormat(CString style, long alignment, long outlineLevel, int keep) = 0;
  virtual void SetStyle_ParaFormatIndent(CString style, float left, float right, float firstLine) = 0;
  virtual void SetStyle_ParaFormatLineSpace(CString style, long rule, float spacing, float before,
                                            float after) = 0;
  // Each fPosition is in centimetres, and count is the only bound on stops.
  virtual void SetStyle_ParaFormatTapStop(CString style, D_WDTABSTOP_INFO* stops, int count) = 0;
  virtual int IsExistStyleList(CString name) = 0;
  // An element has no level field, so its index decides its level; inserting one at the front
  // moves every other element down a level.
  virtual void SetListGallery(CListLevelArray& levels) = 0;
  virtual void SetTableBorder(int border, int lineStyle, int lineWidth, int colorIndex) = 0;
  // The order is top, bottom, left, right, but SetPageSetUpMargin takes left, right, top, bottom.
  // Margins of 3 cm above and below and 2 cm at the sides are (3, 3, 2, 2) here and (2, 2, 3, 3)
  // there.
  virtual void SetTableMargin(double top, double bottom, double left, double right) = 0;
  virtual void SetCellBorder(int row, int col, int border, int lineStyle, int lineWidth, int colorIndex) = 0;
  virtual void SetCellShading(int row, int col, int background, int foreground) = 0;
  virtual void SetCellHeight(int row, int col, double height) = 0;
  virtual void SetCellVertAlignment(int row, int col, int alignment) = 0;
  virtual void SetPageSetUpMargin(double left, double right, double top, double bottom) = 0;
  virtual void SetPageSetUpHeaderFooter(double header, double footer, int differentFirstPage) = 0;
  virtual void SetDefaultTabStop(double width) = 0;
  virtual void ReplaceSpecialCharacter(const CString& find, const CString& replace) = 0;
  virtual int SetListLevel(int level) = 0;
  virtual void WriteString(const char* text) = 0;
  // The non-const reference lets a writer change the caller's string and cannot bind to a
  // temporary CString, which converts to const char* and goes to the other overload.
  virtual void WriteString(CString& text) = 0;

  // Fills the Word version fields from the installed Word; always true.
  bool FindWordVer();
  // Divides by 2.54 and multiplies by 72 in double before ToWordFloat: 2.54 cm gives 72 points,
  // 5.08 cm gives 144. Use it for the table widths, which are in points.
  float Convert_CentimetersToPoints(float centimetres);
  // Counts a line as a fixed 12 points whatever the font size, so 1.5 lines give 18.
  float Convert_LineToPoints(float lines);
  // Replaces all six fields at once; an empty argument clears what an earlier call stored.
  void SetCompanyData(CString name, CString address, CString postalCode, CString email, CString telephone,
                      CString fax);
  void SetMainProgramName(CString name);
  void SetProductName(CString name);
  // Answers the stored flag without looking for Word, and FindWordVer does not update it. It stays
  // true until a derived writer clears it.
  bool IsExistWordApplication();
  // Converts the file at `path` into Word's native format and answers the
  // converted file's path; the source is removed only once a converted
  // file under another name exists.
  CString SaveAsDocType(const CString& path);

 protected:
  // The script markup parser (writers/script_parser.h).
  int ParseText(CString& text, CScriptInfoArray& pieces, bool fieldOpeners);
  // Consumes its input: afterwards text holds only what follows the last construct, so keep a copy
  // if the whole is still needed. The result is 1 or 0, not the number of pieces.
  unsigned DivideString(CString& text, CStringArray& pieces, CString opener);
  // In "Sub(a,Sub(b,c))" from 0 the answer is 14, the outer bracket, not 13. When the bracket is
  // never closed the answer can lie before start: "a)b(c" from 2 gives 1. Check for that as well
  // as for -1 before computing a length.
  int GetBracePositionRight(const CString& text, int start);
  // In "a\,b,c" from 0 the answer is 4, because the comma at 2 is escaped.
  int GetCommaPosition(const CString& text, int start);
  // Pass the same fieldOpeners as to ParseText, so that cutting and classifying agree on what
  // opens a construct.
  void GetScriptInfo(CString& piece, D_SCRIPT_INFO& info, bool fieldOpeners);
  void SplitText(CString& piece, D_SCRIPT_INFO& info);
  int InsertStringArray(CStringArray& target, CStringArray& source, int at);

  CString m_strWordVersion;
  // Stays 0, with m_strWordVersion empty, until FindWordVer is called; this class sets them
  // nowhere else.
  int m_nWordVersion;
  CString m_strMainProgramName;
  CString m_strCompanyName;
  CString m_strCompanyAddress;
  CString m_strPostalCode;
  CString m_strEmail;
  CString m_strTelephone;
  CString m_strFax;
  CString m_strProductName;
  bool m_bExistWord;
  bool m_bLaunched;
  int m_nShow;
};
