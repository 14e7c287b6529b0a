#pragma once
// The data store of one structured report: the report record, one keyed
// table per record kind, the CSS classes with their names, the default-class
// slots and the declaration blocks of the two documents.  It hands out the
// keys by which records refer to each other and chooses a default class for
// every record added without one.
//
// Key lists come in the iteration order of the class-library map (17
// buckets): the order of the CSS classes in the stylesheet depends on it.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/map.h"
#include "platform/types.h"
#include "report/report_records.h"
#include "report/xml_info.h"
#include "report/xsl_info.h"

class RPT_API CReportData {
 public:
  CReportData();
  CReportData(const CReportData&) = delete;
  CReportData& operator=(const CReportData&) = delete;
  virtual ~CReportData();

  // Adds the 42 default CSS classes and fills the default-class slots.
  virtual int MakeDefaultStyle();

  void InitializeRptData();

  int IsDataChanged();
  int IsStyleChanged();
  void SetDataStatus(int status);
  void SetStyleStatus(int status);

  // Adding: `key` receives the new key; a CSS key of 0 is replaced by the
  // kind's default class in the caller's record too.  All return 1.
  int AddChapData(UINT& key, T_CHAP_RPT& record);
  int AddIndxData(UINT& key, T_INDX_RPT& record);
  int AddTitlData(UINT& key, T_TITL_RPT& record, int level);
  int AddParaData(UINT& key, T_PARA_RPT& record);
  int AddTextData(UINT& key, T_TEXT_RPT& record);
  int AddPictData(UINT& key, T_PICT_RPT& record);
  int AddCharData(UINT& key, T_CHAR_RPT& record);
  int AddTableData(UINT& key, T_TABLE_RPT& record);
  int AddCaptionData(UINT& key, T_CAPTION_RPT& record);
  int AddTRData(UINT& key, T_TR_RPT& record);
  int AddTDData(UINT& key, T_TD_RPT& record);
  // Adds a class (a `key` naming no class) or changes the class `key`
  // names; 0 when the name belongs to another class.
  int AddCssData(UINT& key, T_CSS_RPT& record);

  // Deleting: always 1, whether or not the key names a record.
  int DelChapData(UINT key);
  int DelIndxData(UINT key);
  int DelTitlData(UINT key);
  int DelParaData(UINT key);
  int DelTextData(UINT key);
  int DelPictData(UINT key);
  int DelCharData(UINT key);
  int DelTableData(UINT key);  // with its caption, rows and cells
  int DelCaptionData(UINT key);
  int DelTRData(UINT key);  // with its cells
  int DelTDData(UINT key);
  int DelCssData(UINT key);

  // Reading: the record is reset first; 1 and a copy when the key exists.
  int GetChapData(UINT key, T_CHAP_RPT& record);
  int GetIndxData(UINT key, T_INDX_RPT& record);
  int GetTitlData(UINT key, T_TITL_RPT& record);
  int GetParaData(UINT key, T_PARA_RPT& record);
  int GetTextData(UINT key, T_TEXT_RPT& record);
  int GetPictData(UINT key, T_PICT_RPT& record);
  int GetCharData(UINT key, T_CHAR_RPT& record);
  int GetTableData(UINT key, T_TABLE_RPT& record);
  int GetCaptionData(UINT key, T_CAPTION_RPT& record);
  int GetTRData(UINT key, T_TR_RPT& record);
  int GetTDData(UINT key, T_TD_RPT& record);
  int GetCssData(UINT key, T_CSS_RPT& record);
  int GetReportData(T_REPORT_RPT& record);
  int GetNameToCssK(CString& name, UINT& key);

  // Key lists in map order; each returns 1.
  int GetCssKList(CArray<UINT, UINT>& keys);
  int GetPictKList(CArray<UINT, UINT>& keys);
  int GetTableKList(CArray<UINT, UINT>& keys);
  int GetChapCssKList(CArray<UINT, UINT>& keys);
  int GetTitlCssKList(CArray<UINT, UINT>& keys);
  int GetParaCssKList(CArray<UINT, UINT>& keys);
  int GetTextCssKList(CArray<UINT, UINT>& keys);
  int GetPictCssKList(CArray<UINT, UINT>& keys);
  int GetCharCssKList(CArray<UINT, UINT>& keys);
  int GetTableCssKList(CArray<UINT, UINT>& keys);
  int GetCaptionCssKList(CArray<UINT, UINT>& keys);
  int GetTRCssKList(CArray<UINT, UINT>& keys);
  int GetTDCssKList(CArray<UINT, UINT>& keys);

  int IsExistReport();
  int IsPict(UINT key);
  int IsTable(UINT key);
  int IsText(UINT key);

  // Changing: stores the record under `key`, creating it when missing (the
  // counters then never hand that key out); 1.  Key 0, which means "no
  // record", and a text, picture or table key that another of these three
  // kinds holds are refused with 0.
  int ModifyChapData(UINT key, T_CHAP_RPT& record);
  int ModifyIndxData(UINT key, T_INDX_RPT& record);
  int ModifyTitlData(UINT key, T_TITL_RPT& record);
  int ModifyParaData(UINT key, T_PARA_RPT& record);
  int ModifyTextData(UINT key, T_TEXT_RPT& record);
  int ModifyPictData(UINT key, T_PICT_RPT& record);
  int ModifyCharData(UINT key, T_CHAR_RPT& record);
  int ModifyTableData(UINT key, T_TABLE_RPT& record);
  int ModifyCaptionData(UINT key, T_CAPTION_RPT& record);
  int ModifyTRData(UINT key, T_TR_RPT& record);
  int ModifyTDData(UINT key, T_TD_RPT& record);
  int ModifyReportData(T_REPORT_RPT& record);

  // The declaration blocks of the data file and of the stylesheet, the
  // default-class slots and the title numbering styles, for the writers and
  // the report base.
  void GetXmlInfo(T_INFO_XML& info);
  void SetXmlInfo(const T_INFO_XML& info);
  void GetXslInfo(T_INFO_XSL& info);
  void SetXslInfo(const T_INFO_XSL& info);
  void GetDefaultCss(T_DEFAULT_CSS& slots);
  UINT GetDefaultCssK(int slot);  // 0 for a slot out of range
  int GetTitleNumberStyle(int level);  // levels 1 to 6; 0 otherwise

 private:
  using KeySet = CMap<UINT, UINT, UINT, UINT>;
  enum Counter { kCss, kChap, kIndx, kTitl, kPara, kContent, kChar, kCaption, kTR, kTD, kCounterCount };
  enum Kind { kindChap, kindIndx, kindTitl, kindPara, kindText, kindPict, kindChar, kindTable, kindCaption, kindTR, kindTD, kKindCount };

  template <class TABLE>
  UINT NextKey(Counter counter, const TABLE& table);
  UINT NextContentKey();
  UINT NextCssKey();
  UINT DefaultCss(int slot) const;
  void UseCss(Kind kind, UINT cssKey);
  // The common end of every Add: the default class of `defaultSlot` when the
  // record has none, the class noted as used by its kind, the record stored.
  template <class TABLE, class RECORD>
  int StoreNew(TABLE& table, UINT key, RECORD& record, Kind kind, int defaultSlot);
  // The common Modify: refused for key 0, otherwise stored and its class noted.
  template <class TABLE, class RECORD>
  int StoreChanged(TABLE& table, UINT key, RECORD& record, Kind kind);
  // The common Delete: the record under `key` gone, if there was one.
  template <class TABLE>
  int StoreRemoved(TABLE& table, UINT key);
  int FindCssByName(const CString& name, UINT& key) const;

  T_INFO_XML m_InfoXml;
  T_INFO_XSL m_InfoXsl;
  T_DEFAULT_CSS m_DefaultCss;
  int m_nTitleNumberStyle[6];
  int m_nStyleChanged;
  int m_nDataChanged;
  UINT m_nCounter[kCounterCount];
  T_REPORT_RPT m_Report;
  CMap<UINT, UINT, T_CSS_RPT, T_CSS_RPT&> m_mapCss;
  CMap<CString, const char*, UINT, UINT> m_mapCssName;
  CMap<UINT, UINT, T_CHAP_RPT, T_CHAP_RPT&> m_mapChap;
  CMap<UINT, UINT, T_INDX_RPT, T_INDX_RPT&> m_mapIndx;
  CMap<UINT, UINT, T_TITL_RPT, T_TITL_RPT&> m_mapTitl;
  CMap<UINT, UINT, T_PARA_RPT, T_PARA_RPT&> m_mapPara;
  CMap<UINT, UINT, T_TEXT_RPT, T_TEXT_RPT&> m_mapText;
  CMap<UINT, UINT, T_PICT_RPT, T_PICT_RPT&> m_mapPict;
  CMap<UINT, UINT, T_CHAR_RPT, T_CHAR_RPT&> m_mapChar;
  CMap<UINT, UINT, T_TABLE_RPT, T_TABLE_RPT&> m_mapTable;
  CMap<UINT, UINT, T_CAPTION_RPT, T_CAPTION_RPT&> m_mapCaption;
  CMap<UINT, UINT, T_TR_RPT, T_TR_RPT&> m_mapTR;
  CMap<UINT, UINT, T_TD_RPT, T_TD_RPT&> m_mapTD;
  KeySet m_setCssK[kKindCount];
};
