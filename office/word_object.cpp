/*
 * Carries out calls on Word objects by looking up a handler for the object's type and member name
 * and passing it a WordCall. Objects made from one another share the application, and those of one
 * document share its WordDocument, where the selection's cursor and what is cached about it live.
 * Handlers reach that state through Document(), which refuses a closed document or one from an
 * earlier engine start. The remaining functions are helpers for handlers: they convert switches,
 * lengths and colours, and find the text, range or properties a call works on.
 */
#include "office/word_object.h"

#include <strings.h>

#include <iterator>
#include <string>
#include <string_view>

#include <com/sun/star/text/XTextDocument.hpp>

#include "office/office_engine.h"
#include "writers/word_schema.h"

namespace rpt::office {

// ---- WordCall ----------------------------------------------------------------------

WordCall::WordCall(OfficeCall&& call, WordObject& object) : OfficeCall(std::move(call)), object(object) {}

// The new object takes its application from the called object, so both see the same document list
// and active document. The document is passed separately and need not be the called object's own.
void WordCall::AnswerObject(const char* type, std::shared_ptr<WordDocument> document, WordTarget target) {
  AnswerDispatch(new WordObject(type, object.SharedApplication(), std::move(document), std::move(target)));
}

// ---- WordObject ----------------------------------------------------------------------

WordObject::WordObject(std::string type, std::shared_ptr<WordApplication> application,
                       std::shared_ptr<WordDocument> document, WordTarget target)
    : OfficeObject(WordSchema(), std::move(type)),
      m_application(std::move(application)),
      m_document(std::move(document)),
      m_target(std::move(target)) {}

WordObject::~WordObject() = default;

// Run uses the same look-up and calls the result without a null test, so it may be entered only
// for members accepted here.
bool WordObject::Handles(const AutomationMember& member) const {
  return FindWordHandler(member.objectType, member.name) != nullptr;
}

namespace {

// Calls that leave the selection where it is: the font's members change
// properties only, and typing leaves the selection collapsed.
bool KeepsSelectionCollapsed(const AutomationMember& member) {
  // As string views the names are compared by their text; comparing the char pointers would
  // compare addresses.
  const std::string_view type = member.objectType, name = member.name;
  if (type == "Font") return true;
  // A member may be listed here only if it cannot move or extend the selection; otherwise
  // SelectionCollapsed would go on reporting an insertion point that is gone.
  return type == "Selection" && (name == "Font" || name == "TypeText" || name == "TypeParagraph");
}

}  // namespace

HRESULT WordObject::Run(OfficeCall& call) {
  // Cleared before the handler runs, so a mark the handler sets itself survives, and one that
  // throws midway leaves no stale mark. It also has to precede the move of `call` below.
  if (m_document && !KeepsSelectionCollapsed(call.member)) m_document->collapsedCursor.clear();
  WordCall wordCall(std::move(call), *this);
  return FindWordHandler(wordCall.member.objectType, wordCall.member.name)(wordCall);
}

WordApplication& WordObject::Application() const { return *m_application; }

const std::shared_ptr<WordApplication>& WordObject::SharedApplication() const { return m_application; }

WordDocument& WordObject::Document() const {
  // Tested before the engine, so a closed document is reported as closed even when its engine is
  // gone too.
  if (!m_document || !m_document->model.is()) throw WordFailure{"the document is closed"};
  RequireLive(*m_document);
  return *m_document;
}

// Unchecked and possibly null: suited to passing the document on or comparing identity, while work
// on the document goes through Document().
const std::shared_ptr<WordDocument>& WordObject::SharedDocument() const { return m_document; }

const WordTarget& WordObject::Target() const { return m_target; }

std::shared_ptr<WordDocument> AdoptWordDocument(WordCall& call, css::uno::Reference<css::frame::XModel> model) {
  auto document = std::make_shared<WordDocument>();
  document->model = std::move(model);
  // The UNO calls come before the application is touched, so if one throws, the document list and
  // the active document stay as they were.
  document->model->lockControllers();
  document->cursor = DocumentText(*document)->createTextCursor();
  document->generation = OfficeEngine::Instance().Generation();
  WordApplication& application = call.object.Application();
  // Counts documents ever added, not those open, so a number is not used twice: the first gets 1,
  // and after three additions the next gets 4 even if one has left the list.
  document->number = ++application.documentsAdded;
  application.documents.push_back(document);
  application.active = document;
  return document;
}

void RequireLive(const WordDocument& document) {
  OfficeEngine& engine = OfficeEngine::Instance();
  // Two cases: the engine was started again, so a document of generation 2 no longer fits
  // generation 3, or it has stopped and the generation has not changed yet.
  if (document.generation != engine.Generation() || !engine.IsRunning())
    throw EngineFailure("the office engine of this document is gone");
}

// ---- handler look-up ----------------------------------------------------------------

std::vector<WordMemberHandler> AllWordMemberHandlers() {
  std::vector<WordMemberHandler> all;
  for (const WordMemberTable table : {WordTextMembers(), WordTableMembers(), WordFormatMembers(), WordPageMembers(), WordInsertMembers()})
    all.insert(all.end(), table.rows, table.rows + table.count);
  return all;
}

WordHandler FindWordHandler(const char* objectType, const char* name) {
  // Built on the first call and kept until the process ends. The rows are copied but their strings
  // are not, so the tables' names must live as long.
  static const MemberHandlerIndex<WordMemberHandler> index(AllWordMemberHandlers());
  return index.Find(objectType, name);
}

// ---- shared by the member files ----------------------------------------------

long WordBool(bool on) { return on ? -1 : 0; }

namespace {

// WdColorIndex 1 to 16.
constexpr sal_Int32 kIndexedColors[] = {
    0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFFFFFF,
    0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0,
};

}  // namespace

// Index 2 answers 0x0000FF, blue, and index 6 answers 0xFF0000, red. Index 0 is settled first
// because it has no table row; 17 is refused.
sal_Int32 ColorOfWordIndex(long index, sal_Int32 automatic) {
  if (index == 0) return automatic;
  if (index < 1 || index > static_cast<long>(std::size(kIndexedColors)))
    throw WordFailure{"the colour index " + std::to_string(index) + " is out of range"};
  return kIndexedColors[index - 1];
}

long WordIndexOfColor(sal_Int32 colour, sal_Int32 automatic) {
  // Tested before the table, so if `automatic` is itself an indexed colour, such as black, the
  // answer is 0 and not 1.
  if (colour == automatic) return 0;
  for (size_t i = 0; i < std::size(kIndexedColors); ++i)
    if (kIndexedColors[i] == colour) return static_cast<long>(i + 1);
  return -1;
}

bool PutSwitch(const WordCall& call, bool current) {
  const long value = call.PutLong();
  // The toggle value is not zero either, so it has to be tested first or it would simply switch
  // the property on. Both 1 and -1 count as on.
  return value == kWordToggle ? !current : value != 0;
}

double PutPoints(const WordCall& call, double lowest, double highest, const char* what) {
  const double points = call.PutDouble();
  // Written as a negated range test because comparisons with NaN are false: NaN fails the inner
  // test and is refused, where `points < lowest || points > highest` would let it through. Both
  // limits are allowed.
  if (!(points >= lowest && points <= highest))
    throw WordFailure{std::string("the ") + what + " is out of range", DISP_E_OVERFLOW};
  return points;
}

css::uno::Reference<css::text::XText> SelectionText(WordDocument& document) {
  // Replacing the cursor makes the cached text out of date without an explicit reset. The text is
  // stored before its key, so a getText that throws leaves the key unchanged and the next call
  // tries again.
  if (document.cursorTextOf != document.cursor || !document.cursorText.is()) {
    document.cursorText = document.cursor->getText();
    document.cursorTextOf = document.cursor;
  }
  return document.cursorText;
}

bool SelectionCollapsed(WordDocument& document) {
  // The remembered cursor must be set and be the current one, so a mark left from a replaced
  // cursor does not count. Otherwise the cursor itself is asked.
  return (document.collapsedCursor.is() && document.collapsedCursor == document.cursor) ||
         document.cursor->isCollapsed();
}

css::uno::Reference<css::beans::XPropertySet> FormatProperties(WordCall& call) {
  // This query does not throw: a missing target and one without properties both come out empty and
  // lead to the selection's cursor.
  css::uno::Reference<css::beans::XPropertySet> target(call.object.Target().object, css::uno::UNO_QUERY);
  if (target.is()) return target;
  return css::uno::Reference<css::beans::XPropertySet>(call.object.Document().cursor, css::uno::UNO_QUERY_THROW);
}

css::uno::Reference<css::text::XText> DocumentText(WordDocument& document) {
  return css::uno::Reference<css::text::XTextDocument>(document.model, css::uno::UNO_QUERY_THROW)->getText();
}

namespace {

// The Word object an argument holds: one of this server's own.
WordObject* ObjectArgument(WordCall& call, size_t index) {
  // Null stands for an omitted argument, a value that is not an object and an object of another
  // class alike. The pointer adds no reference, so it is good only while the call holds its
  // arguments.
  if (call.Omitted(index)) return nullptr;
  const VARIANT& value = call.arguments[index];
  if (value.vt != VT_DISPATCH || value.pdispVal == nullptr) return nullptr;
  return dynamic_cast<WordObject*>(value.pdispVal);
}

}  // namespace

css::uno::Reference<css::text::XTextRange> RangeOf(const WordObject& object) {
  css::uno::Reference<css::text::XTextRange> range(object.Target().object, css::uno::UNO_QUERY);
  if (range.is()) return range;
  // This is the selection's own cursor and not a snapshot, so the returned range moves when the
  // selection does.
  return object.Document().cursor.get();
}

css::uno::Reference<css::text::XTextRange> RangeArgument(WordCall& call, size_t index) {
  WordObject* object = ObjectArgument(call, index);
  if (object == nullptr) throw WordFailure{"the range is not a range of this document"};
  // Compares the shared pointers, so two objects match only when they hold the same WordDocument.
  // The test comes first because RangeOf itself does not look at which document a range belongs
  // to.
  if (object->SharedDocument() != call.object.SharedDocument())
    throw WordFailure{"the range belongs to another document"};
  return RangeOf(*object);
}

}  // namespace rpt::office
