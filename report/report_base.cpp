/*
 * Builds report records in one shared data store and has them written as an XML and an XSL file.
 * GenerateReport runs MakeData to empty and fill the store, then WriteFile, which puts each file's
 * declaration block into the store just before its document object writes. The Add builders fill a
 * reset record, hand it to the store and return the key assigned there. Later builders take those
 * keys, so runs come before the text that lists them, and texts before their cell. SetFilePathName
 * has to precede generation, because it passes the path to both documents.
 */
#include "report/report_base.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "platform/file.h"
#include "report/xml_info.h"
#include "utilities/telbar_file_ctrl.h"

namespace {

// Indexed by the encoding type. GetEncodingType checks the range against a literal 4, so a new
// name here needs that bound raised as well.
const char* const kEncodingNames[] = {"euc-kr", "shift_jis", "gb2312", "iso-8859-1"};

bool IsFlag(char ch) { return ch == '-' || ch == '+' || ch == ' ' || ch == '#' || ch == '0'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// The terminator is ruled out first, so a format that breaks off early, such as "%5.", never
// reaches the search.
bool IsFloatConversion(char ch) { return ch && CString("eEfFgGaA").Find(ch) >= 0; }

// A host's format for one double: exactly one floating-point conversion
// (flags, width, precision and an optional "l"; no "*"), any number of
// "%%", and nothing else that printf would read an argument for.
bool IsSingleDoubleFormat(const CString& format) {
  // "%.2f%%" passes: the precision is skipped, "f" makes the count 1, and the "%%" is stepped
  // over. "%f %f" reaches a count of 2 and fails at the end, and plain text fails with 0.
  const char* p = format.GetString();
  int conversions = 0;
  while (*p) {
    if (*p++ != '%') continue;
    if (*p == '%') {
      ++p;
      continue;
    }
    while (IsFlag(*p)) ++p;
    while (IsDigit(*p)) ++p;
    // The digits after the point are optional, so "%.f" is accepted, as printf does.
    if (*p == '.') {
      ++p;
      while (IsDigit(*p)) ++p;
    }
    // One "l" changes nothing for a floating-point conversion. A capital "L" is not skipped and so
    // is refused below, since printf would then expect a long double.
    if (*p == 'l') ++p;
    // An integer or string conversion, a "*" and the end of the text all stop here, before they
    // could make printf read an argument that is not a double.
    if (!IsFloatConversion(*p)) return false;
    ++p;
    ++conversions;
  }
  return conversions == 1;
}

// Saturates instead of wrapping: 5000000000 becomes INT_MAX.
int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

// Both documents receive the store's pointer. Members are initialised in declaration order, so
// m_pRptData must stay declared ahead of them.
CReportBase::CReportBase()
    : m_pRptData(new CReportData()),
      m_pXmlDoc(new CXmlDocument(m_pRptData)),
      m_pXslDoc(new CXslDocument(m_pRptData)),
      m_nReserved(0),
      m_nEncodingType(0) {}

// The documents go before the store whose pointer they were given.
CReportBase::~CReportBase() {
  delete m_pXmlDoc;
  delete m_pXslDoc;
  delete m_pRptData;
}

int CReportBase::GenerateReport() {
  if (!MakeData()) return 0;
  return WriteFile() ? 1 : 0;
}

int CReportBase::WriteFile() { return WriteXmlFile() && WriteXslFile() ? 1 : 0; }

int CReportBase::WriteXmlFile() { return MakeXmlData() && m_pXmlDoc->WriteXMLFile() ? 1 : 0; }

int CReportBase::WriteXslFile() { return MakeXslData() && m_pXslDoc->WriteXSLFile() ? 1 : 0; }

CString CReportBase::GetFilePathName() { return CTelbarFileCtrl(m_strPathName).GetFilePathName(); }

CString CReportBase::GetFilePath() {
  const CString pathName = GetFilePathName();
  return pathName.Left(rpt::FindLastPathSeparator(pathName) + 1);
}

// The path is kept as given, while the documents get the stripped form. The member is set first
// because GetFilePathName reads it.
void CReportBase::SetFilePathName(CString pathName) {
  m_strPathName = pathName;
  m_pXmlDoc->SetFilePathName(GetFilePathName());
  m_pXslDoc->SetFilePathName(GetFilePathName());
}

// Nothing is checked or written here; the type takes effect when MakeXmlData and MakeXslData next
// run.
void CReportBase::SetEncodingType(int type) { m_nEncodingType = type; }

// A folder that exists already, or one that cannot be made, changes
// nothing: the pictures are the host's to put there.
int CReportBase::MakeData() {
  // mkdir creates a single level, so the folder appears only when its parent exists.
  const CString folder = CTelbarFileCtrl(m_strPathName).GetFilePathName() + "_image";
  ::mkdir(rpt::ToOsPath(folder).c_str(), 0777);
  // This empties the store, so records added earlier are lost. The default classes also have to be
  // there before the builders run, since records without a class take theirs from the default
  // slots.
  return MakeDefaultStyle() ? 1 : 0;
}

int CReportBase::MakeXmlData() {
  // Cleared on every write, so an override that adds namespaces has to do it after calling this
  // base method.
  m_pXmlDoc->GetExtraNameSpaces().RemoveAll();
  T_INFO_XML info;
  info.dVersion = 1.0;
  info.strEncoding = GetEncodingType(m_nEncodingType);
  info.nStandalone = 1;
  info.strNameSpace = GetReportNamespaceURI();
  m_pRptData->SetXmlInfo(info);
  return 1;
}

int CReportBase::MakeXslData() {
  T_INFO_XSL info;
  info.Initialize();
  info.dVersion = 1.0;
  info.strEncoding = GetEncodingType(m_nEncodingType);
  info.nStandalone = 1;
  // An XSLT processor recognises its instructions by this exact string; it is an identifier and is
  // not fetched.
  info.strXslNameSpace = "http://www.w3.org/1999/XSL/Transform";
  info.strFoNameSpace = "http://www.w3.org/1999/XSL/Format";
  m_pRptData->SetXslInfo(info);
  return 1;
}

int CReportBase::MakeDefaultStyle() {
  // The store's MakeDefaultStyle only adds classes. Without the reset, a second run would mix its
  // records with those of the first.
  m_pRptData->InitializeRptData();
  return m_pRptData->MakeDefaultStyle() ? 1 : 0;
}

CReportData* CReportBase::GetRptData() { return m_pRptData; }

CString CReportBase::GetEncodingType(int type) {
  return kEncodingNames[type >= 0 && type < 4 ? type : 0];
}

// For "a", two line feeds and "b", the passes start at 0, 2 and 3: the first adds "a", the second
// finds end equal to start and adds nothing, the third runs to the end and adds "b". A carriage
// return stays part of its line.
void CReportBase::SplitStrings(CString text, CArray<CString>& lines) {
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find('\n', start);
    if (end < 0) end = text.GetLength();
    if (end > start) lines.Add(text.Mid(start, end - start));
    start = end + 1;
  }
}

UINT CReportBase::AddTitle(const char* text, int level, UINT cssKey, int pageBreak) {
  T_TITL_RPT title;
  title.Initialize();
  title.strText = text;
  title.nCssK = cssKey;
  title.nPageBreak = pageBreak;
  UINT key = 0;
  // The level is not stored in the record; it only selects the default title class when cssKey is
  // 0.
  m_pRptData->AddTitlData(key, title, level);
  return key;
}

UINT CReportBase::AddText(const char* note, const char* text, UINT cssKey) {
  T_TEXT_RPT record;
  record.Initialize();
  record.strNote = note;
  record.strText = text;
  record.nCssK = cssKey;
  UINT key = 0;
  m_pRptData->AddTextData(key, record);
  return key;
}

UINT CReportBase::AddText(const char* note, CArray<UINT, UINT>& charKeys, UINT cssKey) {
  T_TEXT_RPT record;
  record.Initialize();
  record.strNote = note;
  record.nCssK = cssKey;
  // The runs must be in the store already, as their keys are not checked. The array is copied, so
  // the caller may reuse it.
  record.arrCharK.Copy(charKeys);
  UINT key = 0;
  m_pRptData->AddTextData(key, record);
  return key;
}

UINT CReportBase::AddChar(const char* text, int kind, int literal) {
  T_CHAR_RPT record;
  record.Initialize();
  record.nKind = kind;
  record.nLiteral = literal;
  record.strText = text;
  // With 0 the store picks the class from the kind: 1 superscript, 2 subscript, anything else the
  // plain character class.
  record.nCssK = 0;
  UINT key = 0;
  m_pRptData->AddCharData(key, record);
  return key;
}

// "x2+1" with kind 1, start 1 and count 1 gives the runs "x", "2" as superscript and "+1", so
// three keys are appended.
int CReportBase::AddChar(CArray<UINT, UINT>& charKeys, const char* text, int kind, int start, int count) {
  const CString whole(text);
  if (start < 0) start = 0;
  // The tail's position and length in a wide type, so that a count near
  // the int limit cuts at the end instead of overflowing.
  const long long tailStart = static_cast<long long>(start) + count;
  const struct {
    CString piece;
    int kind;
  } pieces[] = {
      {whole.Mid(0, start), 0},
      {whole.Mid(start, count), kind},
      {whole.Mid(ClampToInt(tailStart), ClampToInt(whole.GetLength() - tailStart)), 0},
  };
  // The keys are appended in reading order, which keeps the text in sequence.
  for (const auto& piece : pieces)
    if (!piece.piece.IsEmpty()) charKeys.Add(AddChar(piece.piece, piece.kind, 1));
  return 1;
}

UINT CReportBase::AddPict(const char* note, const char* source, const char* caption, UINT cssKey) {
  T_PICT_RPT record;
  record.Initialize();
  record.nEnable = 1;
  record.strNote = note;
  record.strSource = source;
  record.strCaption = caption;
  record.nCssK = cssKey;
  record.nPageBreak = 0;
  UINT key = 0;
  m_pRptData->AddPictData(key, record);
  return key;
}

// A cell without a class of its own: the header cell classes by kind, or
// 0, which the data store turns into the Cell class.
UINT CReportBase::CellCss(int kind, UINT cssKey) {
  if (cssKey) return cssKey;
  if (kind == 1) return m_pRptData->GetDefaultCssK(DCSS_ROWHEADERCELL);
  if (kind == 2) return m_pRptData->GetDefaultCssK(DCSS_COLHEADERCELL);
  return 0;
}

UINT CReportBase::AddCell(T_TD_RPT& cell) {
  UINT key = 0;
  m_pRptData->AddTDData(key, cell);
  return key;
}

UINT CReportBase::AddTD(CArray<UINT, UINT>& contentKeys, int kind, int colSpan, int rowSpan, CString width,
                        UINT cssKey) {
  T_TD_RPT cell;
  cell.Initialize();
  cell.nCssK = CellCss(kind, cssKey);
  cell.nColSpan = colSpan;
  cell.nRowSpan = rowSpan;
  cell.strWidth = width;
  cell.nPictK = 0;
  cell.arrContentK.Copy(contentKeys);
  return AddCell(cell);
}

UINT CReportBase::AddTDPicture(const char* note, const char* source, const char* caption, int kind, int colSpan,
                               int rowSpan, UINT pictCssKey, UINT cellCssKey) {
  // Stored first, because the cell refers to the picture by key. The cell's content list stays
  // empty.
  const UINT picture = AddPict(note, source, caption, pictCssKey);
  T_TD_RPT cell;
  cell.Initialize();
  cell.nCssK = CellCss(kind, cellCssKey);
  cell.nColSpan = colSpan;
  cell.nRowSpan = rowSpan;
  cell.nPictK = picture;
  return AddCell(cell);
}

// All runs go into one text record, unlike the plain string overload, which makes one record for
// each line.
UINT CReportBase::AddTDString(CArray<UINT, UINT>& charKeys, int kind, int colSpan, int rowSpan, CString width,
                              UINT cssKey) {
  T_TEXT_RPT text;
  text.Initialize();
  text.arrCharK.Copy(charKeys);
  UINT textKey = 0;
  m_pRptData->AddTextData(textKey, text);
  CArray<UINT, UINT> content;
  content.Add(textKey);
  return AddTD(content, kind, colSpan, rowSpan, width, cssKey);
}

UINT CReportBase::AddTDString(CArray<UINT, UINT>& charKeys, int kind, int colSpan, int rowSpan, UINT cssKey) {
  return AddTDString(charKeys, kind, colSpan, rowSpan, CString(), cssKey);
}

// Two lines give two text records and a content list of two keys. An empty string gives a cell
// with no content keys.
UINT CReportBase::AddTDString(const char* text, int kind, int colSpan, int rowSpan, CString width, UINT cssKey) {
  CArray<CString> lines;
  SplitStrings(text, lines);
  CArray<UINT, UINT> content;
  for (const CString& line : lines) {
    T_TEXT_RPT record;
    record.Initialize();
    record.strText = line;
    UINT key = 0;
    m_pRptData->AddTextData(key, record);
    content.Add(key);
  }
  return AddTD(content, kind, colSpan, rowSpan, width, cssKey);
}

UINT CReportBase::AddTDString(const char* text, int kind, int colSpan, int rowSpan, UINT cssKey) {
  return AddTDString(text, kind, colSpan, rowSpan, CString(), cssKey);
}

UINT CReportBase::AddTDString(int value, int kind, int colSpan, int rowSpan, CString width, UINT cssKey) {
  CString text;
  text.Format("%d", value);
  return AddTDString(text.GetString(), kind, colSpan, rowSpan, width, cssKey);
}

UINT CReportBase::AddTDString(int value, int kind, int colSpan, int rowSpan, UINT cssKey) {
  return AddTDString(value, kind, colSpan, rowSpan, CString(), cssKey);
}

// "%u", so values above the int range stay positive.
UINT CReportBase::AddTDString(unsigned int value, int kind, int colSpan, int rowSpan, CString width, UINT cssKey) {
  CString text;
  text.Format("%u", value);
  return AddTDString(text.GetString(), kind, colSpan, rowSpan, width, cssKey);
}

UINT CReportBase::AddTDString(unsigned int value, int kind, int colSpan, int rowSpan, UINT cssKey) {
  return AddTDString(value, kind, colSpan, rowSpan, CString(), cssKey);
}

UINT CReportBase::AddTDString(double value, int kind, int colSpan, int rowSpan, CString width, UINT cssKey) {
  // "%g" keeps six significant digits, so 1234567.0 is written as 1.23457e+06.
  return AddTDString(value, CString("%g"), kind, colSpan, rowSpan, width, cssKey);
}

UINT CReportBase::AddTDString(double value, int kind, int colSpan, int rowSpan, UINT cssKey) {
  return AddTDString(value, kind, colSpan, rowSpan, CString(), cssKey);
}

UINT CReportBase::AddTDString(double value, CString format, int kind, int colSpan, int rowSpan, CString width,
                              UINT cssKey) {
  CString text;
  // The argument is a double whatever the format says, so an unsuitable format is replaced: 2.5
  // gives "2.50" with "%.2f", but "2.5" with "%d".
  text.Format(IsSingleDoubleFormat(format) ? format.GetString() : "%g", value);
  return AddTDString(text.GetString(), kind, colSpan, rowSpan, width, cssKey);
}
