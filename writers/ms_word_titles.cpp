// CMSWord: titles, find-and-replace, plain text, paste, delete, breaks and
// pictures at Word's insertion point.
#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;

namespace {

constexpr float kTitlePoints = 14.0f;
// -242 as a 16-bit character with the Unicode flag: U+FF0E, the fullwidth
// full stop.
constexpr long kFullwidthFullStop = -242;
// One replacement per hit; the search stops at the end of the document.
constexpr int kMaxReplacements = 100000;

}  // namespace

void CMSWord::RunGuarded(const std::function<void()>& calls) {
  try {
    calls();
  } catch (COleDispatchException* exception) {
    ShowAutomationError(exception);
    exception->Delete();
  } catch (COleException* exception) {
    ShowAutomationError(exception);
    exception->Delete();
  }
}

void CMSWord::WriteSectionTitle(const char* first, const char* second) {
  RunGuarded([&] {
    using namespace rpt::word;
    COleDispatchDriver& selection = Connection(Role::kSelection);
    COleDispatchDriver font;
    GetObject(selection, member::kSelFont, font);
    const float size = GetFloat(font, member::kFontSize);
    PutFloat(font, member::kFontSize, kTitlePoints);
    WriteText(first != nullptr ? first : "");
    PutFloat(font, member::kFontSize, kTitlePoints);
    PutFloat(font, member::kFontSize, kTitlePoints);
    WriteText(second != nullptr ? second : "");
    PutFloat(font, member::kFontSize, kTitlePoints);
    Call(selection, member::kSelHomeKey, Args().Long(wd::kLine).Long(wd::kExtend));
    Call(selection, member::kSelCollapse, Args().Long(wd::kCollapseEnd));
    Call(selection, member::kSelTypeParagraph);
    GetObject(selection, member::kSelFont, font);
    PutFloat(font, member::kFontSize, size);
  });
}

void CMSWord::WriteSubTitle(int n, const char* title) {
  RunGuarded([&] {
    CString number;
    number.Format("\t%lld", static_cast<long long>(n) + 1);
    WriteText(number);
    InsertSymbol(kFullwidthFullStop, rpt::word::ChineseFontName(), 1);
    WriteText(title != nullptr ? title : "");
    rpt::word::Call(Connection(Role::kSelection), member::kSelTypeParagraph);
  });
}

// Each occurrence of `find` is replaced and set in "Symbol".  The search
// runs once from the start of the document to its end, so a replacement
// that holds the searched text is not searched again.  Every Word starts
// at the top: a search that stops at the end and began at the insertion
// point (usually the end of a report) would find nothing before it.
void CMSWord::ReplaceSpecialCharacter(const CString& find, const CString& replace) {
  RunGuarded([&] {
    using namespace rpt::word;
    COleDispatchDriver& selection = Connection(Role::kSelection);
    if (IsOffice2007orHigher()) {
      Call(Connection(Role::kActiveDocument), member::kDocSelect);
      PutBool(Connection(Role::kView), member::kViewShowFieldCodes, true);
    }
    COleDispatchDriver finder;
    GetObject(selection, member::kSelFind, finder);
    Call(selection, member::kSelHomeKey, Args().Long(wd::kStory).Long(wd::kMove));
    Call(finder, member::kFindClearFormatting);
    Args args;
    args.Text(find).Bool(false).Bool(false).Bool(false).Bool(false).Bool(false);
    args.Short(1).Short(wd::kFindStop).Short(0).Text(replace).Short(wd::kReplaceOne);
    if (!IsOffice97()) args.Bool(false).Bool(false).Bool(false).Bool(false);
    const DISPID execute = IsOffice97() ? member::kFindExecute11 : member::kFindExecute15;
    for (int hits = 0; hits < kMaxReplacements && CallBool(finder, execute, args); ++hits) {
      COleDispatchDriver font;
      GetObject(selection, member::kSelFont, font);
      PutText(font, member::kFontName, "Symbol");
      PutObject(selection, member::kSelFont, font);
      if (IsOffice2007orHigher()) Call(finder, member::kFindClearFormatting);
    }
  });
}

void CMSWord::SetText(CString text) { TypeText(text); }

// At the range an equation or SetVerticalment stored last; nothing before.
void CMSWord::Paste() { rpt::word::Call(Connection(Role::kRange), member::kRangePaste); }

void CMSWord::Delete(long count, long unit) {
  rpt::word::Call(Connection(Role::kSelection), member::kSelDelete, Args().Long(unit).Long(count));
}

void CMSWord::InsertBreak(long type) {
  rpt::word::Call(Connection(Role::kSelection), member::kSelInsertBreak, Args().Long(type));
}

void CMSWord::PageBreak() { InsertBreak(wd::kPageBreak); }

// Embedded, not linked, at the selection.
void CMSWord::AddPicture(CString path) {
  using namespace rpt::word;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  COleDispatchDriver range;
  GetObject(selection, member::kSelRange, range);
  COleDispatchDriver shapes;
  GetObject(range, member::kRangeInlineShapes, shapes);
  COleDispatchDriver shape;
  CallObject(shapes, member::kInlineShapesAddPicture, Args().Text(path).Long(0).Long(1).Object(range), shape);
  shape.ReleaseDispatch();
  Call(selection, member::kSelEndKey, Args().Long(wd::kLine).Long(wd::kMove));
}
