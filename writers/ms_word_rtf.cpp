// CMSWordRTF: construction, content controls, saving and the operations
// that pass straight on to the generator.
#include "writers/ms_word_rtf.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/shell.h"
#include "rtf/doc_generator.h"
#include "rtf/rpt_draw_ctrl.h"
#include "rtf/rpt_image_ctrl.h"
#include "rtf/rpt_math_ctrl.h"
#include "rtf/rpt_table_ctrl.h"
#include "rtf/rpt_text_ctrl.h"
#include "rtf/rtf_units.h"

namespace {

constexpr const char kDefaultFileName[] = "Report01.doc";
using rpt::kTwipsPerMm;

// The generator's choice of a free numbered name, which it keeps to itself.
struct NextNameAccess : CDocGenerator {
  // A pointer to a protected member may only be formed through the derived class. Because the
  // member is inherited, that pointer still has the CDocGenerator type and can be applied to a
  // plain generator that is no NextNameAccess. `path` serves both ways: the caller puts the wanted
  // name in and reads the chosen one back from the same buffer.
  static void NextName(CDocGenerator& generator, char* path) {
    void (CDocGenerator::*next)(char*) = &NextNameAccess::GetNextFileName;
    (generator.*next)(path);
  }
};

// The answer is whether stat succeeds, so a folder of that name counts as well. Separators are
// changed in a copy, which leaves the caller's path as it was.
bool FileExists(const CString& path) {
  CString native = path;
  native.Replace('\\', '/');
  struct stat info;
  return ::stat(native.GetString(), &info) == 0;
}

// The name the generator will write for `name`: a ".docx" file is written
// as ".doc".
CString WrittenName(const CString& name) {
  // With -1, a name without any separator counts as a file part that begins at index 0.
  int nameStart = -1;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] == '/' || name[i] == '\\') nameStart = i;
  // For "C:\out\a.docx" the last separator is at 6 and the length is 13, so the file part has 6
  // characters and the result is "C:\out\a.doc". Dropping the last character is enough, since only
  // the "x" differs.
  if (name.GetLength() - (nameStart + 1) >= 5 && name.Right(5) == ".docx") return name.Left(name.GetLength() - 1);
  return name;
}

}  // namespace

// The pointers have to be null before the body runs, because Initialize creates only what it finds
// null.
CMSWordRTF::CMSWordRTF(int show, int /*second*/)
    : m_pGenerator(nullptr),
      m_pTextCtrl(nullptr),
      m_pTableCtrl(nullptr),
      m_pImageCtrl(nullptr),
      m_pMathCtrl(nullptr),
      m_pDrawCtrl(nullptr) {
  m_nShow = show != 0 ? 1 : 0;
  // The version is looked at only after FindWordVer has answered true. The result is just
  // recorded: the writer is set up in the same way with or without Word.
  m_bExistWord = FindWordVer() && m_nWordVersion != 0;
  Initialize(RPT_LOCALE_DEFAULT);
}

// Uses a `show` of 1, so a writer made this way opens its saved files until SetVisible(0) is
// called.
CMSWordRTF::CMSWordRTF() : CMSWordRTF(1, 1) {}

// The controls were built with the generator's pointer and are deleted after it, so their
// destructors must not use the generator. The same holds for the style saver, a member that is
// destroyed after this body.
CMSWordRTF::~CMSWordRTF() {
  delete m_pGenerator;
  delete m_pTextCtrl;
  delete m_pTableCtrl;
  delete m_pImageCtrl;
  delete m_pMathCtrl;
  delete m_pDrawCtrl;
}

void CMSWordRTF::Initialize(RPT_LOCALE_TYPE locale) {
  // The generator comes first because the style saver and each control below take its pointer.
  // Later calls keep the existing objects, so pointers a host got from the Get...Ctrl methods stay
  // valid.
  if (m_pGenerator == nullptr) {
    m_pGenerator = new CDocGenerator();
    m_styleSaver.SetDoc(m_pGenerator);
  }
  // This is set on each call, so New, Close, Quit, Open and LaunchWordApp all go back to the
  // default locale, whatever locale the host had chosen through Initialize.
  m_pGenerator->SetLocaleType(locale);
  if (m_pTextCtrl == nullptr) m_pTextCtrl = new CRptTextCtrl(m_pGenerator);
  if (m_pTableCtrl == nullptr) m_pTableCtrl = new CRptTableCtrl(m_pGenerator);
  if (m_pImageCtrl == nullptr) m_pImageCtrl = new CRptImageCtrl(m_pGenerator);
  if (m_pMathCtrl == nullptr) m_pMathCtrl = new CRptMathCtrl(m_pGenerator);
  if (m_pDrawCtrl == nullptr) m_pDrawCtrl = new CRptDrawCtrl(m_pGenerator);
  m_bLaunched = true;
  // Forgetting both names means the next Save falls back on the default name and no longer holds
  // back from a file opened earlier.
  m_strFileName.Empty();
  m_strBody.Empty();
  m_strOpenedFile.Empty();
}

bool CMSWordRTF::IsRTF() { return true; }
// New, Close and Quit do the same thing: a body not yet saved is dropped, and the writer can be
// used again at once, even after Quit.
void CMSWordRTF::New() { Initialize(RPT_LOCALE_DEFAULT); }
void CMSWordRTF::Close() { Initialize(RPT_LOCALE_DEFAULT); }
void CMSWordRTF::Quit() { Initialize(RPT_LOCALE_DEFAULT); }
void CMSWordRTF::InitWordEnvironment() { Initialize(RPT_LOCALE_DEFAULT); }

// Starts no program; it begins an empty document and always answers 1.
int CMSWordRTF::LaunchWordApp() {
  Initialize(RPT_LOCALE_DEFAULT);
  return 1;
}

void CMSWordRTF::Open(CString path) {
  Initialize(RPT_LOCALE_DEFAULT);
  // This has to follow Initialize, which empties the name. The content of the file is not read
  // into the body.
  m_strFileName = path;
  // Only a file that is there now holds content the body lacks.
  if (FileExists(WrittenName(path))) m_strOpenedFile = WrittenName(path);
  OpenInShell(path);
}

// Writes the whole body under the current name. The body is not emptied afterwards, so a host can
// go on writing and save again, and the later file holds everything from the start.
bool CMSWordRTF::Save() {
  if (m_strFileName.IsEmpty()) m_strFileName = kDefaultFileName;
  // The table's RTF joins the body only when the table is closed, so an open one must be finished
  // before the body is written.
  if (IsTableOpen()) AddTable();

  // The body never holds the content of a file that Open named, so that
  // file is kept and the document goes to the next free numbered name.
  CString name = WrittenName(m_strFileName);
  // Both names have passed through WrittenName, so Open with "r.docx" followed by SaveAs with
  // "r.doc" still matches if "r.doc" was there. After a successful save the current name is the
  // numbered one, which differs from the opened one, so the next Save writes to that numbered file
  // again.
  if (!m_strOpenedFile.IsEmpty() && name == m_strOpenedFile) {
    char path[CDocGenerator::kMaxPath] = {};
    // The copy includes the terminating zero, so the longest name that fits has kMaxPath - 1
    // characters.
    if (name.GetLength() >= CDocGenerator::kMaxPath) return false;
    std::memcpy(path, name.GetString(), name.GetLength() + 1);
    NextNameAccess::NextName(*m_pGenerator, path);
    // An empty buffer is taken to mean that no free name was found; Save then fails before any
    // file is opened.
    if (path[0] == '\0') return false;
    name = path;
  }
  if (!m_pGenerator->OpenFileDoc(name, nullptr)) return false;
  // Stored only once the file is open, so after a failure above the requested name is kept for
  // another try.
  m_strFileName = name;
  const bool written = m_pGenerator->WriteRTF(m_strBody, true, false);
  // The close is a statement of its own so that it also runs when writing failed; a combined `&&`
  // would skip it and leave the file open.
  const bool closed = m_pGenerator->CloseFileDoc();
  // The file is shown only after the close, when the generator has finished with it.
  if (closed && m_nShow != 0 && !m_strFileName.IsEmpty()) OpenInShell(m_strFileName);
  return written && closed;
}

// The format is ignored, since the output is RTF in any case. The new name stays set even if Save
// fails.
bool CMSWordRTF::SaveAs(CString path, int /*format*/) {
  m_strFileName = path;
  return Save();
}

void CMSWordRTF::SetVisible(int show) { m_nShow = show; }

// Can only switch showing on: zero leaves the setting alone, and nothing is saved here.
void CMSWordRTF::Finish(int show) {
  if (show != 0) m_nShow = 1;
}

long CMSWordRTF::GetViewType() { return wdPrintView; }

// Nothing to do in an RTF file.
void CMSWordRTF::Paste() {}
void CMSWordRTF::Finish2(int) {}
void CMSWordRTF::HeaderFooterSet(int) {}
void CMSWordRTF::SetPercentage(long) {}
void CMSWordRTF::SetPageFit(long) {}
void CMSWordRTF::SetViewType(long) {}
void CMSWordRTF::MoveHome(long, long) {}
void CMSWordRTF::MoveEnd(long, long) {}
void CMSWordRTF::Delete(long, long) {}
void CMSWordRTF::SetShowFieldCodes(int) {}
void CMSWordRTF::BringWindowToTop() {}
void CMSWordRTF::WindowClose() {}
void CMSWordRTF::SetStyle_FontNameForLanguage(CString, CString, CString) {}
void CMSWordRTF::ReplaceSpecialCharacter(const CString&, const CString&) {}

// The result of the shell call is not used, so Save's answer does not depend on whether a program
// could show the file.
void CMSWordRTF::OpenInShell(const CString& path) {
  ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

// Until a save succeeds this is the name as it was given; afterwards it is the name really used,
// with ".doc" for ".docx" or with the number added.
CString CMSWordRTF::GetFileName() { return m_strFileName; }
// The reference follows the live body: it grows with later writing and is emptied by Initialize.
// Copy it to keep a snapshot. A table still open is not in it.
const CString& CMSWordRTF::GetBody() { return m_strBody; }

void CMSWordRTF::AddRTF(const CString& fragment) {
  rpt::ReserveGrowing(m_strBody, static_cast<size_t>(fragment.GetLength()));
  m_strBody += fragment;
}
// The writer keeps no flag of its own; the generator's state decides, so the two cannot disagree.
bool CMSWordRTF::IsTableOpen() { return m_pGenerator->GetCurrentState() == RPT_STATE_HAS_CELL; }

// ---- content controls ---------------------------------------------------------------

CRptTextCtrl* CMSWordRTF::GetTextCtrl() { return m_pTextCtrl; }
// The reference forms do not test for null. They rely on the constructor having run Initialize,
// which makes every control.
CRptTextCtrl& CMSWordRTF::Text() { return *m_pTextCtrl; }
CRptTableCtrl* CMSWordRTF::GetTableCtrl() { return m_pTableCtrl; }
CRptTableCtrl& CMSWordRTF::Table() { return *m_pTableCtrl; }
CRptImageCtrl* CMSWordRTF::GetImageCtrl() { return m_pImageCtrl; }
CRptImageCtrl& CMSWordRTF::Image() { return *m_pImageCtrl; }
CRptMathCtrl* CMSWordRTF::GetMathCtrl() { return m_pMathCtrl; }
CRptMathCtrl& CMSWordRTF::Math() { return *m_pMathCtrl; }

// ---- the generator's own operations -------------------------------------------------

bool CMSWordRTF::AddCommand(const char* command, CString& out) { return m_pGenerator->AddCommand(command, out); }
// As with the other operations that take `out`, the result goes to the caller's string and the
// body is not touched.
bool CMSWordRTF::AddCommandObject(const CRptObjBase& object, CString& out) {
  return m_pGenerator->AddCommandObject(object, out);
}
void CMSWordRTF::AddEmptySpace(int count, CString& out) { m_pGenerator->AddEmptySpace(count, out); }
void CMSWordRTF::AddEnter(CString& out) { m_pGenerator->AddEnter(out); }
void CMSWordRTF::AddLineSpacing(int value, CString& out) { m_pGenerator->AddLineSpacing(value, out); }
void CMSWordRTF::AddPageBreak(CString& out) { m_pGenerator->AddPageBreak(out); }
bool CMSWordRTF::AddText(char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddText(text, out, lineFeed, false);
}
bool CMSWordRTF::AddTextBold(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddTextBold(text, out, lineFeed);
}
bool CMSWordRTF::AddTextBreakLine(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddTextBreakLine(text, out, lineFeed);
}
bool CMSWordRTF::AddTextItalic(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddTextItalic(text, out, lineFeed);
}
bool CMSWordRTF::AddTextLower(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddTextLower(text, out, lineFeed);
}
bool CMSWordRTF::AddTextUnderLine(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddTextUnderLine(text, out, lineFeed);
}
bool CMSWordRTF::AddTextUpper(const char* text, CString& out, bool lineFeed) {
  return m_pGenerator->AddTextUpper(text, out, lineFeed);
}
bool CMSWordRTF::AddTextColor(const char* text, CString& out, RPT_COLOR color, bool lineFeed) {
  return m_pGenerator->AddTextColor(text, out, color, lineFeed);
}
bool CMSWordRTF::AddTextParser(char* text, CString& out, bool lineFeed, bool field) {
  return m_pGenerator->AddTextParser(text, out, lineFeed, field);
}

// Appends straight to the body even while a table is open, so the text lands ahead of that table,
// whose RTF is added only on closing.
void CMSWordRTF::AddRTFText(CString& text, bool braced) {
  CString fragment;
  if (braced)
    m_pGenerator->AddTextBrace(text, fragment, true);
  else
    m_pGenerator->AddText(text, fragment, true, false);
  AddRTF(fragment);
}

void CMSWordRTF::AddRTFTextParser(CString& text, bool lineFeed, bool field) {
  CString fragment;
  m_pGenerator->AddTextParser(text, fragment, lineFeed, field);
  AddRTF(fragment);
}

void CMSWordRTF::AddRTFEquation(char* text, RPT_ALIGN_H align, bool lineFeed) {
  CString fragment;
  m_pGenerator->AddEquation(text, fragment, align, lineFeed);
  AddRTF(fragment);
}

// Returns the fragment instead of adding it to the body, so that it can go into a cell. Pass it to
// WriteCell with `raw` set, or it would be read as font markup.
CString CMSWordRTF::GetRTFTableTextParser(CString& text, bool lineFeed, bool field) {
  CString result;
  m_pGenerator->AddTextParser(text, result, lineFeed, field);
  return result;
}

// This and the next two calls drive the generator's file directly, in the order open, write,
// close. The body, the default name and the rule that spares an opened file belong to Save alone.
// Save uses the same generator, so do not call it between the open and the close.
bool CMSWordRTF::OpenFileDoc(CString& name) { return m_pGenerator->OpenFileDoc(name, nullptr); }
bool CMSWordRTF::WriteRTF(char* text, bool paragraphEnd) { return m_pGenerator->WriteRTF(text, paragraphEnd, true); }
bool CMSWordRTF::CloseFileDoc() { return m_pGenerator->CloseFileDoc(); }
int CMSWordRTF::GetOutputFilesCount() { return m_pGenerator->GetOutputFilesCount(); }
bool CMSWordRTF::GetOutputFileName(int index, char* buffer) { return m_pGenerator->GetOutputFileName(index, buffer); }
bool CMSWordRTF::GetCanSplitFile() { return m_pGenerator->GetCanSplitFile(); }
void CMSWordRTF::SetCanSplitFile(bool canSplit) { m_pGenerator->SetCanSplitFile(canSplit); }
bool CMSWordRTF::IsFileExport() { return m_pGenerator->IsFileExport(); }
void CMSWordRTF::SetFileExport(bool fileExport) { m_pGenerator->SetFileExport(fileExport); }
int CMSWordRTF::GetDocLanguage() { return m_pGenerator->GetDocLanguage(); }
void CMSWordRTF::SetDocLanguage(int language) { m_pGenerator->SetDocLanguage(language); }
RPT_COLOR CMSWordRTF::GetColorByRGB(int red, int green, int blue) {
  return m_pGenerator->GetColorByRGB(red, green, blue);
}
RPT_COLOR CMSWordRTF::GetColorByRGB(DWORD rgb) { return m_pGenerator->GetColorByRGB(rgb); }
bool CMSWordRTF::GetRGBByColor(RPT_COLOR color, int& red, int& green, int& blue) {
  return m_pGenerator->GetRGBByColor(color, red, green, blue);
}
bool CMSWordRTF::GetRGBByColor(RPT_COLOR color, DWORD& rgb) { return m_pGenerator->GetRGBByColor(color, rgb); }
bool CMSWordRTF::GetCurAlign(RPT_ALIGN_H& align) { return m_pGenerator->GetAlign(align); }
void CMSWordRTF::SetCurAlign(RPT_ALIGN_H align, CString& out) { m_pGenerator->SetAlign(align, out); }
int CMSWordRTF::GetLeftIndent() { return m_pGenerator->GetLeftIndent(); }
void CMSWordRTF::SetLeftIndent(int indent, CString& out) { m_pGenerator->SetLeftIndent(indent, out); }
int CMSWordRTF::GetPrintWidth() { return m_pGenerator->GetPrintWidth(); }
double CMSWordRTF::GetMmFromTwip(int twips) { return m_pGenerator->GetMmFromTwip(twips); }
int CMSWordRTF::GetTwipFromMm(double mm) { return m_pGenerator->GetTwipFromMm(mm); }
// The style getters return references to what the generator hands out, so a change made through
// one needs no Set call, but it also yields no RTF fragment as SetParagraphStyle does.
TRPT_FONTSTYLE& CMSWordRTF::GetFontStyle() { return m_pGenerator->GetFontStyle(); }
TRPT_FONTSTYLE& CMSWordRTF::GetTableFontStyle() { return m_pGenerator->GetTableFontStyle(); }
TRPT_FONTSTYLE& CMSWordRTF::GetMathFontStyle() { return m_pGenerator->GetMathFontStyle(); }
TRPT_PARAGRAPHSTYLE& CMSWordRTF::GetParagraphStyle() { return m_pGenerator->GetParagraphStyle(); }
TRPT_PAPERSTYLE& CMSWordRTF::GetPaperStyle() { return m_pGenerator->GetPaperStyle(); }
void CMSWordRTF::SetFontStyle(const TRPT_FONTSTYLE& style) { m_pGenerator->SetFontStyle(style); }
void CMSWordRTF::SetTableFontStyle(const TRPT_FONTSTYLE& style) { m_pGenerator->SetTableFontStyle(style); }
void CMSWordRTF::SetMathFontStyle(const TRPT_FONTSTYLE& style) { m_pGenerator->SetMathFontStyle(style); }
void CMSWordRTF::SetParagraphStyle(const TRPT_PARAGRAPHSTYLE& style, CString& out) {
  m_pGenerator->SetParagraphStyle(style, out);
}
void CMSWordRTF::SetPaperStyle(const TRPT_PAPERSTYLE& style) { m_pGenerator->SetPaperStyle(style); }

bool CMSWordRTF::GetPaperInfo(RPT_PAPER_SIZE& paper, double& top, double& bottom, double& left, double& right) {
  const TRPT_PAPERSTYLE& style = m_pGenerator->GetPaperStyle();
  paper = static_cast<RPT_PAPER_SIZE>(style.nPaperSize);
  // Margins are kept in twips, 1440 to the inch, so a stored 1440 comes back as about 25.4 mm.
  top = style.nMarginTop / kTwipsPerMm;
  bottom = style.nMarginBottom / kTwipsPerMm;
  left = style.nMarginLeft / kTwipsPerMm;
  right = style.nMarginRight / kTwipsPerMm;
  return true;
}

bool CMSWordRTF::SetPaperInfo(RPT_PAPER_SIZE paper, double top, double bottom, double left, double right) {
  // This must stay a reference: the margins are written into the generator's own style, and the
  // fields not named here keep their values.
  TRPT_PAPERSTYLE& style = m_pGenerator->GetPaperStyle();
  style.nPaperSize = paper;
  // 20 mm is about 1133.9 twips before ToRtfNumber, so GetPaperInfo may answer a value slightly
  // off the one set. Margins are not checked against the paper, and the answer is always true.
  style.nMarginTop = rpt::ToRtfNumber(top * kTwipsPerMm);
  style.nMarginBottom = rpt::ToRtfNumber(bottom * kTwipsPerMm);
  style.nMarginLeft = rpt::ToRtfNumber(left * kTwipsPerMm);
  style.nMarginRight = rpt::ToRtfNumber(right * kTwipsPerMm);
  return true;
}

// The values reach the table control unchanged, without the conversion to twips that SetPaperInfo
// makes.
void CMSWordRTF::SetTableMarginDirect(double top, double bottom, double left, double right) {
  m_pTableCtrl->SetTableMargin(top, bottom, left, right);
}
