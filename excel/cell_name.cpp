#include "excel/cell_name.h"

#include <algorithm>

#include "platform/code_page.h"

namespace rpt {

std::string ExcelColumnLetters(unsigned long column) {
  std::string letters;
  // column + 1 written in base 26 with the digits A (1) .. Z (26); the
  // division runs on column itself so the largest number does not wrap.
  unsigned long long n = static_cast<unsigned long long>(column) + 1;
  while (n > 0) {
    letters.push_back(static_cast<char>('A' + (n - 1) % 26));
    n = (n - 1) / 26;
  }
  std::reverse(letters.begin(), letters.end());
  return letters;
}

std::string ExcelCellName(unsigned long row, unsigned long column) {
  return ExcelColumnLetters(column) + std::to_string(static_cast<unsigned long long>(row) + 1);
}

namespace {
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ParseExcelCellName(std::string_view name, unsigned long& row, unsigned long& column) {
  size_t pos = 0;
  unsigned long columnNumber = 0;  // one-based while reading
  for (; pos < name.size() && IsUpper(name[pos]); ++pos) {
    columnNumber = columnNumber * 26 + static_cast<unsigned long>(name[pos] - 'A' + 1);
    if (columnNumber > kExcelColumnCount) return false;
  }
  if (pos == 0) return false;
  size_t digitsStart = pos;
  unsigned long rowNumber = 0;  // one-based
  for (; pos < name.size() && IsDigit(name[pos]); ++pos) {
    rowNumber = rowNumber * 10 + static_cast<unsigned long>(name[pos] - '0');
    if (rowNumber > kExcelRowCount) return false;
  }
  if (pos == digitsStart || rowNumber == 0) return false;
  if (pos < name.size() && name[pos] != ':') return false;
  row = rowNumber - 1;
  column = columnNumber - 1;
  return true;
}

std::string_view LeadingCellName(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && IsUpper(text[end])) ++end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(0, end);
}

bool IsValidExcelSheetName(const CString& name) {
  std::string_view text(name.GetString(), static_cast<size_t>(name.GetLength()));
  if (text.empty() || CharCount(text) > 31) return false;
  // Walk by characters: a trail byte of a double-byte character may look
  // like one of the refused characters without being one.
  for (size_t pos = 0; pos < text.size();) {
    size_t size = CharSizeAt(text, pos);
    if (size == 1 && std::string_view("[]:*?/\\").find(text[pos]) != std::string_view::npos) return false;
    pos += size == 0 ? 1 : size;
  }
  return true;
}

}  // namespace rpt
