#include "utilities/telbar_file_base.h"

#include "utilities/telbar_file_ctrl.h"

namespace {

// One band of Write_Double: values below `bound` (or at it, when
// `inclusive`) take `format`.  The bands are tried in order; each field is
// 15 or 16 characters wide with as many decimals as fit.
struct DoubleBand {
  double bound;
  bool inclusive;
  const char* format;
};

// The thresholds near powers of ten are 10^k - 0.0000001, written out so
// that each is the double nearest to that decimal number.
constexpr DoubleBand kDoubleBands[] = {
    {-1e15, true, "%-16e"},
    {-1e14, true, "%-15.f"},
    {-1e13, true, "%-16.f"},
    {-1e12, true, "%-15.1f"},
    {-1e11, true, "%-15.2f"},
    {-1e10, true, "%-15.3f"},
    {-999999999.9999999, true, "%-15.4f"},
    {-99999999.9999999, true, "%-15.5f"},
    {-9999999.9999999, true, "%-15.6f"},
    {-999999.9999999, true, "%-15.7f"},
    {-99999.9999999, true, "%-15.8f"},
    {-9999.9999999, true, "%-15.9f"},
    {-999.9999999, true, "%-15.10f"},
    {-99.9999999, true, "%-15.11f"},
    {-9.9999999, true, "%-15.12f"},
    {0.0, false, "%-15.13f"},
    {9.9999999, false, "%-16.14f"},
    {99.9999999, false, "%-16.13f"},
    {999.9999999, false, "%-16.12f"},
    {9999.9999999, false, "%-16.11f"},
    {99999.9999999, false, "%-16.10f"},
    {999999.9999999, false, "%-16.9f"},
    {9999999.9999999, false, "%-16.8f"},
    {99999999.9999999, false, "%-16.7f"},
    {999999999.9999999, false, "%-16.6f"},
    {1e10, false, "%-16.5f"},
    {1e11, false, "%-16.4f"},
    {1e12, false, "%-16.3f"},
    {1e13, false, "%-16.2f"},
    {1e14, false, "%-16.1f"},
    {1e16, false, "%-16.f"},
};

// Beyond the last band, and for NaN, which no comparison admits.
constexpr const char* kOutOfBandFormat = "%-16e";

const char* DoubleFormatFor(double value) {
  for (const DoubleBand& band : kDoubleBands) {
    if (band.inclusive ? value <= band.bound : value < band.bound) return band.format;
  }
  return kOutOfBandFormat;
}

// Each writer goes straight to the file, so a derived class that changes
// one kind of value does not change the others.
int WriteTo(CStdioFile* file, const char* text) {
  if (file == nullptr) return 0;
  file->WriteString(text);
  return 1;
}

}  // namespace

CTelbarFileBase::CTelbarFileBase() : m_pFile(nullptr) {}

CTelbarFileBase::CTelbarFileBase(const CTelbarFileBase& other) = default;

CTelbarFileBase& CTelbarFileBase::operator=(const CTelbarFileBase& other) = default;

CTelbarFileBase::~CTelbarFileBase() = default;

void CTelbarFileBase::SetFile(CStdioFile* file) { m_pFile = file; }

void CTelbarFileBase::Set_FileName(CString name) { m_strFileName = name; }

CString CTelbarFileBase::Get_FileName() { return m_strFileName; }

int CTelbarFileBase::Write_String(CString text) { return WriteTo(m_pFile, text); }

int CTelbarFileBase::Write_Int(int value) {
  CString text;
  text.Format("%8d", value);
  return WriteTo(m_pFile, text);
}

int CTelbarFileBase::Write_Double(double value) {
  CString text;
  text.Format(DoubleFormatFor(value), value);
  return WriteTo(m_pFile, text);
}

void CTelbarFileBase::Write_NextLine() { WriteTo(m_pFile, "\n"); }

void CTelbarFileBase::Write_Comma() { WriteTo(m_pFile, ","); }

int CTelbarFileBase::File_Copy(CString& source, CString& target) {
  return CTelbarFileCtrl::CopyFileA(source, target) ? 0 : -1;
}
