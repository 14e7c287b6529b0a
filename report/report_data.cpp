/*
 * Holds a report as flat tables of records that refer to each other by key, with the stylesheet
 * classes and declaration blocks beside them. Adding a content record draws a fresh key, fills in
 * a default class if it has none, notes that class as used by its kind and stores a copy; reading,
 * changing and deleting then go by key. Texts, pictures and tables share one counter, so a content
 * key can name any of the three without a type beside it. InitializeRptData empties everything,
 * and MakeDefaultStyle must follow it before records are added if they are to receive default
 * classes. Records and classes have separate changed flags.
 */
#include "report/report_data.h"

#include <algorithm>

#include "report/default_css.h"

namespace {

// The Title1 .. Title6 slot for a title level; any level outside 2..6 is a
// first-level title.
int TitleSlot(int level) { return (level >= 2 && level <= 6) ? DCSS_TITLE1 + level - 1 : DCSS_TITLE1; }

// Kind 0 and unknown kinds are plain characters.
int CharacterSlot(int kind) {
  if (kind == 1) return DCSS_SUPERSCRIPT;
  if (kind == 2) return DCSS_SUBSCRIPT;
  return DCSS_CHARACTER;
}

// Lookup copies the whole record out even though only its result matters here.
template <class K, class AK, class V, class AV>
bool Contains(const CMap<K, AK, V, AV>& table, UINT key) {
  V value;
  return table.Lookup(key, value) != FALSE;
}

// Reading always hands back a record in its reset state when the key is
// missing, and a copy of the stored one otherwise.
template <class K, class AK, class V, class AV>
int Fetch(const CMap<K, AK, V, AV>& table, UINT key, V& record) {
  V reset;
  record = reset;
  return table.Lookup(key, record) ? 1 : 0;
}

// The number of cells of a row; a key that names no row counts 0.
template <class ROWS>
INT_PTR CellCount(const ROWS& rows, UINT key) {
  T_TR_RPT row;
  return rows.Lookup(key, row) ? row.arrTDK.GetSize() : 0;
}

// The keys of a table in its iteration order.
template <class K, class AK, class V, class AV>
void ListKeys(const CMap<K, AK, V, AV>& table, CArray<UINT, UINT>& keys) {
  // Emptied first, so an empty table yields an empty list and not the caller's old keys.
  keys.RemoveAll();
  // GetNextAssoc advances the position and sets it to null after the last entry. The order follows
  // the hash table, not the key values or the order of adding.
  for (POSITION pos = table.GetStartPosition(); pos;) {
    UINT key = 0;
    V value;
    table.GetNextAssoc(pos, key, value);
    keys.Add(key);
  }
}

}  // namespace

CReportData::CReportData() { InitializeRptData(); }

CReportData::~CReportData() = default;

// Keys from before this call must not be kept: the counters restart, so an old key may come to
// name a different record.
void CReportData::InitializeRptData() {
  m_Report.Initialize();
  m_mapCss.RemoveAll();
  m_mapCssName.RemoveAll();
  m_InfoXml.Initialize();
  m_InfoXsl.Initialize();
  for (int& style : m_nTitleNumberStyle) style = 0;
  m_mapChap.RemoveAll();
  m_mapIndx.RemoveAll();
  m_mapTitl.RemoveAll();
  m_mapPara.RemoveAll();
  m_mapText.RemoveAll();
  m_mapPict.RemoveAll();
  m_mapChar.RemoveAll();
  m_mapTable.RemoveAll();
  m_mapCaption.RemoveAll();
  m_mapTR.RemoveAll();
  m_mapTD.RemoveAll();
  for (KeySet& set : m_setCssK) set.RemoveAll();
  for (UINT& counter : m_nCounter) counter = 0;
  // The class table is empty by now, so the slots have no class to name until MakeDefaultStyle
  // fills them again.
  m_DefaultCss.Initialize();
  // Cleared last. A MakeDefaultStyle that follows raises the style flag again through AddCssData.
  m_nStyleChanged = 0;
  m_nDataChanged = 0;
}

int CReportData::MakeDefaultStyle() {
  for (int i = 0; i < rpt::DefaultCssClassCount(); ++i) {
    const rpt::DefaultCssClass& entry = rpt::DefaultCssClassAt(i);
    T_CSS_RPT record;
    rpt::FillDefaultCss(entry, record);
    // Key 0 asks AddCssData for a new class; any key already in use would replace that class.
    UINT key = 0;
    if (!AddCssData(key, record)) {
      // The name is taken already (the classes were made before): the slot
      // keeps naming a class that exists rather than the refused number.
      FindCssByName(record.strName, key);
    }
    // An entry with a negative slot is stored as a class but is no record kind's default, so it is
    // found by its name or key only.
    if (entry.slot >= 0) m_DefaultCss.nCssK[entry.slot] = key;
  }
  return 1;
}

int CReportData::IsDataChanged() { return m_nDataChanged; }
int CReportData::IsStyleChanged() { return m_nStyleChanged; }
// This class raises the flags and lowers them only in a reset, so a caller that has dealt with the
// changes clears them through these setters.
void CReportData::SetDataStatus(int status) { m_nDataChanged = status; }
void CReportData::SetStyleStatus(int status) { m_nStyleChanged = status; }

// ---- keys and default classes

// The counter moves past keys that a Modify planted ahead of it, so an add
// never replaces a record stored under a key the counter had not reached.
template <class TABLE>
UINT CReportData::NextKey(Counter counter, const TABLE& table) {
  // The reference moves the stored counter itself. With the counter at 3 and a record planted
  // under 4, the loop passes 4 and returns 5, and the next search starts from there. Keys of
  // deleted records come round again only after the counter wraps.
  UINT& value = m_nCounter[counter];
  do {
    if (++value == 0) ++value;  // 0 means "no record" and is never handed out
  } while (Contains(table, value));
  return value;
}

// One counter serves three tables, so a picture added after text 1 gets 2. All three are searched,
// because a Modify call may have planted a key in any of them.
UINT CReportData::NextContentKey() {
  UINT& value = m_nCounter[kContent];
  do {
    if (++value == 0) ++value;
  } while (Contains(m_mapText, value) || Contains(m_mapPict, value) || Contains(m_mapTable, value));
  return value;
}

UINT CReportData::NextCssKey() { return NextKey(kCss, m_mapCss); }

// The slot is not checked, so callers pass DCSS constants; GetDefaultCssK is the checked form.
UINT CReportData::DefaultCss(int slot) const { return m_DefaultCss.nCssK[slot]; }

// The map serves as a set, with each key stored as its own value, so repeated use adds no
// duplicates. Entries stay until the next reset even when the records that used the class are
// deleted or changed.
void CReportData::UseCss(Kind kind, UINT cssKey) { m_setCssK[kind].SetAt(cssKey, cssKey); }

int CReportData::FindCssByName(const CString& name, UINT& key) const {
  return m_mapCssName.Lookup(name, key) ? 1 : 0;
}

// The record is taken by reference, and a default class is written back into it. A caller that
// adds the same record again therefore passes that class as an explicit one.
template <class TABLE, class RECORD>
int CReportData::StoreNew(TABLE& table, UINT key, RECORD& record, Kind kind, int defaultSlot) {
  if (record.nCssK == 0) record.nCssK = DefaultCss(defaultSlot);
  UseCss(kind, record.nCssK);
  table.SetAt(key, record);
  m_nDataChanged = 1;
  return 1;
}

// A key not in the table is stored as a new record, which is how keys get ahead of the counter.
// Unlike StoreNew, this leaves a class of 0 as it is.
template <class TABLE, class RECORD>
int CReportData::StoreChanged(TABLE& table, UINT key, RECORD& record, Kind kind) {
  if (key == 0) return 0;
  table.SetAt(key, record);
  UseCss(kind, record.nCssK);
  m_nDataChanged = 1;
  return 1;
}

// Deleting a missing key also returns 1 and raises the flag. Records that still hold the key are
// not touched; reading through it then gives a reset record and 0.
template <class TABLE>
int CReportData::StoreRemoved(TABLE& table, UINT key) {
  table.RemoveKey(key);
  m_nDataChanged = 1;
  return 1;
}

// ---- adding

int CReportData::AddChapData(UINT& key, T_CHAP_RPT& record) {
  key = NextKey(kChap, m_mapChap);
  return StoreNew(m_mapChap, key, record, kindChap, DCSS_CHAPTER1);
}

int CReportData::AddIndxData(UINT& key, T_INDX_RPT& record) {
  key = NextKey(kIndx, m_mapIndx);
  return StoreNew(m_mapIndx, key, record, kindIndx, DCSS_INDEXSTEP1);
}

int CReportData::AddTitlData(UINT& key, T_TITL_RPT& record, int level) {
  key = NextKey(kTitl, m_mapTitl);
  // The level matters only for a title without a class: level 3 takes the Title3 slot, level 9 the
  // Title1 slot.
  return StoreNew(m_mapTitl, key, record, kindTitl, TitleSlot(level));
}

int CReportData::AddParaData(UINT& key, T_PARA_RPT& record) {
  key = NextKey(kPara, m_mapPara);
  return StoreNew(m_mapPara, key, record, kindPara, DCSS_PARAGRAPH);
}

int CReportData::AddTextData(UINT& key, T_TEXT_RPT& record) {
  key = NextContentKey();
  // A lone ampersand between blanks is the one sequence the store itself
  // writes as a reference.
  record.strText.Replace(" & ", " &amp; ");
  // "R&D" has no blanks around its sign and stays as it is, as do references the host wrote
  // itself. Adding the same record twice does not convert twice, because the converted sign is no
  // longer followed by a blank. ModifyTextData stores its text as given.
  record.strNote.Replace(" & ", " &amp; ");
  return StoreNew(m_mapText, key, record, kindText, DCSS_TEXT);
}

int CReportData::AddPictData(UINT& key, T_PICT_RPT& record) {
  key = NextContentKey();
  return StoreNew(m_mapPict, key, record, kindPict, DCSS_PICTURE);
}

int CReportData::AddCharData(UINT& key, T_CHAR_RPT& record) {
  key = NextKey(kChar, m_mapChar);
  return StoreNew(m_mapChar, key, record, kindChar, CharacterSlot(record.nKind));
}

int CReportData::AddTableData(UINT& key, T_TABLE_RPT& record) {
  key = NextContentKey();
  // Every column of the widest row gets a column class; a table without
  // body rows is left as it is.
  if (!record.arrBodyTRK.IsEmpty()) {
    // The rows have to be stored before their table, as an unknown row counts 0. With a header row
    // of two cells, a body row of three and one column class given, columns becomes 3 and two
    // default classes are appended. Cells are counted, not their spans, and surplus column classes
    // are kept.
    INT_PTR columns = 0;
    for (UINT row : record.arrHeaderTRK) columns = std::max(columns, CellCount(m_mapTR, row));
    for (UINT row : record.arrBodyTRK) columns = std::max(columns, CellCount(m_mapTR, row));
    while (record.arrColCssK.GetSize() < columns) record.arrColCssK.Add(DefaultCss(DCSS_COL));
  }
  return StoreNew(m_mapTable, key, record, kindTable, DCSS_TABLE);
}

int CReportData::AddCaptionData(UINT& key, T_CAPTION_RPT& record) {
  key = NextKey(kCaption, m_mapCaption);
  return StoreNew(m_mapCaption, key, record, kindCaption, DCSS_CAPTION);
}

int CReportData::AddTRData(UINT& key, T_TR_RPT& record) {
  key = NextKey(kTR, m_mapTR);
  return StoreNew(m_mapTR, key, record, kindTR, DCSS_ROW);
}

int CReportData::AddTDData(UINT& key, T_TD_RPT& record) {
  key = NextKey(kTD, m_mapTD);
  return StoreNew(m_mapTD, key, record, kindTD, DCSS_CELL);
}

// Serves both adding and replacing. A key that names a stored class replaces it; 0 or an unknown
// key is overwritten with a new number.
int CReportData::AddCssData(UINT& key, T_CSS_RPT& record) {
  T_CSS_RPT stored;
  const bool exists = key != 0 && m_mapCss.Lookup(key, stored);
  if (!exists) key = NextCssKey();
  // The key must be settled before this line because the name is built from it: key 7 gives
  // "Style_7". The name is also written back to the caller's record.
  if (record.strName.IsEmpty()) record.strName.Format("Style_%u", key);
  // Class names are unique: a new class or a rename onto a name that
  // another class holds is refused.
  UINT owner = 0;
  // Tested before either table is written, so a refusal leaves both as they were, although a new
  // key has then been drawn and handed out with no record behind it. A class that keeps its own
  // name passes, because the owner equals the key.
  if (FindCssByName(record.strName, owner) && (!exists || owner != key)) return 0;
  // Renaming class 5 from "A" to "B" drops "A" here and enters "B" for 5 below. Without this step
  // "A" would still lead to class 5 and could not be given to another class.
  if (exists && stored.strName != record.strName) m_mapCssName.RemoveKey(stored.strName);
  m_mapCss.SetAt(key, record);
  m_mapCssName.SetAt(record.strName, key);
  m_nStyleChanged = 1;
  return 1;
}

// ---- deleting

int CReportData::DelChapData(UINT key) { return StoreRemoved(m_mapChap, key); }

int CReportData::DelIndxData(UINT key) { return StoreRemoved(m_mapIndx, key); }

int CReportData::DelTitlData(UINT key) { return StoreRemoved(m_mapTitl, key); }

int CReportData::DelParaData(UINT key) { return StoreRemoved(m_mapPara, key); }

int CReportData::DelTextData(UINT key) { return StoreRemoved(m_mapText, key); }

int CReportData::DelPictData(UINT key) { return StoreRemoved(m_mapPict, key); }

int CReportData::DelCharData(UINT key) { return StoreRemoved(m_mapChar, key); }

// Deletes downwards: the caption, then the rows, each of which deletes its cells. The loops walk a
// local copy of the table record, so the removals do not disturb them.
int CReportData::DelTableData(UINT key) {
  T_TABLE_RPT table;
  if (m_mapTable.Lookup(key, table)) {
    DelCaptionData(table.nCaptionK);
    for (UINT row : table.arrHeaderTRK) DelTRData(row);
    for (UINT row : table.arrBodyTRK) DelTRData(row);
  }
  return StoreRemoved(m_mapTable, key);
}

int CReportData::DelCaptionData(UINT key) { return StoreRemoved(m_mapCaption, key); }

// The texts and pictures named by the cells stay in their own tables.
int CReportData::DelTRData(UINT key) {
  T_TR_RPT row;
  if (m_mapTR.Lookup(key, row))
    for (UINT cell : row.arrTDK) DelTDData(cell);
  return StoreRemoved(m_mapTR, key);
}

int CReportData::DelTDData(UINT key) { return StoreRemoved(m_mapTD, key); }

// Only the class and its name entry go; records and default slots that hold the key are not
// changed.
int CReportData::DelCssData(UINT key) {
  T_CSS_RPT stored;
  if (m_mapCss.Lookup(key, stored)) {
    m_mapCss.RemoveKey(key);
    UINT owner = 0;
    // The name is released only if it still leads to this key, so another class's entry cannot be
    // removed.
    if (FindCssByName(stored.strName, owner) && owner == key) m_mapCssName.RemoveKey(stored.strName);
  }
  m_nStyleChanged = 1;
  return 1;
}

// ---- reading

int CReportData::GetChapData(UINT key, T_CHAP_RPT& record) { return Fetch(m_mapChap, key, record); }
int CReportData::GetIndxData(UINT key, T_INDX_RPT& record) { return Fetch(m_mapIndx, key, record); }
int CReportData::GetTitlData(UINT key, T_TITL_RPT& record) { return Fetch(m_mapTitl, key, record); }
int CReportData::GetParaData(UINT key, T_PARA_RPT& record) { return Fetch(m_mapPara, key, record); }
int CReportData::GetTextData(UINT key, T_TEXT_RPT& record) { return Fetch(m_mapText, key, record); }
int CReportData::GetPictData(UINT key, T_PICT_RPT& record) { return Fetch(m_mapPict, key, record); }
int CReportData::GetCharData(UINT key, T_CHAR_RPT& record) { return Fetch(m_mapChar, key, record); }
int CReportData::GetTableData(UINT key, T_TABLE_RPT& record) { return Fetch(m_mapTable, key, record); }
int CReportData::GetCaptionData(UINT key, T_CAPTION_RPT& record) { return Fetch(m_mapCaption, key, record); }
int CReportData::GetTRData(UINT key, T_TR_RPT& record) { return Fetch(m_mapTR, key, record); }
int CReportData::GetTDData(UINT key, T_TD_RPT& record) { return Fetch(m_mapTD, key, record); }
int CReportData::GetCssData(UINT key, T_CSS_RPT& record) { return Fetch(m_mapCss, key, record); }

// There is a single report record without a key, so this cannot miss and returns 1 even for an
// empty report.
int CReportData::GetReportData(T_REPORT_RPT& record) {
  record = m_Report;
  return 1;
}

int CReportData::GetNameToCssK(CString& name, UINT& key) { return FindCssByName(name, key); }

// The comma operator fills the list and then yields 1, so an empty list counts as success too.
int CReportData::GetCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_mapCss, keys), 1; }
int CReportData::GetPictKList(CArray<UINT, UINT>& keys) { return ListKeys(m_mapPict, keys), 1; }
int CReportData::GetTableKList(CArray<UINT, UINT>& keys) { return ListKeys(m_mapTable, keys), 1; }
int CReportData::GetChapCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindChap], keys), 1; }
int CReportData::GetTitlCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindTitl], keys), 1; }
int CReportData::GetParaCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindPara], keys), 1; }
int CReportData::GetTextCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindText], keys), 1; }
int CReportData::GetPictCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindPict], keys), 1; }
int CReportData::GetCharCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindChar], keys), 1; }
int CReportData::GetTableCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindTable], keys), 1; }
int CReportData::GetCaptionCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindCaption], keys), 1; }
int CReportData::GetTRCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindTR], keys), 1; }
int CReportData::GetTDCssKList(CArray<UINT, UINT>& keys) { return ListKeys(m_setCssK[kindTD], keys), 1; }

// A report exists once it lists a chapter key; whether that chapter is stored is not checked.
int CReportData::IsExistReport() { return m_Report.arrChapK.IsEmpty() ? 0 : 1; }
// A content key does not tell its kind, so these three tests show which of the Get methods to call
// for it.
int CReportData::IsPict(UINT key) { return Contains(m_mapPict, key) ? 1 : 0; }
int CReportData::IsTable(UINT key) { return Contains(m_mapTable, key) ? 1 : 0; }
int CReportData::IsText(UINT key) { return Contains(m_mapText, key) ? 1 : 0; }

// ---- changing
//
// Key 0 means "no record" everywhere (a cell without picture, a chapter
// without title), so nothing is ever stored under it: such a change is
// refused with 0.

int CReportData::ModifyChapData(UINT key, T_CHAP_RPT& record) { return StoreChanged(m_mapChap, key, record, kindChap); }

int CReportData::ModifyIndxData(UINT key, T_INDX_RPT& record) { return StoreChanged(m_mapIndx, key, record, kindIndx); }

int CReportData::ModifyTitlData(UINT key, T_TITL_RPT& record) { return StoreChanged(m_mapTitl, key, record, kindTitl); }

int CReportData::ModifyParaData(UINT key, T_PARA_RPT& record) { return StoreChanged(m_mapPara, key, record, kindPara); }

// Texts, pictures and tables share their keys: a change that would give a
// key to a second kind is refused, so a paragraph's content key keeps naming
// one record.
int CReportData::ModifyTextData(UINT key, T_TEXT_RPT& record) {
  // A key already held by a text is an ordinary change and passes. If key 5 is a picture, the call
  // returns 0 and stores nothing.
  if (Contains(m_mapPict, key) || Contains(m_mapTable, key)) return 0;
  return StoreChanged(m_mapText, key, record, kindText);
}

int CReportData::ModifyPictData(UINT key, T_PICT_RPT& record) {
  if (Contains(m_mapText, key) || Contains(m_mapTable, key)) return 0;
  return StoreChanged(m_mapPict, key, record, kindPict);
}

int CReportData::ModifyCharData(UINT key, T_CHAR_RPT& record) { return StoreChanged(m_mapChar, key, record, kindChar); }

int CReportData::ModifyTableData(UINT key, T_TABLE_RPT& record) {
  // Column classes are stored as given here; only AddTableData extends them to the widest row.
  if (Contains(m_mapText, key) || Contains(m_mapPict, key)) return 0;
  return StoreChanged(m_mapTable, key, record, kindTable);
}

int CReportData::ModifyCaptionData(UINT key, T_CAPTION_RPT& record) { return StoreChanged(m_mapCaption, key, record, kindCaption); }

// Follows StoreChanged except for the class: a row may be stored with class 0, and that 0 is then
// kept out of the set of classes used by rows.
int CReportData::ModifyTRData(UINT key, T_TR_RPT& record) {
  if (key == 0) return 0;
  m_mapTR.SetAt(key, record);
  if (record.nCssK != 0) UseCss(kindTR, record.nCssK);
  m_nDataChanged = 1;
  return 1;
}

int CReportData::ModifyTDData(UINT key, T_TD_RPT& record) { return StoreChanged(m_mapTD, key, record, kindTD); }

// Replaces the whole record and leaves both changed flags alone.
int CReportData::ModifyReportData(T_REPORT_RPT& record) {
  m_Report = record;
  return 1;
}

// ---- declaration blocks and slots

void CReportData::GetXmlInfo(T_INFO_XML& info) { info = m_InfoXml; }
// The block is copied, so the caller's may be a local, as in CReportBase::MakeXmlData. No changed
// flag is raised.
void CReportData::SetXmlInfo(const T_INFO_XML& info) { m_InfoXml = info; }
void CReportData::GetXslInfo(T_INFO_XSL& info) { info = m_InfoXsl; }
void CReportData::SetXslInfo(const T_INFO_XSL& info) { m_InfoXsl = info; }
void CReportData::GetDefaultCss(T_DEFAULT_CSS& slots) { slots = m_DefaultCss; }

UINT CReportData::GetDefaultCssK(int slot) {
  // Returns 0 for an unknown slot, and a record added with class 0 then gets the default of its
  // kind.
  return (slot >= 0 && slot < DCSS_SLOT_COUNT) ? m_DefaultCss.nCssK[slot] : 0;
}

int CReportData::GetTitleNumberStyle(int level) {
  // Levels count from 1 and the array from 0, so level 1 reads element 0 and level 6 element 5.
  return (level >= 1 && level <= 6) ? m_nTitleNumberStyle[level - 1] : 0;
}
