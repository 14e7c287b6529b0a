#include "writers/word_base.h"

#include <sys/stat.h>


#include "platform/file.h"
#include "utilities/telbar_file_ctrl.h"
#include "writers/ms_office.h"
#include "writers/word_dispatch.h"

namespace {

// True when both paths name one file, also through another spelling of
// the name (a file system that ignores case, a link).
bool IsSameFile(const char* first, const char* second) {
  struct stat a {};
  struct stat b {};
  return ::stat(rpt::ToOsPath(first).c_str(), &a) == 0 && ::stat(rpt::ToOsPath(second).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

D_WDTABSTOP_INFO::D_WDTABSTOP_INFO() : fPosition(0.0f), nAlignment(wdAlignTabLeft), nLeader(wdTabLeaderSpaces) {}
D_WDTABSTOP_INFO::D_WDTABSTOP_INFO(const D_WDTABSTOP_INFO& other) = default;
D_WDTABSTOP_INFO& D_WDTABSTOP_INFO::operator=(const D_WDTABSTOP_INFO& other) = default;
D_WDTABSTOP_INFO::~D_WDTABSTOP_INFO() = default;

D_WDLISTLEVEL_INFO::D_WDLISTLEVEL_INFO()
    : fNumberPosition(0.0f), fTextPosition(0.0f), nNumberStyle(0), nAlignment(0), nResetOnHigher(0), nStartAt(1) {}
D_WDLISTLEVEL_INFO::D_WDLISTLEVEL_INFO(const D_WDLISTLEVEL_INFO& other) = default;
D_WDLISTLEVEL_INFO& D_WDLISTLEVEL_INFO::operator=(const D_WDLISTLEVEL_INFO& other) = default;
D_WDLISTLEVEL_INFO::~D_WDLISTLEVEL_INFO() = default;

CWordBase::CWordBase() : m_nWordVersion(0), m_bExistWord(true), m_bLaunched(false), m_nShow(0) {}
CWordBase::CWordBase(const CWordBase& other) = default;
CWordBase& CWordBase::operator=(const CWordBase& other) = default;
CWordBase::~CWordBase() = default;

void CWordBase::Paste() {}
void CWordBase::Finish2(int) {}

bool CWordBase::FindWordVer() { return CMSOffice::GetWordVersion(m_strWordVersion, m_nWordVersion); }

float CWordBase::Convert_CentimetersToPoints(float centimetres) {
  return rpt::word::ToWordFloat(static_cast<double>(centimetres) / 2.54 * 72.0);
}

float CWordBase::Convert_LineToPoints(float lines) { return rpt::word::ToWordFloat(static_cast<double>(lines) * 12.0); }

void CWordBase::SetCompanyData(CString name, CString address, CString postalCode, CString email,
                               CString telephone, CString fax) {
  m_strCompanyName = name;
  m_strCompanyAddress = address;
  m_strPostalCode = postalCode;
  m_strEmail = email;
  m_strTelephone = telephone;
  m_strFax = fax;
}

void CWordBase::SetMainProgramName(CString name) { m_strMainProgramName = name; }
void CWordBase::SetProductName(CString name) { m_strProductName = name; }
bool CWordBase::IsExistWordApplication() { return m_bExistWord; }

// The source goes only once Word has left a converted file under another
// name; otherwise the source is all there is, and its path the answer.  A
// converted name that differs from the source only in a way the file
// system ignores (the case of the extension) is the source itself.
CString CWordBase::SaveAsDocType(const CString& path) {
  CString converted = CMSOffice::SaveAsMSWord(path, path);
  if (converted.IsEmpty() || converted == path || !CTelbarFileCtrl(converted).FileExists() ||
      IsSameFile(converted, path))
    return path;
  CFile::Remove(path);
  return converted;
}

int CWordBase::ParseText(CString& text, CScriptInfoArray& pieces, bool fieldOpeners) {
  return CScriptParser::ParseText(text, pieces, fieldOpeners);
}
unsigned CWordBase::DivideString(CString& text, CStringArray& pieces, CString opener) {
  return CScriptParser::DivideString(text, pieces, opener);
}
int CWordBase::GetBracePositionRight(const CString& text, int start) {
  return CScriptParser::GetBracePositionRight(text, start);
}
int CWordBase::GetCommaPosition(const CString& text, int start) {
  return CScriptParser::GetCommaPosition(text, start);
}
void CWordBase::GetScriptInfo(CString& piece, D_SCRIPT_INFO& info, bool fieldOpeners) {
  CScriptParser::GetScriptInfo(piece, info, fieldOpeners);
}
void CWordBase::SplitText(CString& piece, D_SCRIPT_INFO& info) { CScriptParser::SplitText(piece, info); }
int CWordBase::InsertStringArray(CStringArray& target, CStringArray& source, int at) {
  return CScriptParser::InsertStringArray(target, source, at);
}
