// What each Word member the server maps does on Writer.  Word's selection
// is the document's text cursor; Word's font and paragraph objects reached
// from the selection are the cursor's character and paragraph properties.
// Members of Word's windows and views are accepted and change nothing: the
// engine has no window.
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <osl/file.hxx>

#include "office/office_engine.h"
#include "office/uno_values.h"
#include "office/word_object.h"
#include "office/word_table_cursor.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// ---- documents ----------------------------------------------------------------------


void CloseDocument(WordDocument& document, bool saveChanges) {
  if (!document.model.is()) return;
  if (saveChanges) {
    uno::Reference<css::frame::XStorable> storable(document.model, uno::UNO_QUERY_THROW);
    if (!storable->hasLocation()) throw WordFailure{"the document has no file name: save it with SaveAs first"};
    storable->store();
  }
  uno::Reference<css::util::XCloseable>(document.model, uno::UNO_QUERY_THROW)->close(true);
  document.model.clear();
  document.cursor.clear();
}

// Word's SaveChanges: wdDoNotSaveChanges 0, wdSaveChanges -1,
// wdPromptToSaveChanges -2 (no one can be asked: saved).
bool SaveChangesArgument(WordCall& call) { return call.Long(0, 0) != 0; }

void ForgetDocument(WordApplication& application, const std::shared_ptr<WordDocument>& document) {
  auto& documents = application.documents;
  documents.erase(std::remove(documents.begin(), documents.end(), document), documents.end());
  if (application.active == document) application.active = documents.empty() ? nullptr : documents.back();
}

struct SaveFormat {
  const char* extension;  // lower case, without the dot
  long wordFormat;        // Word's WdSaveFormat
  const char* filter;     // LibreOffice's filter
  bool exportOnly;        // stored as a copy: the document keeps its location
};

constexpr SaveFormat kSaveFormats[] = {
    {"docx", 12, "MS Word 2007 XML", false},  // wdFormatXMLDocument (16 wdFormatDocumentDefault below)
    {"doc", 0, "MS Word 97", false},          // wdFormatDocument
    {"rtf", 6, "Rich Text Format", false},    // wdFormatRTF
    {"odt", 23, "writer8", false},            // wdFormatOpenDocumentText
    {"pdf", 17, "writer_pdf_Export", true},   // wdFormatPDF
};
constexpr long kFormatDocumentDefault = 16;

// The format from the file's extension; without a known one, from Word's
// format number; without either, Word's default (.docx).
const SaveFormat& ChooseSaveFormat(const std::filesystem::path& path, long wordFormat) {
  std::string extension = path.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (const SaveFormat& format : kSaveFormats)
    if (strcasecmp(format.extension, extension.c_str()) == 0) return format;
  if (wordFormat == kFormatDocumentDefault || wordFormat < 0) return kSaveFormats[0];
  for (const SaveFormat& format : kSaveFormats)
    if (format.wordFormat == wordFormat) return format;
  throw WordFailure{"the file format " + std::to_string(wordFormat) + " is not supported by the office engine"};
}

// Writer would make the missing folders of a path; Word refuses them.
OUString FileUrlOf(const std::u16string& name) {
  if (name.empty()) throw WordFailure{"no file name was given"};
  const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(name));
  std::error_code error;
  if (!std::filesystem::is_directory(path.parent_path(), error))
    throw WordFailure{"the folder \"" + path.parent_path().string() + "\" does not exist"};
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path.string().c_str()), url) != osl::FileBase::E_None)
    throw WordFailure{"\"" + path.string() + "\" is not a valid file name"};
  return url;
}

// ---- accepted members -----------------------------------------------------------------

// Windows, views and their settings: a put is accepted, a get answers the
// member's neutral value (an object of the member's type, 0, false, "").
HRESULT Accepted(WordCall& call) {
  if (call.IsPut() || call.kind == DISPATCH_METHOD) return S_OK;
  switch (call.member.result) {
    case VT_DISPATCH: call.AnswerObject(call.member.resultObject, call.object.SharedDocument()); break;
    case VT_BOOL: call.AnswerBool(false); break;
    case VT_BSTR: call.AnswerText(u""); break;
    case VT_R4: call.AnswerFloat(0); break;
    default: call.AnswerLong(0); break;
  }
  return S_OK;
}

// ---- Application ----------------------------------------------------------------------

HRESULT ApplicationDocuments(WordCall& call) {
  call.AnswerObject("Documents", nullptr);
  return S_OK;
}

const std::shared_ptr<WordDocument>& ActiveDocument(WordCall& call) {
  const auto& active = call.object.Application().active;
  if (!active) throw WordFailure{"no document is open"};
  return active;
}

HRESULT ApplicationActiveDocument(WordCall& call) {
  call.AnswerObject("Document", ActiveDocument(call));
  return S_OK;
}

HRESULT ApplicationSelection(WordCall& call) {
  call.AnswerObject("Selection", ActiveDocument(call));
  return S_OK;
}

HRESULT ApplicationVisible(WordCall& call) {
  if (call.IsPut())
    call.object.Application().visible = call.Bool(0, false);
  else
    call.AnswerBool(call.object.Application().visible);
  return S_OK;
}

// True when soffice holds a document of any client.
bool EngineHasDocuments(OfficeEngine& engine) {
  if (!engine.IsRunning()) return false;
  uno::Reference<css::frame::XDesktop> desktop(engine.Desktop(), uno::UNO_QUERY_THROW);
  return desktop->getComponents()->createEnumeration()->hasMoreElements();
}

// Quit(SaveChanges, OriginalFormat, RouteDocument): the documents are
// closed and the engine ends, unless it still holds documents of another
// client; the next CreateDispatch starts a new one.
HRESULT ApplicationQuit(WordCall& call) {
  WordApplication& application = call.object.Application();
  OfficeEngine& engine = OfficeEngine::Instance();
  const bool save = SaveChangesArgument(call);
  for (const auto& document : application.documents)
    if (document->generation == engine.Generation() && engine.IsRunning()) CloseDocument(*document, save);
  application.documents.clear();
  application.active.reset();
  // Another writer's document (or a workbook) still open keeps the engine:
  // ending it would lose that document, as quitting one Word never closes
  // another program's files.
  if (!EngineHasDocuments(engine)) engine.Stop();
  return S_OK;
}

// ---- Documents ------------------------------------------------------------------------

bool IsNormalTemplate(const std::u16string& name) {
  return name.empty() || name == u"Normal.dot" || name == u"Normal.dotm";
}

// Add(Template, NewTemplate[, DocumentType, Visible]): a new hidden Writer
// document whose controllers stay locked, so Writer does not lay out the
// text after every insertion.
HRESULT DocumentsAdd(WordCall& call) {
  if (!IsNormalTemplate(call.Text(0))) throw WordFailure{"templates are not supported by the office engine"};
  OfficeEngine& engine = OfficeEngine::Instance();
  if (!engine.IsRunning()) throw EngineFailure("the office engine is not running");
  uno::Reference<uno::XInterface> component = engine.Desktop()->loadComponentFromURL(
      "private:factory/swriter", "_blank", 0, Properties({{"Hidden", uno::Any(true)}}));
  call.AnswerObject("Document", AdoptWordDocument(call, uno::Reference<css::frame::XModel>(component, uno::UNO_QUERY_THROW)));
  return S_OK;
}

HRESULT DocumentsClose(WordCall& call) {
  WordApplication& application = call.object.Application();
  const bool save = SaveChangesArgument(call);
  while (!application.documents.empty()) {
    std::shared_ptr<WordDocument> document = application.documents.back();
    RequireLive(*document);
    CloseDocument(*document, save);
    ForgetDocument(application, document);
  }
  return S_OK;
}

// ---- Document -------------------------------------------------------------------------

HRESULT DocumentName(WordCall& call) {
  WordDocument& document = call.object.Document();
  const OUString url = document.model->getURL();
  OUString path;
  if (url.isEmpty() || osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None) {
    call.AnswerText(u"Document" + ToU16(OUString::number(document.number)));
    return S_OK;
  }
  call.AnswerText(ToU16(path.copy(path.lastIndexOf('/') + 1)));
  return S_OK;
}

// SaveAs(FileName, FileFormat, ...): the format follows the file's
// extension; the other arguments have no Writer counterpart and are
// ignored.
HRESULT DocumentSaveAs(WordCall& call) {
  WordDocument& document = call.object.Document();
  const std::u16string name = call.Text(0);
  const SaveFormat& format = ChooseSaveFormat(std::filesystem::path(name), call.Long(1, -1));
  // Word adds the format's extension to a name without one.
  const std::u16string extension = std::filesystem::path(name).extension().u16string();
  const OUString url = FileUrlOf(!name.empty() && extension.empty() ? name + u"." + ToU16(OUString::createFromAscii(format.extension)) : name);
  uno::Reference<css::frame::XStorable> storable(document.model, uno::UNO_QUERY_THROW);
  const auto properties = Properties({{"FilterName", uno::Any(OUString::createFromAscii(format.filter))},
                                      {"Overwrite", uno::Any(true)}});
  if (format.exportOnly)
    storable->storeToURL(url, properties);
  else
    storable->storeAsURL(url, properties);
  return S_OK;
}

HRESULT DocumentSave(WordCall& call) {
  uno::Reference<css::frame::XStorable> storable(call.object.Document().model, uno::UNO_QUERY_THROW);
  if (!storable->hasLocation()) throw WordFailure{"the document has no file name: save it with SaveAs first"};
  storable->store();
  return S_OK;
}

HRESULT DocumentUndoClear(WordCall& call) {
  uno::Reference<css::document::XUndoManagerSupplier>(call.object.Document().model, uno::UNO_QUERY_THROW)
      ->getUndoManager()
      ->clear();
  return S_OK;
}

HRESULT DocumentSelect(WordCall& call) {
  WordDocument& document = call.object.Document();
  document.cursor->gotoStart(false);
  document.cursor->gotoEnd(true);
  return S_OK;
}

HRESULT DocumentClose(WordCall& call) {
  CloseDocument(call.object.Document(), SaveChangesArgument(call));
  ForgetDocument(call.object.Application(), call.object.SharedDocument());
  return S_OK;
}

// ---- Selection ------------------------------------------------------------------------

// Typing replaces what is selected, as in Word; the cursor then stands
// after the text.  Word ends a paragraph at a carriage return, at a line
// feed and at the pair of both.
HRESULT SelectionTypeText(WordCall& call) {
  WordDocument& document = call.object.Document();
  const std::u16string text = call.Text(0);
  const uno::Reference<css::text::XText> target = SelectionText(document);
  // An insertion point needs no replacing: the cursor stays collapsed after
  // the inserted text.
  bool replace = !SelectionCollapsed(document);
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && text[i] != u'\r' && text[i] != u'\n') continue;
    if (i > start || (end && replace)) {
      target->insertString(document.cursor.get(), ToOUString(text.substr(start, i - start)), replace);
      if (replace) document.cursor->collapseToEnd();
      replace = false;
    }
    if (end) break;
    target->insertControlCharacter(document.cursor.get(), css::text::ControlCharacter::PARAGRAPH_BREAK, replace);
    document.cursor->collapseToEnd();
    replace = false;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  document.collapsedCursor = document.cursor;
  ForgetSelectionBlock(document);
  return S_OK;
}

HRESULT SelectionTypeParagraph(WordCall& call) {
  WordDocument& document = call.object.Document();
  SelectionText(document)->insertControlCharacter(document.cursor.get(), css::text::ControlCharacter::PARAGRAPH_BREAK,
                                                 !SelectionCollapsed(document));
  document.cursor->collapseToEnd();
  document.collapsedCursor = document.cursor;
  ForgetSelectionBlock(document);
  return S_OK;
}

// A put gives the selection a Font object of this server; the font's
// changes already went to the selection's characters.
HRESULT SelectionFont(WordCall& call) {
  if (call.IsPut()) return S_OK;
  call.AnswerObject("Font", call.object.SharedDocument());
  return S_OK;
}

HRESULT SelectionParagraphs(WordCall& call) {
  call.AnswerObject("Paragraphs", call.object.SharedDocument());
  return S_OK;
}

constexpr long kUnitCharacter = 1;  // wdCharacter

void RequireUnit(long unit, long supported) {
  if (unit != supported)
    throw WordFailure{"the unit " + std::to_string(unit) + " is not supported by the office engine yet"};
}

// Delete(Unit, Count): the selection, or `Count` characters after a
// collapsed one.
HRESULT SelectionDelete(WordCall& call) {
  RequireUnit(call.Long(0, kUnitCharacter), kUnitCharacter);
  const long count = call.Long(1, 1);
  if (count < 0 || count > SAL_MAX_INT16) throw WordFailure{"the count is out of range", DISP_E_OVERFLOW};
  auto& cursor = call.object.Document().cursor;
  if (cursor->isCollapsed()) cursor->goRight(static_cast<sal_Int16>(count), true);
  cursor->setString(OUString());
  ForgetSelectionBlock(call.object.Document());
  call.AnswerLong(count);
  return S_OK;
}

// Collapse(Direction): wdCollapseStart 1 (the default), wdCollapseEnd 0.
HRESULT SelectionCollapse(WordCall& call) {
  auto& cursor = call.object.Document().cursor;
  if (call.Long(0, 1) == 0)
    cursor->collapseToEnd();
  else
    cursor->collapseToStart();
  ForgetSelectionBlock(call.object.Document());
  return S_OK;
}

// ---- Font -------------------------------------------------------------------------------

// Several character properties in one call; the names in alphabetical
// order, as XMultiPropertySet wants them.
void PutProperties(WordCall& call, const OUString* names, const uno::Any* values, sal_Int32 count) {
  uno::Reference<css::beans::XMultiPropertySet>(FormatProperties(call), uno::UNO_QUERY_THROW)
      ->setPropertyValues(uno::Sequence<OUString>(names, count), uno::Sequence<uno::Any>(values, count));
}

// A character property for all three scripts (Latin, Asian, complex).
void PutForAllScripts(WordCall& call, const char* latin, const uno::Any& value) {
  const OUString name = OUString::createFromAscii(latin);
  const OUString names[] = {name, name + "Asian", name + "Complex"};
  const uno::Any values[] = {value, value, value};
  PutProperties(call, names, values, 3);
}

uno::Any GetProperty(WordCall& call, const char* name) {
  return FormatProperties(call)->getPropertyValue(OUString::createFromAscii(name));
}

HRESULT FontNameProperty(WordCall& call, const char* property) {
  if (call.IsPut())
    FormatProperties(call)->setPropertyValue(OUString::createFromAscii(property),
                                             uno::Any(ToOUString(call.Text(call.arguments.size() - 1))));
  else
    call.AnswerText(ToU16(GetProperty(call, property).get<OUString>()));
  return S_OK;
}

// Name and NameAscii: the Latin font; NameFarEast the Asian, NameOther the
// complex-script one.
HRESULT FontName(WordCall& call) { return FontNameProperty(call, "CharFontName"); }
HRESULT FontNameFarEast(WordCall& call) { return FontNameProperty(call, "CharFontNameAsian"); }
HRESULT FontNameOther(WordCall& call) { return FontNameProperty(call, "CharFontNameComplex"); }

HRESULT FontSize(WordCall& call) {
  if (!call.IsPut()) {
    call.AnswerFloat(GetProperty(call, "CharHeight").get<float>());
    return S_OK;
  }
  const double points = call.Double(call.arguments.size() - 1, 0);
  // Word's sizes run from 1 to 1638 points.
  if (!(points >= 1 && points <= 1638)) throw WordFailure{"the font size is out of range"};
  PutForAllScripts(call, "CharHeight", uno::Any(static_cast<float>(points)));
  return S_OK;
}

// A Word on/off font property (True, False or wdToggle) on a Writer one.
HRESULT FontSwitch(WordCall& call, const char* property, const uno::Any& on, const uno::Any& off,
                   bool (*isOn)(const uno::Any&)) {
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(isOn(GetProperty(call, property))));
    return S_OK;
  }
  const long value = call.Long(call.arguments.size() - 1, 0);
  const bool wanted = value == kWordToggle ? !isOn(GetProperty(call, property)) : value != 0;
  PutForAllScripts(call, property, wanted ? on : off);
  return S_OK;
}

bool IsBold(const uno::Any& value) { return value.get<float>() > css::awt::FontWeight::NORMAL; }
bool IsItalic(const uno::Any& value) { return AnyToInt(value) != static_cast<sal_Int32>(css::awt::FontSlant_NONE); }

HRESULT FontBold(WordCall& call) {
  return FontSwitch(call, "CharWeight", uno::Any(css::awt::FontWeight::BOLD), uno::Any(css::awt::FontWeight::NORMAL),
                    IsBold);
}

HRESULT FontItalic(WordCall& call) {
  return FontSwitch(call, "CharPosture", uno::Any(css::awt::FontSlant_ITALIC), uno::Any(css::awt::FontSlant_NONE),
                    IsItalic);
}

struct UnderlineForm {
  long word;        // WdUnderline
  sal_Int16 writer; // css::awt::FontUnderline
};

constexpr UnderlineForm kUnderlines[] = {
    {0, css::awt::FontUnderline::NONE},       {1, css::awt::FontUnderline::SINGLE},
    {3, css::awt::FontUnderline::DOUBLE},     {4, css::awt::FontUnderline::DOTTED},
    {6, css::awt::FontUnderline::BOLD},       {7, css::awt::FontUnderline::DASH},
    {9, css::awt::FontUnderline::DASHDOT},    {10, css::awt::FontUnderline::DASHDOTDOT},
    {11, css::awt::FontUnderline::WAVE},
};

HRESULT FontUnderline(WordCall& call) {
  if (!call.IsPut()) {
    const sal_Int32 writer = AnyToInt(GetProperty(call, "CharUnderline"));
    long word = 1;
    for (const UnderlineForm& form : kUnderlines)
      if (form.writer == writer) word = form.word;
    call.AnswerLong(word);
    return S_OK;
  }
  const long word = call.Long(call.arguments.size() - 1, 0);
  for (const UnderlineForm& form : kUnderlines) {
    if (form.word != word) continue;
    FormatProperties(call)->setPropertyValue("CharUnderline", uno::Any(form.writer));
    return S_OK;
  }
  throw WordFailure{"the underline " + std::to_string(word) + " is not supported by the office engine"};
}


HRESULT FontColor(WordCall& call) {
  if (!call.IsPut()) {
    const sal_Int32 writer = AnyToInt(GetProperty(call, "CharColor"));
    call.AnswerLong(writer < 0 ? kWordAutomaticColor : SwapRedAndBlue(writer));
    return S_OK;
  }
  const long word = call.Long(call.arguments.size() - 1, 0);
  if (word != kWordAutomaticColor && (word < 0 || word > 0xFFFFFF))
    throw WordFailure{"the colour " + std::to_string(word) + " is not supported by the office engine"};
  const sal_Int32 writer = word == kWordAutomaticColor ? -1 : SwapRedAndBlue(static_cast<sal_Int32>(word));
  FormatProperties(call)->setPropertyValue("CharColor", uno::Any(writer));
  return S_OK;
}

// Scripts use Writer's automatic escapement: a fixed one is read by Word
// as lowered or raised text in a smaller size, not as a script.
constexpr sal_Int16 kScriptEscapement = 33;
constexpr sal_Int8 kScriptHeight = 58;

HRESULT FontScript(WordCall& call, int direction) {
  const sal_Int32 escapement = AnyToInt(GetProperty(call, "CharEscapement"));
  if (!call.IsPut()) {
    call.AnswerLong(WordBool(escapement * direction > 0));
    return S_OK;
  }
  const long value = call.Long(call.arguments.size() - 1, 0);
  const bool on = value == kWordToggle ? escapement * direction <= 0 : value != 0;
  // Switching one script off leaves the other one alone.
  if (!on && escapement * direction <= 0) return S_OK;
  const OUString names[] = {"CharAutoEscapement", "CharEscapement", "CharEscapementHeight"};
  const uno::Any values[] = {uno::Any(on), uno::Any(static_cast<sal_Int16>(on ? direction * kScriptEscapement : 0)),
                             uno::Any(static_cast<sal_Int8>(on ? kScriptHeight : 100))};
  PutProperties(call, names, values, 3);
  return S_OK;
}

HRESULT FontSubscript(WordCall& call) { return FontScript(call, -1); }
HRESULT FontSuperscript(WordCall& call) { return FontScript(call, 1); }

// ---- Fields ---------------------------------------------------------------------------

HRESULT SelectionFields(WordCall& call) {
  call.AnswerObject("Fields", call.object.SharedDocument());
  return S_OK;
}

// Every field of the document is brought up to date; Writer reports no
// failed field, so the answer (Word's number of failures) is 0.
HRESULT FieldsUpdate(WordCall& call) {
  uno::Reference<css::text::XTextFieldsSupplier> fields(call.object.Document().model, uno::UNO_QUERY_THROW);
  uno::Reference<css::util::XRefreshable>(fields->getTextFields(), uno::UNO_QUERY_THROW)->refresh();
  call.AnswerLong(0);
  return S_OK;
}

// ---- Paragraphs ---------------------------------------------------------------------------

struct AlignmentForm {
  long word;  // WdParagraphAlignment
  css::style::ParagraphAdjust writer;
};

// The first row of a Writer alignment answers a get.
constexpr AlignmentForm kAlignments[] = {
    {0, css::style::ParagraphAdjust_LEFT},  {1, css::style::ParagraphAdjust_CENTER},
    {2, css::style::ParagraphAdjust_RIGHT}, {3, css::style::ParagraphAdjust_BLOCK},
    {4, css::style::ParagraphAdjust_BLOCK}, {5, css::style::ParagraphAdjust_BLOCK},
    {7, css::style::ParagraphAdjust_BLOCK}, {8, css::style::ParagraphAdjust_BLOCK},
    {9, css::style::ParagraphAdjust_BLOCK},
};

HRESULT ParagraphsAlignment(WordCall& call) {
  if (!call.IsPut()) {
    const sal_Int32 writer = AnyToInt(GetProperty(call, "ParaAdjust"));
    for (const AlignmentForm& form : kAlignments) {
      if (static_cast<sal_Int32>(form.writer) != writer) continue;
      call.AnswerLong(form.word);
      return S_OK;
    }
    call.AnswerLong(0);
    return S_OK;
  }
  const long word = call.Long(call.arguments.size() - 1, 0);
  for (const AlignmentForm& form : kAlignments) {
    if (form.word != word) continue;
    FormatProperties(call)->setPropertyValue("ParaAdjust", uno::Any(static_cast<sal_Int16>(form.writer)));
    return S_OK;
  }
  throw WordFailure{"the paragraph alignment " + std::to_string(word) + " is not supported by the office engine"};
}

// Keep the rows grouped by object type, in the order of Word's schema.
const WordMemberHandler kHandlers[] = {
    {"Application", "ActiveDocument", ApplicationActiveDocument},
    {"Application", "Selection", ApplicationSelection},
    {"Application", "Documents", ApplicationDocuments},
    {"Application", "Visible", ApplicationVisible},
    {"Application", "ScreenUpdating", Accepted},
    {"Application", "PrintPreview", Accepted},
    {"Application", "Caption", Accepted},
    {"Application", "WindowState", Accepted},
    {"Application", "Activate", Accepted},
    {"Application", "Quit", ApplicationQuit},

    {"Documents", "Add", DocumentsAdd},
    {"Documents", "Close", DocumentsClose},

    {"Document", "Name", DocumentName},
    {"Document", "Styles", Accepted},
    {"Document", "ActiveWindow", Accepted},
    {"Document", "SaveAs", DocumentSaveAs},
    {"Document", "Save", DocumentSave},
    {"Document", "UndoClear", DocumentUndoClear},
    {"Document", "Select", DocumentSelect},
    {"Document", "Close", DocumentClose},

    {"Window", "ActivePane", Accepted},
    {"Window", "WindowState", Accepted},
    {"Window", "View", Accepted},
    {"Window", "DisplayHorizontalScrollBar", Accepted},
    {"Pane", "HorizontalPercentScrolled", Accepted},
    {"View", "Type", Accepted},
    {"View", "ShowFieldCodes", Accepted},
    {"View", "Zoom", Accepted},
    {"View", "ShowParagraphs", Accepted},
    {"Zoom", "Percentage", Accepted},
    {"Zoom", "PageFit", Accepted},

    {"Selection", "Font", SelectionFont},
    {"Selection", "Fields", SelectionFields},
    {"Selection", "Delete", SelectionDelete},
    {"Selection", "TypeText", SelectionTypeText},
    {"Selection", "Paragraphs", SelectionParagraphs},
    {"Selection", "Collapse", SelectionCollapse},
    {"Selection", "TypeParagraph", SelectionTypeParagraph},

    {"Paragraphs", "Alignment", ParagraphsAlignment},
    {"Paragraph", "Alignment", ParagraphsAlignment},

    {"Fields", "Update", FieldsUpdate},

    {"Font", "Bold", FontBold},
    {"Font", "Underline", FontUnderline},
    {"Font", "Size", FontSize},
    {"Font", "Name", FontName},
    {"Font", "NameFarEast", FontNameFarEast},
    {"Font", "NameAscii", FontName},
    {"Font", "NameOther", FontNameOther},
    {"Font", "Italic", FontItalic},
    {"Font", "Color", FontColor},
    {"Font", "Subscript", FontSubscript},
    {"Font", "Superscript", FontSuperscript},
};

}  // namespace

WordMemberTable WordTextMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
