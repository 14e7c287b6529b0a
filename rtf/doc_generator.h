#pragma once
// The RTF generator.  It keeps the state of one document while the document
// is composed (paper, font styles, paragraph style, named styles, list
// levels, fonts, colours, the open table and its cell cursor) and owns the
// RTF output file.  Its content operations return RTF fragments in a CString
// out-parameter; the caller collects them into the document body and, when
// saving, opens the output file (which writes the header built from the
// state at that moment), writes the body and closes the file.
#include <cstddef>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"
#include "rtf/rtf_info_font.h"
#include "rtf/rtf_info_math.h"
#include "rtf/rtf_info_para.h"
#include "rtf/rtf_info_table.h"

// A point size given as text, in twips: -1 for an empty or blank text, -2
// for a text that is not a number, 0 for a negative number.
RPT_API int GetTwipSize(CString& text);
// Twips as points rounded to the nearest half point ("12", "11.5"); empty
// for a negative value.
RPT_API CString TwipsToPointString(int twips);

class RPT_API CDocGenerator {
 public:
  // Size of the output-path buffer; a name has at most kMaxPath - 1 bytes.
  static constexpr int kMaxPath = 1024;
  static constexpr int kMaxOutputNames = 30;
  static constexpr int kListLevelsWritten = 9;

  CDocGenerator();
  CDocGenerator(const CDocGenerator&) = delete;
  CDocGenerator& operator=(const CDocGenerator&) = delete;
  virtual ~CDocGenerator();

  // ---- document state ---------------------------------------------------
  void Initialize();
  void SetLocaleType(RPT_LOCALE_TYPE locale);
  void SetDocLanguage(int language);
  int GetDocLanguage() const;
  void SetFileExport(bool fileExport);
  bool IsFileExport() const;
  void SetCanSplitFile(bool canSplit);
  bool GetCanSplitFile() const;

  // ---- output files -----------------------------------------------------
  // Opens `fileName` (".docx" as extension becomes ".doc"), or the next free
  // numbered name when it cannot be opened, and writes the header.  The name
  // actually used is written back.  `reserved` has no effect.
  bool OpenFileDoc(CString& fileName, void* reserved = nullptr);
  // Writes `text` as one run of the body font style.
  bool WriteRTF(const char* text, bool lineFeed, bool cont);
  bool CloseFileDoc();
  int GetOutputFilesCount() const;
  // Copies name `index` into `buffer` of `size` bytes; false when the index
  // is bad or the name with its terminator does not fit.
  bool GetOutputFileName(int index, char* buffer, size_t size) const;
  // The same for a buffer of at least kMaxPath bytes.
  bool GetOutputFileName(int index, char* buffer) const;
  // The RTF header from the current state; the argument has no effect.
  CString GetDefaultSetting(int language);

  // ---- fonts ------------------------------------------------------------
  void AddUseFont(const int& font);
  CString GetFontName(const int& font) const;
  int GetFontIndex(const CString& name) const;
  void SetDefaultFont(const RPT_FONT& font);
  void SetDefaultFont(const CString& name);

  // ---- colours ----------------------------------------------------------
  void InitColor();
  RPT_COLOR GetColorByRGB(int red, int green, int blue) const;
  RPT_COLOR GetColorByRGB(DWORD rgb) const;
  bool GetRGBByColor(RPT_COLOR color, int& red, int& green, int& blue) const;
  bool GetRGBByColor(RPT_COLOR color, DWORD& rgb) const;

  // ---- units ------------------------------------------------------------
  int GetTwipFromMm(double mm) const;
  double GetMmFromTwip(int twips) const;
  int GetPrintWidth() const;

  // ---- current formatting -----------------------------------------------
  TRPT_FONTSTYLE& GetFontStyle();
  void SetFontStyle(const TRPT_FONTSTYLE& style);
  TRPT_FONTSTYLE& GetTableFontStyle();
  void SetTableFontStyle(const TRPT_FONTSTYLE& style);
  TRPT_FONTSTYLE& GetMathFontStyle();
  void SetMathFontStyle(const TRPT_FONTSTYLE& style);
  TRPT_PARAGRAPHSTYLE& GetParagraphStyle();
  void SetParagraphStyle(const TRPT_PARAGRAPHSTYLE& style);
  void SetParagraphStyle(const TRPT_PARAGRAPHSTYLE& style, CString& out);
  TRPT_PAPERSTYLE& GetPaperStyle();
  void SetPaperStyle(const TRPT_PAPERSTYLE& style);
  void SetAlign(RPT_ALIGN_H align, CString& out);
  bool GetAlign(RPT_ALIGN_H& align) const;
  void SetLeftIndent(int indent, CString& out);
  int GetLeftIndent() const;

  // ---- named styles and list levels -------------------------------------
  void AddStyle(TRPT_STYLE& style);
  bool GetStyle(CString name, TRPT_STYLE& style) const;
  int GetStyle(CArray<TRPT_STYLE, const TRPT_STYLE&>& styles) const;
  int GetStyleNum() const;
  void ModifyStyle(CString name, TRPT_STYLE& style);
  void SetStyle(TRPT_STYLE& style);
  void SetStyle(CString name);
  TRPT_STYLE GetBaseStyle() const;
  void SetBaseStyle(const TRPT_STYLE& style);
  bool IsNormalStyle(const CString& name) const;
  void AddListLevel(TRPT_LISTLEVEL& level);
  void InitListLevel();
  bool GetListLevel(CString styleName, TRPT_LISTLEVEL& level) const;
  void SetListLevel(int level, CString& out);

  // ---- raw RTF and objects ----------------------------------------------
  bool AddCommand(const char* text, CString& out);
  bool AddCommandObject(const CRptObjBase& object, CString& out);
  void CngStrDgn2RTF(CString& text);
  void CngFieldCommand(CString& text);

  // ---- text -------------------------------------------------------------
  bool AddText(const char* text, CString& out, bool lineFeed = false, bool braced = false);
  bool AddTextBrace(const char* text, CString& out, bool lineFeed = false);
  bool AddTextBold(const char* text, CString& out, bool lineFeed = false);
  bool AddTextItalic(const char* text, CString& out, bool lineFeed = false);
  bool AddTextUnderLine(const char* text, CString& out, bool lineFeed = false);
  bool AddTextBreakLine(const char* text, CString& out, bool lineFeed = false);
  bool AddTextUpper(const char* text, CString& out, bool lineFeed = false);
  bool AddTextLower(const char* text, CString& out, bool lineFeed = false);
  bool AddTextColor(const char* text, CString& out, RPT_COLOR color, bool lineFeed = false);
  bool AddTextWithSize(const char* text, const int& size, CString& out, bool lineFeed = false);
  bool AddFootNoteText(const char* text, CString& out, bool lineFeed = false);
  bool AddTextParser(const char* text, CString& out, bool lineFeed = false, bool equationField = false);
  bool AddTextParserWithSize(const char* text, const int& size, CString& out, bool lineFeed = false,
                             bool equationField = false);
  void AddEmptySpace(int count, CString& out);

  // ---- fixed fragments (appended) ---------------------------------------
  void AddEnter(CString& out);
  void AddLineBreak(CString& out);
  void AddColumnBreak(CString& out);
  void AddPageBreak(CString& out);
  void AddSectionBreak(CString& out);
  void AddLineSpacing(int spacing, CString& out);

  // ---- page numbers, headers, footers, footnotes ------------------------
  void AddPageNumCurrent(CString& out);
  void AddPageNumTotal(CString& out);
  void InitHeadFoot(RPT_HEADFOOT_TYPE type, CString& out);
  void AddHeadFoot(CString& out);
  void InitFootNote(CString& out);
  void AddFootNote(CString& out);
  void AddHeadText(const char* text, CString& out, const enHeadAddType& how, bool lineFeed = false);
  void AddFootText(const char* text, CString& out, bool lineFeed = false);
  void AddPageOlny(CString& out);

  // ---- captions and equations -------------------------------------------
  void SetImageCaption(int chapter, const char* label, const char* caption, CString& out);
  void SetImageCaption(int chapter, int section, const char* label, const char* caption, CString& out);
  void SetImageCaption(int chapter, int section, int item, const char* label, const char* caption,
                       CString& out);
  bool AddEquation(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed);

  // ---- pictures (of two sizes, the height comes first) --------------------
  bool AddImageByRatio(const char* path, CString& out, int heightPercent, int widthPercent);
  bool AddImageByMm(const char* path, int heightMm, int widthMm, CString& out);
  // `height` and `width` receive the size the picture was given; 0 when the
  // picture cannot be read.
  bool AddImageByTwip(const char* path, int& height, int& width, CString& out);
  bool AddImageByRatio4DgnRpt(const char* path, CString& out, int heightPercent, int widthPercent);
  bool AddEq(const char* script, CString& out, RPT_ALIGN_H align, bool lineFeed);

  // ---- tables and the cell cursor ---------------------------------------
  void InitTable();
  // False (and an empty table) for 0 columns.
  bool SetCount(unsigned rows, unsigned columns);
  void AddTable(CString& out);
  // AddTable appending to `out` (a document body) instead of replacing it,
  // without a copy of the table's text.
  void AppendTable(CString& out);
  RPT_STATE GetCurrentState() const;
  unsigned GetTableRow() const;
  unsigned GetTableCol() const;
  unsigned GetCurRow() const;
  unsigned GetCurCol() const;
  bool SetCurCell(unsigned column, unsigned row);
  bool MoveDown(unsigned count);
  bool MoveUp(unsigned count);
  bool MoveLeft(unsigned count);
  // `unit` 12 (a cell) wraps at the row's end; any other unit first stops
  // after the row's last cell.
  bool MoveRight(unsigned count, long unit);
  enMergeCellPos GetMergeCellPos(unsigned& row, unsigned& column) const;
  bool FindFirstCellOfMergeCells(unsigned& row, unsigned& column) const;

  // ---- table geometry ---------------------------------------------------
  void SetWidthByTwip(int width);
  void SetWidthColByTwip(unsigned column, int width);
  void SetWidthByRatio(double ratio);
  void SetWidthColByRatio(unsigned column, double ratio);
  void SetHeightByTwip(int height);
  void SetHeightRowByTwip(unsigned row, int height);
  void SetSizeByTwip(int width, int height);
  void SetRowMargin(unsigned row, double top, double bottom, double left, double right);
  void SetTableMargin(double top, double bottom, double left, double right);
  void SetHeaderRepeatRow(unsigned count);
  void SetTableAlign(RPT_ALIGN_H align);

  // ---- cell formatting (one cell: column, row) --------------------------
  void SetTableAlign(unsigned column, unsigned row, RPT_ALIGN_H horz, RPT_ALIGN_V vert);
  void SetTableAlign(RPT_ALIGN_H horz, RPT_ALIGN_V vert);
  void SetTableAlignHorz(unsigned column, unsigned row, RPT_ALIGN_H align);
  void SetTableAlignHorz(RPT_ALIGN_H align);
  void SetTableAlignHorzCol(unsigned column, RPT_ALIGN_H align);
  void SetTableAlignHorzRow(unsigned row, RPT_ALIGN_H align);
  void SetTableAlignVert(unsigned column, unsigned row, RPT_ALIGN_V align);
  void SetTableAlignVert(RPT_ALIGN_V align);
  void SetTableAlignVertCol(unsigned column, RPT_ALIGN_V align);
  void SetTableAlignVertRow(unsigned row, RPT_ALIGN_V align);
  void SetBorderColor(RPT_RECT sides, unsigned column, unsigned row, RPT_COLOR color);
  void SetBorderColor(RPT_RECT sides, RPT_COLOR color);
  void SetBorderColorCol(RPT_RECT sides, unsigned column, RPT_COLOR color);
  void SetBorderColorRow(RPT_RECT sides, unsigned row, RPT_COLOR color);
  void SetBorderStyle(RPT_RECT sides, unsigned column, unsigned row, RPT_BORDER_STYLE style);
  void SetBorderStyle(RPT_RECT sides, RPT_BORDER_STYLE style);
  void SetBorderStyleCol(RPT_RECT sides, unsigned column, RPT_BORDER_STYLE style);
  void SetBorderStyleRow(RPT_RECT sides, unsigned row, RPT_BORDER_STYLE style);
  void SetBorderThick(RPT_RECT sides, unsigned column, unsigned row, RPT_BORDER_THICK width);
  void SetBorderThick(RPT_RECT sides, RPT_BORDER_THICK width);
  void SetBorderThickCol(RPT_RECT sides, unsigned column, RPT_BORDER_THICK width);
  void SetBorderThickRow(RPT_RECT sides, unsigned row, RPT_BORDER_THICK width);
  void SetCellColor(unsigned column, unsigned row, RPT_COLOR color);
  void SetCellColor(RPT_COLOR color);
  void SetCellColorCol(unsigned column, RPT_COLOR color);
  void SetCellColorRow(unsigned row, RPT_COLOR color);
  void SetCellFGColor(unsigned column, unsigned row, RPT_COLOR color);
  void SetTableLeftIndent(unsigned column, unsigned row, int indent);
  void SetTableLeftIndent(int indent);
  void SetTableLeftIndentCol(unsigned column, int indent);
  void SetTableLeftIndentRow(unsigned row, int indent);
  // Row first.
  void SetCellStyle(const unsigned& row, const unsigned& column, const TRPT_PARAGRAPHSTYLE& style);

  // ---- merges -----------------------------------------------------------
  void MergeCell(unsigned row1, unsigned column1, unsigned row2, unsigned column2);
  void MergeCellCol(unsigned column1, unsigned column2, unsigned row);
  void MergeCellRow(unsigned row1, unsigned row2, unsigned column);

  // ---- content of the cell under the cursor -----------------------------
  bool AddTableText(const char* text, bool lineFeed = false);
  bool AddTableTextUpper(const char* text, bool lineFeed = false);
  bool AddTableTextLower(const char* text, bool lineFeed = false);
  bool AddTableTextFontParser(const char* text, bool lineFeed = false);
  bool AddTableCommand(const char* rtf);
  bool TableEnter();
  bool AddTableEquation(const char* script, bool lineFeed = false);
  // Nine tenths of the cell's width, the height in the picture's aspect.
  bool AddTableImage(const char* path);
  bool AddTableImage4DgnRpt(const char* path);
  bool AddTableImageByTwip(const char* path, int height, int width);
  bool AddTableImageByMm(const char* path, int heightMm, int widthMm);
  bool AddTableImageByRatio(const char* path, int heightPercent, int widthPercent);
  bool AddTableImageByRatio4DgnRpt(const char* path, int heightPercent, int widthPercent);
  bool AddTablePageNum();
  bool AddTablePageTotalNum();
  void SetTableCaption(int chapter, const char* label, const char* caption, CString& out);
  void SetTableCaption(int chapter, int section, const char* label, const char* caption, CString& out);
  void SetTableCaption(int chapter, int section, int item, const char* label, const char* caption,
                       CString& out);

 protected:
  void Init();
  bool SplitWordFile();
  bool IsValidForSub(const CRptObjBase& object) const;
  // Replaces `path` (a buffer of kMaxPath bytes) by the next free numbered
  // name, or by an empty name when there is none.
  void GetNextFileName(char* path);
  CString GetStrOut_Font() const;
  CString GetStrOut_ColorT() const;
  void WriteStrOut_ColorT();
  void SetFontList();
  // Collects `faceName` into the vector `collected` points to when the
  // font type has the TrueType bit (4); always continues (returns 1).
  static int EnumFontFamProc(const char* faceName, DWORD fontType, void* collected);
  int GetColorIndex(RPT_COLOR color) const;

 private:
  void SetDefaultStyle();
  // Writes `text` to the open file with every "%%" as one "%".
  bool WriteToFile(const CString& text);
  // Opens the output path for writing, noting whether the file is new.
  bool OpenOutput();
  // Closes the output file; on a failed write removes a file it made.
  bool FinishOutput(bool ok);
  CString GetStyleSheet();
  CString GetListTable();
  // A run of the body font style at a new run's defaults.
  CRtfInfoFont NewBodyRun() const;
  bool AddStyledRun(const char* text, CString& out, bool lineFeed, void (*setUp)(CRtfInfoFont&));
  CString MakeCaption(const CString& text);
  CString FooterBody(const CString& content, RPT_BORDER_STYLE border);
  void PutHeadFoot(const CString& body, CString& out);
  void AddPageNumber(FILED_TYPE type, CString& out);
  bool AddTableRun(const char* text, bool lineFeed, bool continued, int superSub);
  bool AddToCurrentCell(const CRptObjBase& object);
  bool AddCellPicture(const char* path, bool direct);
  void GetLeftCell(unsigned& row, unsigned& column) const;
  void GetRightCell(unsigned& row, unsigned& column, long unit) const;
  bool StepLeft(unsigned& row, unsigned& column) const;
  bool StepRight(unsigned& row, unsigned& column, long unit) const;
  template <typename Apply>
  void ForEachCell(Apply apply);
  template <typename Apply>
  void ForColumn(unsigned column, Apply apply);
  template <typename Apply>
  void ForRow(unsigned row, Apply apply);

  bool m_bFileExport;
  TRPT_PAPERSTYLE m_tPaper;
  TRPT_FONTSTYLE m_tFont;
  TRPT_FONTSTYLE m_tMathFont;
  TRPT_FONTSTYLE m_tTableFont;
  TRPT_PARAGRAPHSTYLE m_tPara;
  int m_nLocale;
  bool m_bRussia;
  int m_nDocLanguage;
  std::FILE* m_pFile;
  // The open file was made by this document (removed again when writing it
  // fails), and a write to it has failed.
  bool m_bNewFile;
  bool m_bWriteFailed;
  char m_szOutPath[kMaxPath];
  CString m_strOutputNames[kMaxOutputNames];
  int m_nOutputCount;
  unsigned m_nCurRow;
  unsigned m_nCurCol;
  CRtfInfoTable m_table;
  CRtfInfoFont m_workFont;
  CRtfInfoPara m_workPara;
  CRtfInfoMath m_workMath;
  int m_arrRed[546];
  int m_arrGreen[546];
  int m_arrBlue[546];
  bool m_bBeginEnd;
  std::map<int, CString> m_mapFontList;
  std::map<int, CString> m_mapUseFont;
  int m_nDefaultFont;
  TRPT_STYLE m_tBaseStyle;
  CArray<TRPT_STYLE, const TRPT_STYLE&> m_arrStyles;
  CArray<TRPT_LISTLEVEL, const TRPT_LISTLEVEL&> m_arrListLevels;
};
