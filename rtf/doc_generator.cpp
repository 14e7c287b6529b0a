// CDocGenerator: document state, output files and their numbered names, the
// RTF header, fonts, colours and units.
#include "rtf/doc_generator.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/code_page.h"
#include "platform/file.h"
#include "platform/font_families.h"
#include "platform/process_locale.h"
#include "platform/random.h"
#include "platform/time.h"
#include "rtf/rpt_color_table.h"
#include "rtf/rpt_font_parser.h"
#include "rtf/rtf_escape.h"
#include "rtf/rtf_info_paper.h"
#include "rtf/rtf_units.h"

namespace {

using rpt::kTwipsPerMm;
// Built-in fonts hold the numbers 1 to 14, so numbering installed families from 16 cannot
// overwrite one of them.
constexpr int kFirstInstalledFont = 16;
constexpr int kDefaultFontNumber = 12;
constexpr int kTrueTypeFontType = 4;
constexpr int kLastNumberedName = 99;

struct BuiltInFont {
  int number;
  const char* name;
};

constexpr BuiltInFont kBuiltInFonts[] = {
    {1, "Arial"},          {2, "Calibri"},   {3, "Times New Roman"},        {4, "Verdana"},
    {5, "Tahoma"},         {6, "Gulim"},     {7, "Batang"},                 {8, "MS Gothic"},
    {9, "Gungsuh"},        {10, "Dotum"},    {11, "New Gulim"},             {12, "Malgun Gothic"},
    {13, "Times New Roman Greek"}, {14, "Cambria Math"},
};

// Installed families that stand for a built-in font and are not numbered
// again.  "Gothic" (not "MS Gothic") is the name the system reports.
constexpr const char* kSkippedFamilies[] = {
    "Arial", "Calibri", "Times New Roman", "Verdana",       "Tahoma",
    "Batang", "Gulim",  "Gothic",          "Gungsuh",       "Dotum",
    "New Gulim", "Malgun Gothic", "Times New Roman Greek", "Cambria Math",
};

// Korean family names that rename a built-in font, in UTF-8.
struct KoreanFamily {
  const char* utf8Name;
  int number;
};

constexpr KoreanFamily kKoreanFamilies[] = {
    {"바탕", 7}, {"굴림체", 6}, {"궁서", 9}, {"돋움", 10}, {"새굴림", 11}, {"맑은 고딕", 12},
};

// Names that GetFontIndex answers before it looks into the font list.
constexpr BuiltInFont kFixedFontIndex[] = {
    {7, "Batang"}, {6, "Gulim"}, {9, "Gungsuh"}, {10, "Dotum"}, {11, "New Gulim"}, {12, "Malgun Gothic"},
};

// Languages other than 1 and 4 get fcharset1, the RTF default character set, which names no
// particular script.
const char* CharsetWord(int language) {
  if (language == 1) return "fcharset129";
  if (language == 4) return "fcharset238";
  return "fcharset1";
}

const char* LocaleName(int locale) {
  if (locale == RPT_LOCALE_CHINESE) return "chinese";
  if (locale == RPT_LOCALE_RUSSIAN) return "rus";
  return "";
}

// The error_code overload reports a failed query instead of throwing; such a name then counts as
// not existing.
bool FileExists(const CString& name) {
  std::error_code error;
  return std::filesystem::exists(rpt::ToOsPath(name), error);
}

// Writes document text to the binary output stream as a text-mode file of
// the system the documents come from: every "%%" as one "%" and every line
// feed as CR LF.  Both happen in one pass that jumps from one such byte to
// the next with memchr and fills a fixed buffer, so that no text, however
// long, is copied whole.  The pieces of one Write sequence are one text: a
// "%%" cut between two pieces is still one "%".
class DocumentTextWriter {
 public:
  // Borrows the stream and does not close it. Nothing is flushed on destruction, so Finish has to
  // be called before the writer goes away, or the last bytes in the buffer are lost.
  explicit DocumentTextWriter(std::FILE* file) : m_file(file) {}
  DocumentTextWriter(const DocumentTextWriter&) = delete;
  DocumentTextWriter& operator=(const DocumentTextWriter&) = delete;

  // For example "50%%" followed by a line feed goes out as "50%", CR, LF. A single "%" passes
  // through unchanged.
  void Write(std::string_view text) {
    const char* const data = text.data();
    const size_t size = text.size();
    size_t i = 0;
    // The "%" that ended the previous piece has been written already, so a "%" opening this one is
    // its second half and is dropped. An empty piece keeps the flag for the next one.
    if (m_percentBefore && size > 0) {
      m_percentBefore = false;
      if (data[0] == '%') i = 1;
    }
    // Both positions are kept across the loop and only the one just used is searched again. The
    // other stays valid because the bytes skipped in between are never of its kind.
    size_t percent = Next(text, '%', i);
    size_t lineFeed = Next(text, '\n', i);
    while (i < size) {
      // Next returns size when nothing is found, so with neither byte left this copies the
      // remaining tail and the loop ends.
      const size_t stop = std::min(percent, lineFeed);
      Put(data + i, stop - i);
      i = stop;
      if (i == size) break;
      if (i == lineFeed) {
        Put("\r\n", 2);
        lineFeed = Next(text, '\n', ++i);
        continue;
      }
      Put("%", 1);
      // Pairs are taken from the left: "%%%" gives "%%", the first two bytes making one and the
      // third standing alone.
      if (i + 1 < size && data[i + 1] == '%') {
        i += 2;
      } else if (++i == size) {
        // Set only for an unpaired "%" at the very end. A complete pair that ends the piece leaves
        // the flag clear, so a "%" opening the next piece is written.
        m_percentBefore = true;
      }
      percent = Next(text, '%', i);
    }
  }

  // Writes what the buffer holds; false when any write failed.
  bool Finish() {
    Flush();
    return !m_failed;
  }

  // Bytes handed to the file so far.
  size_t Written() const { return m_written; }

 private:
  static size_t Next(std::string_view text, char c, size_t from) {
    if (from >= text.size()) return text.size();
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
  }

  // Flushes only when the buffer is full and more bytes are waiting, so a text larger than the
  // buffer goes out in 64 KiB slices.
  void Put(const char* data, size_t size) {
    while (size > 0) {
      if (m_used == sizeof m_buffer) Flush();
      const size_t take = std::min(size, sizeof m_buffer - m_used);
      std::memcpy(m_buffer + m_used, data, take);
      m_used += take;
      data += take;
      size -= take;
    }
  }

  void Flush() {
    if (m_used == 0) return;
    if (std::fwrite(m_buffer, 1, m_used, m_file) != m_used) m_failed = true;
    // Counts bytes after translation, and only when they leave the buffer, so Written is complete
    // only after Finish.
    m_written += m_used;
    m_used = 0;
  }

  std::FILE* m_file;
  char m_buffer[1 << 16];
  size_t m_used = 0;
  size_t m_written = 0;
  bool m_percentBefore = false;  // the last piece ended in a "%" that may pair
  bool m_failed = false;
};

}  // namespace

// ---- free unit helpers --------------------------------------------------

int GetTwipSize(CString& text) {
  // Reads a size in points, with blanks allowed around it, and returns twips. Blank text gives -1,
  // anything else that is not a plain number, such as "12pt", gives -2, and a negative number
  // gives 0. "2.35" gives 2 x 20 + 2 x 3 + 1 = 47.
  const std::string_view s = text.View();
  size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < s.size() && isBlank(s[i])) ++i;
  if (i == s.size()) return -1;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  // The size is worked out on the decimal digits themselves: summing
  // binary fractions would make 2.35 points 46 twips instead of 47.
  constexpr long long kCap = INT_MAX;
  long long whole = 0;
  bool digits = false;
  // Capping after each digit keeps the next multiplication by ten far inside long long, however
  // many digits the text has.
  for (; i < s.size() && isDigit(s[i]); ++i, digits = true) whole = std::min(whole * 10 + (s[i] - '0'), kCap);
  // Twenty times 0.d1d2d3... truncated is 2 x d1, plus 1 when d2 is 5 or more.
  int fractionTwips = 0;
  if (i < s.size() && s[i] == '.') {
    // Digits from the third on must be digits but add nothing: after the second digit is accounted
    // for, they can never complete another whole twip.
    int position = 0;
    for (++i; i < s.size() && isDigit(s[i]); ++i, ++position, digits = true) {
      if (position == 0) fractionTwips += 2 * (s[i] - '0');
      if (position == 1 && s[i] >= '5') fractionTwips += 1;
    }
  }
  while (i < s.size() && isBlank(s[i])) ++i;
  // The digits flag rejects a lone sign or point, while ".5" and "5." both pass.
  if (!digits || i != s.size()) return -2;
  if (negative) return 0;
  return static_cast<int>(std::min(whole * 20 + fractionTwips, kCap));
}

// Rounds to the nearest half point and prints a decimal only when needed: 47 twips become 5 half
// points and "2.5", 44 become 4 and "2". A negative size gives an empty string.
CString TwipsToPointString(int twips) {
  CString out;
  if (twips < 0) return out;
  const long halfPoints = (static_cast<long>(twips) + 5) / 10;
  if (halfPoints % 2 == 0)
    out.Format("%ld", halfPoints / 2);
  else
    out.Format("%.1f", halfPoints * 0.5);
  return out;
}

// ---- construction and state -----------------------------------------------

CDocGenerator::CDocGenerator()
    : m_bFileExport(false),
      m_nLocale(RPT_LOCALE_DEFAULT),
      m_bRussia(false),
      m_nDocLanguage(0),
      m_pFile(nullptr),
      m_bNewFile(false),
      m_bWriteFailed(false),
      m_szOutPath{},
      m_nOutputCount(0),
      m_nCurRow(0),
      m_nCurCol(0),
      m_arrRed{},
      m_arrGreen{},
      m_arrBlue{},
      m_bBeginEnd(false),
      m_nDefaultFont(kDefaultFontNumber) {
  Init();
}

// A file still open here is closed without the final brace and is not added to the output names. A
// complete document needs CloseFileDoc first.
CDocGenerator::~CDocGenerator() {
  if (m_pFile) std::fclose(m_pFile);
}

void CDocGenerator::Initialize() { Init(); }

// Sets the document back to its default styles, fonts and colours. It does not itself touch the
// open file, the locale or the document language.
void CDocGenerator::Init() {
  m_tPaper = TRPT_PAPERSTYLE();
  m_tFont = TRPT_FONTSTYLE();
  m_tFont.bUseFont = true;
  m_tFont.nFont = RPT_FONT_MALGUN_GOTHIC;
  m_tFont.nSize = 10;
  // The math and table fonts start as copies of m_tFont, so its fields have to be filled in before
  // this point.
  m_tMathFont = m_tFont;
  m_tMathFont.nFont = RPT_FONT_CAMBRIA_MATH;
  m_tTableFont = m_tFont;
  m_tPara = TRPT_PARAGRAPHSTYLE();
  m_tPara.nLineSpacing = RPT_LINESPACE_1_5;
  m_tPara.nListLevel = -1;
  m_nOutputCount = 0;
  m_arrStyles.RemoveAll();
  SetFontList();
  m_nDefaultFont = kDefaultFontNumber;
  SetDefaultStyle();
  InitColor();
}

void CDocGenerator::SetLocaleType(RPT_LOCALE_TYPE locale) {
  m_nLocale = locale;
  // Kept in step with the locale because the header code passes this flag to the paragraph
  // formatter.
  m_bRussia = locale == RPT_LOCALE_RUSSIAN;
}

void CDocGenerator::SetDocLanguage(int language) { m_nDocLanguage = language; }
int CDocGenerator::GetDocLanguage() const { return m_nDocLanguage; }
void CDocGenerator::SetFileExport(bool fileExport) { m_bFileExport = fileExport; }
bool CDocGenerator::IsFileExport() const { return m_bFileExport; }
// OpenFileDoc clears this flag, so a value set before opening is lost.
void CDocGenerator::SetCanSplitFile(bool canSplit) { m_bBeginEnd = canSplit; }
bool CDocGenerator::GetCanSplitFile() const { return m_bBeginEnd; }
bool CDocGenerator::SplitWordFile() { return true; }

// ---- output files -------------------------------------------------------

bool CDocGenerator::OpenFileDoc(CString& fileName, void* /*reserved*/) {
  // Every open starts a new list of output names; names from earlier documents have to be read
  // before this call.
  m_bBeginEnd = false;
  m_nOutputCount = 0;
  rpt::SetProcessLocale(LocaleName(m_nLocale));
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }

  // Only the file's own extension changes; a ".docx" inside a folder name
  // stays as it is.
  const int nameStart = rpt::FindLastPathSeparator(fileName) + 1;
  const int length = fileName.GetLength();
  // Dropping the last character turns "a.docx" into "a.doc". The length test makes sure that all
  // five characters belong to the file name, and the caller sees the changed name through the
  // reference.
  if (length - nameStart >= 5 && fileName.Right(5) == ".docx") fileName = fileName.Left(length - 1);

  // A name that does not fit the output path is refused rather than cut,
  // since a cut name would write some other file.
  if (fileName.GetLength() >= kMaxPath) return false;
  // The extra byte is the terminating zero, for which the length check above leaves room.
  std::memcpy(m_szOutPath, fileName.GetString(), fileName.GetLength() + 1);
  // When the wanted name cannot be opened, for instance because another program holds it, one
  // numbered name is tried: "report.doc" becomes "report___1.doc". The caller's fileName is
  // updated only once that open has succeeded.
  if (!OpenOutput()) {
    GetNextFileName(m_szOutPath);
    if (m_szOutPath[0] == '\0') return false;
    if (!OpenOutput()) return false;
    fileName = m_szOutPath;
  }
  // The header is written as part of opening, from the state at this moment. Fonts in use, styles,
  // list levels, paper and document language must therefore be set before OpenFileDoc.
  if (!WriteToFile(GetDefaultSetting(m_nDocLanguage))) return FinishOutput(false);
  return true;
}

bool CDocGenerator::OpenOutput() {
  // Has to be asked before the open, since "wb" creates the file. FinishOutput uses the answer to
  // decide whether a failed output may be deleted.
  m_bNewFile = !FileExists(m_szOutPath);
  m_bWriteFailed = false;
  // Binary: the document writer makes the text file's CR LF line ends
  // itself, in the same pass that collapses "%%".
  m_pFile = rpt::OpenStream(m_szOutPath, "wb");
  return m_pFile != nullptr;
}

// Closes the output and returns whether the whole document reached it. m_pFile must not be null;
// it is null afterwards whatever the result.
bool CDocGenerator::FinishOutput(bool ok) {
  ok = ok && !m_bWriteFailed && !std::ferror(m_pFile);
  // fclose stands first in the condition so that it runs even when ok is false already. Its result
  // counts too, because buffered bytes may fail to be written only now.
  ok = std::fclose(m_pFile) == 0 && ok;
  m_pFile = nullptr;
  // Deletes only a file that this open created. One that existed before stays on disk, although
  // opening has truncated it.
  if (!ok && m_bNewFile) std::remove(rpt::ToOsPath(m_szOutPath).c_str());
  return ok;
}

void CDocGenerator::GetNextFileName(char* path) {
  // OpenFileDoc passes m_szOutPath as both input and output, so the name is copied before path is
  // cleared.
  const CString name(path);
  // Stem and extension come from the file-name part only, so that a dot or
  // "___" in a folder name never moves the file into another folder.
  const int nameStart = rpt::FindLastPathSeparator(name) + 1;
  const CString folder = name.Left(nameStart);
  const CString fileName = name.Mid(nameStart);

  const int dot = fileName.ReverseFind('.');
  // The extension keeps its dot, and a name without one gets ".rtf".
  const CString extension = dot >= 0 ? fileName.Mid(dot) : CString(".rtf");
  const CString beforeDot = dot >= 0 ? fileName.Left(dot) : fileName;

  CString stem = beforeDot;
  int first = 1;
  // A name that carries a number already continues from it: "report___7.doc" gives the stem
  // "report" and starts at 8, rather than growing to "report___7___1.doc".
  const int marker = fileName.Find("___");
  if (marker >= 0) {
    stem = fileName.Left(marker);
    long number = 0;
    for (int i = marker + 3; i < fileName.GetLength() && fileName[i] >= '0' && fileName[i] <= '9'; ++i) {
      number = number * 10 + (fileName[i] - '0');
      // Stopping past 99 keeps a long digit string from overflowing. The first number is then
      // above 99 as well, so the loop below does not run and the path stays empty.
      if (number > kLastNumberedName) break;
    }
    first = static_cast<int>(number) + 1;
  }

  // Every numbered name up to 99 taken: no candidate, so the open fails
  // instead of overwriting an existing file.
  path[0] = '\0';
  for (int number = first; number <= kLastNumberedName; ++number) {
    CString candidate;
    candidate.Format("%s%s%s%d%s", folder, stem, "___", number, extension);
    if (FileExists(candidate)) continue;
    // A candidate too long for the buffer leaves the path empty. Higher numbers are not tried,
    // since they would be no shorter.
    if (candidate.GetLength() < kMaxPath) std::memcpy(path, candidate.GetString(), candidate.GetLength() + 1);
    return;
  }
}

bool CDocGenerator::WriteToFile(const CString& text) {
  if (!m_pFile) return false;
  // Each call has its own writer, so a "%%" divided between two calls is not joined.
  DocumentTextWriter writer(m_pFile);
  writer.Write(text.View());
  if (!writer.Finish()) m_bWriteFailed = true;
  // An empty text returns false because no byte was written. A write failure is remembered until
  // the next open, so later calls return false too, even if their own bytes went through.
  return !m_bWriteFailed && writer.Written() > 0;
}

// The body is streamed between the run's opening words and its end, so a
// body of any size is neither copied into the run nor into its format.
bool CDocGenerator::WriteRTF(const char* text, bool lineFeed, bool cont) {
  if (!m_pFile) return false;
  const std::string_view body(text ? text : "");
  // The run is formatted with an empty text, which lets GetFormatAround hand back just the words
  // before and after the body. A null text counts as an empty body.
  m_workFont.SetStyle(m_tFont).SetText("").SetLineFeed(lineFeed).SetContinue(cont);
  CString before;
  CString after;
  // A lone tab is written as a tab word, not as it stands.
  if (body == "\t" || !m_workFont.GetFormatAround(before, after)) {
    // Here the body is put into the run after all and the formatter builds the whole text at once.
    m_workFont.SetText(CString(body));
    return WriteToFile(m_workFont.GetFormat());
  }
  // One writer serves all three pieces, so a "%%" that straddles the opening words and the body is
  // still recognised.
  DocumentTextWriter writer(m_pFile);
  writer.Write(before.View());
  // Text that can go out as it stands skips the conversion, and with it the copy into a CString.
  if (CRptFontParser::IsCharacterOrCodeAsIs(body))
    writer.Write(body);
  else
    writer.Write(CRptFontParser::GetChracterOrCode(CString(body)).View());
  writer.Write(after.View());
  if (!writer.Finish()) m_bWriteFailed = true;
  return !m_bWriteFailed && writer.Written() > 0;
}

// Ends the document and records its name. The brace closes the group that GetDefaultSetting opened
// with "{\rtf1".
bool CDocGenerator::CloseFileDoc() {
  if (!m_pFile) return false;
  if (!FinishOutput(std::fputs("}", m_pFile) >= 0)) return false;
  // Names beyond kMaxOutputNames are not recorded, yet the call still succeeds because the file
  // itself is complete.
  if (m_nOutputCount < kMaxOutputNames) m_strOutputNames[m_nOutputCount++] = m_szOutPath;
  return true;
}

int CDocGenerator::GetOutputFilesCount() const { return m_nOutputCount; }

// The size includes the terminating zero. A name that does not fit is refused rather than cut, and
// the buffer is then left untouched.
bool CDocGenerator::GetOutputFileName(int index, char* buffer, size_t size) const {
  if (index < 0 || index >= m_nOutputCount || !buffer) return false;
  const CString& name = m_strOutputNames[index];
  if (static_cast<size_t>(name.GetLength()) >= size) return false;
  std::memcpy(buffer, name.GetString(), name.GetLength() + 1);
  return true;
}

// The buffer must hold at least kMaxPath bytes.
bool CDocGenerator::GetOutputFileName(int index, char* buffer) const {
  return GetOutputFileName(index, buffer, kMaxPath);
}

// ---- the RTF header -------------------------------------------------------

CString CDocGenerator::GetDefaultSetting(int /*language*/) {
  // Opens the outermost RTF group and leaves it open for the body. The font and colour tables come
  // first because the styles and text after them refer to their entries by number.
  CString header = "{\\rtf1\\ansi\\deff1\n";
  if (m_nDefaultFont > 0) header.AppendFormat("\\stshfdbch%d\\stshfloch%d", m_nDefaultFont, m_nDefaultFont);
  header += GetStrOut_Font();
  header += GetStrOut_ColorT();

  // The document defaults are taken from the same base style as "Normal" in GetStyleSheet, so both
  // have to be changed together.
  const int baseFont = m_tBaseStyle.tFont.nFont;
  header.AppendFormat("{\\*\\defchp \\kerning%d\\loch\\af%d\\hich\\af%d\\dbch\\af%d }\n", 2, baseFont, baseFont,
                      baseFont);
  CRtfInfoPara basePara;
  basePara.SetStyle(m_tBaseStyle.tPara, m_bRussia);
  header += "{\\*\\defpap ";
  header += basePara.GetDefaultFormat();
  header += " }\\noqfpromote\n";

  header += GetStyleSheet();
  header += GetListTable();

  CRtfInfoPaper paper;
  paper.SetStyle(m_tPaper);
  header += paper.GetFormat();

  CRtfInfoFont bodyFont;
  bodyFont.SetStyle(m_tFont).SetLineFeed(false).SetContinue(true);
  header += bodyFont.GetFormat();

  // A tab width of zero or less writes no word, which leaves the reader's own default in force.
  if (m_tPaper.nDefaultTab > 0) header.AppendFormat("\\deftab%d", m_tPaper.nDefaultTab);
  CRtfInfoPara defaultPara;
  defaultPara.SetLineSpacing(RPT_LINESPACE_1_5);
  header += defaultPara.GetFormat();
  header += '\n';
  return header;
}

CString CDocGenerator::GetStyleSheet() {
  // Writes "Normal" as style 0, then the styles of the document, each based on it through
  // \sbasedon0.
  CRtfInfoPara basePara;
  basePara.SetStyle(m_tBaseStyle.tPara, m_bRussia);
  CRtfInfoFont baseFont;
  baseFont.SetStyle(m_tBaseStyle.tFont);
  CString sheet = "{\\stylesheet{";
  sheet += basePara.GetNormalFormat();
  sheet += baseFont.GetStyleFont();
  sheet.AppendFormat(" \\sqformat \\spriority0 %s;", "Normal");
  sheet += "}\n";

  // Taken by reference because the loop stores the style number in the paragraph or font part,
  // where the formatter finds it.
  for (TRPT_STYLE& style : m_arrStyles) {
    const CString name = rpt::EscapeRtfName(style.strName);
    // A style with a paragraph part becomes a paragraph style, with its font included if it has
    // one. A font alone makes a character style, and a style with neither part is left out.
    if (style.bHasPara) {
      style.tPara.nStyleNo = style.nStyleNo;
      CRtfInfoPara para;
      para.SetStyle(style.tPara, m_bRussia).SetStyleSheet(true);
      CString fontText;
      if (style.bHasFont) {
        CRtfInfoFont font;
        font.SetStyle(style.tFont);
        fontText = font.GetStyleFont();
      }
      sheet.AppendFormat("{%s %s \\sbasedon0 \\spriority0 %s;}\n", para.GetFormat(), fontText, name);
    } else if (style.bHasFont) {
      style.tFont.nCharStyleNo = style.nStyleNo;
      CRtfInfoFont font;
      font.SetStyle(style.tFont);
      sheet.AppendFormat("{\\*\\cs%d %s \\sbasedon0 \\spriority0 %s;}\n", style.nStyleNo, font.GetStyleFont(), name);
    }
  }
  sheet += "}\n";
  return sheet;
}

CString CDocGenerator::GetListTable() {
  // Without levels both the list table and its override table are left out.
  if (m_arrListLevels.GetSize() == 0) return CString();
  // The template and list ids are random, so headers with lists may differ between runs even for
  // the same document.
  rpt::Random::Seed(static_cast<unsigned>(rpt::CurrentTime()));
  CString table;
  table.Format("{\\*\\listtable{\\list\\listtemplateid%d", rpt::Random::Next());

  const int levels = static_cast<int>(m_arrListLevels.GetSize() < kListLevelsWritten ? m_arrListLevels.GetSize()
                                                                                      : kListLevelsWritten);
  for (int i = 0; i < levels; ++i) {
    const TRPT_LISTLEVEL& level = m_arrListLevels[i];
    const int numberStyle = level.nNumberStyle;
    // The level values are clamped before printing, so that no number outside the RTF range gets
    // into the header.
    const int nfc = rpt::ClampRtfNumber(numberStyle);
    const int align = rpt::ClampRtfNumber(level.nAlign);
    table.AppendFormat("{\\listlevel\\levelnfc%d\\levelnfcn%d\\leveljc%d\\leveljcn%d\\levelfollow%d\\levelstartat%d", nfc,
                       nfc, align, align, 1, rpt::ClampRtfNumber(level.nStartAt));
    if (numberStyle == 23) table += "\\levelnorestart";
    table.AppendFormat("\\levelspace%d\\levelindent%d", 0, 0);

    // The level text starts with its length and holds the level's number as
    // the placeholder \'0i; \levelnumbers gives the 1-based offset of that
    // placeholder inside the level text.
    CString levelText;
    CString numbers;
    bool written = true;
    // Style 23 shows the level's own text in place of a number, so numbers stays empty. The length
    // is fixed at 1, which means that strLevelText has to amount to one character.
    if (numberStyle == 23) {
      levelText.Format("\\'01{\\uc1%s}", rpt::EscapeRtfName(level.strLevelText));
    } else if (numberStyle != 0) {
      // The placeholder has room for one digit after \'0, so the number of levels written must not
      // exceed ten.
      levelText.Format("\\'01\\'0%d", i);
      numbers = "\\'01";
    } else if (!level.strLevelText.IsEmpty()) {
      // For number style 0 the text only selects the punctuation. "(1)" gives length 3 with the
      // placeholder second, "1." gives length 2 with it first, and other texts give the bare
      // number. The opening bracket is tested first.
      const CString& form = level.strLevelText;
      if (form[0] == '(') {
        levelText.Format("\\'03(\\'0%d)", i);
        numbers = "\\'02";
      } else if (form[form.GetLength() - 1] == '.') {
        levelText.Format("\\'02\\'0%d.", i);
        numbers = "\\'01";
      } else {
        levelText.Format("\\'01\\'0%d", i);
        numbers = "\\'01";
      }
    } else {
      written = false;
    }
    if (written) table.AppendFormat("{\\leveltext%s;}{\\levelnumbers%s;}", levelText, numbers);

    if (!level.strStyleName.IsEmpty()) {
      // Links the level to the first style of that name; later styles with the same name are not
      // looked at.
      for (TRPT_STYLE& style : m_arrStyles) {
        if (style.strName != level.strStyleName) continue;
        if (style.bHasPara) style.tPara.nStyleNo = style.nStyleNo;
        if (style.tPara.nStyleNo > 0) table.AppendFormat("\\s%d", style.tPara.nStyleNo);
        break;
      }
    }
    // RTF measures the first line from the text position: a number at 360 with its text at 720
    // gives \fi-360 and \li720. The wide subtraction avoids int overflow.
    const int firstIndent = rpt::ClampRtfNumber(static_cast<long long>(level.nNumberPos) - level.nTextPos);
    const int textPos = rpt::ClampRtfNumber(level.nTextPos);
    table.AppendFormat("\\fi%d\\li%d\\lin%d}\n", firstIndent, textPos, textPos);
  }
  // The same id goes into the list and its override. That pairing is what lets a paragraph reach
  // the list through \ls1.
  const int listId = rpt::Random::Next();
  table.AppendFormat("{\\listname %s;}\\listid%d}}\n", "", listId);
  table.AppendFormat("{\\*\\listoverridetable{\\listoverride\\listid%d\\listoverridecount0\\ls1}}\n", listId);
  return table;
}

// Lists the fonts in m_mapUseFont, not all installed ones, so AddUseFont has to be called for a
// font before the header is written.
CString CDocGenerator::GetStrOut_Font() const {
  CString table = "{\\fonttbl";
  for (const auto& [number, name] : m_mapUseFont) {
    if (number == RPT_FONT_TIMES_NEW_ROMAN_GREEK)
      table.AppendFormat("{\\f%d\\fcharset161 Times New Roman Greek;}", number);
    else if (number == RPT_FONT_CAMBRIA_MATH)
      table.AppendFormat("{\\f%d\\fnil\\fcharset161 Cambria Math;}", number);
    else
      table.AppendFormat("{\\f%d\\fnil\\fprq2\\%s %s;}", number, CharsetWord(m_nDocLanguage), rpt::EscapeRtfName(name));
    table += '\n';
  }
  table += "}\n";
  return table;
}

CString CDocGenerator::GetStrOut_ColorT() const {
  // The semicolon right after the keyword is entry 0, the automatic colour. Array index i thus
  // becomes entry i + 1, which matches the 1-based RPT_COLOR values.
  CString table = "{\\colortbl;";
  for (int i = 0; i < CRptColorTable::kColorCount; ++i) {
    table.AppendFormat("\\red%d\\green%d\\blue%d;", m_arrRed[i], m_arrGreen[i], m_arrBlue[i]);
    if (i % 5 == 0) table += '\n';
  }
  table += "}\n";
  return table;
}

void CDocGenerator::WriteStrOut_ColorT() {
  CString table = "{\\colortbl;";
  for (int i = 0; i < CRptColorTable::kColorCount; ++i)
    table.AppendFormat("\\red%d\\green%d\\blue%d;", m_arrRed[i], m_arrGreen[i], m_arrBlue[i]);
  table += "}\n";
  // The result is not returned, but a failed write stays in m_bWriteFailed and makes CloseFileDoc
  // return false.
  WriteToFile(table);
}

// ---- fonts ----------------------------------------------------------------

int CDocGenerator::EnumFontFamProc(const char* faceName, DWORD fontType, void* collected) {
  // The last argument must point to a vector of CString. Entries without the TrueType bit are
  // passed over, and returning 1 asks for the next family.
  if ((fontType & kTrueTypeFontType) && faceName && collected)
    static_cast<std::vector<CString>*>(collected)->push_back(CString(faceName));
  return 1;
}

void CDocGenerator::SetFontList() {
  // Fills two maps: m_mapUseFont for the font table and m_mapFontList for look-ups by number or
  // name. emplace keeps an entry that exists, so a repeated call does not undo a rename in
  // m_mapUseFont.
  for (const BuiltInFont& font : kBuiltInFonts) m_mapUseFont.emplace(font.number, CString(font.name));

  std::vector<CString> families;
  for (const CString& family : rpt::GetFontFamilyService().Families())
    EnumFontFamProc(family.GetString(), kTrueTypeFontType, &families);

  // Starting from a copy discards the installed families of an earlier call and gives the built-in
  // fonts their numbers before any new ones are handed out.
  m_mapFontList = m_mapUseFont;
  int next = kFirstInstalledFont;
  for (const CString& family : families) {
    bool skipped = false;
    for (const char* name : kSkippedFamilies) skipped = skipped || family == name;
    if (skipped) continue;
    bool korean = false;
    for (const KoreanFamily& alias : kKoreanFamilies) {
      // In a code page without Hangul every alias would become "??" and
      // match any other unconvertible name, so such aliases never match.
      const std::string ansiName = rpt::Utf8ToAnsi(alias.utf8Name);
      if (ansiName.find('?') != std::string::npos || family != ansiName.c_str()) continue;
      // The installed Korean name replaces the built-in one under the same number in both maps, so
      // documents keep font 7, for example, while the table names the family as this system does.
      m_mapFontList[alias.number] = family;
      m_mapUseFont[alias.number] = family;
      korean = true;
      break;
    }
    if (!korean) m_mapFontList[next++] = family;
  }
}

// Adding a font twice changes nothing. A number missing from m_mapFontList is entered with an
// empty name.
void CDocGenerator::AddUseFont(const int& font) {
  if (m_mapUseFont.count(font)) return;
  const auto found = m_mapFontList.find(font);
  m_mapUseFont.emplace(font, found != m_mapFontList.end() ? found->second : CString());
}

CString CDocGenerator::GetFontName(const int& font) const {
  const auto found = m_mapFontList.find(font);
  return found != m_mapFontList.end() ? found->second : CString();
}

int CDocGenerator::GetFontIndex(const CString& name) const {
  // These names are answered first because SetFontList may have renamed their entries. A search of
  // the list for "Batang" would then fail and end at Arial.
  for (const BuiltInFont& font : kFixedFontIndex)
    if (name == font.name) return font.number;
  for (const auto& [number, fontName] : m_mapFontList)
    if (fontName == name) return number;
  return RPT_FONT_ARIAL;
}

void CDocGenerator::SetDefaultFont(const RPT_FONT& font) { m_nDefaultFont = font; }
void CDocGenerator::SetDefaultFont(const CString& name) { m_nDefaultFont = GetFontIndex(name); }

// ---- colours --------------------------------------------------------------

void CDocGenerator::InitColor() {
  for (int i = 0; i < CRptColorTable::kColorCount; ++i)
    CRptColorTable::GetRGB(i + 1, m_arrRed[i], m_arrGreen[i], m_arrBlue[i]);
}

// Picks the table colour with the smallest squared distance. On a tie the lower number wins,
// because only a strictly smaller distance replaces the best so far.
RPT_COLOR CDocGenerator::GetColorByRGB(int red, int green, int blue) const {
  // Components are compared as 64-bit values so that no input overflows.
  long long best = -1;
  int bestIndex = 0;
  for (int i = 0; i < CRptColorTable::kColorCount; ++i) {
    const long long dr = m_arrRed[i] - static_cast<long long>(red);
    const long long dg = m_arrGreen[i] - static_cast<long long>(green);
    const long long db = m_arrBlue[i] - static_cast<long long>(blue);
    const long long distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best) {
      best = distance;
      bestIndex = i;
    }
  }
  return static_cast<RPT_COLOR>(bestIndex + 1);
}

RPT_COLOR CDocGenerator::GetColorByRGB(DWORD rgb) const {
  // Red is in the lowest byte: 0xFF8040 means red 64, green 128 and blue 255. Bits above the third
  // byte are ignored.
  return GetColorByRGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

bool CDocGenerator::GetRGBByColor(RPT_COLOR color, int& red, int& green, int& blue) const {
  // An unknown colour returns false before any output is assigned, so the caller's values stay as
  // they were.
  if (color < 1 || color > CRptColorTable::kColorCount) return false;
  const int index = GetColorIndex(color);
  red = m_arrRed[index];
  green = m_arrGreen[index];
  blue = m_arrBlue[index];
  return true;
}

bool CDocGenerator::GetRGBByColor(RPT_COLOR color, DWORD& rgb) const {
  int red = 0, green = 0, blue = 0;
  if (!GetRGBByColor(color, red, green, blue)) return false;
  rgb = static_cast<DWORD>(red) | static_cast<DWORD>(green) << 8 | static_cast<DWORD>(blue) << 16;
  return true;
}

// Turns the 1-based colour into an array index without a range check; GetRGBByColor checks the
// range before calling it.
int CDocGenerator::GetColorIndex(RPT_COLOR color) const { return color - 1; }

// ---- units ----------------------------------------------------------------

int CDocGenerator::GetTwipFromMm(double mm) const { return rpt::ToRtfNumber(mm * kTwipsPerMm); }
double CDocGenerator::GetMmFromTwip(int twips) const { return twips / kTwipsPerMm; }

// Page width less both margins, then 96 percent of that. Paper size 2 with margins of 1440 each
// gives 11906 - 2880 = 9026, and 8664.96 goes to ToRtfNumber. A paper size outside the table gives
// 0.
int CDocGenerator::GetPrintWidth() const {
  static constexpr int kPageWidths[] = {16839, 23814, 11906, 16838};
  const int kind = m_tPaper.nPaperSize;
  if (kind < 0 || kind > 3) return 0;
  // Margins come from the host as they stand, so the difference is taken wide.
  const long long printable = static_cast<long long>(kPageWidths[kind]) - m_tPaper.nMarginLeft - m_tPaper.nMarginRight;
  return rpt::ToRtfNumber(static_cast<double>(printable) * 0.96);
}
