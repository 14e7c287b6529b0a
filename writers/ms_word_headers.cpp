// CMSWord: the company header and footer with page counting, the page
// number footer and the rule line of a header or footer.  They work as a
// user would: the window goes into its header or footer, the texts and
// fields are typed at the selection, and the window goes back to the body.
#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;

namespace {

constexpr long kCentred = 1;
constexpr long kThreeQuarterPoint = 6;  // wdLineWidth075pt
constexpr float kPageNumberHeaderDistance = 1.5f;  // centimetres
constexpr float kPageNumberFooterDistance = 0.5f;
// The space between a rule line and its paragraph, in points.
constexpr long kRuleDistanceAbove = 1;
constexpr long kRuleDistanceBeside = 4;

}  // namespace

// A split window loses its first pane; the view becomes that of the
// active pane, switched to print layout when it shows the normal or the
// outline view, where headers cannot be entered.
void CMSWord::PrepareHeaderView(COleDispatchDriver& window, COleDispatchDriver& view) {
  using namespace rpt::word;
  if (GetLong(view, member::kViewSplitSpecial) != 0) {
    COleDispatchDriver panes;
    GetObject(window, member::kWindowPanes, panes);
    if (GetLong(panes, member::kPanesCount) > 0) {
      COleDispatchDriver first;
      CallObject(panes, member::kPanesItem, Args().Long(1), first);
      Call(first, member::kPaneClose);
    }
  }
  COleDispatchDriver pane;
  GetObject(window, member::kWindowActivePane, pane);
  GetObject(pane, member::kPaneView, view);
  if (GetLong(view, member::kViewType) == wd::kNormalView || GetLong(view, member::kViewType) == wd::kOutlineView)
    PutLong(view, member::kViewType, wd::kPrintView);
}

void CMSWord::SeekView(COleDispatchDriver& view, long seek) {
  rpt::word::PutLong(view, member::kViewSeekView, seek);
}

// A field with the given code at the writer's selection.
void CMSWord::AddField(const char* code) {
  using namespace rpt::word;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  COleDispatchDriver fields, range, field;
  GetObject(selection, member::kSelFields, fields);
  GetObject(selection, member::kSelRange, range);
  CallObject(fields, member::kFieldsAdd, Args().Object(range).Long(wd::kFieldEmpty).Text(code).Bool(false), field);
}

// The company name centred in the header over a rule line, the footer
// texts with "page/pages" centred in the footer under one; with styles,
// each part in its named paragraph style.
void CMSWord::WriteCompanyHeader(const CString* headerStyle, const CString* footerStyle) {
  using namespace rpt::word;
  // The window and view are the call's own, starting as the writer's.
  COleDispatchDriver window = Connection(Role::kWindow);
  COleDispatchDriver view = Connection(Role::kView);
  COleDispatchDriver selection;
  GetObject(Connection(Role::kApplication), member::kAppSelection, selection);
  PutBool(view, member::kViewShowFieldCodes, true);
  GetObject(Connection(Role::kApplication), member::kAppActiveWindow, window);
  GetObject(window, member::kWindowView, view);

  PrepareHeaderView(window, view);
  SeekView(view, wd::kSeekCurrentPageHeader);
  HeaderFooterSet(1);
  SetAlignment(kCentred);
  Call(selection, member::kSelTypeText, Args().Text(m_strCompanyName));
  if (headerStyle != nullptr) ApplyStyle(*headerStyle);
  SetAlignment(kCentred);

  bool inHeader = false;
  {
    COleDispatchDriver headerFooter;
    GetObject(selection, member::kSelHeaderFooter, headerFooter);
    inHeader = GetBool(headerFooter, member::kHeaderFooterIsHeader);
  }
  SeekView(view, inHeader ? wd::kSeekCurrentPageFooter : wd::kSeekCurrentPageHeader);
  HeaderFooterSet(inHeader ? 0 : 1);
  if (footerStyle != nullptr) ApplyStyle(*footerStyle);
  for (const CString* text : {&m_strCompanyAddress, &m_strPostalCode, &m_strEmail, &m_strTelephone, &m_strFax})
    Call(selection, member::kSelTypeText, Args().Text(*text));
  SetAlignment(kCentred);
  AddField("Page");
  Call(Connection(Role::kSelection), member::kSelTypeText, Args().Text("/"));
  AddField("NumPages");
  SetAlignment(kCentred);
  SeekView(view, wd::kSeekMainDocument);

  PrepareHeaderView(window, view);
  SeekView(view, wd::kSeekCurrentPageFooter);
  HeaderFooterSet(0);
  SeekView(view, wd::kSeekMainDocument);
}

void CMSWord::WriteHeader(CString headerStyle, CString footerStyle) { WriteCompanyHeader(&headerStyle, &footerStyle); }

void CMSWord::WriteHeader() { WriteCompanyHeader(nullptr, nullptr); }

void CMSWord::WriteHeader_CH() { WriteCompanyHeader(nullptr, nullptr); }

// The page number in a footer of its own, numbered in dashes from 0 in
// each section, with its own first page and fixed distances.
void CMSWord::WritePageNumber() {
  using namespace rpt::word;
  COleDispatchDriver selection, pageSetup;
  GetObject(Connection(Role::kApplication), member::kAppSelection, selection);
  GetObject(Connection(Role::kActiveDocument), member::kDocPageSetup, pageSetup);
  COleDispatchDriver window = Connection(Role::kWindow);
  COleDispatchDriver view = Connection(Role::kView);
  PutBool(view, member::kViewShowFieldCodes, true);
  {
    COleDispatchDriver pane;
    GetObject(window, member::kWindowActivePane, pane);
    GetObject(pane, member::kPaneView, view);
  }
  SeekView(view, wd::kSeekCurrentPageHeader);
  COleDispatchDriver headerFooter;
  GetObject(selection, member::kSelHeaderFooter, headerFooter);
  SeekView(view, wd::kSeekCurrentPageFooter);

  PutFloat(pageSetup, member::kPageHeaderDistance, Convert_CentimetersToPoints(kPageNumberHeaderDistance));
  PutFloat(pageSetup, member::kPageFooterDistance, Convert_CentimetersToPoints(kPageNumberFooterDistance));
  SetAlignment(kCentred);
  {
    COleDispatchDriver numbers;
    GetObject(headerFooter, member::kHeaderFooterPageNumbers, numbers);
    PutLong(numbers, member::kPageNumbersNumberStyle, wd::kPageNumberInDash);
    PutLong(numbers, member::kPageNumbersHeadingLevelForChapter, 0);
    PutBool(numbers, member::kPageNumbersIncludeChapterNumber, false);
    PutLong(numbers, member::kPageNumbersChapterPageSeparator, wd::kSeparatorHyphen);
    PutBool(numbers, member::kPageNumbersRestartNumberingAtSection, true);
    PutLong(numbers, member::kPageNumbersStartingNumber, 0);
  }
  AddField("Page");
  PutLong(pageSetup, member::kPageDifferentFirstPageHeaderFooter, -1);
  SeekView(view, wd::kSeekMainDocument);

  PrepareHeaderView(window, view);
  SeekView(view, wd::kSeekCurrentPageFooter);
  SeekView(view, wd::kSeekMainDocument);
}

// The rule line of the paragraph at the selection: under it for a header
// (any non-zero value), over it for a footer.  The paragraph's other sides
// lose their lines.
void CMSWord::HeaderFooterSet(int header) {
  using namespace rpt::word;
  const LayoutTable& layout = Layout();
  COleDispatchDriver& borders = Connection(Role::kBorders);
  COleDispatchDriver& border = Connection(Role::kBorder);
  GetObject(Connection(Role::kSelection), member::kSelParagraphFormat, Connection(Role::kParagraphFormat));
  GetObject(Connection(Role::kParagraphFormat), member::kParaBorders, borders);
  auto takeSide = [&](long side) { CallObject(borders, member::kBordersItem, Args().Long(side), border); };

  takeSide(wdBorderLeft);
  PutLong(border, member::kBorderLineStyle, wdLineStyleNone);
  takeSide(wdBorderRight);
  PutLong(border, member::kBorderLineStyle, wdLineStyleNone);
  const bool ruledBelow = header != 0;
  takeSide(ruledBelow ? wdBorderBottom : wdBorderTop);
  PutLong(border, member::kBorderLineStyle, wdLineStyleSingle);
  PutLong(border, member::kBorderLineWidth, kThreeQuarterPoint);
  PutLong(border, layout.ruleColorId, 0);
  takeSide(ruledBelow ? wdBorderTop : wdBorderBottom);
  PutLong(border, member::kBorderLineStyle, wdLineStyleNone);
  PutLong(borders, member::kBordersDistanceFromBottom, kRuleDistanceAbove);
  PutLong(borders, member::kBordersDistanceFromLeft, kRuleDistanceBeside);
  PutLong(borders, member::kBordersDistanceFromRight, kRuleDistanceBeside);
  PutLong(borders, member::kBordersDistanceFromTop, kRuleDistanceAbove);
  PutBool(borders, member::kBordersShadow, false);

  COleDispatchDriver& options = Connection(Role::kOptions);
  GetObject(Connection(Role::kApplication), member::kAppOptions, options);
  PutLong(options, member::kOptionsDefaultBorderLineStyle, wdLineStyleSingle);
  PutLong(options, member::kOptionsDefaultBorderLineWidth, kThreeQuarterPoint);
  PutLong(options, layout.defaultRuleColorId, 0);
}
