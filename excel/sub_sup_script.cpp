#include "excel/sub_sup_script.h"

#include "platform/code_page.h"

namespace rpt {
namespace {

constexpr char16_t kSuperscriptMark = u'^';
constexpr char16_t kSubscriptMark = u'_';
constexpr char16_t kEscapeMark = u'%';
constexpr char16_t kBlank = u' ';

bool IsMarker(char16_t unit) { return unit == kSuperscriptMark || unit == kSubscriptMark; }

}  // namespace

bool ParseSubSupScript(std::u16string_view text, std::u16string& plain, SubSupScriptRuns& runs) {
  plain.clear();
  runs.RemoveAll();
  enum class State { Normal, Escape, Run } state = State::Normal;
  _T_SubSupScript run{};
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t unit = text[i];
    if (state == State::Escape) {
      plain.push_back(unit);
      state = State::Normal;
      continue;
    }
    if (state == State::Normal) {
      if (unit == kEscapeMark && i + 1 < n && IsMarker(text[i + 1])) {
        state = State::Escape;
      } else if (IsMarker(unit)) {
        run = {unit == kSuperscriptMark ? kSuperscriptRun : kSubscriptRun, 0, 0};
        state = State::Run;
      } else {
        plain.push_back(unit);
      }
      continue;
    }
    // Inside a run: a blank right after the marker goes with it; any other
    // blank, or the last unit, ends the run and belongs to it.
    if (unit == kBlank && run.length == 0) {
      state = State::Normal;
      continue;
    }
    plain.push_back(unit);
    if (run.length == 0) run.start = static_cast<WORD>(plain.size());
    ++run.length;
    if (unit == kBlank || i + 1 == n) {
      runs.Add(run);
      state = State::Normal;
    }
  }
  // A run still open here is empty: the text ended with its marker.
  if (plain.size() > kExcelCellTextLimit) {
    plain.clear();
    runs.RemoveAll();
    return false;
  }
  return true;
}

bool ParseSubSupScript(const CString& text, CString& plain, SubSupScriptRuns& runs) {
  std::u16string wide;
  bool fits = ParseSubSupScript(AnsiToUtf16(std::string_view(text.GetString(), text.GetLength())), wide, runs);
  plain = CString(Utf16ToAnsi(wide).c_str());
  return fits;
}

}  // namespace rpt
