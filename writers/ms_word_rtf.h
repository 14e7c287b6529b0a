#pragma once
// The writer that needs no office program: every call becomes RTF text
// through the document generator and is collected in one body; Save has the
// generator write the file (header, body, closing brace).  While a table is
// being filled, text, pictures and equations go into its current cell and
// the table's RTF joins the body when the table is closed.
#include "platform/array.h"
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"
#include "writers/style_saver.h"
#include "writers/word_base.h"

class CDocGenerator;
class CRptTextCtrl;
class CRptTableCtrl;
class CRptImageCtrl;
class CRptMathCtrl;
class CRptDrawCtrl;

class RPT_API CMSWordRTF : public CWordBase {
 public:
  // A non-zero `show` opens each saved file in its associated application;
  // `second` is not used.
  CMSWordRTF(int show, int second);
  CMSWordRTF();
  CMSWordRTF(const CMSWordRTF&) = delete;
  CMSWordRTF& operator=(const CMSWordRTF&) = delete;
  ~CMSWordRTF() override;

  // Makes the generator and the controls when they are missing and starts
  // a new, empty, unnamed document; the generator keeps its settings.
  void Initialize(RPT_LOCALE_TYPE locale);

  // ---- the writer interface ---------------------------------------------
  bool IsRTF() override;
  void New() override;
  void Open(CString path) override;
  bool Save() override;
  bool SaveAs(CString path, int format) override;
  void Close() override;
  void Quit() override;
  void Paste() override;
  void SetText(CString text) override;
  void MakeTableEx(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                   int* colFrom, int* colTo) override;
  void MakeTable(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                 int* colFrom, int* colTo) override;
  void MakeTableExKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                     int* colFrom, int* colTo) override;
  void MakeTableKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                   int* colFrom, int* colTo) override;
  void MakeMergeTableEx(int rows, int cols, float* widths, short style, CWordBase::enMergeType type,
                        int n) override;
  void MakeMergeTable(int rows, int cols, float* widths, short style, CWordBase::enMergeType type,
                      int n) override;
  void MergeCells(int rows, int cols) override;
  void WriteCell(int row, int col, const char* text) override;
  void AddTable() override;
  void WriteText(CString text) override;
  void WriteText(const char* text) override;
  void WriteSubScript(const char* base, long script) override;
  void WriteSubScript(long base, long script) override;
  void WriteSubScript(long base, const char* script) override;
  void WriteSubScript(const char* base, const char* script) override;
  void WriteSubScript1(const char* base, long script) override;
  void WriteSubScript1(long base, long script) override;
  void WriteSubScript1(long base, const char* script) override;
  void WriteSubScript1(const char* base, const char* script) override;
  void WriteSubScript2(const char* base, long script) override;
  void WriteSubScript2(long base, long script) override;
  void WriteSubScript2(long base, const char* script) override;
  void WriteSubScript2(const char* base, const char* script) override;
  void WriteSuperScript(long base, long script) override;
  void WriteSuperScript(long base, const char* script) override;
  void WriteSuperScript(const char* base, long script) override;
  void WriteSuperScript(const char* base, const char* script) override;
  void WriteSuperScript1(long base, long script) override;
  void WriteSuperScript1(long base, const char* script) override;
  void WriteSuperScript1(const char* base, long script) override;
  void WriteSuperScript1(const char* base, const char* script) override;
  void WriteSuperScript2(long base, long script) override;
  void WriteSuperScript2(long base, const char* script) override;
  void WriteSuperScript2(const char* base, long script) override;
  void WriteSuperScript2(const char* base, const char* script) override;
  void WriteEquation(CString text) override;
  void WriteEquation(const char* text) override;
  void WriteSectionTitle(const char* first, const char* second) override;
  void WriteSubTitle(int n, const char* title) override;
  void AddPicture(CString path) override;
  void WriteHeader(CString headerStyle, CString footerStyle) override;
  void WriteHeader() override;
  void WriteHeader_CH() override;
  void WordPageSetup() override;
  void HeaderFooterSet(int kind) override;
  void SetPageOrientation(int orientation) override;
  void SetPageBorder() override;
  void WritePageNumber() override;
  void MoveRight(long count, long unit, long extend) override;
  void MoveLeft(long count) override;
  void MoveUp(long count, long unit, long extend) override;
  void MoveDown(long count, long unit, long extend) override;
  void PageBreak() override;
  void InsertBreak(long type) override;
  void SetPercentage(long percentage) override;
  void SetPageFit(long fit) override;
  long GetViewType() override;
  void SetViewType(long type) override;
  void MoveHome(long unit, long extend) override;
  void MoveEnd(long unit, long extend) override;
  void Delete(long count, long unit) override;
  void SetShowFieldCodes(int show) override;
  void BringWindowToTop() override;
  void WindowClose() override;
  void SetVisible(int show) override;
  int LaunchWordApp() override;
  void InitWordEnvironment() override;
  void SetAlignment(long alignment) override;
  void SetVerticalment(long alignment) override;
  void SetBold(long bold) override;
  void SetColor(long rgb) override;
  void SetColorIndex(long index) override;
  void SetSize(float points) override;
  void SetUnderline(long underline) override;
  void SetSubscript(long on) override;
  void SetSuperscript(long on) override;
  void SetFont(CString name) override;
  void SetFont(const char* name) override;
  void SetDefaultFont(CString name) override;
  void SetItalic(long italic) override;
  void Finish(int show) override;
  void Finish2(int show) override;
  CString GetBaseStyleName(CString style) override;
  void AddStyle(CString name) override;
  void AddStyle2(CString name) override;
  void ApplyStyle(CString name) override;
  void SetStyle_Font(CString style, CString font, float size, int bold, int italic, long colorIndex) override;
  void SetStyle_FontByColorValue(CString style, CString font, float size, int bold, int italic,
                                 long rgb) override;
  void SetStyle_FontScript(CString style, int superscript, int subscript) override;
  void SetStyle_FontUnderLine(CString style, long underline, long color) override;
  void SetStyle_FontStrikeThrough(CString style, int kind) override;
  void SetStyle_FontNameForLanguage(CString style, CString language, CString font) override;
  void SetStyle_ParaFormat(CString style, long alignment, long outlineLevel, int keep) override;
  void SetStyle_ParaFormatIndent(CString style, float left, float right, float firstLine) override;
  void SetStyle_ParaFormatLineSpace(CString style, long rule, float spacing, float before, float after) override;
  void SetStyle_ParaFormatTapStop(CString style, D_WDTABSTOP_INFO* stops, int count) override;
  int IsExistStyleList(CString name) override;
  void SetListGallery(CListLevelArray& levels) override;
  void SetTableBorder(int border, int lineStyle, int lineWidth, int colorIndex) override;
  void SetTableMargin(double top, double bottom, double left, double right) override;
  void SetCellBorder(int row, int col, int border, int lineStyle, int lineWidth, int colorIndex) override;
  void SetCellShading(int row, int col, int background, int foreground) override;
  // The height is in points and applies to the whole row.
  void SetCellHeight(int row, int col, double height) override;
  void SetCellVertAlignment(int row, int col, int alignment) override;
  void SetPageSetUpMargin(double left, double right, double top, double bottom) override;
  void SetPageSetUpHeaderFooter(double header, double footer, int differentFirstPage) override;
  void SetDefaultTabStop(double width) override;
  void ReplaceSpecialCharacter(const CString& find, const CString& replace) override;
  int SetListLevel(int level) override;
  void WriteString(const char* text) override;
  void WriteString(CString& text) override;

  // ---- content controls (owned by the writer) ---------------------------
  CRptTextCtrl* GetTextCtrl();
  CRptTextCtrl& Text();
  CRptTableCtrl* GetTableCtrl();
  CRptTableCtrl& Table();
  CRptImageCtrl* GetImageCtrl();
  CRptImageCtrl& Image();
  CRptMathCtrl* GetMathCtrl();
  CRptMathCtrl& Math();

  // ---- the generator's own operations -----------------------------------
  bool AddCommand(const char* command, CString& out);
  bool AddCommandObject(const CRptObjBase& object, CString& out);
  void AddEmptySpace(int count, CString& out);
  void AddEnter(CString& out);
  void AddLineSpacing(int value, CString& out);
  void AddPageBreak(CString& out);
  bool AddText(char* text, CString& out, bool lineFeed);
  bool AddTextBold(const char* text, CString& out, bool lineFeed);
  bool AddTextBreakLine(const char* text, CString& out, bool lineFeed);
  bool AddTextItalic(const char* text, CString& out, bool lineFeed);
  bool AddTextLower(const char* text, CString& out, bool lineFeed);
  bool AddTextUnderLine(const char* text, CString& out, bool lineFeed);
  bool AddTextUpper(const char* text, CString& out, bool lineFeed);
  bool AddTextColor(const char* text, CString& out, RPT_COLOR color, bool lineFeed);
  bool AddTextParser(char* text, CString& out, bool lineFeed, bool field);
  // The text (RTF-ready) into the body, braced or as a plain run.
  void AddRTFText(CString& text, bool braced);
  void AddRTFTextParser(CString& text, bool lineFeed, bool field);
  void AddRTFEquation(char* text, RPT_ALIGN_H align, bool lineFeed);
  CString GetRTFTableTextParser(CString& text, bool lineFeed, bool field);
  // A picture at the given height and width percentages; in a table into
  // the current cell at its own size.
  void AddPicture(CString path, int heightPercent, int widthPercent);
  bool OpenFileDoc(CString& name);
  bool WriteRTF(char* text, bool paragraphEnd);
  bool CloseFileDoc();
  int GetOutputFilesCount();
  bool GetOutputFileName(int index, char* buffer);
  bool GetCanSplitFile();
  void SetCanSplitFile(bool canSplit);
  bool IsFileExport();
  void SetFileExport(bool fileExport);
  int GetDocLanguage();
  void SetDocLanguage(int language);
  RPT_COLOR GetColorByRGB(int red, int green, int blue);
  RPT_COLOR GetColorByRGB(DWORD rgb);
  bool GetRGBByColor(RPT_COLOR color, int& red, int& green, int& blue);
  bool GetRGBByColor(RPT_COLOR color, DWORD& rgb);
  bool GetCurAlign(RPT_ALIGN_H& align);
  void SetCurAlign(RPT_ALIGN_H align, CString& out);
  int GetLeftIndent();
  void SetLeftIndent(int indent, CString& out);
  int GetPrintWidth();
  double GetMmFromTwip(int twips);
  int GetTwipFromMm(double mm);
  TRPT_FONTSTYLE& GetFontStyle();
  TRPT_FONTSTYLE& GetTableFontStyle();
  TRPT_FONTSTYLE& GetMathFontStyle();
  TRPT_PARAGRAPHSTYLE& GetParagraphStyle();
  TRPT_PAPERSTYLE& GetPaperStyle();
  void SetFontStyle(const TRPT_FONTSTYLE& style);
  void SetTableFontStyle(const TRPT_FONTSTYLE& style);
  void SetMathFontStyle(const TRPT_FONTSTYLE& style);
  void SetParagraphStyle(const TRPT_PARAGRAPHSTYLE& style, CString& out);
  void SetPaperStyle(const TRPT_PAPERSTYLE& style);
  // Margins in millimetres.
  bool GetPaperInfo(RPT_PAPER_SIZE& paper, double& top, double& bottom, double& left, double& right);
  bool SetPaperInfo(RPT_PAPER_SIZE paper, double top, double bottom, double left, double right);
  void SetTableMarginDirect(double top, double bottom, double left, double right);

  // ---- text, tables and cells -------------------------------------------
  // Equation markup (a "$" anywhere) or font markup into the body.
  void WriteStringRTF(CString& text);
  void WriteStringRTF(const char* text);
  // Starts a table of rows x columns with widths in twips; a table still
  // open is closed first.  False (and no table) without rows or columns.
  bool MakeRTFTable(int rows, int cols, float* widthsInTwips);
  // 0-based, column first.  `text` is font markup, or an RTF fragment with
  // `raw`; alignment 5 takes the current paragraph alignment.
  void WriteCell(unsigned col, unsigned row, const char* text, RPT_ALIGN_H align, bool raw);
  void WriteCell(const char* text, RPT_ALIGN_H align, bool raw);
  void WriteCellEquation(unsigned col, unsigned row, const char* text, RPT_ALIGN_H align);
  void WriteCellEquation(const char* text, RPT_ALIGN_H align);

  // The name Save writes (empty until set).
  CString GetFileName();
  // The RTF body written so far.
  const CString& GetBody();

 private:
  void AddRTF(const CString& fragment);
  // Rewrites the script markup of `text` into font markup; `escape` makes
  // plain host text RTF-safe.  Answers whether an "EQ " field was met.
  bool ConvertOLEtoRTF(CString& text, bool escape = false);
  // The same, cut into runs: the instruction of each top-level "EQ " field
  // is a run of its own, so the text around it stays ordinary body text.
  struct TextRun {
    CString text;
    bool field;
  };
  bool ConvertOLEtoRTF(const CString& text, bool escape, CArray<TextRun, const TextRun&>& runs);
  // The same from the steps of the text's markup, read once for both forms.
  bool ConvertSteps(const CString& text, const std::vector<CScriptParser::Step>& steps, bool escape,
                    CArray<TextRun, const TextRun&>& runs);
  // Puts font markup (or, `raw`, a finished fragment) into a cell as it stands.
  void PutCellText(unsigned col, unsigned row, const char* text, RPT_ALIGN_H align, bool raw);
  bool IsTableOpen();
  bool IsTableCell(int row, int col);
  void FormatScript(const char* format, const char* first, const char* second);
  void FormatScript(const char* format, long first, const char* second);
  void FormatScript(const char* format, const char* first, long second);
  void FormatScript(const char* format, long first, long second);
  void SaveStyleInTable();
  void AfterCursorMove(bool moved);
  void WriteHeaderTexts(TRPT_STYLE* style);
  CString FooterText();
  RPT_COLOR WordColor(int index);
  static COLORREF GetWordColor(const int& index);
  static RPT_BORDER_STYLE GetTableBorderStyle(const WdLineStyle& style);
  static RPT_BORDER_THICK GetTableBorderThick(const WdLineWidth& width);
  void OpenInShell(const CString& path);

  CDocGenerator* m_pGenerator;
  CRptTextCtrl* m_pTextCtrl;
  CRptTableCtrl* m_pTableCtrl;
  CRptImageCtrl* m_pImageCtrl;
  CRptMathCtrl* m_pMathCtrl;
  CRptDrawCtrl* m_pDrawCtrl;
  CString m_strFileName;
  CString m_strBody;
  CStyleSaver m_styleSaver;
  // The file that Open named; Save never overwrites it.
  CString m_strOpenedFile;
};
