// Formats, styles, lists, page set-up, headers and footers written through
// the Word writer (and, for members the writer reaches only on older Word,
// through Word's objects by name) on the office engine, saved as .docx and
// .doc and read back for what a reader sees.
#include <chrono>
#include <cmath>
#include <iostream>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "office/word_object.h"
#include "platform/dispatch_driver.h"
#include "platform/exceptions.h"
#include "tests/office/word_readback.h"
#include "writers/ms_word.h"
#include "writers/word_schema.h"

namespace {

namespace fs = std::filesystem;
using rpt::officetest::Document;
using rpt::officetest::EngineTest;
using rpt::officetest::ReadBack;

// 1/100 mm of `points`.
int32_t Mm100(double points) { return static_cast<int32_t>(std::lround(points * 2540.0 / 72.0)); }

// A twip is 1/20 point, about 1.76 of these units, so 3 allows for a rounding step of one twip
// plus one more to a whole 1/100 mm, but not for two whole twips.
constexpr int32_t kTolerance = 3;  // 1/100 mm lost to twips and rounding

// A Word object of the engine whose members are called by name.
class WordObject {
 public:
  // The type names the object's table in the schema. Member() looks names up under it, so a wrong
  // type makes valid members look unknown.
  WordObject(IDispatch* object, std::string type) : m_driver(object), m_type(std::move(type)) {}

  // A failed start is reported with EXPECT because gtest's ASSERT macros return void and can't be
  // used in a function that returns an object.
  static WordObject Application() {
    COleDispatchDriver driver;
    EXPECT_TRUE(driver.CreateDispatch("Word.Application"));
    // Detaching hands the reference to the new wrapper. If the local driver kept it, its
    // destructor would release the object the wrapper is about to use.
    return WordObject(driver.DetachDispatch(), "Application");
  }

  // The child's type is taken from the schema row of the property, which is what lets calls be
  // chained, as in Get("ActiveWindow").Get("View").
  WordObject Get(const char* name) {
    IDispatch* child = nullptr;
    m_driver.InvokeHelper(Member(name).id, DISPATCH_PROPERTYGET, VT_DISPATCH, &child, nullptr);
    return WordObject(child, Member(name).resultObject);
  }

  // `types` is a run of VTS_ codes, one for each argument in the same order, for example VTS_BSTR
  // VTS_VARIANT for a text and a variant. The pairing isn't checked here, so both must be changed
  // together.
  template <class... Args>
  WordObject Call(const char* name, const char* types, Args&&... args) {
    IDispatch* child = nullptr;
    m_driver.InvokeHelper(Member(name).id, DISPATCH_METHOD, VT_DISPATCH, &child, types, std::forward<Args>(args)...);
    // A method may have no result type in the schema. The empty text stands in for it, as a
    // std::string can't be built from a null pointer.
    return WordObject(child, Member(name).resultObject != nullptr ? Member(name).resultObject : "");
  }

  // For methods whose result the test doesn't need, such as TypeText or Close: VT_EMPTY with a
  // null result pointer asks for nothing back.
  template <class... Args>
  void Run(const char* name, const char* types, Args&&... args) {
    m_driver.InvokeHelper(Member(name).id, DISPATCH_METHOD, VT_EMPTY, nullptr, types, std::forward<Args>(args)...);
  }

  // The value goes over as a variant with its own type, so a test can send a float, a whole number
  // or a text to the same property and see how each is handled.
  void Put(const char* name, const COleVariant& value) {
    m_driver.InvokeHelper(Member(name).id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_VARIANT, &value);
  }

  // The requested type and the variable must agree: VT_R4 fills a 4-byte float here, VT_I4 a LONG
  // in the method below.
  float Float(const char* name) {
    float value = 0;
    m_driver.GetProperty(Member(name).id, VT_R4, &value);
    return value;
  }

  LONG Long(const char* name) {
    LONG value = 0;
    m_driver.GetProperty(Member(name).id, VT_I4, &value);
    return value;
  }

 private:
  // A name that isn't in the schema throws std::logic_error, which Refusal() doesn't catch. A
  // misspelt member therefore fails the test instead of passing as a refused call.
  const rpt::AutomationMember& Member(const char* name) const {
    const rpt::AutomationMember* member = rpt::FindMemberByName(rpt::WordSchema(), m_type.c_str(), name);
    if (member == nullptr) throw std::logic_error(m_type + "." + name + " is not in Word's schema");
    return *member;
  }

  COleDispatchDriver m_driver;
  std::string m_type;
};

// Sets the type by hand so that the number travels as a single. NaN, infinity and 1e30 reach the
// property unchanged this way.
COleVariant Single(float value) {
  COleVariant variant;
  variant.vt = VT_R4;
  variant.fltVal = value;
  return variant;
}

// The parameter turns the int literals of the tests into LONG first, so the variant holds a 32-bit
// integer.
COleVariant Long(LONG value) { return COleVariant(value); }

// The description of the automation error `call` raises; empty when it
// raises none.
std::string Refusal(const std::function<void()>& call) {
  // MFC exceptions are thrown as pointers and the two classes are not related by inheritance, so
  // each needs its own handler. Whoever catches one must free it with Delete().
  try {
    call();
  } catch (COleDispatchException* failure) {
    // The text is copied before Delete(), which frees the exception and its description with it.
    std::string description = static_cast<const char*>(failure->m_strDescription);
    failure->Delete();
    // An empty result means that nothing was raised, so an error without a description needs some
    // text of its own.
    return description.empty() ? "(no description)" : description;
  } catch (COleException* failure) {
    failure->Delete();
    return "(refused before the call)";
  }
  return {};
}

// Runs the writer's calls; an automation error the writer passes on fails
// the test with Word's description.
void Writing(const std::function<void()>& calls) {
  // An error ends the lambda at the call that raised it and the later calls and checks in it don't
  // run. The failure isn't fatal, so the test still goes on to save and read the document.
  const std::string refusal = Refusal(calls);
  if (!refusal.empty()) ADD_FAILURE() << "automation error: " << refusal;
}

// Skips a test whose writer operation reaches members of another family
// that the engine does not map yet.
#define RPT_NEED_MEMBERS(...)                                                                   \
  do {                                                                                          \
    for (const auto& [type, name] : std::initializer_list<std::pair<const char*, const char*>>{__VA_ARGS__}) \
      if (rpt::office::FindWordHandler(type, name) == nullptr)                                  \
        GTEST_SKIP() << type << "." << name << " is not mapped yet";                           \
  } while (0)

// The tests share one pattern: write into an open document, save it in both formats, then make the
// same checks on each copy. The two overloads differ in who saves, the writer or the document
// object called by name.
class WordFormatTest : public EngineTest {
 protected:
  // The document saved as .docx and .doc, read back.
  static std::vector<Document> SavedAndRead(CMSWord& word, const std::string& stem) {
    // Both files come from the same open document, one after the other, so the .doc also shows
    // that the first save left the content intact. The stem must differ between calls or a later
    // save would write over an earlier file.
    std::vector<Document> documents;
    for (const char* extension : {".docx", ".doc"}) {
      const fs::path file = Folder() / (stem + extension);
      EXPECT_TRUE(word.SaveAs(file.c_str(), 1)) << file;
      documents.push_back(ReadBack(file));
      // Records the format so that a failed check inside a loop over the copies can say which of
      // the two it was reading.
      documents.back().source = extension;
    }
    return documents;
  }

  static std::vector<Document> SavedAndRead(WordObject& document, const std::string& stem) {
    std::vector<Document> documents;
    for (const char* extension : {".docx", ".doc"}) {
      const fs::path file = Folder() / (stem + extension);
      // There is no result to check: a failed save raises an automation error, which nothing here
      // catches, so it ends the test.
      document.Run("SaveAs", VTS_VARIANT, COleVariant(file.c_str()));
      documents.push_back(ReadBack(file));
    }
    return documents;
  }
};

// ---- the member tables ---------------------------------------------------------------

TEST(WordMemberTables, NoMemberHasTwoHandlers) {
  std::set<std::string> seen;
  for (const rpt::office::WordMemberHandler& row : rpt::office::AllWordMemberHandlers()) {
    std::string key = std::string(row.objectType) + "." + row.name;
    // Automation names don't depend on case, so "Range.Text" and "range.text" must count as one
    // key. The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // insert() returns false in `second` when the key is already in the set, which is how the
    // later of two rows is reported.
    EXPECT_TRUE(seen.insert(key).second) << key << " is mapped twice: one of the handlers would never run";
  }
}

// ---- styles, fonts, paragraph formats and tab stops ---------------------------------------

TEST_F(WordFormatTest, StylesCarryTheirFontsParagraphFormatsAndTabStopsIntoDocxAndDoc) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    // The lookup is timed for a name that doesn't exist. The time is printed and not checked, so a
    // slow machine can't fail the test.
    const auto walk = std::chrono::steady_clock::now();
  EXPECT_EQ(word.IsExistStyleList("No such style"), 0);
  std::cout << "[ figures  ] a walk of the style list: "
            << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - walk).count() << " ms\n";
  EXPECT_EQ(word.IsExistStyleList("Normal"), 1);
    EXPECT_EQ(word.IsExistStyleList("normal"), 0) << "style names are compared with their case";
    word.AddStyle2("Report Title");
    word.AddStyle("Report Note");
    EXPECT_EQ(word.IsExistStyleList("Report Title"), 1);
    // After the size come bold and italic: 1 and 0 here, 0 and 1 for "Report Note" below. They are
    // read back as a weight above 100 and as the italic flag.
    word.SetStyle_Font("Report Title", "DejaVu Serif", 18, 1, 0, 6);  // wdRed
    word.SetStyle_ParaFormat("Report Title", 1, 1, 1);                // centred, level 1, kept with the next
    // The spacing before and after is given in lines of 12 points: 1 makes 12 points, 0.5 makes 6.
    word.SetStyle_ParaFormatLineSpace("Report Title", 4, 1, 1, 0.5f);  // exactly 1 cm; 12 pt before, 6 after
    // Two characters of 18 points make a left indent of 36 points and one makes a right indent of
    // 18. The font size has been set by then, and the expected indents rest on it.
    word.SetStyle_ParaFormatIndent("Report Title", 2, 1, 0);           // characters of the 18-point font
    word.SetStyle_FontStrikeThrough("Report Title", 1);
    // Positions are in centimetres, so 2 and 5 are read back as 2000 and 5000. Alignment and
    // leader are passed on but only the positions are compared.
    D_WDTABSTOP_INFO stops[2];
    stops[0].fPosition = 2;
    stops[0].nAlignment = 0;
    stops[0].nLeader = 1;
    stops[1].fPosition = 5;
    stops[1].nAlignment = 2;
    stops[1].nLeader = 0;
    word.SetStyle_ParaFormatTapStop("Report Title", stops, 2);
    // Pure green reads the same in RGB and in BGR order, so this value passes whichever order the
    // writer takes.
    word.SetStyle_FontByColorValue("Report Note", "Liberation Sans", 9, 0, 1, 0x00FF00);
    EXPECT_EQ(word.GetBaseStyleName("Report Title"), CString("Normal"));
    EXPECT_EQ(word.GetBaseStyleName("No such style"), CString(""));
    // The argument isn't in centimetres: 2 is expected to give 0.7 cm, read back as 700.
    word.SetDefaultTabStop(2);  // 0.7 cm

    // The style must be applied before the text of its paragraph. Each "\r" ends a paragraph, so
    // the next ApplyStyle works on a new one and leaves the finished one alone.
    word.ApplyStyle("Report Title");
    word.WriteText("Title\r");
    word.ApplyStyle("Report Note");
    word.WriteText("Note\r");
    word.ApplyStyle("Normal");
    // A direct colour on top of the style: the last run must be blue although its paragraph keeps
    // the default style.
    word.SetColorIndex(2);  // wdBlue
    word.WriteText("Body");
  });

  for (const Document& read : SavedAndRead(word, "styles")) {
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(read.paragraphs.size(), 3u);
    const auto& title = read.paragraphs[0];
    EXPECT_EQ(title.text, "Title");
    EXPECT_EQ(title.style, "Report Title");
    // Word and Writer number alignments differently: centred is 1 in the call above and 3 in
    // Writer's ParagraphAdjust.
    EXPECT_EQ(title.adjust, 3) << "centred";
    EXPECT_TRUE(title.keepWithNext);
    EXPECT_EQ(title.outlineLevel, 1);
    // Word's rule 4, exactly, becomes Writer's mode 3, a fixed height, and the 1 cm is then read
    // as 1000.
    EXPECT_EQ(title.lineSpacingMode, 3) << "exact spacing";
    EXPECT_NEAR(title.lineSpacingHeight, 1000, kTolerance);
    EXPECT_NEAR(title.spaceBefore, Mm100(12), kTolerance);
    EXPECT_NEAR(title.spaceAfter, Mm100(6), kTolerance);
    EXPECT_NEAR(title.leftMargin, Mm100(36), kTolerance);
    EXPECT_NEAR(title.rightMargin, Mm100(18), kTolerance);
    ASSERT_EQ(title.tabStops.size(), 2u);
    EXPECT_NEAR(title.tabStops[0], 2000, kTolerance);
    EXPECT_NEAR(title.tabStops[1], 5000, kTolerance);
    ASSERT_EQ(read.runs.size(), 3u);
    EXPECT_EQ(read.runs[0].font, "DejaVu Serif");
    EXPECT_EQ(read.runs[0].size, 18.0f);
    // Writer gives weight as a percentage, with 100 for normal text, so bold lies above it.
    EXPECT_GT(read.runs[0].weight, 100.0f);
    EXPECT_EQ(read.runs[0].color, 0xFF0000);
    EXPECT_EQ(read.runs[0].strikeout, 1) << "single strike-through";
    EXPECT_EQ(read.paragraphs[1].style, "Report Note");
    EXPECT_EQ(read.runs[1].font, "Liberation Sans");
    EXPECT_EQ(read.runs[1].size, 9.0f);
    EXPECT_TRUE(read.runs[1].italic);
    EXPECT_EQ(read.runs[1].color, 0x00FF00);
    // "Standard" is Writer's internal name for the default paragraph style, which Word calls
    // "Normal".
    EXPECT_EQ(read.paragraphs[2].style, "Standard");
    EXPECT_EQ(read.runs[2].color, 0x0000FF);
    EXPECT_NEAR(read.defaultTabStop, 700, kTolerance);
  }
  word.Close();
}

TEST_F(WordFormatTest, UnknownStylesAreTheCallersErrorAndLeaveASoundDocument) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    word.WriteText("Kept");
    bool refused = false;
    // The error is caught here so that the calls after it still run. Left to Writing(), it would
    // end the lambda before ApplyStyle is tried with the same name.
    try {
      word.SetStyle_Font("No such style", "DejaVu Serif", 12, 0, 0, 1);
    } catch (COleDispatchException* failure) {
      // The description must name the missing style, so an error raised for some other reason
      // doesn't count.
      refused = std::string(static_cast<const char*>(failure->m_strDescription)).find("No such style") !=
                std::string::npos;
      failure->Delete();
    }
    EXPECT_TRUE(refused);
    word.ApplyStyle("No such style");  // unknown: nothing happens
    word.AddStyle2("Twice");
  });
  for (const Document& read : SavedAndRead(word, "unknown-style")) EXPECT_EQ(read.Text(), "Kept");
  word.Close();
}

// ---- paragraph members by name ------------------------------------------------------------

TEST_F(WordFormatTest, ParagraphMembersReadBackAndRefuseValuesOutOfRange) {
  RPT_NEED_SOFFICE();
  WordObject application = WordObject::Application();
  WordObject document = application.Get("Documents").Call("Add", VTS_VARIANT VTS_VARIANT, COleVariant(), COleVariant());
  // Taken after Documents.Add, since the selection belongs to the active document.
  WordObject selection = application.Get("Selection");
  WordObject paragraphs = selection.Get("Paragraphs");
  paragraphs.Put("LeftIndent", Single(36));
  // A negative value makes a hanging indent: with 36 points on the left, the first line starts at
  // 18.
  paragraphs.Put("FirstLineIndent", Single(-18));
  paragraphs.Put("SpaceBefore", Single(6));
  paragraphs.Put("LineSpacingRule", Long(1));  // one and a half lines
  paragraphs.Put("PageBreakBefore", Long(-1));
  // The toggle turns the setting from off to on, read back below as -1, Word's True. The result
  // depends on the state before, so a second toggle would switch it off again.
  paragraphs.Put("KeepWithNext", Long(9999998));  // wdToggle
  EXPECT_FLOAT_EQ(paragraphs.Float("LeftIndent"), 36.0f);
  EXPECT_EQ(paragraphs.Long("LineSpacingRule"), 1);
  EXPECT_EQ(paragraphs.Long("KeepWithNext"), -1);
  // An exact spacing longer than Writer keeps is refused, not wrapped.
  paragraphs.Put("LineSpacingRule", Long(4));  // exactly
  // 1500 points are 52917 in 1/100 mm, more than the 32767 that fits in the 16-bit height of
  // Writer's line spacing.
  EXPECT_FALSE(Refusal([&] { paragraphs.Put("LineSpacing", Single(1500)); }).empty());
  // Back to one and a half lines, since the saved copies are checked for proportional spacing of
  // 150 percent and the rule was left at exact.
  paragraphs.Put("LineSpacingRule", Long(1));

  struct Case {
    const char* member;
    COleVariant value;
  };
  // Each value must be refused without touching what was set above; the saved copies still expect
  // an indent of 36 and a first line of -18. NaN needs a case of its own because it compares false
  // with both ends of a range.
  const Case hostile[] = {
      {"LeftIndent", Single(std::numeric_limits<float>::quiet_NaN())},
      {"LeftIndent", Single(std::numeric_limits<float>::infinity())},
      {"RightIndent", Single(1e30f)},
      {"SpaceAfter", Single(-5)},
      {"FirstLineIndent", Long(INT32_MAX)},
      {"LineSpacingRule", Long(77)},
      {"OutlineLevel", Long(0)},
      {"LineSpacing", Single(0)},
      {"CharacterUnitLeftIndent", Single(1e9f)},
  };
  for (const Case& c : hostile) {
    SCOPED_TRACE(c.member);
    EXPECT_FALSE(Refusal([&] { paragraphs.Put(c.member, c.value); }).empty());
  }
  WordObject tabs = paragraphs.Get("TabStops");
  EXPECT_FALSE(Refusal([&] { tabs.Call("Add", VTS_R4 VTS_VARIANT VTS_VARIANT, -1.0f, Long(0), Long(0)); }).empty());
  // The refused bar tab has the same position as the valid tab added next, so the single stop in
  // the saved copies also shows that the refusal left nothing behind.
  EXPECT_FALSE(Refusal([&] { tabs.Call("Add", VTS_R4 VTS_VARIANT VTS_VARIANT, 72.0f, Long(4), Long(0)); }).empty())
      << "Writer has no bar tab";
  tabs.Call("Add", VTS_R4 VTS_VARIANT VTS_VARIANT, 72.0f, Long(1), Long(0));
  selection.Run("TypeText", VTS_BSTR, "Indented");

  for (const Document& read : SavedAndRead(document, "paragraphs")) {
    ASSERT_EQ(read.paragraphs.size(), 1u);
    const auto& paragraph = read.paragraphs[0];
    EXPECT_EQ(paragraph.text, "Indented");
    EXPECT_NEAR(paragraph.leftMargin, Mm100(36), kTolerance);
    EXPECT_NEAR(paragraph.firstLineIndent, Mm100(-18), kTolerance);
    EXPECT_NEAR(paragraph.spaceBefore, Mm100(6), kTolerance);
    EXPECT_EQ(paragraph.lineSpacingMode, 0);
    // In mode 0, proportional, the height is a percentage: one and a half lines are 150.
    EXPECT_EQ(paragraph.lineSpacingHeight, 150);
    EXPECT_TRUE(paragraph.keepWithNext);
    ASSERT_EQ(paragraph.tabStops.size(), 1u);
    EXPECT_NEAR(paragraph.tabStops[0], Mm100(72), kTolerance);
  }
  // 0 is Word's "do not save changes"; both copies are on disk by now.
  document.Run("Close", VTS_VARIANT VTS_VARIANT VTS_VARIANT, Long(0), COleVariant(), COleVariant());
}

// Names, numbers and objects that do not exist are refused with a
// description; the document stays sound.
TEST_F(WordFormatTest, UnknownStylesListsSectionsAndViewsAreRefused) {
  RPT_NEED_SOFFICE();
  WordObject application = WordObject::Application();
  WordObject document = application.Get("Documents").Call("Add", VTS_VARIANT VTS_VARIANT, COleVariant(), COleVariant());
  WordObject selection = application.Get("Selection");
  WordObject styles = document.Get("Styles");
  WordObject galleries = application.Get("ListGalleries");
  // Gallery 3 is Word's outline gallery, the last of three, and its templates have nine levels.
  // The calls for gallery 4 and level 10 below are thus one step past the end.
  WordObject levels =
      galleries.Call("Item", VTS_I4, 3).Get("ListTemplates").Call("Item", VTS_VARIANT, Long(1)).Get("ListLevels");
  WordObject level = levels.Call("Item", VTS_I4, 1);
  WordObject view = application.Get("ActiveWindow").Get("View");
  // The calls are only stored here and run in the loop below. They hold the wrappers by reference,
  // so those must stay alive until the loop is done.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"Styles.Item of an unknown name", [&] { styles.Call("Item", VTS_VARIANT, COleVariant("No such style")); }},
      {"Styles.Item beyond the count", [&] { styles.Call("Item", VTS_VARIANT, Long(INT32_MAX)); }},
      {"Styles.Add of an existing name", [&] { styles.Call("Add", VTS_BSTR VTS_VARIANT, "Normal", COleVariant()); }},
      {"Styles.Add without a name", [&] { styles.Call("Add", VTS_BSTR VTS_VARIANT, "", COleVariant()); }},
      {"Selection.Style of an unknown name", [&] { selection.Put("Style", COleVariant("No such style")); }},
      {"ListGalleries.Item 4", [&] { galleries.Call("Item", VTS_I4, 4); }},
      {"ListLevels.Item 10", [&] { levels.Call("Item", VTS_I4, 10); }},
      {"ListLevel.NumberStyle 9999", [&] { level.Put("NumberStyle", Long(9999)); }},
      {"ListLevel.StartAt -1", [&] { level.Put("StartAt", Long(-1)); }},
      {"ListLevel.NumberPosition NaN",
       [&] { level.Put("NumberPosition", Single(std::numeric_limits<float>::quiet_NaN())); }},
      {"Sections.Item 2", [&] { selection.Get("Sections").Call("Item", VTS_I4, 2); }},
      {"Selection.HeaderFooter in the body", [&] { selection.Get("HeaderFooter"); }},
      {"View.SeekView to the footnotes", [&] { view.Put("SeekView", Long(7)); }},
      {"View.SeekView to a first-page header that is not there", [&] { view.Put("SeekView", Long(2)); }},
  };
  for (const auto& [what, call] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(Refusal(call).empty());
  }
  // The text is typed after all the refusals. Finding it alone in the body shows that no failed
  // call moved the selection away or left text of its own.
  selection.Run("TypeText", VTS_BSTR, "Still sound");
  for (const Document& read : SavedAndRead(document, "refusals")) EXPECT_EQ(read.Text(), "Still sound");
  document.Run("Close", VTS_VARIANT VTS_VARIANT VTS_VARIANT, Long(0), COleVariant(), COleVariant());
}

// ---- lists ----------------------------------------------------------------------------

D_WDLISTLEVEL_INFO ListLevel(const char* format, int style, float textPosition) {
  D_WDLISTLEVEL_INFO level;
  level.strNumberFormat = format;
  level.fNumberPosition = 0;
  level.fTextPosition = textPosition;
  level.nNumberStyle = style;
  level.nAlignment = 0;
  level.nResetOnHigher = 0;
  level.nStartAt = 1;
  return level;
}

TEST_F(WordFormatTest, OutlineListsNumberTheirParagraphsAndEachListStartsAgain) {
  RPT_NEED_SOFFICE();
  // This stands in the test body because GTEST_SKIP returns from the function it is used in.
  RPT_NEED_MEMBERS({"Selection", "Range"}, {"Range", "ListFormat"});
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    // The order of adding gives the level: the first entry is level 1, the second level 2. The
    // paragraphs below all stay on level 1.
    CListLevelArray levels;
    D_WDLISTLEVEL_INFO first = ListLevel("%1.", 0, 0.75f);  // wdListNumberStyleArabic
    D_WDLISTLEVEL_INFO second = ListLevel("%1.%2)", 4, 1.5f);  // lower-case letters
    levels.Add(first);
    levels.Add(second);
    word.SetListGallery(levels);
    EXPECT_EQ(word.SetListLevel(1), 1);
    word.WriteText("one\r");
    word.WriteText("two\r");
    // A second list with other numbers: the first keeps its own.
    CListLevelArray roman;
    D_WDLISTLEVEL_INFO upper = ListLevel("(%1)", 1, 1);  // upper-case Roman
    roman.Add(upper);
    // The "\r" after "two" has already opened a third paragraph. The new list takes it over, so
    // "alpha" must be labelled "(I)" and not "3.".
    word.SetListGallery(roman);
    word.WriteText("alpha\r");
    word.WriteText("beta");
  });
  for (const Document& read : SavedAndRead(word, "lists")) {
    // Four paragraphs and not five, because "beta" is written without a closing "\r".
    ASSERT_EQ(read.paragraphs.size(), 4u);
    EXPECT_EQ(read.paragraphs[0].label, "1.");
    EXPECT_EQ(read.paragraphs[1].label, "2.");
    EXPECT_EQ(read.paragraphs[2].label, "(I)") << "a new list starts again";
    EXPECT_EQ(read.paragraphs[3].label, "(II)");
    EXPECT_EQ(read.paragraphs[3].text, "beta");
  }
  word.Close();
}

// ---- headers and footers --------------------------------------------------------------

TEST_F(WordFormatTest, CompanyHeaderAndFooterCarryTheTextsAndPageFields) {
  RPT_NEED_SOFFICE();
  RPT_NEED_MEMBERS({"Selection", "Range"}, {"Fields", "Add"}, {"Borders", "Item"}, {"Border", "LineStyle"});
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    // The parts of the address are joined as they are, so the spaces between them in the footer
    // are the trailing ones given here.
    word.SetCompanyData("ACME Reports", "1 Main Street ", "12345 ", "info@example.com ", "Tel 555 ", "Fax 556");
    // The order is left, right, top, bottom, in centimetres; the 3 cm at top and bottom are what
    // the sums below come to.
    word.SetPageSetUpMargin(2.5, 2.5, 3, 3);
    word.SetPageSetUpHeaderFooter(1.5, 1, 0);
    word.WriteText("Body text");
    word.WriteHeader();
    // Written after the header and footer to show that WriteHeader puts the selection back at the
    // end of the body.
    word.WriteText(" continues");
  });
  for (const Document& read : SavedAndRead(word, "company-header")) {
    EXPECT_EQ(read.Text(), "Body text continues") << "the selection went back to the body";
    EXPECT_EQ(read.page.header, "ACME Reports");
    // Position 0 means that the footer starts with the address; the page fields come after it, so
    // the whole text can't be compared.
    EXPECT_EQ(read.page.footer.find("1 Main Street 12345 info@example.com Tel 555 Fax 556"), 0u) << read.page.footer;
    EXPECT_EQ(read.page.footerFields.size(), 2u) << "the page number and the page count";
    // Word's margins run to the body, its distances to the header and footer.
    EXPECT_NEAR(read.page.top, 1500, kTolerance);
    // Writer counts the header between its own margin and the body: 1500 of margin and 1500 of
    // header make Word's 3 cm. At the bottom it is 1000 and 2000.
    EXPECT_NEAR(read.page.top + read.page.headerHeight, 3000, kTolerance);
    EXPECT_NEAR(read.page.bottom, 1000, kTolerance);
    EXPECT_NEAR(read.page.bottom + read.page.footerHeight, 3000, kTolerance);
  }
  word.Close();
}

TEST_F(WordFormatTest, PageNumberFooterRestartsAtZeroWithItsOwnFirstPage) {
  RPT_NEED_SOFFICE();
  RPT_NEED_MEMBERS({"Selection", "Range"}, {"Fields", "Add"});
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    word.WriteText("Cover");
    // This one call has to bring the field, the separate first page, the restart and both
    // distances, as the test sets none of them itself.
    word.WritePageNumber();
  });
  for (const Document& read : SavedAndRead(word, "page-number")) {
    SCOPED_TRACE(read.source);
    EXPECT_EQ(read.Text(), "Cover");
    ASSERT_EQ(read.page.footerFields.size(), 1u);
    EXPECT_TRUE(read.page.differentFirstPage);
    // With a start at 0 the cover counts as page 0 and the page after it as page 1.
    EXPECT_EQ(read.page.firstPageNumber, 0);
    EXPECT_NEAR(read.page.top, 1500, kTolerance) << "a header distance of 1.5 cm";
    EXPECT_NEAR(read.page.bottom, 500, kTolerance) << "a footer distance of 0.5 cm";
  }
  word.Close();
}

// ---- page set-up ----------------------------------------------------------------------

TEST_F(WordFormatTest, PageSetUpGivesTheReportPageMarginsAndOrientation) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    word.WordPageSetup();
    word.WriteText("Portrait report page");
  });
  for (const Document& read : SavedAndRead(word, "report-page")) {
    EXPECT_FALSE(read.page.landscape);
    EXPECT_NEAR(read.page.width, Mm100(593.5), kTolerance);
    EXPECT_NEAR(read.page.height, Mm100(841.9), kTolerance);
    EXPECT_NEAR(read.page.top, Mm100(72), kTolerance);
    EXPECT_NEAR(read.page.bottom, Mm100(72), kTolerance);
    EXPECT_NEAR(read.page.left, Mm100(89.85), kTolerance);
    EXPECT_NEAR(read.page.right, Mm100(89.85), kTolerance);
  }
  // The second round changes the same open document after it has been saved, so it also covers a
  // new set-up on top of an earlier one.
  Writing([&] {
    word.SetPageSetUpMargin(3, 2, 2.5, 1.5);
    // The turn comes after the margins, and each margin is expected to stay on the side it was
    // given for; only width and height change places.
    word.SetPageOrientation(-1);
    word.SetPageSetUpHeaderFooter(1.5, 1, 1);
  });
  for (const Document& read : SavedAndRead(word, "landscape-page")) {
    EXPECT_TRUE(read.page.landscape);
    EXPECT_NEAR(read.page.width, Mm100(841.9), kTolerance) << "width and height change places";
    EXPECT_NEAR(read.page.height, Mm100(593.5), kTolerance);
    EXPECT_NEAR(read.page.left, 3000, kTolerance);
    EXPECT_NEAR(read.page.right, 2000, kTolerance);
    // Without a header in the document Writer's top margin is the full 2.5 cm, not the header
    // distance of 1.5 cm.
    EXPECT_NEAR(read.page.top, 2500, kTolerance);
    EXPECT_NEAR(read.page.bottom, 1500, kTolerance);
  }
  word.Close();
}

// Word draws the report's page border 31 and 28 points from the page's
// edge and keeps the text at the margins; Writer's border sits at its
// margin, the text a padding further in.
TEST_F(WordFormatTest, PageBorderSitsAtItsDistanceFromTheEdgeAndTheTextStaysAtTheMargins) {
  RPT_NEED_SOFFICE();
  RPT_NEED_MEMBERS({"Borders", "Item"}, {"Border", "LineStyle"}, {"Border", "LineWidth"});
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  Writing([&] {
    word.WordPageSetup();
    word.SetPageBorder();
    word.WriteText("Bordered page");
  });
  // All the arrays here run top, left, bottom, right, the order in which the border widths and
  // paddings are read. The comparison by index depends on it.
  const double edges[] = {31, 28, 31, 28};
  const double margins[] = {72, 89.85, 72, 89.85};
  for (const Document& read : SavedAndRead(word, "page-border")) {
    SCOPED_TRACE(read.source);
    const int32_t writerMargins[] = {read.page.top, read.page.left, read.page.bottom, read.page.right};
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(side);
      // Without this check a padding alone could fill the gap to the text and the sum below would
      // hold with no border drawn.
      EXPECT_GT(read.page.borderWidths[side], 0);
      EXPECT_NEAR(writerMargins[side], Mm100(edges[side]), 10);
      // At the top, 31 points are 1094 and 72 points are 2540, so border and padding must make up
      // 1446. Three lengths are added, each with its own rounding, hence the wider tolerance of
      // 10.
      EXPECT_NEAR(writerMargins[side] + read.page.borderWidths[side] + read.page.borderPaddings[side],
                  Mm100(margins[side]), 10);
    }
  }
  word.Close();
}

TEST_F(WordFormatTest, PageLengthsOutOfRangeAreRefusedAndThePageStays) {
  RPT_NEED_SOFFICE();
  WordObject application = WordObject::Application();
  WordObject document = application.Get("Documents").Call("Add", VTS_VARIANT VTS_VARIANT, COleVariant(), COleVariant());
  WordObject pageSetup = document.Get("PageSetup");
  // Two valid lengths go in first. They are read again at the end to show that the refused values
  // changed nothing.
  pageSetup.Put("PageWidth", Single(500));
  pageSetup.Put("TopMargin", Single(50));
  const std::pair<const char*, COleVariant> hostile[] = {
      {"TopMargin", Single(std::numeric_limits<float>::quiet_NaN())},
      {"BottomMargin", Single(1e30f)},
      {"LeftMargin", Single(-10)},
      {"RightMargin", Long(INT32_MAX)},
      {"PageWidth", Single(0)},
      {"PageHeight", Single(1e6f)},
      {"HeaderDistance", Single(-1)},
      {"Orientation", Long(7)},
      {"SectionStart", Long(0)},
      {"VerticalAlignment", Long(12)},
  };
  for (const auto& [member, value] : hostile) {
    SCOPED_TRACE(member);
    // The names are captured with initialisers because a C++17 lambda can't capture structured
    // bindings directly.
    EXPECT_FALSE(Refusal([&, member = member, value = value] { pageSetup.Put(member, value); }).empty());
  }
  // Rounded because 500 points are no whole number of 1/100 mm: 17639 of them give back 500.003,
  // too far off for EXPECT_FLOAT_EQ.
  EXPECT_FLOAT_EQ(std::round(pageSetup.Float("PageWidth")), 500.0f);
  application.Get("Selection").Run("TypeText", VTS_BSTR, "Page");
  for (const Document& read : SavedAndRead(document, "page-refusals")) {
    EXPECT_NEAR(read.page.width, Mm100(500), kTolerance);
    EXPECT_NEAR(read.page.top, Mm100(50), kTolerance);
  }
  document.Run("Close", VTS_VARIANT VTS_VARIANT VTS_VARIANT, Long(0), COleVariant(), COleVariant());
}

}  // namespace
