#pragma once
// A rich-edit control as a window class: every operation sends the
// rich-edit message of the same purpose to the control's window.  Beside it,
// four edit-stream callbacks stream a control's content from and to a text
// buffer, a string or a file.
#include "platform/cstring.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/rich_edit.h"
#include "platform/wnd.h"

class RPT_API CRptEditCtrl : public CWnd {
 public:
  static const CRuntimeClass classCRptEditCtrl;
  const CRuntimeClass* GetRuntimeClass() const override;

  CRptEditCtrl();
  ~CRptEditCtrl() override;

  using CWnd::Create;
  using CWnd::CreateEx;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  BOOL CanPaste(UINT format = 0) const;
  BOOL CanUndo() const;
  BOOL Undo();
  BOOL CanRedo() const;
  BOOL Redo();
  void EmptyUndoBuffer();
  void StopGroupTyping();
  int GetUndoName() const;
  int GetRedoName() const;
  UINT SetUndoLimit(UINT count);
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  void PasteSpecial(UINT format, DWORD aspect = 0, void* metafile = nullptr);
  void ReplaceSel(const char* text, BOOL canUndo = FALSE);
  void GetSel(long& start, long& end) const;
  void GetSel(CHARRANGE& range) const;
  void SetSel(long start, long end);
  void SetSel(CHARRANGE& range);
  // `buffer` must hold the selection and a terminating zero.
  long GetSelText(char* buffer) const;
  CString GetSelText() const;
  // `last` -1 means the end of the text; the range is clamped to the text.
  int GetTextRange(int first, int last, CString& text) const;
  WORD GetSelectionType() const;
  void HideSelection(BOOL hide, BOOL permanent);
  long GetTextLength() const;
  long GetTextLengthEx(DWORD flags, UINT codePage = static_cast<UINT>(-1)) const;
  void LimitText(long limit = 0);
  long GetLimitText() const;
  int GetLineCount() const;
  int GetFirstVisibleLine() const;
  int LineIndex(int line = -1) const;
  int LineLength(int position = -1) const;
  long LineFromChar(long position) const;
  void LineScroll(int lines, int chars = 0);
  int GetLine(int line, char* buffer) const;
  int GetLine(int line, char* buffer, int length) const;
  int CharFromPos(POINT point) const;
  POINT PosFromChar(UINT position) const;
  POINT GetCharPos(long position) const;
  void GetRect(RECT* rect) const;
  void SetRect(const RECT* rect);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  UINT GetOptions() const;
  void SetOptions(WORD operation, DWORD options);
  long GetEventMask() const;
  DWORD SetEventMask(DWORD mask);
  DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
  DWORD GetDefaultCharFormat(CHARFORMAT2& format) const;
  DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
  DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
  BOOL SetDefaultCharFormat(CHARFORMAT& format);
  BOOL SetDefaultCharFormat(CHARFORMAT2& format);
  BOOL SetSelectionCharFormat(CHARFORMAT& format);
  BOOL SetSelectionCharFormat(CHARFORMAT2& format);
  BOOL SetWordCharFormat(CHARFORMAT& format);
  BOOL SetWordCharFormat(CHARFORMAT2& format);
  DWORD GetParaFormat(PARAFORMAT& format) const;
  DWORD GetParaFormat(PARAFORMAT2& format) const;
  BOOL SetParaFormat(PARAFORMAT& format);
  BOOL SetParaFormat(PARAFORMAT2& format);
  BOOL GetPunctuation(UINT kind, PUNCTUATION* punctuation) const;
  BOOL SetPunctuation(UINT kind, PUNCTUATION* punctuation);
  UINT GetWordWrapMode() const;
  UINT SetWordWrapMode(UINT mode);
  UINT GetTextMode() const;
  BOOL SetTextMode(UINT mode);
  BOOL SetAutoURLDetect(BOOL detect = TRUE);
  COLORREF SetBackgroundColor(BOOL systemColor, COLORREF colour);
  long FindText(DWORD flags, FINDTEXTEX* find) const;
  DWORD FindWordBreak(UINT code, DWORD start) const;
  long FormatRange(FORMATRANGE* range, BOOL display = TRUE);
  BOOL DisplayBand(RECT* rect);
  BOOL SetTargetDevice(HDC device, long lineWidth);
  BOOL SetTargetDevice(CDC& device, long lineWidth);
  void RequestResize();
  // The control's OLE interface, with the reference the control gives.
  IRichEditOle* GetIRichEditOle() const;
  BOOL SetOLECallback(IRichEditOleCallback* callback);
  long StreamIn(int format, EDITSTREAM& stream);
  long StreamOut(int format, EDITSTREAM& stream);
  // Streams the content (or the selection) as RTF to the archive's file when
  // it is storing, from it when loading; throws CFileException* on failure.
  void Stream(CArchive& archive, BOOL selectionOnly);

  virtual void OnIdleUpdate();
  virtual void DisableControl();
  virtual void EnableControl();

 protected:
  static DWORD EditStreamCallBack(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
};

// Cookie: a writable zero-terminated text, consumed from the front.
RPT_API DWORD xEditStreamInCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
// Cookie: a CString, appended to.
RPT_API DWORD xEditStreamOutCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
// Cookie: an open CFile, read from its position.
RPT_API DWORD xEditStreamInCFileCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
// Cookie: an open CFile, appended to.
RPT_API DWORD xEditStreamOutCFileCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
