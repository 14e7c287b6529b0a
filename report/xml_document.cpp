#include "report/xml_document.h"

#include <cstdio>
#include <set>
#include <string>

#include "platform/file.h"
#include "platform/message_box.h"
#include "report/report_encoding.h"
#include "report/report_file.h"
#include "report/struct_to_element.h"
#include "report/xml_escape.h"

namespace {

// Prefixes are kept to ASCII: what a byte above 0x7F stands for depends on
// the encoding the declaration names, and many such characters (a "\xBE"
// read as Latin-1, say) may not appear in a name at all.
bool IsNameStartChar(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
}

bool IsNameChar(unsigned char ch) {
  return IsNameStartChar(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
}

// A prefix the root can declare: an ASCII name without colon, not reserved
// ("xml..."), not KQ, not declared before.
bool IsDeclarablePrefix(const CString& name, const std::set<std::string>& declared) {
  if (name.IsEmpty() || !IsNameStartChar(static_cast<unsigned char>(name[0]))) return false;
  for (int i = 1; i < name.GetLength(); ++i)
    if (!IsNameChar(static_cast<unsigned char>(name[i]))) return false;
  if (name.Left(3).CompareNoCase("xml") == 0) return false;
  return declared.count(name.Std()) == 0;
}

}  // namespace

CXmlDocument::CXmlDocument(CReportData* data)
    : m_pData(data), m_pFile(new CTelbarFileBase()), m_pRoot(new CXmlElements(m_pFile)) {
  m_arrNameSpace.RemoveAll();
}

CXmlDocument::~CXmlDocument() {
  delete m_pRoot;
  delete m_pFile;
}

void CXmlDocument::SetFilePathName(CString pathName) { m_strPathName = pathName; }

CStringArray& CXmlDocument::GetExtraNameSpaces() { return m_arrNameSpace; }

int CXmlDocument::WriteXMLFile() {
  const CString fileName = m_strPathName + ".xml";
  m_pFile->Set_FileName(fileName);
  if (!MakeXmlData()) return 0;

  T_INFO_XML info;
  m_pData->GetXmlInfo(info);
  return rpt::WriteReportFile(fileName, rpt::CodePageOfEncoding(info.strEncoding), *m_pFile,
                              [&] { return WriteXMLInfo() && WritePI() && m_pRoot->WriteElements(); });
}

int CXmlDocument::MakeNameSpace(CArray<T_ATTR_XML, T_ATTR_XML&>& attributes) {
  T_INFO_XML info;
  m_pData->GetXmlInfo(info);
  attributes.RemoveAll();
  T_ATTR_XML attribute;
  attribute.strName = "xmlns:KQ";
  attribute.strValue = rpt::EscapeXmlAttribute(info.strNameSpace, '\'');
  attributes.Add(attribute);
  // A name that cannot be a namespace prefix, or one declared already,
  // would make the file unreadable; it is left out.
  std::set<std::string> declared{"KQ"};
  for (INT_PTR i = 0; i < m_arrNameSpace.GetSize(); ++i) {
    const CString& name = m_arrNameSpace.GetAt(i);
    if (!IsDeclarablePrefix(name, declared)) continue;
    declared.insert(name.Std());
    attribute.strName = "xmlns:" + name;
    attribute.strValue = rpt::EscapeXmlAttribute(info.strNameSpace + "/" + name, '\'');
    attributes.Add(attribute);
  }
  return 1;
}

// The tree of an earlier write is dropped first, so every write produces
// the same file for the same data.
int CXmlDocument::MakeXmlData() {
  ClearTree();
  T_REPORT_RPT report;
  m_pData->GetReportData(report);

  T_ELEMS_XML root;
  root.strName = "Report";
  MakeNameSpace(root.arrAttr);
  T_ELEM_XML title;
  title.strName = "Title";
  title.strContent = rpt::EscapeXmlText(report.strTitle);
  root.arrElem.Add(title);
  m_pRoot->SetElements(root);

  CStructToElement builder(m_pFile, m_pData);
  for (INT_PTR i = 0; i < report.arrCoverTableK.GetSize(); ++i)
    m_pRoot->m_arrChild.Add(builder.MakeCoverTable(CString(), report.arrCoverTableK[i], static_cast<int>(i + 1), "C"));
  for (UINT key : report.arrIndxK) m_pRoot->m_arrChild.Add(builder.MakeIndex(CString(), key));
  for (UINT key : report.arrChapK) m_pRoot->m_arrChild.Add(builder.MakeChapter(CString(), key));
  return 1;
}

int CXmlDocument::WriteXMLInfo() {
  T_INFO_XML info;
  m_pData->GetXmlInfo(info);
  CString version, encoding, standalone, declaration;
  version.Format("version = '%.1f'", info.dVersion);
  encoding.Format("encoding = '%s'", info.strEncoding);
  standalone.Format("standalone = '%s'", info.nStandalone ? "yes" : "no");
  declaration.Format("<?xml %s %s %s ?>", version, encoding, standalone);
  m_pFile->Write_String(declaration);
  return 1;
}

// The stylesheet is named by its bare file name: it lies beside the data
// file.
int CXmlDocument::WritePI() {
  const CString styleSheet = m_strPathName + ".xsl";
  const CString name = styleSheet.Mid(rpt::FindLastPathSeparator(styleSheet) + 1);
  CString instruction;
  instruction.Format("\n<?xml-stylesheet type='text/xsl' href='%s'?>", rpt::EscapeXmlAttribute(name, '\''));
  m_pFile->Write_String(instruction);
  return 1;
}

int CXmlDocument::WriteDocument() { return WriteXMLInfo() && WritePI() && m_pRoot->WriteElements() ? 1 : 0; }

int CXmlDocument::WriteElements() { return m_pRoot->WriteElements(); }

void CXmlDocument::ClearTree() {
  for (CXmlElements* child : m_pRoot->m_arrChild) delete child;
  m_pRoot->m_arrChild.RemoveAll();
}
