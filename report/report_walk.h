#pragma once
// Walking a report's records as both documents do: the content of a
// paragraph by kind, each record numbered among those of its kind, and the
// chapters open on the way down a chapter tree.
#include <functional>
#include <unordered_set>

#include "platform/types.h"
#include "report/report_data.h"
#include "report/report_records.h"

namespace rpt {

// What to do with each kind of paragraph content; `index` counts the
// records of that kind from 1.
struct ContentVisitor {
  std::function<void(T_TEXT_RPT& text, int index)> text;
  std::function<void(T_PICT_RPT& picture, int index)> picture;
  std::function<void(T_TABLE_RPT& table, int index)> table;
};

// Each key is looked up as a text, then a picture, then a table (the three
// kinds draw their keys from one counter, so a key names at most one); a key
// that names none of them is skipped and counts for no kind.
void VisitContent(CReportData& data, const RPT_KEY_LIST& keys, const ContentVisitor& visitor);

// The chapters being built, so a chapter listed again below itself is left
// out instead of repeating without end.
class OpenChapters {
 public:
  // False, and nothing changes, when the chapter is open already.
  bool Enter(UINT key);
  void Leave(UINT key);
  bool IsOpen(UINT key) const;
  void Clear();

 private:
  std::unordered_set<UINT> m_keys;
};

}  // namespace rpt
