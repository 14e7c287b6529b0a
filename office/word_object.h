#pragma once
// The objects of the "Word.Application" server: one IDispatch class for
// every Word object type, named by the type ("Application", "Selection").
// Member names and dispatch identifiers come from Word's schema table; what
// a member does on Writer comes from the handler tables of the word_*
// member files, one per family of Word objects.  A member of the schema
// without a handler answers "member not found".
#include <memory>
#include <string>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include "office/office_object.h"

namespace rpt::office {

// Refusals of the Word server.
using WordFailure = OfficeFailure;

// Word's page set-up of one page style where Writer measures otherwise:
// Word's margins run to the body and its header and footer distances from
// the page's edge (Writer's top margin runs to the header); Word's page
// borders sit a distance from the text or from the page's edge (Writer's
// inside the margins, a padding away from the text).  Lengths in 1/100 mm;
// the sides in the order top, left, bottom, right.  The header and footer
// choices are kept because Writer forgets them while the page has neither.
struct WordPageState {
  rtl::OUString pageStyle;
  sal_Int32 margins[4] = {};
  sal_Int32 headerDistance = 0;
  sal_Int32 footerDistance = 0;
  bool bordersFromPageEdge = false;
  sal_Int32 borderDistances[4] = {};
  bool differentFirstPage = false;
  bool oddAndEvenPages = false;
};

struct WordInsertState;

// One Writer document of an Application: the model and the text cursor
// that stands for Word's selection.  The cursor may stand in the body, a
// table cell or a header; its own text (cursor->getText()) is where typing
// goes.
struct WordDocument {
  css::uno::Reference<css::frame::XModel> model;
  css::uno::Reference<css::text::XTextCursor> cursor;
  // The cursor `cursorText` was fetched for: a cursor never leaves the text it
  // was made on, so its text is fetched once per cursor.
  css::uno::Reference<css::text::XTextCursor> cursorTextOf;
  css::uno::Reference<css::text::XText> cursorText;
  // The cursor as last left collapsed by typing; any call that may move or
  // extend the selection forgets it (WordObject::Run).
  css::uno::Reference<css::text::XTextCursor> collapsedCursor;
  // The engine start the document belongs to.
  unsigned generation = 0;
  int number = 0;

  // ---- the selection inside a table (word_table_members.cpp)
  // Whole cells selected by extending the selection across cells, or by
  // selecting a cell: the table and the two corner cells in Word's
  // numbers (row, then the cell's place in its row, from 1).  It stands
  // while `cursor` is the one it was made with and nothing was typed.
  // `beyond` marks a block extended past the table's edge: it has no cells
  // to merge or format.
  struct CellBlock {
    css::uno::Reference<css::uno::XInterface> table;
    css::uno::Reference<css::text::XTextCursor> cursor;
    sal_Int32 anchorRow = 0, anchorColumn = 0, row = 0, column = 0;
    bool beyond = false;
  } cellBlock;
  // The cell the selection's cursor stands in, remembered for the cursor
  // it was found for (the cursor's own properties cost three calls).
  struct CellPlaceCache {
    css::uno::Reference<css::text::XTextCursor> cursor;
    css::uno::Reference<css::uno::XInterface> table;  // empty: not in a table
    sal_Int32 row = 0, column = 0;
  } cellPlace;
  // The table the selection last left at its end, and the cursor it left
  // with: moving back left from there goes into the table's last cell.
  struct TableExitMark {
    css::uno::Reference<css::uno::XInterface> table;
    css::uno::Reference<css::text::XTextCursor> cursor;
  } lastExit;
  // For each table made, a cursor in the paragraph after it: where the
  // selection goes when it moves out of the table's end.
  std::vector<std::pair<css::uno::Reference<css::uno::XInterface>, css::uno::Reference<css::text::XTextCursor>>>
      tableExits;

  // ---- the header or footer being edited (word_page_members.cpp)

  // Where the selection stands: Word's WdSeekView (0 the main document).
  long seekView = 0;
  // The body's cursor while the selection stands in a header or footer.
  css::uno::Reference<css::text::XTextCursor> bodyCursor;
  // The page style whose header or footer the selection stands in.
  rtl::OUString seekPageStyle;
  // Word's page set-up of each page style touched, kept because Writer
  // measures the top and bottom margins to the header and footer while
  // Word measures them to the body.
  std::vector<WordPageState> pageStates;
  // The page numbering of the section (PageNumbers).
  bool restartPageNumbers = false;
  long startingPageNumber = 0;
  // Tab stops are measured from the margin, as in Word (the formats of
  // word_format_members.cpp).
  bool tabsFromMargin = false;
  // The paragraph and the character style families, reached once (Word's
  // style list is walked by number).
  css::uno::Reference<css::container::XNameContainer> styleNames[2];
  // Word's numbered list of each family's styles: the names read at once
  // on first use, each style reached when its number is first asked for;
  // read again after Styles.Add.
  struct StyleList {
    bool read = false;
    std::vector<rtl::OUString> names;
    std::vector<css::uno::Reference<css::beans::XPropertySet>> styles;
  } styleLists[2];

  // ---- ranges, finds and pictures (word_insert_members.cpp)
  // The clipboard and the equations whose codes are shown; made on first use.
  std::shared_ptr<WordInsertState> insert;
};

// What the objects reached from one Application share.
struct WordApplication {
  std::vector<std::shared_ptr<WordDocument>> documents;
  std::shared_ptr<WordDocument> active;
  int documentsAdded = 0;
  bool visible = false;
};

// What a Word object stands for beyond its document: a Writer object (a
// table, a page style, a text range) and up to two numbers (a row and a
// column, a border's side, a list level).  Empty for the document-wide
// objects (Selection, Font of the selection).
struct WordTarget {
  css::uno::Reference<css::uno::XInterface> object;
  sal_Int32 first = 0;
  sal_Int32 second = 0;
};

class WordObject;

// A call of a Word member.
class WordCall : public OfficeCall {
 public:
  WordCall(OfficeCall&& call, WordObject& object);

  WordObject& object;

  // A new object of `type` sharing this object's application, for
  // `document` and `target`.
  void AnswerObject(const char* type, std::shared_ptr<WordDocument> document, WordTarget target = {});
};

// A member's work; throws css::uno::Exception, WordFailure or EngineFailure.
using WordHandler = HRESULT (*)(WordCall& call);

struct WordMemberHandler {
  const char* objectType;
  const char* name;
  WordHandler handler;
};

struct WordMemberTable {
  const WordMemberHandler* rows;
  size_t count;
};

// The handler tables, one per family of Word objects:
// application, documents, selection, text and fonts ...... word_member_table.cpp
// tables, rows, columns, cells, borders, shading ......... word_table_members.cpp
// paragraph formats, further font members, styles, lists word_format_members.cpp
// page set-up, sections, page borders, headers, footers .. word_page_members.cpp
// symbols, breaks, fields, find, pictures, ranges ........ word_insert_members.cpp
WordMemberTable WordTextMembers();
WordMemberTable WordTableMembers();
WordMemberTable WordFormatMembers();
WordMemberTable WordPageMembers();
WordMemberTable WordInsertMembers();
// All rows of all tables.
std::vector<WordMemberHandler> AllWordMemberHandlers();

class WordObject : public OfficeObject {
 public:
  WordObject(std::string type, std::shared_ptr<WordApplication> application, std::shared_ptr<WordDocument> document,
             WordTarget target = {});
  ~WordObject() override;

  WordApplication& Application() const;
  const std::shared_ptr<WordApplication>& SharedApplication() const;
  // The object's document; WordFailure when it has none or it is closed,
  // EngineFailure when it belongs to an engine that is gone.
  WordDocument& Document() const;
  const std::shared_ptr<WordDocument>& SharedDocument() const;
  const WordTarget& Target() const;

 protected:
  bool Handles(const AutomationMember& member) const override;
  HRESULT Run(OfficeCall& call) override;

 private:
  std::shared_ptr<WordApplication> m_application;
  std::shared_ptr<WordDocument> m_document;
  WordTarget m_target;
};

// A loaded Writer document becomes the application's active document:
// its controllers locked (Writer then does not lay out the text after every
// insertion), the selection at its start.
std::shared_ptr<WordDocument> AdoptWordDocument(WordCall& call, css::uno::Reference<css::frame::XModel> model);

// Refuses (EngineFailure) a document of an engine that is gone.
void RequireLive(const WordDocument& document);

// The schema row's handler, or null when Writer has none for it.
WordHandler FindWordHandler(const char* objectType, const char* name);

// ---- shared by the member files ----------------------------------------------

// Word's true is -1; wdToggle flips an on/off property.
long WordBool(bool on);
constexpr long kWordToggle = 9999998;
// Word's automatic colour (wdColorAutomatic).
constexpr long kWordAutomaticColor = -16777216;

// Word's colour indexes (WdColorIndex, wdAuto 0 to wdGray25 16) as
// LibreOffice colours (0x00RRGGBB); wdAuto has no colour of its own and
// answers `automatic`.  Another index is refused with a WordFailure.
sal_Int32 ColorOfWordIndex(long index, sal_Int32 automatic);
// The index of a LibreOffice colour, wdAuto for `automatic`, or -1 when
// the colour is none of Word's indexed colours.
long WordIndexOfColor(sal_Int32 colour, sal_Int32 automatic);

// A put's value as Word's on/off (True, False or wdToggle of `current`).
bool PutSwitch(const WordCall& call, bool current);
// A put's length in points, refused (DISP_E_OVERFLOW) outside [lowest,
// highest] or when it is not a number; `what` names it in the refusal.
double PutPoints(const WordCall& call, double lowest, double highest, const char* what);

// The text the selection stands in (the body, a cell, a header).
css::uno::Reference<css::text::XText> SelectionText(WordDocument& document);
// Whether the selection is an insertion point: known after typing, asked
// of the cursor otherwise.
bool SelectionCollapsed(WordDocument& document);
// The properties a Font or ParagraphFormat object reads and changes: its
// target's (a style, a range, a cell) when it has one, otherwise those of
// the selection's cursor.
css::uno::Reference<css::beans::XPropertySet> FormatProperties(WordCall& call);
// The document's body text.
css::uno::Reference<css::text::XText> DocumentText(WordDocument& document);
// The text range a Range (or InlineShapes, ListFormat) object stands for;
// the selection for the Selection and for objects without a range.
css::uno::Reference<css::text::XTextRange> RangeOf(const WordObject& object);
// A call's range argument (a Range or the Selection of the call's own
// document); a WordFailure for anything else.
css::uno::Reference<css::text::XTextRange> RangeArgument(WordCall& call, size_t index);

}  // namespace rpt::office
