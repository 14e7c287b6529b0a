/*
 * Sorts a paragraph's keys by record kind for its visitor, and keeps the set of open chapter keys.
 */
#include "report/report_walk.h"

namespace rpt {

void VisitContent(CReportData& data, const RPT_KEY_LIST& keys, const ContentVisitor& visitor) {
  // Keys naming a text, a table and a text get indexes 1, 1 and 2.
  int texts = 0, pictures = 0, tables = 0;
  for (UINT key : keys) {
    T_TEXT_RPT text;
    T_PICT_RPT picture;
    T_TABLE_RPT table;
    if (data.GetTextData(key, text))
      visitor.text(text, ++texts);
    else if (data.GetPictData(key, picture))
      visitor.picture(picture, ++pictures);
    else if (data.GetTableData(key, table))
      visitor.table(table, ++tables);
  }
}

// insert's second is false for a key already held.
bool OpenChapters::Enter(UINT key) { return m_keys.insert(key).second; }
void OpenChapters::Leave(UINT key) { m_keys.erase(key); }
bool OpenChapters::IsOpen(UINT key) const { return m_keys.count(key) != 0; }
void OpenChapters::Clear() { m_keys.clear(); }

}  // namespace rpt
