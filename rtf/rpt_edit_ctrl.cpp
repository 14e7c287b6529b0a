/*
 * Wraps a rich-edit window so that its operations become typed calls, nearly all of them a single
 * SendMessage with the arguments packed as that message expects. Create must succeed before the
 * other calls can reach a window. Content also moves in streams: the control calls back for each
 * block, and Stream uses EditStreamCallBack to connect it to an archive. The four free functions
 * at the end are callbacks of the same shape for a text buffer, a string and a file, to be placed
 * in an EDITSTREAM passed to StreamIn or StreamOut.
 */
#include "rtf/rpt_edit_ctrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dc.h"
#include "platform/exceptions.h"
#include "platform/process_locale.h"

namespace {

// The cookie of Stream: the archive and the first error met.
struct StreamCookie {
  CArchive* archive;
  // 0 means no error so far; any other value is the cause with which Stream throws its
  // CFileException.
  DWORD error;
};

// Fills in the structure's size and returns the same object, so it can be used inside a
// SendMessage argument. The control tells CHARFORMAT from CHARFORMAT2, and PARAFORMAT from
// PARAFORMAT2, by cbSize alone, so a format sent without it would be refused or misread.
template <class Format>
Format& Sized(Format& format) {
  format.cbSize = sizeof(Format);
  return format;
}

}  // namespace

const CRuntimeClass CRptEditCtrl::classCRptEditCtrl = {"CRptEditCtrl", &CWnd::classCWnd};
const CRuntimeClass* CRptEditCtrl::GetRuntimeClass() const { return &classCRptEditCtrl; }

CRptEditCtrl::CRptEditCtrl() { rpt::SetProcessLocale(""); }
CRptEditCtrl::~CRptEditCtrl() = default;

BOOL CRptEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The library registers the window class named below, so it has to be loaded before the window
  // is created.
  if (!rpt::LoadRichEditLibrary()) return FALSE;
  return CWnd::Create("RichEdit60W", nullptr, style, rect, parent, id);
}

BOOL CRptEditCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!Create(style, rect, parent, id)) return FALSE;
  // The extended style is added once the window exists, because Create takes no such argument.
  if (exStyle != 0) ModifyStyleEx(0, exStyle);
  return TRUE;
}

BOOL CRptEditCtrl::CanPaste(UINT format) const { return SendMessage(EM_CANPASTE, format, 0) != 0; }
BOOL CRptEditCtrl::CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }
BOOL CRptEditCtrl::Undo() { return SendMessage(EM_UNDO) != 0; }
BOOL CRptEditCtrl::CanRedo() const { return SendMessage(EM_CANREDO) != 0; }
BOOL CRptEditCtrl::Redo() { return SendMessage(EM_REDO) != 0; }
void CRptEditCtrl::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
void CRptEditCtrl::StopGroupTyping() { SendMessage(EM_STOPGROUPTYPING); }
int CRptEditCtrl::GetUndoName() const { return static_cast<int>(SendMessage(EM_GETUNDONAME)); }
int CRptEditCtrl::GetRedoName() const { return static_cast<int>(SendMessage(EM_GETREDONAME)); }
UINT CRptEditCtrl::SetUndoLimit(UINT count) { return static_cast<UINT>(SendMessage(EM_SETUNDOLIMIT, count)); }
void CRptEditCtrl::Cut() { SendMessage(WM_CUT); }
void CRptEditCtrl::Copy() { SendMessage(WM_COPY); }
void CRptEditCtrl::Paste() { SendMessage(WM_PASTE); }
void CRptEditCtrl::Clear() { SendMessage(WM_CLEAR); }

void CRptEditCtrl::PasteSpecial(UINT format, DWORD aspect, void* metafile) {
  REPASTESPECIAL special;
  special.dwAspect = aspect;
  special.dwParam = reinterpret_cast<DWORD_PTR>(metafile);
  SendMessage(EM_PASTESPECIAL, format, reinterpret_cast<LPARAM>(&special));
}

// The replacement can be undone only if canUndo is nonzero. With an empty selection the text is
// inserted at the caret.
void CRptEditCtrl::ReplaceSel(const char* text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
}

void CRptEditCtrl::GetSel(long& start, long& end) const {
  CHARRANGE range;
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  start = range.cpMin;
  end = range.cpMax;
}
void CRptEditCtrl::GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
void CRptEditCtrl::SetSel(long start, long end) {
  CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
void CRptEditCtrl::SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)); }

// The control is not told how large the buffer is, so the caller must size it for the whole
// selection and its terminator. The CString overload does this itself.
long CRptEditCtrl::GetSelText(char* buffer) const {
  return static_cast<long>(SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer)));
}

CString CRptEditCtrl::GetSelText() const {
  CHARRANGE range;
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  long length = std::max<long>(range.cpMax - range.cpMin, 0);
  // Allows two bytes for each character, as double-byte code pages need, plus room for the
  // terminator. A selection from 3 to 8 has 5 characters and gets 12 bytes; an empty one gets 2
  // and yields an empty string.
  std::vector<char> buffer(static_cast<size_t>(length) * 2 + 2, '\0');
  SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
  return CString(buffer.data());
}

int CRptEditCtrl::GetTextRange(int first, int last, CString& text) const {
  // The range is clamped before the buffer is sized, so a range beyond the
  // text (or -1 for the end) never sizes a buffer the control overruns.
  long length = GetTextLength();
  long from = std::clamp<long>(first, 0, length);
  // A negative end means the end of the text. With a length of 10, the range 4 to -1 becomes 4 to
  // 10 and gets a buffer of 14 bytes.
  long to = last < 0 ? length : std::clamp<long>(last, 0, length);
  // A reversed range becomes empty instead of giving a negative size: 8 to 3 turns into 8 to 8.
  if (to < from) to = from;
  std::vector<char> buffer(static_cast<size_t>(to - from) * 2 + 2, '\0');
  TEXTRANGEA range;
  range.chrg = CHARRANGE{static_cast<LONG>(from), static_cast<LONG>(to)};
  range.lpstrText = buffer.data();
  int copied = static_cast<int>(SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
  text = CString(buffer.data());
  return copied;
}

WORD CRptEditCtrl::GetSelectionType() const { return static_cast<WORD>(SendMessage(EM_SELECTIONTYPE)); }
void CRptEditCtrl::HideSelection(BOOL hide, BOOL permanent) { SendMessage(EM_HIDESELECTION, hide, permanent); }
long CRptEditCtrl::GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
// Unlike GetTextLength, this lets the caller choose how to count, through the flags, and in which
// code page.
long CRptEditCtrl::GetTextLengthEx(DWORD flags, UINT codePage) const {
  GETTEXTLENGTHEX request;
  request.flags = flags;
  request.codepage = codePage;
  return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0));
}
void CRptEditCtrl::LimitText(long limit) { SendMessage(EM_EXLIMITTEXT, 0, limit); }
long CRptEditCtrl::GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }
int CRptEditCtrl::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CRptEditCtrl::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
// Passing -1 asks for the line that holds the caret.
int CRptEditCtrl::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }
// Takes a character position, not a line number; LineIndex converts a line number into such a
// position.
int CRptEditCtrl::LineLength(int position) const {
  return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(position)));
}
long CRptEditCtrl::LineFromChar(long position) const {
  return static_cast<long>(SendMessage(EM_EXLINEFROMCHAR, 0, position));
}
// The message wants the horizontal amount first, so the arguments swap places here.
void CRptEditCtrl::LineScroll(int lines, int chars) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }

// The first WORD of the buffer must already hold its capacity, because EM_GETLINE reads the limit
// from there. The overload with a length writes it.
int CRptEditCtrl::GetLine(int line, char* buffer) const {
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

int CRptEditCtrl::GetLine(int line, char* buffer, int length) const {
  // A buffer shorter than a WORD cannot even hold the capacity that the message reads.
  if (buffer == nullptr || length < static_cast<int>(sizeof(WORD))) return 0;
  // The capacity has to fit 16 bits, so a length of 70000 is passed as 65535 rather than wrapping
  // round to 4464.
  WORD room = static_cast<WORD>(std::min(length, 0xFFFF));
  // Copied bytewise because a char buffer need not be aligned for a WORD. The control then
  // overwrites it with the text, to which it adds no terminator, so callers must go by the
  // returned count.
  std::memcpy(buffer, &room, sizeof room);
  return GetLine(line, buffer);
}

// A rich-edit control takes the point by address, whereas a plain edit control takes it packed
// into lParam.
int CRptEditCtrl::CharFromPos(POINT point) const {
  POINTL at = point;
  return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
}
// The rich-edit form of the message writes the point through wParam and takes the character index
// in lParam.
POINT CRptEditCtrl::PosFromChar(UINT position) const {
  POINTL at;
  SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), position);
  return at;
}
POINT CRptEditCtrl::GetCharPos(long position) const { return PosFromChar(static_cast<UINT>(position)); }
void CRptEditCtrl::GetRect(RECT* rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CRptEditCtrl::SetRect(const RECT* rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
BOOL CRptEditCtrl::GetModify() const { return SendMessage(EM_GETMODIFY) != 0; }
void CRptEditCtrl::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, modified); }
BOOL CRptEditCtrl::SetReadOnly(BOOL readOnly) { return SendMessage(EM_SETREADONLY, readOnly) != 0; }
UINT CRptEditCtrl::GetOptions() const { return static_cast<UINT>(SendMessage(EM_GETOPTIONS)); }
void CRptEditCtrl::SetOptions(WORD operation, DWORD options) { SendMessage(EM_SETOPTIONS, operation, options); }
long CRptEditCtrl::GetEventMask() const { return static_cast<long>(SendMessage(EM_GETEVENTMASK)); }
DWORD CRptEditCtrl::SetEventMask(DWORD mask) { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, mask)); }

// The four character format getters return the mask of the attributes reported. For a selection,
// the mask shows which attributes are the same throughout it, so check it before relying on a
// field.
DWORD CRptEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&Sized(format))));
}
DWORD CRptEditCtrl::GetDefaultCharFormat(CHARFORMAT2& format) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&Sized(format))));
}
DWORD CRptEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Sized(format))));
}
DWORD CRptEditCtrl::GetSelectionCharFormat(CHARFORMAT2& format) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Sized(format))));
}
// The setters apply only the attributes whose bits the caller has set in dwMask; the other fields
// are ignored.
BOOL CRptEditCtrl::SetDefaultCharFormat(CHARFORMAT& format) {
  return SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
BOOL CRptEditCtrl::SetDefaultCharFormat(CHARFORMAT2& format) {
  return SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
BOOL CRptEditCtrl::SetSelectionCharFormat(CHARFORMAT& format) {
  return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
BOOL CRptEditCtrl::SetSelectionCharFormat(CHARFORMAT2& format) {
  return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
// SCF_WORD acts together with SCF_SELECTION: when the selection is empty, the format goes to the
// word at the caret.
BOOL CRptEditCtrl::SetWordCharFormat(CHARFORMAT& format) {
  return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
BOOL CRptEditCtrl::SetWordCharFormat(CHARFORMAT2& format) {
  return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
DWORD CRptEditCtrl::GetParaFormat(PARAFORMAT& format) const {
  return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Sized(format))));
}
DWORD CRptEditCtrl::GetParaFormat(PARAFORMAT2& format) const {
  return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Sized(format))));
}
// As with character formats, dwMask selects which paragraph attributes change, here for the
// paragraphs the selection touches.
BOOL CRptEditCtrl::SetParaFormat(PARAFORMAT& format) {
  return SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}
BOOL CRptEditCtrl::SetParaFormat(PARAFORMAT2& format) {
  return SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Sized(format))) != 0;
}

BOOL CRptEditCtrl::GetPunctuation(UINT kind, PUNCTUATION* punctuation) const {
  return SendMessage(EM_GETPUNCTUATION, kind, reinterpret_cast<LPARAM>(punctuation)) != 0;
}
BOOL CRptEditCtrl::SetPunctuation(UINT kind, PUNCTUATION* punctuation) {
  return SendMessage(EM_SETPUNCTUATION, kind, reinterpret_cast<LPARAM>(punctuation)) != 0;
}
UINT CRptEditCtrl::GetWordWrapMode() const { return static_cast<UINT>(SendMessage(EM_GETWORDWRAPMODE)); }
UINT CRptEditCtrl::SetWordWrapMode(UINT mode) { return static_cast<UINT>(SendMessage(EM_SETWORDWRAPMODE, mode)); }
UINT CRptEditCtrl::GetTextMode() const { return static_cast<UINT>(SendMessage(EM_GETTEXTMODE)); }
// Both messages answer 0 on success; the answer is passed on as it comes.
BOOL CRptEditCtrl::SetTextMode(UINT mode) { return SendMessage(EM_SETTEXTMODE, mode) != 0; }
BOOL CRptEditCtrl::SetAutoURLDetect(BOOL detect) { return SendMessage(EM_AUTOURLDETECT, detect) != 0; }
// A nonzero systemColor selects the system's window background and makes colour irrelevant. The
// result is the previous background colour.
COLORREF CRptEditCtrl::SetBackgroundColor(BOOL systemColor, COLORREF colour) {
  return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, systemColor, static_cast<LPARAM>(colour)));
}
long CRptEditCtrl::FindText(DWORD flags, FINDTEXTEX* find) const {
  return static_cast<long>(SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(find)));
}
DWORD CRptEditCtrl::FindWordBreak(UINT code, DWORD start) const {
  return static_cast<DWORD>(SendMessage(EM_FINDWORDBREAK, code, start));
}
// Returns the position after the last character that fits, which is where the next page starts. A
// zero display only measures. The control caches data between calls, and a final call with a null
// range frees it.
long CRptEditCtrl::FormatRange(FORMATRANGE* range, BOOL display) {
  return static_cast<long>(SendMessage(EM_FORMATRANGE, display, reinterpret_cast<LPARAM>(range)));
}
BOOL CRptEditCtrl::DisplayBand(RECT* rect) { return SendMessage(EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(rect)) != 0; }
BOOL CRptEditCtrl::SetTargetDevice(HDC device, long lineWidth) {
  return SendMessage(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(device), lineWidth) != 0;
}
BOOL CRptEditCtrl::SetTargetDevice(CDC& device, long lineWidth) {
  // The library's device contexts have no handle of their own; the address
  // stands for it.
  return SetTargetDevice(reinterpret_cast<HDC>(&device), lineWidth);
}
void CRptEditCtrl::RequestResize() { SendMessage(EM_REQUESTRESIZE); }

IRichEditOle* CRptEditCtrl::GetIRichEditOle() const {
  // Stays null if the control supplies no interface. Otherwise the control has added a reference,
  // which the caller must release.
  IRichEditOle* ole = nullptr;
  SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
  return ole;
}
BOOL CRptEditCtrl::SetOLECallback(IRichEditOleCallback* callback) {
  return SendMessage(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback)) != 0;
}
// The result is the number of characters read. A callback's failure does not show in it but in the
// stream's dwError.
long CRptEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
  return static_cast<long>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}
long CRptEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
  return static_cast<long>(SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
}

// Saves or loads RTF, depending on the archive's direction. With selectionOnly, saving writes just
// the selection and loading replaces it instead of the whole content. The callback keeps its error
// in the cookie, and this method throws it as a new CFileException once the control has returned,
// so no exception has to cross the control's own code.
void CRptEditCtrl::Stream(CArchive& archive, BOOL selectionOnly) {
  // A local cookie is enough, because SendMessage returns only after the last callback.
  StreamCookie cookie{&archive, 0};
  EDITSTREAM stream;
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
  stream.pfnCallback = EditStreamCallBack;
  WPARAM format = SF_RTF | (selectionOnly ? SFF_SELECTION : 0);
  SendMessage(archive.IsStoring() ? EM_STREAMOUT : EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
  if (cookie.error != 0) throw new CFileException(static_cast<int>(cookie.error));
}

// Moves one block between the control and the file beneath the archive. When loading, the count
// read goes back through done, and 0 tells the control that the data has ended. A nonzero return
// stops the stream.
DWORD CRptEditCtrl::EditStreamCallBack(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* state = reinterpret_cast<StreamCookie*>(cookie);
  CArchive* archive = state->archive;
  CFile* file = archive->GetFile();
  try {
    // The blocks below go directly to the file, past the archive's buffer, so data already
    // buffered must be written first to keep its place ahead of them.
    archive->Flush();
    *done = count;
    if (file == nullptr) throw new CFileException(CFileException::genericException);
    if (archive->IsStoring()) {
      file->Write(buffer, static_cast<UINT>(count));
    } else {
      *done = static_cast<LONG>(file->Read(buffer, static_cast<UINT>(count)));
    }
  } catch (CFileException* error) {
    *done = 0;
    // A file exception without a cause must still fail the stream.
    state->error = static_cast<DWORD>(error->m_cause != CFileException::none ? error->m_cause
                                                                              : CFileException::genericException);
    // These exceptions are thrown as pointers, so the handler that ends their journey must delete
    // them, after reading the cause.
    error->Delete();
    return 1;
  } catch (CException* error) {
    *done = 0;
    // Other exceptions carry no file cause, so 1 is recorded to make Stream throw. This handler
    // has to follow the one for CFileException, a derived class that it would otherwise catch too.
    state->error = 1;
    error->Delete();
    return 1;
  }
  return 0;
}

void CRptEditCtrl::OnIdleUpdate() {}
void CRptEditCtrl::DisableControl() { EnableWindow(FALSE); }
void CRptEditCtrl::EnableControl() { EnableWindow(TRUE); }

// Feeds the control from a null-terminated buffer and uses that buffer up, since the cookie has no
// room for a read position. The text must therefore be writable, and it is empty once the stream
// has finished.
DWORD xEditStreamInCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* text = reinterpret_cast<char*>(cookie);
  size_t length = std::strlen(text);
  size_t n = std::min<size_t>(length, count > 0 ? static_cast<size_t>(count) : 0);
  std::memcpy(buffer, text, n);
  // Shifts the unread rest to the front along with its terminator, hence the + 1; the ranges may
  // overlap, so memcpy would not do. With "abcdef" and a count of 4, "abcd" is delivered and "ef"
  // remains; the next call delivers 2 bytes and the one after it 0, which ends the stream.
  std::memmove(text, text + n, length - n + 1);
  *done = static_cast<LONG>(n);
  return 0;
}

// Collects the output in the CString behind the cookie, adding each block to what is there, so the
// caller should start with an empty string. The explicit length matters because blocks are not
// null-terminated.
DWORD xEditStreamOutCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* text = reinterpret_cast<CString*>(cookie);
  if (count > 0) text->Append(reinterpret_cast<const char*>(buffer), static_cast<int>(count));
  *done = std::max<LONG>(count, 0);
  return 0;
}

// Reads from the file's current position; a short count is normal near the end, and 0 ends the
// stream. The cookie is the file itself and cannot hold an error, so a failure reaches the caller
// only through the nonzero return, without its cause.
DWORD xEditStreamInCFileCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* file = reinterpret_cast<CFile*>(cookie);
  try {
    *done = static_cast<LONG>(file->Read(buffer, static_cast<UINT>(std::max<LONG>(count, 0))));
  } catch (CFileException* error) {
    error->Delete();
    *done = 0;
    return 1;
  }
  return 0;
}

DWORD xEditStreamOutCFileCallback(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* file = reinterpret_cast<CFile*>(cookie);
  try {
    // Seeking before each block makes this append to the file: existing content is kept, and the
    // position the caller left has no effect.
    file->SeekToEnd();
    file->Write(buffer, static_cast<UINT>(std::max<LONG>(count, 0)));
    *done = std::max<LONG>(count, 0);
  } catch (CFileException* error) {
    error->Delete();
    *done = 0;
    return 1;
  }
  return 0;
}
