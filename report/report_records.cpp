/*
 * Gives the report records their default values and their copy behaviour, and holds the table that
 * ties CSS property names to fields. Records with key lists are copied field by field: the target
 * is reset by Initialize, then filled, with the lists rebuilt through CopyKeys. The remaining
 * records use memberwise copying. A field added to a record with lists therefore has to be entered
 * in both its Initialize and its assignment operator, or copies lose its value.
 */
#include "report/report_records.h"

#include <utility>

namespace {

// The copy owns its own list: elements are appended one by one.
void CopyKeys(RPT_KEY_LIST& target, const RPT_KEY_LIST& source) {
  // The target is emptied before the source is read, so passing the same list twice would lose the
  // keys. The assignment operators rule this out by returning early on self-assignment.
  target.RemoveAll();
  for (INT_PTR i = 0; i < source.GetSize(); ++i) target.Add(source.GetAt(i));
}

}  // namespace

// ---- T_REPORT_RPT

T_REPORT_RPT::T_REPORT_RPT() { Initialize(); }
// Assignment can serve a half-built object because it runs Initialize first, which gives the
// numeric fields their values. The source is a non-const reference, so a const record cannot be
// copied.
T_REPORT_RPT::T_REPORT_RPT(T_REPORT_RPT& other) { *this = other; }
T_REPORT_RPT::~T_REPORT_RPT() = default;

// The key lists are duplicated, but not the records they name: both copies refer to the same
// chapters, index entries and cover tables.
T_REPORT_RPT& T_REPORT_RPT::operator=(T_REPORT_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  strTitle = other.strTitle;
  strSuperTitle = other.strSuperTitle;
  strSubTitle = other.strSubTitle;
  strDate = other.strDate;
  strCoverPict = other.strCoverPict;
  nTitleCssK = other.nTitleCssK;
  nSuperTitleCssK = other.nSuperTitleCssK;
  nSubTitleCssK = other.nSubTitleCssK;
  nDateCssK = other.nDateCssK;
  nCoverPictCssK = other.nCoverPictCssK;
  CopyKeys(arrChapK, other.arrChapK);
  CopyKeys(arrIndxK, other.arrIndxK);
  CopyKeys(arrCoverTableK, other.arrCoverTableK);
  nRule = other.nRule;
  return *this;
}

// Clears this record only. Records named by the dropped keys are not touched, and nRule goes back
// to 1, not 0.
void T_REPORT_RPT::Initialize() {
  strTitle.Empty();
  strSuperTitle.Empty();
  strSubTitle.Empty();
  strDate.Empty();
  strCoverPict.Empty();
  nTitleCssK = nSuperTitleCssK = nSubTitleCssK = nDateCssK = nCoverPictCssK = 0;
  arrChapK.RemoveAll();
  arrIndxK.RemoveAll();
  arrCoverTableK.RemoveAll();
  nRule = 1;
}

// ---- T_CHAP_RPT

T_CHAP_RPT::T_CHAP_RPT() { Initialize(); }
T_CHAP_RPT::T_CHAP_RPT(T_CHAP_RPT& other) { *this = other; }
T_CHAP_RPT::~T_CHAP_RPT() = default;

// Subchapters are copied as keys, so the copy takes one level and does not descend into the
// chapter tree.
T_CHAP_RPT& T_CHAP_RPT::operator=(T_CHAP_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  nEnable = other.nEnable;
  nLevel = other.nLevel;
  nNumber = other.nNumber;
  nCssK = other.nCssK;
  nTitlK = other.nTitlK;
  CopyKeys(arrParaK, other.arrParaK);
  CopyKeys(arrSubChapK, other.arrSubChapK);
  nRule = other.nRule;
  return *this;
}

// A reset chapter is enabled and at level 1, with number 0. Title key 0 means it has no title
// record.
void T_CHAP_RPT::Initialize() {
  nEnable = 1;
  nLevel = 1;
  nNumber = 0;
  nCssK = 0;
  nTitlK = 0;
  arrParaK.RemoveAll();
  arrSubChapK.RemoveAll();
  nRule = 1;
}

// ---- T_TITL_RPT

T_TITL_RPT::T_TITL_RPT() { Initialize(); }
// Memberwise copying is enough here, as the fields are strings and numbers without a key list. The
// move operations have to be declared as well, since a user-declared copy constructor suppresses
// the implicit ones.
T_TITL_RPT::T_TITL_RPT(const T_TITL_RPT& other) = default;
T_TITL_RPT::T_TITL_RPT(T_TITL_RPT&& other) = default;
T_TITL_RPT& T_TITL_RPT::operator=(const T_TITL_RPT& other) = default;
T_TITL_RPT& T_TITL_RPT::operator=(T_TITL_RPT&& other) = default;
T_TITL_RPT::~T_TITL_RPT() = default;

void T_TITL_RPT::Initialize() {
  strText.Empty();
  nCssK = 0;
  nPageBreak = 0;
}

// ---- T_INDX_RPT

T_INDX_RPT::T_INDX_RPT() : nReserved(1), nCssK(0) {}
// With no Initialize to call, an entry is reset by assigning a newly constructed one, which brings
// back empty strings, nReserved 1 and CSS key 0.
T_INDX_RPT::T_INDX_RPT(const T_INDX_RPT& other) = default;
T_INDX_RPT::T_INDX_RPT(T_INDX_RPT&& other) = default;
T_INDX_RPT& T_INDX_RPT::operator=(const T_INDX_RPT& other) = default;
T_INDX_RPT& T_INDX_RPT::operator=(T_INDX_RPT&& other) = default;
T_INDX_RPT::~T_INDX_RPT() = default;

// ---- T_PARA_RPT

T_PARA_RPT::T_PARA_RPT() { Initialize(); }
T_PARA_RPT::T_PARA_RPT(T_PARA_RPT& other) { *this = other; }
T_PARA_RPT::~T_PARA_RPT() = default;

// The content keys keep their order, which is the document order of the mixed texts, pictures and
// tables.
T_PARA_RPT& T_PARA_RPT::operator=(T_PARA_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  nEnable = other.nEnable;
  nNumber = other.nNumber;
  strNote = other.strNote;
  nCssK = other.nCssK;
  CopyKeys(arrContentK, other.arrContentK);
  return *this;
}

void T_PARA_RPT::Initialize() {
  nEnable = 1;
  nNumber = 0;
  strNote.Empty();
  nCssK = 0;
  arrContentK.RemoveAll();
}

// ---- T_TEXT_RPT

T_TEXT_RPT::T_TEXT_RPT() { Initialize(); }
T_TEXT_RPT::T_TEXT_RPT(T_TEXT_RPT& other) { *this = other; }
T_TEXT_RPT::~T_TEXT_RPT() = default;

// The copy shares its character records with the source, since arrCharK carries only their keys.
// Changing such a record in the store shows through both.
T_TEXT_RPT& T_TEXT_RPT::operator=(T_TEXT_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  nEnable = other.nEnable;
  strNote = other.strNote;
  strText = other.strText;
  nCssK = other.nCssK;
  CopyKeys(arrCharK, other.arrCharK);
  nPageBreak = other.nPageBreak;
  nLinkKind = other.nLinkKind;
  strLinkTarget = other.strLinkTarget;
  strLinkText = other.strLinkText;
  return *this;
}

void T_TEXT_RPT::Initialize() {
  nEnable = 1;
  strNote.Empty();
  strText.Empty();
  nCssK = 0;
  arrCharK.RemoveAll();
  nPageBreak = 0;
  // 0 is none of the three link kinds, so the target and link text start out without a role.
  nLinkKind = 0;
  strLinkTarget.Empty();
  strLinkText.Empty();
}

// ---- T_CHAR_RPT

T_CHAR_RPT::T_CHAR_RPT() { Initialize(); }
T_CHAR_RPT::T_CHAR_RPT(const T_CHAR_RPT& other) = default;
T_CHAR_RPT::T_CHAR_RPT(T_CHAR_RPT&& other) = default;
T_CHAR_RPT& T_CHAR_RPT::operator=(const T_CHAR_RPT& other) = default;
T_CHAR_RPT& T_CHAR_RPT::operator=(T_CHAR_RPT&& other) = default;
T_CHAR_RPT::~T_CHAR_RPT() = default;

// Kind 0 makes a plain run, neither superscript nor subscript.
void T_CHAR_RPT::Initialize() {
  nKind = 0;
  nLiteral = 0;
  strText.Empty();
  nCssK = 0;
}

// ---- T_PICT_RPT

T_PICT_RPT::T_PICT_RPT() { Initialize(); }
T_PICT_RPT::T_PICT_RPT(const T_PICT_RPT& other) = default;
T_PICT_RPT::T_PICT_RPT(T_PICT_RPT&& other) = default;
T_PICT_RPT& T_PICT_RPT::operator=(const T_PICT_RPT& other) = default;
T_PICT_RPT& T_PICT_RPT::operator=(T_PICT_RPT&& other) = default;
T_PICT_RPT::~T_PICT_RPT() = default;

void T_PICT_RPT::Initialize() {
  nEnable = 1;
  strNote.Empty();
  strSource.Empty();
  strCaption.Empty();
  strWidth.Empty();
  nCssK = 0;
  nPageBreak = 0;
}

// ---- T_TABLE_RPT

T_TABLE_RPT::T_TABLE_RPT() { Initialize(); }
T_TABLE_RPT::T_TABLE_RPT(T_TABLE_RPT& other) { *this = other; }
T_TABLE_RPT::~T_TABLE_RPT() = default;

// Header rows and body rows are separate lists of row keys, while arrColCssK holds CSS class keys.
// Mixing them up would compile, as all three have the same type.
T_TABLE_RPT& T_TABLE_RPT::operator=(T_TABLE_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  nEnable = other.nEnable;
  nReserved = other.nReserved;
  strNote = other.strNote;
  nCssK = other.nCssK;
  nCaptionK = other.nCaptionK;
  CopyKeys(arrHeaderTRK, other.arrHeaderTRK);
  CopyKeys(arrBodyTRK, other.arrBodyTRK);
  CopyKeys(arrColCssK, other.arrColCssK);
  nPageBreak = other.nPageBreak;
  return *this;
}

void T_TABLE_RPT::Initialize() {
  nEnable = 1;
  nReserved = 0;
  strNote.Empty();
  nCssK = 0;
  // 0 means the table has no caption record.
  nCaptionK = 0;
  arrHeaderTRK.RemoveAll();
  arrBodyTRK.RemoveAll();
  arrColCssK.RemoveAll();
  nPageBreak = 0;
}

// ---- T_CAPTION_RPT

T_CAPTION_RPT::T_CAPTION_RPT() { Initialize(); }
T_CAPTION_RPT::T_CAPTION_RPT(const T_CAPTION_RPT& other) = default;
T_CAPTION_RPT::T_CAPTION_RPT(T_CAPTION_RPT&& other) = default;
T_CAPTION_RPT& T_CAPTION_RPT::operator=(const T_CAPTION_RPT& other) = default;
T_CAPTION_RPT& T_CAPTION_RPT::operator=(T_CAPTION_RPT&& other) = default;
T_CAPTION_RPT::~T_CAPTION_RPT() = default;

void T_CAPTION_RPT::Initialize() {
  nCssK = 0;
  strText.Empty();
}

// ---- T_TR_RPT

T_TR_RPT::T_TR_RPT() { Initialize(); }
T_TR_RPT::T_TR_RPT(T_TR_RPT& other) { *this = other; }
T_TR_RPT::~T_TR_RPT() = default;

// Copies the row's cell keys in order; the cells themselves stay single records under those keys.
T_TR_RPT& T_TR_RPT::operator=(T_TR_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  nCssK = other.nCssK;
  CopyKeys(arrTDK, other.arrTDK);
  return *this;
}

void T_TR_RPT::Initialize() {
  nCssK = 0;
  arrTDK.RemoveAll();
}

// ---- T_TD_RPT

T_TD_RPT::T_TD_RPT() { Initialize(); }
T_TD_RPT::T_TD_RPT(T_TD_RPT& other) { *this = other; }
T_TD_RPT::~T_TD_RPT() = default;

T_TD_RPT& T_TD_RPT::operator=(T_TD_RPT& other) {
  if (this == &other) return *this;
  Initialize();
  nCssK = other.nCssK;
  nColSpan = other.nColSpan;
  nRowSpan = other.nRowSpan;
  strWidth = other.strWidth;
  nPictK = other.nPictK;
  CopyKeys(arrContentK, other.arrContentK);
  return *this;
}

// Both spans start at 1, because a normal cell covers one column and one row. Picture key 0 means
// the cell has no picture.
void T_TD_RPT::Initialize() {
  nCssK = 0;
  nColSpan = 1;
  nRowSpan = 1;
  strWidth.Empty();
  nPictK = 0;
  arrContentK.RemoveAll();
}

// ---- T_CSS_RPT

T_CSS_RPT::T_CSS_RPT() { Initialize(); }
T_CSS_RPT::T_CSS_RPT(const T_CSS_RPT& other) = default;
T_CSS_RPT::T_CSS_RPT(T_CSS_RPT&& other) = default;
T_CSS_RPT& T_CSS_RPT::operator=(const T_CSS_RPT& other) = default;
T_CSS_RPT& T_CSS_RPT::operator=(T_CSS_RPT&& other) = default;
T_CSS_RPT::~T_CSS_RPT() = default;

// The name and the page-break flag are not in the property table, so they are reset on their own.
// The 25 texts are cleared through member pointers: index 0 empties strColor, index 24
// strPaddingRight. A property field left out of the table would keep its old value.
void T_CSS_RPT::Initialize() {
  strName.Empty();
  const RPT_CSS_PROPERTY* properties = GetCssProperties();
  for (int i = 0; i < RPT_CSS_PROPERTY_COUNT; ++i) (this->*properties[i].member).Empty();
  nPageBreakBefore = 0;
}

// The table is a local static, so it is ready at the first call, even when a T_CSS_RPT is
// constructed during static initialization. Rows and RPT_CSS_PROPERTY_COUNT must change together:
// too many rows do not compile, while missing ones become null names and null member pointers that
// Initialize would go on to use.
const RPT_CSS_PROPERTY* GetCssProperties() {
  static const RPT_CSS_PROPERTY kProperties[RPT_CSS_PROPERTY_COUNT] = {
      {"color", &T_CSS_RPT::strColor},
      {"background-color", &T_CSS_RPT::strBackgroundColor},
      {"background-position", &T_CSS_RPT::strBackgroundPosition},
      {"line-height", &T_CSS_RPT::strLineHeight},
      {"margin-top", &T_CSS_RPT::strMarginTop},
      {"margin-bottom", &T_CSS_RPT::strMarginBottom},
      {"margin-left", &T_CSS_RPT::strMarginLeft},
      {"margin-right", &T_CSS_RPT::strMarginRight},
      {"text-align", &T_CSS_RPT::strTextAlign},
      {"vertical-align", &T_CSS_RPT::strVerticalAlign},
      {"font-style", &T_CSS_RPT::strFontStyle},
      {"text-decoration", &T_CSS_RPT::strTextDecoration},
      {"font-weight", &T_CSS_RPT::strFontWeight},
      {"font-size", &T_CSS_RPT::strFontSize},
      {"font-family", &T_CSS_RPT::strFontFamily},
      {"width", &T_CSS_RPT::strWidth},
      {"height", &T_CSS_RPT::strHeight},
      {"border-width", &T_CSS_RPT::strBorderWidth},
      {"border-color", &T_CSS_RPT::strBorderColor},
      {"border-style", &T_CSS_RPT::strBorderStyle},
      {"border-collapse", &T_CSS_RPT::strBorderCollapse},
      {"padding-top", &T_CSS_RPT::strPaddingTop},
      {"padding-bottom", &T_CSS_RPT::strPaddingBottom},
      {"padding-left", &T_CSS_RPT::strPaddingLeft},
      {"padding-right", &T_CSS_RPT::strPaddingRight},
  };
  // The pointer stays valid for the whole run. The table has no end marker, so callers must stop
  // at RPT_CSS_PROPERTY_COUNT.
  return kProperties;
}

// ---- T_DEFAULT_CSS

T_DEFAULT_CSS::T_DEFAULT_CSS() { Initialize(); }
// Memberwise copying takes the whole key array, so the copy is a snapshot that does not follow
// later changes to the source.
T_DEFAULT_CSS::T_DEFAULT_CSS(const T_DEFAULT_CSS& other) = default;
T_DEFAULT_CSS::T_DEFAULT_CSS(T_DEFAULT_CSS&& other) = default;
T_DEFAULT_CSS& T_DEFAULT_CSS::operator=(const T_DEFAULT_CSS& other) = default;
T_DEFAULT_CSS& T_DEFAULT_CSS::operator=(T_DEFAULT_CSS&& other) = default;
T_DEFAULT_CSS::~T_DEFAULT_CSS() = default;

void T_DEFAULT_CSS::Initialize() {
  // The loop variable must be a reference; by value, it would zero copies and leave the slots
  // unset.
  for (UINT& key : nCssK) key = 0;
}
