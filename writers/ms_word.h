#pragma once
// The writer that drives Word through automation: every call of the writer
// interface becomes calls of Word's object model, made late-bound by
// dispatch identifier on the Word the writer attached to or started, so
// the host writes its report straight into a Word document that stays open
// for the user.
//
// The writer speaks the object model of the installed Word's generation
// (Word 97, Word 2000 to 2003, Word 2007 and later); what differs between
// them is data (writers/word_generation.h).  A writer that found no Word
// sends nothing: a call through an empty connection does nothing.
#include <functional>
#include <string>

#include "platform/automation.h"
#include "platform/class_registry.h"
#include "platform/cstring.h"
#include "platform/dispatch_driver.h"
#include "platform/map.h"
#include "platform/message_box.h"
#include "platform/ole_variant.h"
#include "writers/word_base.h"
#include "writers/word_generation.h"
#include "writers/word_layout.h"

namespace rpt::word_markup {
struct Prepared;
}

class RPT_API CMSWord : public CWordBase {
 public:
  // `show`: Word is made visible; `waitCursor`: the host's wait cursor is
  // shown while Word is found or started.  Connects and prepares a new
  // document at once.
  CMSWord(int show = 1, int waitCursor = 1);
  CMSWord(const CMSWord&) = delete;
  CMSWord& operator=(const CMSWord&) = delete;
  // Releases the connections; Word stays open.
  ~CMSWord() override;

  // ---- connection, documents, window (ms_word.cpp) ----------------------
  bool IsRTF() override;
  void New() override;
  void Open(CString path) override;
  bool Save() override;
  bool SaveAs(CString path, int format) override;
  void Close() override;
  void Quit() override;
  void SetPercentage(long percentage) override;
  void SetPageFit(long fit) override;
  long GetViewType() override;
  void SetViewType(long type) override;
  void SetShowFieldCodes(int show) override;
  void BringWindowToTop() override;
  void WindowClose() override;
  void SetVisible(int show) override;
  int LaunchWordApp() override;
  void InitWordEnvironment() override;
  void Finish(int show) override;
  void Finish2(int show) override;

  // ---- text, scripts, symbols and equations (ms_word_text.cpp) ----------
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
  void WriteString(const char* text) override;
  void WriteString(CString& text) override;

  // ---- the other operations (ms_word_format.cpp: formatting;
  // ms_word_titles.cpp: titles, find-and-replace, breaks, pictures;
  // ms_word_table.cpp: tables, merges and the selection moves;
  // ms_word_table_format.cpp: table and cell formatting;
  // ms_word_page.cpp: page set-up; ms_word_headers.cpp: headers, footers
  // and page numbers) ------------------------------------------------------
  void Paste() override;
  void SetText(CString text) override;
  void MakeTableEx(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo, int* colFrom,
                   int* colTo) override;
  void MakeTable(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo, int* colFrom,
                 int* colTo) override;
  void MakeTableExKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo, int* colFrom,
                     int* colTo) override;
  void MakeTableKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo, int* colFrom,
                   int* colTo) override;
  void MakeMergeTableEx(int rows, int cols, float* widths, short style, CWordBase::enMergeType type, int n) override;
  void MakeMergeTable(int rows, int cols, float* widths, short style, CWordBase::enMergeType type, int n) override;
  void MergeCells(int rows, int cols) override;
  void WriteCell(int row, int col, const char* text) override;
  void AddTable() override;
  void WriteSectionTitle(const char* first, const char* second) override;
  void WriteSubTitle(int n, const char* title) override;
  void AddPicture(CString path) override;
  void WriteHeader(CString headerStyle, CString footerStyle) override;
  void WriteHeader() override;
  void WriteHeader_CH() override;
  void WordPageSetup() override;
  void HeaderFooterSet(int header) override;
  void SetPageOrientation(int orientation) override;
  void SetPageBorder() override;
  void WritePageNumber() override;
  void MoveRight(long count, long unit, long extend) override;
  void MoveLeft(long count) override;
  void MoveUp(long count, long unit, long extend) override;
  void MoveDown(long count, long unit, long extend) override;
  void PageBreak() override;
  void InsertBreak(long type) override;
  void MoveHome(long unit, long extend) override;
  void MoveEnd(long unit, long extend) override;
  void Delete(long count, long unit) override;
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
  CString GetBaseStyleName(CString style) override;
  void AddStyle(CString name) override;
  void AddStyle2(CString name) override;
  void ApplyStyle(CString name) override;
  void SetStyle_Font(CString style, CString font, float size, int bold, int italic, long colorIndex) override;
  void SetStyle_FontByColorValue(CString style, CString font, float size, int bold, int italic, long rgb) override;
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
  void SetCellHeight(int row, int col, double height) override;
  void SetCellVertAlignment(int row, int col, int alignment) override;
  void SetPageSetUpMargin(double left, double right, double top, double bottom) override;
  void SetPageSetUpHeaderFooter(double header, double footer, int differentFirstPage) override;
  void SetDefaultTabStop(double width) override;
  void ReplaceSpecialCharacter(const CString& find, const CString& replace) override;
  int SetListLevel(int level) override;

 private:
  using Role = rpt::word::Role;

  // The window search: Word's main window by its title, null when it does
  // not show up within ten one-second retries (no retries on the default
  // desktop, which knows no windows).
  HWND GetActiveWindow();
  int IsOffice97();
  int IsOffice2007orHigher();
  const rpt::word::GenerationTable& Generation();
  COleDispatchDriver& Connection(Role role);
  // Shows Word's window maximised in front; with `placeCursor` the mouse
  // cursor goes to the bottom middle of the document area as well.
  void RaiseWindow(HWND window, bool placeCursor);
  void ShowAutomationError(COleDispatchException* exception);
  // A failure without Word's description (a member the server does not
  // have, a broken connection): the report names its code.
  void ShowAutomationError(COleException* exception);
  void ShowStartupError(const char* text);
  // Adds the start-up document and reads the connections of its window.
  void PrepareEnvironment();
  void TurnOffPrintPreview();
  void CloseOwnDocument();
  // Runs Word calls under the automation-error report: Word's own refusal,
  // and any other failure of the automation layer (a member the server
  // does not have, a broken connection), is shown in a message box and the
  // operation returns.
  void RunGuarded(const std::function<void()>& calls);
  void PutFontLong(DISPID property, long value);
  // Tables (ms_word_table.cpp).
  void MakeTableFromStyleCode(bool withoutBreak, int rows, int cols, float* widths, short style, int merges,
                              int* rowFrom, int* rowTo, int* colFrom, int* colTo);
  void BuildTable(int rows, int cols, float* widths, short style, COleDispatchDriver* columnsOut = nullptr);
  void MergeList(int merges, int* rowFrom, int* rowTo, int* colFrom, int* colTo);
  void FinishTable();
  void Move(DISPID move, long count, long unit, long extend);
  // Table and cell formatting (ms_word_table_format.cpp).
  bool LookUpCell(int row, int col);
  void SetBorder(COleDispatchDriver& borders, int border, int lineStyle, int lineWidth, int colorIndex);
  // Page set-up (ms_word_page.cpp).
  void GetPageSetup(COleDispatchDriver& pageSetup);
  void SetOrientationWithoutLineNumbers(COleDispatchDriver& pageSetup, long orientation);
  float PointsOf(double centimetres);
  void SetZoom(DISPID setting, long value);
  // Both ends of the writing, up to the point where Finish and Finish2
  // differ, and where they meet again.
  void BeginFinish(COleDispatchDriver& find);
  void HandOver();
  void DeleteFoundText(COleDispatchDriver& find);

  // Script writers of the script markup, one per generation; their steps
  // are the same, only the generation's connections differ.
  void WriteString97(CScriptInfoArray& pieces);
  void WriteString00(CScriptInfoArray& pieces);
  void WriteString07(CScriptInfoArray& pieces);
  void WriteString10(CScriptInfoArray& pieces);
  void WriteScriptPieces(CScriptInfoArray& pieces);
  void WriteScript(D_SCRIPT_INFO& piece);
  void WriteMarkup(const rpt::word_markup::Prepared& prepared, bool equation);
  // The shared steps of the 24 script overloads.
  enum class ScriptPart { kSymbol, kText, kNumberText };
  void WriteScriptRun(DISPID scriptMember, bool italicBase, ScriptPart basePart, long baseCode, const char* baseText,
                      bool scriptIsCode, long scriptCode, const char* scriptText);
  void InsertSymbol(long code, const CString& font, long unicode);
  void InsertSymbol(long code, const std::u16string& font, long unicode);
  void TypeText(const CString& text);
  void OpenEquationField(COleDispatchDriver& fields, const CString& code, long moveLeft);
  void CloseEquationField(COleDispatchDriver& fields);

  // ---- shared steps of the style, list and header operations
  // (ms_word_format.cpp, ms_word_headers.cpp) ----------------------------
  const rpt::word::LayoutTable& Layout();
  bool IsCachedStyle(const CString& name);
  void CacheStyle(const CString& name);
  void ForgetStyleNames();
  void TakeDocumentStyles();
  void AddStyleToDocument(const CString& name);
  void ChangeStylePart(const CString& style, LONG part, const std::function<void(COleDispatchDriver&)>& write);

  void PrepareHeaderView(COleDispatchDriver& window, COleDispatchDriver& view);
  void SeekView(COleDispatchDriver& view, long seek);
  void AddField(const char* code);
  void WriteCompanyHeader(const CString* headerStyle, const CString* footerStyle);

  COleDispatchDriver m_connections[rpt::word::kRoleCount];
  COleVariant m_vTrue;
  COleVariant m_vFalse;
  COleVariant m_vOptional;
  CMap<CString, LPCSTR, int, int> m_styleNames;
  // The writer started this Word itself (it did not attach to the user's):
  // only then may Close and Quit touch more than the writer's document.
  bool m_bStartedWord;
};
