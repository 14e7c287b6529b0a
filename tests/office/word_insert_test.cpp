// Symbols, equations, breaks, fields, find and replace, pictures, the
// clipboard and opened documents on the office engine: documents written
// through CMSWord (or Word's members called directly where the writer has
// no operation of its own), saved as .docx and .doc and read back.
#include <cmath>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "office/eq_field_formula.h"
#include "office/office_object.h"
#include "platform/code_page.h"
#include "platform/dispatch_driver.h"
#include "platform/image_codec.h"
#include "platform/image_info.h"
#include "tests/office/word_readback.h"
#include "tests/support/test_files.h"
#include "tests/word/word_desktop_double.h"
#include "writers/ms_office.h"
#include "writers/ms_word.h"
#include "writers/ms_word_rtf.h"
#include "writers/word_members.h"

namespace rpt::officetest {
namespace {

namespace fs = std::filesystem;
namespace member = rpt::word::member;

// Each entry serves both as the file extension and as the trace label of a failure. The picture
// test keeps its saved paths in an array of two, so a third form here needs a larger array there.
const char* const kSavedForms[] = {"docx", "doc"};

// Adds the save-and-read-back loop to the engine fixture. Tests that must do something between
// saving and reading, or need only one form, save by themselves.
class WordInsertTest : public EngineTest {
 protected:
  // The document saved in both forms and read back from each.
  template <typename Check>
  static void ForEachSavedForm(CMSWord& word, const std::string& stem, Check check) {
    // A fatal assertion inside `check` leaves only that lambda, so the second form is still saved
    // and checked. A failed save leaves this helper but not the calling test, which goes on to
    // close its writer. The trace tells which form a failure belongs to.
    for (const char* form : kSavedForms) {
      SCOPED_TRACE(form);
      const fs::path file = Folder() / (stem + "." + form);
      ASSERT_TRUE(word.SaveAs(file.c_str(), 1));
      check(ReadBack(file));
    }
  }
};

// The description of the automation error a call raised; empty when none.
template <typename Calls>
std::string AutomationError(Calls calls) {
  // The exceptions are thrown by pointer and must be released with Delete. The description is
  // copied out first because it lives inside the exception object. An empty description becomes a
  // placeholder, so an empty answer can only mean that neither kind of exception was raised; an
  // exception of another type passes through to the test.
  try {
    calls();
  } catch (COleDispatchException* failure) {
    std::string description = failure->m_strDescription.GetString();
    failure->Delete();
    return description.empty() ? "(no description)" : description;
  } catch (COleException* failure) {
    failure->Delete();
    return "(OLE error)";
  }
  return "";
}

// Comparisons are made on UTF-8, so a mismatch prints as readable text and expected values can be
// written as byte escapes.
std::string Utf8(const std::u16string& text) { return rpt::Utf16ToAnsi(text, rpt::kCodePageUtf8); }

// Matches a whole run exactly and gives the first one. Text that was split over several runs, or
// merged with its neighbours, is therefore not found, and tests use that to prove where formatting
// begins and ends. The pointer points into `document` and is valid only as long as that lives.
const TextRun* RunWith(const Document& document, const std::string& text) {
  for (const TextRun& run : document.runs)
    if (run.text == text) return &run;
  return nullptr;
}

// ---- calls of Word's members without the writer ---------------------------------------------

// The Word server reached directly: a document, its selection and calls
// with arguments in Word's order.
class DirectWord {
 public:
  // The answers are deliberately not cleared: the reference each one carries passes to the member
  // pointer, and the destructor gives it back. EXPECT is used because a fatal assertion cannot
  // return from a constructor.
  DirectWord() {
    EXPECT_TRUE(m_application.CreateDispatch("Word.Application"));
    VARIANT documents = Get(m_application.m_lpDispatch, member::kAppDocuments);
    m_documents = documents.pdispVal;
    VARIANT document = Invoke(m_documents, member::kDocumentsAdd2, DISPATCH_METHOD, {});
    m_document = document.pdispVal;
    VARIANT selection = Get(m_application.m_lpDispatch, member::kAppSelection);
    m_selection = selection.pdispVal;
  }
  // The document is closed while its interface is still held, then the three references go in the
  // reverse order of their creation. The application driver is a member, so it is destroyed after
  // this body and outlasts them. Anything a test wants to keep must be saved before this point.
  ~DirectWord() {
    Invoke(m_document, member::kDocClose, DISPATCH_METHOD, {Long(0)});
    for (IDispatch* object : {m_selection, m_document, m_documents})
      if (object != nullptr) object->Release();
  }
  // A copy would release the same three interfaces a second time.
  DirectWord(const DirectWord&) = delete;
  DirectWord& operator=(const DirectWord&) = delete;

  static VARIANT Long(long value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
  }
  static VARIANT Double(double value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
  }
  // Takes UTF-8. The string allocated here belongs to the variant and is freed when Invoke clears
  // its arguments, so an argument that is never passed to Invoke has to be cleared by its maker.
  static VARIANT Text(const std::string& text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(rpt::AnsiToUtf16(text, rpt::kCodePageUtf8).c_str());
    return v;
  }
  // The extra reference balances the one that Invoke drops when it clears its arguments; the
  // caller keeps its own reference and still has to release it.
  static VARIANT Object(IDispatch* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    object->AddRef();
    return v;
  }

  // The call's answer; the HRESULT and the description in `error`.
  VARIANT Invoke(IDispatch* object, DISPID id, WORD kind, std::vector<VARIANT> arguments) {
    // IDispatch expects the last argument first. Callers write Word's order, so {range, -1, code,
    // 0} is handed over with 0 at index 0 and the range at index 3.
    std::reverse(arguments.begin(), arguments.end());
    // For a property put, the new value has to be a named argument with this particular id; other
    // calls pass no named arguments.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{arguments.data(), kind == DISPATCH_PROPERTYPUT ? &named : nullptr,
                      static_cast<UINT>(arguments.size()), kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    // Both results are overwritten by each call, including the ones made through Get and Type, so
    // a test has to look at them before it calls anything else. The zeroed EXCEPINFO leaves null
    // strings when the server fills none in, and SysFreeString accepts null.
    lastResult = object->Invoke(id, IID_NULL, 0, kind, &params, &result, &exception, nullptr);
    lastError = exception.bstrDescription != nullptr ? Utf8(exception.bstrDescription) : "";
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // Invoke owns what it is given: strings are freed and object references released here, whether
    // the call succeeded or not. A variant must not be used again after it was passed in.
    for (VARIANT& argument : arguments) VariantClear(&argument);
    return result;
  }
  // The answer belongs to the caller, who clears it or takes over its reference.
  VARIANT Get(IDispatch* object, DISPID id) { return Invoke(object, id, DISPATCH_PROPERTYGET, {}); }
  void Type(const std::string& text) { Invoke(m_selection, member::kSelTypeText, DISPATCH_METHOD, {Text(text)}); }
  // For methods whose answer is of no interest. Clearing the answer makes no call to Word, so
  // `lastResult` still describes the method afterwards.
  void Selection(DISPID id, std::vector<VARIANT> arguments) {
    VARIANT result = Invoke(m_selection, id, DISPATCH_METHOD, std::move(arguments));
    VariantClear(&result);
  }
  // True only for S_OK itself; another success code would count as a failed save.
  bool Save(const fs::path& file) {
    VARIANT result = Invoke(m_document, member::kDocSaveAs11, DISPATCH_METHOD, {Text(file.string())});
    VariantClear(&result);
    return lastResult == S_OK;
  }

  // Lends the pointer without adding a reference, so callers must not release it.
  IDispatch* selection() const { return m_selection; }

  HRESULT lastResult = S_OK;
  std::string lastError;

 private:
  COleDispatchDriver m_application;
  IDispatch* m_documents = nullptr;
  IDispatch* m_document = nullptr;
  IDispatch* m_selection = nullptr;
};

// ---- symbols --------------------------------------------------------------------------------------

// A symbol font's character is kept where Word keeps it (U+F000 plus the
// code) in that font; other fonts get the code point itself; the text after
// a symbol keeps the font it had.
TEST_F(WordInsertTest, SymbolsKeepTheirCharactersAndFontsAndTheTextAfterKeepsItsOwn) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.SetFont("Liberation Serif");
  // 97 is 0x61 and names no font, so it is expected as U+F061 in "Symbol". 9731 is 0x2603 and 65
  // is "A"; both name an ordinary font and keep their code point. The "b " between the first two
  // symbols is the text that must fall back to Liberation Serif.
  word.WriteText("aSym(97)b Sym(9731,Liberation Sans) Sym(65,Liberation Mono,0)");
  word.WriteText("\r");
  word.WriteSubTitle(0, "Intro");
  ForEachSavedForm(word, "symbols", [](const Document& document) {
    const TextRun* alpha = RunWith(document, "\xEF\x81\xA1");  // U+F061
    ASSERT_NE(alpha, nullptr) << document.Text();
    EXPECT_EQ(alpha->font, "Symbol");
    const TextRun* snowman = RunWith(document, "\xE2\x98\x83");  // U+2603
    ASSERT_NE(snowman, nullptr);
    EXPECT_EQ(snowman->font, "Liberation Sans");
    const TextRun* letter = RunWith(document, "A");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->font, "Liberation Mono");
    const TextRun* after = RunWith(document, "b ");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->font, "Liberation Serif");
    // The "\r" written before the subtitle ended the first paragraph, so the subtitle is expected
    // at index 1. The size check is fatal because the next line indexes the list.
    ASSERT_GE(document.paragraphs.size(), 2u);
    EXPECT_EQ(document.paragraphs[1].text, "\t1\xEF\xBC\x8EIntro");  // U+FF0E, the fullwidth full stop
  });
  word.Close();
}

// Codes that are no character fail the call with a description and leave
// the document sound.
TEST_F(WordInsertTest, CharacterNumbersThatAreNoCharacterAreRefused) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  // 0xD800 is half of a surrogate pair, and 0.5 would turn into 0 if it were cut to an integer.
  // The numbers travel as doubles because NaN and 1e300 could not be carried by a VT_I4 at all.
  const double numbers[] = {INT_MAX, -INT_MAX, 0, 0xD800, std::nan(""), 1e300, 0.5};
  for (double number : numbers) {
    SCOPED_TRACE(number);
    word.Selection(member::kSelInsertSymbol,
                   {DirectWord::Double(number), DirectWord::Text("Symbol"), DirectWord::Long(1), DirectWord::Long(1)});
    EXPECT_EQ(word.lastResult, DISP_E_EXCEPTION);
  }
  // Typing after the refusals shows that the selection is still usable, and the exact comparison
  // below shows that none of the refused calls left a character behind.
  word.Type("still sound");
  const fs::path file = EngineTest::Folder() / "bad-symbols.docx";
  ASSERT_TRUE(word.Save(file));
  EXPECT_EQ(ReadBack(file).Text(), "still sound");
}

// ---- equations ------------------------------------------------------------------------------------

// A formula without blanks, in lower case.
std::string Compact(const std::string& formula) {
  // tolower is undefined for negative values, hence the cast to unsigned char. In the C locale
  // bytes above 0x7F come back unchanged, so UTF-8 sequences can still be searched for in the
  // result.
  std::string out;
  for (char c : formula)
    if (c != ' ') out += static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return out;
}

// Equations through the writer become formula objects whose formulas read
// back from both forms.
TEST_F(WordInsertTest, EquationsBecomeFormulaObjects) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("Before ");
  word.WriteEquation("EQ \\f(1,2)");
  word.WriteText(" between ");
  word.WriteEquation("EQ SubSup(a,b)");
  word.WriteText(" and ");
  word.WriteEquation("EQ \\r(3,x) + ySup(,2)");
  word.WriteText(" then ");
  // WriteString is given an EQ code as well and must produce a formula just as WriteEquation does.
  // It accounts for the fourth pattern below.
  word.WriteString("EQ \\f(x,y)");
  word.WriteText(" after");
  // Nested deeper than Word reads: an automation error, the code left as
  // text without the engine's closing characters.
  std::string deep = "EQ ";
  // None of the 70 parentheses is closed. The failing call comes last, so the four good equations
  // and the text around them are already in place when it is refused.
  for (int i = 0; i < 70; ++i) deep += "\\f(";
  EXPECT_NE(AutomationError([&] { word.WriteEquation(deep.c_str()); }), "");
  word.WriteText("\r");
  ForEachSavedForm(word, "equations", [](const Document& document) {
    EXPECT_EQ(document.Text().find("\xE2\x80\x8B"), std::string::npos) << "a zero-width space is left";
    EXPECT_NE(document.Text().find("EQ \\f(\\f("), std::string::npos);
    // What Writer reads back is its own rendering of the stored equation
    // (from Word's equation in .docx, from the equation object in .doc).
    const char* const patterns[] = {
        R"(\{1\}over\{2\})",
        R"(^(\{?""\}?|\{\})?(size12\{)*(\{\})?(rsub|_)\{(size8\{)?a\}*(rsup|\^)\{(size8\{)?b)",
        R"(nroot\{3\}\{x\}.*y.*(\^|rsup)\{(size8\{)?2)",
        R"(\{x\}over\{y\})",
    };
    // Fatal, because the loop indexes the formulas by pattern number. The count also proves that
    // the refused code did not become a fifth formula.
    ASSERT_EQ(document.formulas.size(), std::size(patterns));
    // Formulas are compared in the order they were written. Compact makes "{1} over {2}" into
    // "{1}over{2}", which the first pattern finds. The alternatives such as "_" or "rsub" and the
    // optional size groups let one pattern accept the renderings of both saved forms.
    for (size_t i = 0; i < std::size(patterns); ++i)
      EXPECT_TRUE(std::regex_search(Compact(document.formulas[i]), std::regex(patterns[i])))
          << document.formulas[i];
    EXPECT_NE(document.Text().find("Before "), std::string::npos);
    EXPECT_NE(document.Text().find(" after"), std::string::npos);
    ASSERT_FALSE(document.paragraphs.empty());
    // The refused code has to be in the document's text, as checked above, but not in the
    // paragraph that holds the good equations.
    EXPECT_EQ(document.paragraphs[0].text.find("EQ"), std::string::npos) << document.Text();
  });
  word.Close();
}

// Under Shift-JIS, double-byte characters whose trail byte is "\\", "{" or
// "@" stay characters of the equation (U+2015, U+30DC, U+30A1) and of a
// symbol given by its code-page number.
TEST_F(WordInsertTest, DoubleByteCharactersWithMarkupTrailBytesStayCharacters) {
  RPT_NEED_SOFFICE();
  // Shift-JIS is in force only while the two texts are written. It goes back to UTF-8 before
  // saving and reading, because the expected values are UTF-8.
  rpt::SetAnsiCodePage(932);
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  // The bytes 81 5C, 83 7B and 83 40 are three characters. Read byte by byte, 5C would start a
  // switch and spoil the fraction, so both the "over" and the characters themselves are checked.
  word.WriteEquation("EQ \\f(\x81\x5C,\x83\x7B\x83\x40)");
  // 33116 is 0x815C, the same two bytes as the numerator above, so U+2015 is expected once more,
  // this time in the running text instead of in the formula.
  word.WriteText("Sym(33116,MS Gothic,0)");
  rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
  ForEachSavedForm(word, "shift-jis", [](const Document& document) {
    ASSERT_EQ(document.formulas.size(), 1u);
    const std::string formula = Compact(document.formulas[0]);
    EXPECT_NE(formula.find("over"), std::string::npos) << formula;
    EXPECT_NE(formula.find("\xE2\x80\x95"), std::string::npos) << formula;
    EXPECT_NE(formula.find("\xE3\x83\x9C\xE3\x82\xA1"), std::string::npos) << formula;
    EXPECT_NE(document.Text().find("\xE2\x80\x95"), std::string::npos) << document.Text();
  });
  word.Close();
}

// An EQ field code and the Math formula expected from it, compared character for character, blanks
// included.
struct FormulaCase {
  const char16_t* code;
  const char16_t* formula;
};

// The EQ switches and characters a formula is made of; hostile codes end
// without a crash.
TEST(EqFieldFormula, SwitchesAndCharactersBecomeMath) {
  // Beyond the plain switches, the cases pin down the edges. The EQ prefix may be in lower case,
  // and a word that is a Math keyword, such as "over", is quoted so that it stays text. An
  // argument list that is never closed yields an empty denominator, a stray parenthesis becomes
  // quoted text, and an empty code gives an empty group.
  const FormulaCase cases[] = {
      {u"EQ \\f(a+1,b)", u"{a + 1} over {b}"},
      {u"eq \\r(x)", u"sqrt{x}"},
      {u"EQ \\b\\lc\\[\\rc\\](x)", u"left [ x right ]"},
      {u"EQ \\b\\bc\\{(x)", u"left lbrace x right rbrace"},
      {u"EQ \\a\\co2(1,2,3,4)", u"matrix{{1} # {2} ## {3} # {4}}"},
      {u"EQ \\i\\su(k=1,n,k)", u"sum from{k = 1} to{n} {k}"},
      {u"EQ \\s\\up5(2)", u"\"\"^{2}"},
      {u"EQ x over y", u"x \"over\" y"},
      {u"EQ \"q\" \\(", u"\"\\\"\" q \"\\\"\" \"(\""},
      {u"EQ \\f(1", u"{1} over {}"},
      {u"EQ )", u"\")\""},
      {u"", u"{}"},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(Utf8(c.code));
    std::vector<rpt::office::EqCharacter> code;
    for (const char16_t* p = c.code; *p; ++p) code.push_back({*p});
    EXPECT_EQ(Utf8(rpt::office::EqFieldToMathFormula(code)), Utf8(c.formula));
  }
  std::vector<rpt::office::EqCharacter> deep;
  // 10000 open fractions make 30000 characters. The conversion must stop with its own exception
  // instead of recursing until the stack runs out.
  for (int i = 0; i < 10000; ++i)
    for (char16_t c : std::u16string(u"\\f(")) deep.push_back({c});
  EXPECT_THROW(rpt::office::EqFieldToMathFormula(deep), rpt::office::OfficeFailure);
  // A Symbol code is accepted with the U+F000 offset (F061 gives alpha) or without it (0x53 gives
  // capital sigma). A value outside the font's range, such as 0x4E00, is returned as it is.
  EXPECT_EQ(rpt::office::SymbolFontToUnicode(0xF061), u'\u03B1');
  EXPECT_EQ(rpt::office::SymbolFontToUnicode(0x53), u'\u03A3');
  EXPECT_EQ(rpt::office::SymbolFontToUnicode(0x4E00), u'\u4E00');
}

// ---- breaks ---------------------------------------------------------------------------------------

TEST_F(WordInsertTest, PageAndLineBreaksReadBackAndUnknownBreaksAreRefused) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("first page");
  word.PageBreak();
  word.WriteText("second page");
  // This break stays inside the paragraph and reads back as "\n", whereas PageBreak starts a new
  // paragraph that carries the page-break flag. Hence two paragraphs are expected, not three.
  word.InsertBreak(6);
  word.WriteText("same paragraph");
  // Both refusals happen before the save, so the exact texts compared below also show that they
  // inserted nothing.
  EXPECT_NE(AutomationError([&] { word.InsertBreak(INT_MAX); }), "");
  EXPECT_NE(AutomationError([&] { word.InsertBreak(-1); }), "");
  ForEachSavedForm(word, "breaks", [](const Document& document) {
    ASSERT_EQ(document.paragraphs.size(), 2u) << document.Text();
    EXPECT_EQ(document.paragraphs[0].text, "first page");
    EXPECT_FALSE(document.paragraphs[0].pageBreakBefore);
    EXPECT_EQ(document.paragraphs[1].text, "second page\nsame paragraph");
    EXPECT_TRUE(document.paragraphs[1].pageBreakBefore);
  });
  word.Close();
}

// ---- pictures -------------------------------------------------------------------------------------

std::string WritePng(const fs::path& path, int width, int height) {
  // The sample bytes are all 0x80, alpha included, since only the dimensions matter to the tests.
  // The cast widens the first factor, so the buffer size is computed in size_t and not in int.
  rpt::PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 0x80);
  std::vector<BYTE> png;
  EXPECT_TRUE(rpt::EncodePng(image, png));
  // The stream is a temporary that closes at the end of this statement, so the file is complete by
  // the time its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return path.string();
}

// A picture goes in embedded at its own size (96 pixels per inch: 2540
// hundredths of a millimetre); a file that is no picture, or none, is a
// clear automation error and the document stays sound.
TEST_F(WordInsertTest, PicturesGoInEmbeddedAtTheirSizeAndBadFilesAreRefused) {
  RPT_NEED_SOFFICE();
  const fs::path folder = EngineTest::Folder() / "pictures";
  fs::create_directories(folder);
  // 192 by 96 pixels at 96 per inch is 2 by 1 inches, or 5080 by 2540 hundredths of a millimetre.
  // Unequal sides would reveal swapped width and height. The tolerance of 30 below is 0.3 mm.
  const std::string png = WritePng(folder / "picture.png", 192, 96);
  const std::string notPicture = (folder / "text.png").string();
  std::ofstream(notPicture) << "this is no picture";
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("Picture: ");
  word.AddPicture(png.c_str());
  word.WriteText(" end");
  // Three different failures: a file with a picture's name but other content, a path that does not
  // exist, and a folder.
  for (const std::string& bad : {notPicture, (folder / "missing.png").string(), folder.string()}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(AutomationError([&] { word.AddPicture(bad.c_str()); }), "");
  }
  // ForEachSavedForm would read each file right after saving it. Here both forms are saved first,
  // so that the source picture can be deleted before either is read.
  fs::path saved[2];
  int i = 0;
  for (const char* form : kSavedForms) {
    saved[i] = folder / (std::string("pictures.") + form);
    ASSERT_TRUE(word.SaveAs(saved[i++].c_str(), 1));
  }
  word.Close();
  fs::remove(png);  // embedded, not linked: the documents keep it
  for (const fs::path& file : saved) {
    SCOPED_TRACE(file.string());
    const Document document = ReadBack(file);
    ASSERT_EQ(document.pictures.size(), 1u);
    EXPECT_NEAR(document.pictures[0].width, 5080, 30);
    EXPECT_NEAR(document.pictures[0].height, 2540, 30);
    EXPECT_EQ(document.Text().substr(0, 9), "Picture: ");
  }
}

// ---- find and replace -----------------------------------------------------------------------------

// Each occurrence is replaced literally and set in "Symbol"; texts with
// regular-expression and field-like characters are neither patterns nor
// fields.
TEST_F(WordInsertTest, ReplacementsAreLiteralAndSetInSymbol) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("alpha one, alpha two. (a+)* stays; [x] goes.");
  // Taken as a pattern, "(a+)*" would match bare letters and "[x]" a lone x. In the replacement,
  // "$1" and "\\0" look like group references, "^p" like Word's paragraph code and "{ PAGE }" like
  // a field. The search that finds nothing must change nothing and report nothing.
  word.ReplaceSpecialCharacter("alpha", "a");
  word.ReplaceSpecialCharacter("(a+)*", "$1 & \\0 ^p { PAGE }");
  word.ReplaceSpecialCharacter("[x]", "x");
  word.ReplaceSpecialCharacter("not there", "y");
  EXPECT_TRUE(boxes.shown.empty());
  ForEachSavedForm(word, "replaced", [](const Document& document) {
    EXPECT_EQ(document.Text(), "a one, a two. $1 & \\0 ^p { PAGE } stays; x goes.");
    EXPECT_TRUE(document.fields.empty());
    int inSymbol = 0;
    // Only runs that consist of exactly a replacement count: two for "alpha" and one for each of
    // the other two texts, four in all. Without the count, a replacement merged into its
    // neighbours would go unnoticed.
    for (const TextRun& run : document.runs) {
      if (run.text == "a" || run.text == "$1 & \\0 ^p { PAGE }" || run.text == "x") {
        EXPECT_EQ(run.font, "Symbol") << run.text;
        ++inSymbol;
      }
    }
    EXPECT_EQ(inSymbol, 4);
  });
  word.Close();
}

// A find text beyond Word's 255 characters is refused: the guarded
// operation shows the automation-error report and the text stays.
TEST_F(WordInsertTest, AFindTextLongerThanWordsLimitIsReported) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.SetMainProgramName("Host");
  const std::string longText(300, 'z');
  word.WriteText(longText.c_str());
  // 300 characters against a limit of 255. The text does occur in the document, so the refusal
  // comes from its length and not from a search without a match.
  word.ReplaceSpecialCharacter(longText.c_str(), "short");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("255"), std::string::npos) << boxes.shown[0];
  const fs::path file = EngineTest::Folder() / "long-find.docx";
  ASSERT_TRUE(word.SaveAs(file.c_str(), 1));
  EXPECT_EQ(ReadBack(file).Text(), longText);
  word.Close();
}

// ---- the end of writing ---------------------------------------------------------------------------

TEST_F(WordInsertTest, FinishRunsWithoutAnErrorAndLeavesTheText) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("Report text\rSecond line");
  // An error could surface in two ways, as an exception or as a message box, so both are checked.
  // The document has to stay open after Finish, because it is saved afterwards.
  EXPECT_EQ(AutomationError([&] { word.Finish(0); }), "");
  EXPECT_TRUE(boxes.shown.empty());
  const fs::path file = EngineTest::Folder() / "finished.docx";
  ASSERT_TRUE(word.SaveAs(file.c_str(), 1));
  EXPECT_EQ(ReadBack(file).Text(), "Report text\nSecond line");
  word.Close();
}

// Cut keeps the text and its formatting in the document's own clipboard;
// Range.Paste puts it back at the range.
TEST_F(WordInsertTest, CutAndPasteGoThroughThePrivateClipboard) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  VARIANT range = word.Get(word.selection(), member::kSelRange);
  ASSERT_EQ(range.vt, VT_DISPATCH);
  // A paste before any cut must fail, which shows that the clipboard starts out empty for this
  // document.
  word.Invoke(range.pdispVal, member::kRangePaste, DISPATCH_METHOD, {});
  EXPECT_EQ(word.lastResult, DISP_E_EXCEPTION) << "nothing was cut yet";
  VariantClear(&range);
  word.Type("start ");
  VARIANT font = word.Get(word.selection(), member::kSelFont);
  // The one font object follows the selection: bold is switched on, four letters are typed, and it
  // is switched off again, so that " end" typed later is plain.
  word.Invoke(font.pdispVal, member::kFontBold, DISPATCH_PROPERTYPUT, {DirectWord::Long(-1)});
  word.Type("bold");
  word.Invoke(font.pdispVal, member::kFontBold, DISPATCH_PROPERTYPUT, {DirectWord::Long(0)});
  VariantClear(&font);
  // Selects the four characters just typed: the final 1 extends the selection, while the later
  // call with 0 merely moves it.
  word.Selection(member::kSelMoveLeft, {DirectWord::Long(1), DirectWord::Long(4), DirectWord::Long(1)});
  word.Selection(member::kSelCut, {});
  word.Type(" end");
  // After the cut the text is "start  end". Four characters back from the end is the place after
  // "start ", and the range taken there marks where the paste belongs.
  word.Selection(member::kSelMoveLeft, {DirectWord::Long(1), DirectWord::Long(4), DirectWord::Long(0)});
  range = word.Get(word.selection(), member::kSelRange);
  // Moves the selection away from the range. Had the paste gone to the selection, the text would
  // not read "start bold end".
  word.Selection(member::kSelHomeKey, {DirectWord::Long(6), DirectWord::Long(0)});
  word.Invoke(range.pdispVal, member::kRangePaste, DISPATCH_METHOD, {});
  EXPECT_EQ(word.lastResult, S_OK) << word.lastError;
  VariantClear(&range);
  const fs::path file = EngineTest::Folder() / "pasted.docx";
  ASSERT_TRUE(word.Save(file));
  const Document document = ReadBack(file);
  EXPECT_EQ(document.Text(), "start bold end");
  const TextRun* bold = RunWith(document, "bold");
  ASSERT_NE(bold, nullptr);
  // Writer's normal weight is 100, so anything above it is bolder than normal.
  EXPECT_GT(bold->weight, 100.f);
}

// PAGE and NUMPAGES become Writer's page fields; fields Writer lacks are
// refused.
TEST_F(WordInsertTest, PageFieldsAreWritersAndOtherFieldsAreRefused) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  VARIANT fields = word.Get(word.selection(), member::kSelFields);
  // The range is fetched anew for each field because typing moves the selection. Object adds a
  // reference that Invoke releases, and the VariantClear below drops the original one. Clearing
  // makes no call to Word, so the returned result is still that of Fields.Add.
  auto add = [&](const std::string& code) {
    VARIANT range = word.Get(word.selection(), member::kSelRange);
    VARIANT field = word.Invoke(fields.pdispVal, member::kFieldsAdd, DISPATCH_METHOD,
                                {DirectWord::Object(range.pdispVal), DirectWord::Long(-1), DirectWord::Text(code),
                                 DirectWord::Long(0)});
    VariantClear(&field);
    VariantClear(&range);
    return word.lastResult;
  };
  word.Type("Page ");
  EXPECT_EQ(add("PAGE"), S_OK) << word.lastError;
  word.Type(" of ");
  // The MERGEFORMAT switch is accepted, while the number-format switches on the last PAGE code are
  // not: that call is refused although the field type itself is supported. The exact text at the
  // end shows that the refused codes left nothing behind.
  EXPECT_EQ(add("NUMPAGES \\* MERGEFORMAT"), S_OK) << word.lastError;
  EXPECT_EQ(add("DATE \\@ \"yyyy\""), DISP_E_EXCEPTION);
  EXPECT_EQ(add("PAGE \\* roman \\# 00"), DISP_E_EXCEPTION);
  VariantClear(&fields);
  const fs::path file = EngineTest::Folder() / "page-fields.docx";
  ASSERT_TRUE(word.Save(file));
  const Document document = ReadBack(file);
  EXPECT_EQ(document.fields.size(), 2u);
  EXPECT_EQ(document.Text(), "Page 1 of 1");
}

// Calls a hostile host could make: each fails with a description and the
// document stays sound.
TEST_F(WordInsertTest, HostileArgumentsFailWithADescription) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  word.Type("kept");
  VARIANT fields = word.Get(word.selection(), member::kSelFields);
  VARIANT find = word.Get(word.selection(), member::kSelFind);
  VARIANT range = word.Get(word.selection(), member::kSelRange);
  VARIANT shapes = word.Get(range.pdispVal, member::kRangeInlineShapes);
  const double nan = std::nan("");
  const fs::path folder = EngineTest::Folder() / "hostile";
  fs::create_directories(folder);
  // The file begins with the ZIP signature that a real .docx has, so a check of the first bytes
  // alone would accept it.
  std::ofstream(folder / "garbage.docx") << "PK\x03\x04 but no archive";
  const std::string picture = WritePng(folder / "linked.png", 4, 4);
  // `object` is borrowed from the variants above, which must stay uncleared until the loop is
  // done. The arguments are handed over to Invoke, so a case can run only once.
  struct Case {
    const char* what;
    IDispatch* object;
    DISPID id;
    std::vector<VARIANT> arguments;
  };
  std::vector<Case> cases;
  cases.push_back({"a field at a range that is a number", fields.pdispVal, member::kFieldsAdd,
                   {DirectWord::Long(1), DirectWord::Long(-1), DirectWord::Text("PAGE"), DirectWord::Long(0)}});
  cases.push_back({"a field type Writer lacks", fields.pdispVal, member::kFieldsAdd,
                   {DirectWord::Object(range.pdispVal), DirectWord::Long(INT_MAX), DirectWord::Text(""), DirectWord::Long(0)}});
  // The fourth argument of Find.Execute asks for wildcards. "k?pt" would match the typed word, so
  // a search that went ahead would have something to find.
  cases.push_back({"a wildcard search", find.pdispVal, member::kFindExecute11,
                   {DirectWord::Text("k?pt"), DirectWord::Long(0), DirectWord::Long(0), DirectWord::Long(1)}});
  // The eleventh argument, which says how much to replace, is NaN. "kept" is in the document, so a
  // replacement made in spite of it would show as "x" in the final text.
  cases.push_back({"a replace value that is not a number", find.pdispVal, member::kFindExecute11,
                   {DirectWord::Text("kept"), DirectWord::Long(0), DirectWord::Long(0), DirectWord::Long(0),
                    DirectWord::Long(0), DirectWord::Long(0), DirectWord::Long(1), DirectWord::Long(0),
                    DirectWord::Long(0), DirectWord::Text("x"), DirectWord::Double(nan)}});
  // The picture file is valid and exists, which leaves the request to link it as the reason for
  // the refusal.
  cases.push_back({"a linked picture", shapes.pdispVal, member::kInlineShapesAddPicture,
                   {DirectWord::Text(picture), DirectWord::Long(1), DirectWord::Long(0)}});
  cases.push_back({"a picture without a name", shapes.pdispVal, member::kInlineShapesAddPicture, {DirectWord::Text("")}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    VARIANT result = word.Invoke(c.object, c.id, DISPATCH_METHOD, std::move(c.arguments));
    VariantClear(&result);
    EXPECT_NE(word.lastResult, S_OK);
    // Only DISP_E_EXCEPTION comes with a description; other failure codes, such as a type
    // mismatch, are complete without one.
    if (word.lastResult == DISP_E_EXCEPTION) {
      EXPECT_NE(word.lastError, "");
    }
  }
  // A missing file, a folder, a damaged archive and a device that reads as empty. Each gets an
  // application object of its own, and `word` merely lends its Invoke, so the results are found in
  // its members while its own document stays open.
  for (const fs::path& file : {folder / "missing.docx", folder, folder / "garbage.docx", fs::path("/dev/null")}) {
    SCOPED_TRACE(file.string());
    COleDispatchDriver application;
    ASSERT_TRUE(application.CreateDispatch("Word.Application"));
    VARIANT documents = word.Get(application.m_lpDispatch, member::kAppDocuments);
    VARIANT opened = word.Invoke(documents.pdispVal, member::kDocumentsOpen97, DISPATCH_METHOD,
                                 {DirectWord::Text(file.string())});
    EXPECT_EQ(word.lastResult, DISP_E_EXCEPTION);
    EXPECT_NE(word.lastError, "");
    VariantClear(&opened);
    VariantClear(&documents);
  }
  for (VARIANT* object : {&fields, &find, &range, &shapes}) VariantClear(object);
  const fs::path file = folder / "hostile.docx";
  // The document that was open through all of the failures must still save, with its text
  // unchanged and neither a field nor a picture added.
  ASSERT_TRUE(word.Save(file));
  const Document document = ReadBack(file);
  EXPECT_EQ(document.Text(), "kept");
  EXPECT_TRUE(document.fields.empty());
  EXPECT_TRUE(document.pictures.empty());
}

// ---- conversion to Word's format ----------------------------------------------------------------

// An RTF the library wrote converts to .docx through the Word writer; a
// file named .rtf that is none fails the open with an automation error.
TEST_F(WordInsertTest, AnRtfTheLibraryWroteConvertsToDocx) {
  RPT_NEED_SOFFICE();
  const fs::path folder = EngineTest::Folder() / "conversion";
  fs::create_directories(folder);
  const std::string source = (folder / "Report01.rtf").string();
  {
    // The writer goes out of scope before the conversion opens the file it saved.
    CMSWordRTF rtf(0, 0);
    rtf.WriteText("Converted report");
    ASSERT_TRUE(rtf.SaveAs(source.c_str(), 0));
  }
  // The second argument names the target, and its extension is replaced: Report01.rtf gives
  // Report01.docx. A name without an extension, as with Report03 below, gets one. The source
  // stays, and the later steps need it.
  const CString converted = CMSOffice::SaveAsMSWord(source.c_str(), source.c_str());
  EXPECT_STREQ(converted, (folder / "Report01.docx").c_str());
  ASSERT_TRUE(fs::exists(folder / "Report01.docx"));
  EXPECT_EQ(ReadBack(folder / "Report01.docx").Text(), "Converted report");

  // The library's RTF under a .doc name converts in place, the source
  // removed.
  const std::string doc = (folder / "Report02.doc").string();
  // A copy is converted because this operation removes its source, and the original is used once
  // more for Report03.
  fs::copy_file(source, doc);
  CMSWordRTF rtf(0, 0);
  EXPECT_STREQ(rtf.SaveAsDocType(doc.c_str()), (folder / "Report02.docx").c_str());
  EXPECT_FALSE(fs::exists(doc));
  EXPECT_EQ(ReadBack(folder / "Report02.docx").Text(), "Converted report");

  // A conversion while a report is being written leaves the report's
  // document alone: its Quit does not end the engine under it.
  {
    CMSWord report(0, 0);
    ASSERT_TRUE(report.IsExistWordApplication());
    report.WriteText("Report before ");
    // The conversion runs between two writes of the open report, so the second write would fail or
    // lose text if the conversion had ended the engine they share.
    EXPECT_STREQ(CMSOffice::SaveAsMSWord(source.c_str(), (folder / "Report03").c_str()),
                 (folder / "Report03.docx").c_str());
    report.WriteText("and after a conversion");
    const fs::path saved = folder / "during.docx";
    ASSERT_TRUE(report.SaveAs(saved.c_str(), 1));
    EXPECT_EQ(ReadBack(saved).Text(), "Report before and after a conversion");
    report.Close();
  }

  const std::string fake = (folder / "Fake.rtf").string();
  // The content lacks the "{\\rtf" opening, so the extension alone must not be enough. The failed
  // conversion must not leave a target file either.
  std::ofstream(fake) << "plain text pretending";
  std::string error = AutomationError([&] { CMSOffice::SaveAsMSWord(fake.c_str(), fake.c_str()); });
  EXPECT_NE(error, "");
  EXPECT_FALSE(fs::exists(folder / "Fake.docx"));
}

}  // namespace
}  // namespace rpt::officetest
