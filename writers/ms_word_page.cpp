// CMSWord: the page set-up of the active document and the page border.
#include <iterator>

#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;

namespace {

// One property write of a fixed set-up.
struct Setting {
  enum Kind : char { kFloat, kLong, kBool };
  DISPID id;
  Kind kind;
  double value;
  bool word2000Only;
};

void Apply(COleDispatchDriver& object, const Setting& setting) {
  switch (setting.kind) {
    case Setting::kFloat:
      rpt::word::PutFloat(object, setting.id, static_cast<float>(setting.value));
      break;
    case Setting::kLong:
      rpt::word::PutLong(object, setting.id, static_cast<long>(setting.value));
      break;
    case Setting::kBool:
      rpt::word::PutBool(object, setting.id, setting.value != 0);
      break;
  }
}

// The page of a report, lengths in points.  593.5 is narrower than A4's
// 595.3: it is the width reports have always been set up with.
constexpr Setting kReportPage[] = {
    {100, Setting::kFloat, 72, false},     // TopMargin
    {101, Setting::kFloat, 72, false},     // BottomMargin
    {102, Setting::kFloat, 89.85, false},  // LeftMargin
    {103, Setting::kFloat, 89.85, false},  // RightMargin
    {104, Setting::kFloat, 0, false},      // Gutter
    {112, Setting::kFloat, 42.55, false},  // HeaderDistance
    {113, Setting::kFloat, 29.75, false},  // FooterDistance
    {105, Setting::kFloat, 593.5, false},  // PageWidth
    {106, Setting::kFloat, 841.9, false},  // PageHeight
    {108, Setting::kLong, 0, false},       // FirstPageTray
    {109, Setting::kLong, 0, false},       // OtherPagesTray
    {114, Setting::kLong, 2, false},       // SectionStart: new page
    {115, Setting::kLong, 0, false},       // OddAndEvenPagesHeaderFooter
    {116, Setting::kLong, 0, false},       // DifferentFirstPageHeaderFooter
    {110, Setting::kLong, 0, false},       // VerticalAlignment: top
    {117, Setting::kLong, 0, false},       // SuppressEndnotes
    {111, Setting::kLong, 0, false},       // MirrorMargins
    {121, Setting::kBool, 0, false},       // TwoPagesOnOne
    {1222, Setting::kLong, 0, true},       // GutterPos: left
    {131, Setting::kLong, 2, true},        // LayoutMode: line grid
};

// The selection's paragraphs as a report's body text: justified, single
// spaced, without indents or spacing.
constexpr Setting kBodyParagraphs[] = {
    {107, Setting::kFloat, 0, true},  // LeftIndent
    {106, Setting::kFloat, 0, true},  // RightIndent
    {108, Setting::kFloat, 0, true},  // FirstLineIndent
    {111, Setting::kFloat, 0, true},  // SpaceBefore
    {132, Setting::kLong, 0, true},   // SpaceBeforeAuto
    {112, Setting::kFloat, 0, true},  // SpaceAfter
    {133, Setting::kLong, 0, true},   // SpaceAfterAuto
    {110, Setting::kLong, 0, true},   // LineSpacingRule: single
    {101, Setting::kLong, 3, true},   // Alignment: justified
    {114, Setting::kLong, 0, true},   // WidowControl
    {103, Setting::kLong, 0, true},   // KeepWithNext
    {102, Setting::kLong, 0, true},   // KeepTogether
    {104, Setting::kLong, 0, true},   // PageBreakBefore
    {105, Setting::kLong, 0, true},   // NoLineNumber
    {202, Setting::kLong, 10, true},  // OutlineLevel: body text
    {128, Setting::kFloat, 0, true},  // CharacterUnitFirstLineIndent
    {127, Setting::kFloat, 0, true},  // CharacterUnitLeftIndent
    {126, Setting::kFloat, 0, true},  // CharacterUnitRightIndent
    {124, Setting::kLong, 0, true},   // AutoAdjustRightIndent
    {125, Setting::kLong, 0, true},   // DisableLineHeightGrid
    {123, Setting::kLong, 4, true},   // BaseLineAlignment: automatic
};
constexpr float kReportTabStop = 21.0f;

// The page border: left, right, top, bottom, single lines of half a point,
// then the borders' own settings (distances in points).
constexpr long kPageSides[] = {-2, -4, -1, -3};
constexpr Setting kPageBorders[] = {
    {29, Setting::kLong, 1, false},   // DistanceFrom: the page edge
    {23, Setting::kBool, 1, false},   // AlwaysInFront
    {24, Setting::kBool, 0, false},   // SurroundHeader
    {25, Setting::kBool, 0, false},   // SurroundFooter
    {26, Setting::kBool, 0, false},   // JoinBorders
    {4, Setting::kLong, 31, false},   // DistanceFromTop
    {20, Setting::kLong, 28, false},  // DistanceFromLeft
    {21, Setting::kLong, 31, false},  // DistanceFromBottom
    {22, Setting::kLong, 28, false},  // DistanceFromRight
    {5, Setting::kBool, 0, false},    // Shadow
    {30, Setting::kBool, 1, false},   // EnableFirstPageInSection
    {31, Setting::kBool, 1, false},   // EnableOtherPagesInSection
};

}  // namespace

void CMSWord::GetPageSetup(COleDispatchDriver& pageSetup) {
  rpt::word::GetObject(Connection(Role::kActiveDocument), member::kDocPageSetup, pageSetup);
}

void CMSWord::SetOrientationWithoutLineNumbers(COleDispatchDriver& pageSetup, long orientation) {
  COleDispatchDriver lineNumbering;
  rpt::word::GetObject(pageSetup, member::kPageSetupLineNumbering, lineNumbering);
  rpt::word::PutLong(lineNumbering, member::kLineNumberingActive, 0);
  rpt::word::PutLong(pageSetup, member::kPageSetupOrientation, orientation);
}

// Centimetres as Word's points, in single precision.
float CMSWord::PointsOf(double centimetres) {
  return rpt::word::ToWordFloat(centimetres * static_cast<double>(Convert_CentimetersToPoints(1.0f)));
}

void CMSWord::WordPageSetup() {
  using namespace rpt::word;
  const bool word2000 = !IsOffice97() && !IsOffice2007orHigher();
  COleDispatchDriver pageSetup;
  GetPageSetup(pageSetup);
  SetOrientationWithoutLineNumbers(pageSetup, 0);
  Call(pageSetup, member::kPageSetupSetAsTemplateDefault);
  for (const Setting& setting : kReportPage)
    if (word2000 || !setting.word2000Only) Apply(pageSetup, setting);
  if (!word2000) return;
  COleDispatchDriver paragraphs;
  GetObject(Connection(Role::kSelection), member::kSelParagraphs, paragraphs);
  for (const Setting& setting : kBodyParagraphs) Apply(paragraphs, setting);
  COleDispatchDriver tabStops;
  GetObject(paragraphs, member::kParagraphsTabStops, tabStops);
  Call(tabStops, member::kTabStopsClearAll);
  PutFloat(Connection(Role::kActiveDocument), member::kDocDefaultTabStop, kReportTabStop);
}

void CMSWord::SetPageOrientation(int orientation) {
  COleDispatchDriver pageSetup;
  GetPageSetup(pageSetup);
  SetOrientationWithoutLineNumbers(pageSetup, orientation != 0 ? 1 : 0);
}

void CMSWord::SetPageSetUpMargin(double left, double right, double top, double bottom) {
  using namespace rpt::word;
  COleDispatchDriver pageSetup;
  GetPageSetup(pageSetup);
  PutFloat(pageSetup, member::kPageSetupTopMargin, PointsOf(top));
  PutFloat(pageSetup, member::kPageSetupBottomMargin, PointsOf(bottom));
  PutFloat(pageSetup, member::kPageSetupLeftMargin, PointsOf(left));
  PutFloat(pageSetup, member::kPageSetupRightMargin, PointsOf(right));
}

void CMSWord::SetPageSetUpHeaderFooter(double header, double footer, int differentFirstPage) {
  using namespace rpt::word;
  COleDispatchDriver pageSetup;
  GetPageSetup(pageSetup);
  PutFloat(pageSetup, member::kPageSetupHeaderDistance, PointsOf(header));
  PutFloat(pageSetup, member::kPageSetupFooterDistance, PointsOf(footer));
  PutLong(pageSetup, member::kPageSetupDifferentFirstPageHeaderFooter, differentFirstPage);
}

void CMSWord::SetPageBorder() {
  using namespace rpt::word;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  COleDispatchDriver& borders = Connection(Role::kBorders);
  COleDispatchDriver& border = Connection(Role::kBorder);
  GetObject(selection, member::kSelParagraphFormat, Connection(Role::kParagraphFormat));
  GetObject(Connection(Role::kParagraphFormat), member::kParagraphFormatBorders, borders);
  GetObject(selection, member::kSelSections, Connection(Role::kSections));
  CallObject(Connection(Role::kSections), member::kSectionsItem, Args().Long(1), Connection(Role::kSection));
  GetObject(Connection(Role::kSection), member::kSectionBorders, borders);
  for (long side : kPageSides) {
    CallObject(borders, member::kBordersItem, Args().Long(side), border);
    PutLong(border, member::kBorderLineStyle, 1);
    PutLong(border, member::kBorderLineWidth, 4);
  }
  for (const Setting& setting : kPageBorders) Apply(borders, setting);
  Call(borders, member::kBordersApplyPageBordersToAllSections);
  COleDispatchDriver& options = Connection(Role::kOptions);
  GetObject(Connection(Role::kApplication), member::kAppOptions, options);
  PutLong(options, member::kOptionsDefaultBorderLineStyle, 1);
  PutLong(options, member::kOptionsDefaultBorderLineWidth, 4);
  PutLong(options, member::kOptionsDefaultBorderColorIndex, 0);
}
