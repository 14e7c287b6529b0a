// The office engine against a real headless LibreOffice: one engine serves
// the whole program (the tests run in this order: the start failures come
// before anything starts it).  Without soffice the tests skip, or fail
// when CI=true.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <osl/file.hxx>

#include "office/office_engine.h"
#include "office/office_servers.h"
#include "office/word_object.h"
#include "tests/office/word_readback.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"
#include "platform/dispatch_driver.h"
#include "writers/ms_word.h"
#include "writers/word_members.h"
#include "writers/word_schema.h"

namespace {

namespace uno = css::uno;
namespace fs = std::filesystem;
using rpt::office::OfficeEngine;

// Automation needs an initialised thread; the servers are registered once.
class OfficeTest : public ::testing::Test {
 protected:
  // Runs before each test and pairs with TearDown, so COM is initialised and released once per
  // test on the test's thread.
  void SetUp() override {
    CoInitialize(nullptr);
    rpt::office::RegisterOfficeServers();
    // Narrow strings handed to the writer and to AnsiToUtf16 count as UTF-8 from here on. The
    // saving test relies on this for the non-ASCII bytes in its file name.
    rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
  }
  void TearDown() override { CoUninitialize(); }

  // Creates the folder on the first call and returns the same path for the rest of the process.
  // The last test of this file removes it, and a later call would return the path without creating
  // it again.
  static fs::path Folder() {
    static const fs::path folder = [] {
      // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
      // string and not a literal.
      std::string pattern = (fs::temp_directory_path() / "rptout-office-test-XXXXXX").string();
      return fs::path(mkdtemp(pattern.data()));
    }();
    return folder;
  }
};

// Converts a UNO string to UTF-8 so that it compares directly with the narrow literals in the
// tests.
std::string Utf8(const rtl::OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

// What a reader sees of a saved document, loaded back through the engine.
struct Portion {
  std::string text;
  std::string font;
  // A percentage on UNO's FontWeight scale, where 100 is normal and 150 is bold.
  float weight;
  float size;
  // Laid out as 0x00RRGGBB, the reverse of the byte order that Word's colours use.
  sal_Int32 color;
  // Negative for a subscript, positive for a superscript, 0 on the base line.
  sal_Int32 escapement;
  // Index of the paragraph that holds the run, counted from 0. Empty paragraphs count too,
  // although they yield no portion.
  sal_Int32 paragraph;
  // A ParagraphAdjust value of the whole paragraph, repeated in each of its portions: 0 is left, 3
  // is centred.
  sal_Int32 adjust;
};

// Loads the file as a hidden, read-only document, walks its paragraphs and the runs inside each,
// and returns one Portion for each run that has text, in document order.
std::vector<Portion> ReadBack(const fs::path& file) {
  rtl::OUString url;
  // The loader takes a URL, not a path. The conversion also escapes characters such as a space,
  // '#' or '%', which would otherwise change the meaning of the URL.
  osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(file.c_str()), url);
  uno::Sequence<css::beans::PropertyValue> properties(2);
  properties.getArray()[0].Name = "Hidden";
  properties.getArray()[0].Value <<= true;
  properties.getArray()[1].Name = "ReadOnly";
  properties.getArray()[1].Value <<= true;
  // Held until the function returns, so loading, walking and closing all happen under one hold of
  // the engine's lock.
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  // UNO_QUERY_THROW turns a null result, or a component that is not a text document, into an
  // exception here instead of a null reference used further down.
  uno::Reference<css::text::XTextDocument> document(
      OfficeEngine::Instance().Desktop()->loadComponentFromURL(url, "_blank", 0, properties), uno::UNO_QUERY_THROW);
  std::vector<Portion> portions;
  uno::Reference<css::container::XEnumerationAccess> text(document->getText(), uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XEnumeration> paragraphs = text->createEnumeration();
  // The number advances with the enumeration and not with the portions, so a paragraph without
  // text still moves the index of those after it.
  for (sal_Int32 number = 0; paragraphs->hasMoreElements(); ++number) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), uno::UNO_QUERY_THROW);
    uno::Reference<css::beans::XPropertySet> paragraphProperties(paragraph, uno::UNO_QUERY_THROW);
    sal_Int32 adjust = 0;
    const uno::Any adjustValue = paragraphProperties->getPropertyValue("ParaAdjust");
    // The extraction widens a short but refuses an enum. When the property arrives as a
    // ParagraphAdjust enum, its 32-bit storage is read directly, so both forms give the same
    // number.
    if (!(adjustValue >>= adjust)) adjust = *static_cast<const sal_Int32*>(adjustValue.getValue());
    uno::Reference<css::container::XEnumeration> runs = paragraph->createEnumeration();
    while (runs->hasMoreElements()) {
      uno::Reference<css::text::XTextRange> run(runs->nextElement(), uno::UNO_QUERY_THROW);
      // Empty portions (bookmarks, the paragraph's end) show nothing.
      if (run->getString().isEmpty()) continue;
      uno::Reference<css::beans::XPropertySet> runProperties(run, uno::UNO_QUERY_THROW);
      // The .doc import lists the font's alternatives after a ';'.
      std::string font = Utf8(runProperties->getPropertyValue("CharFontName").get<rtl::OUString>());
      // "DejaVu Serif;Times" becomes "DejaVu Serif". Without a ';' find returns npos and substr
      // keeps the whole name.
      font = font.substr(0, font.find(';'));
      // The values fill Portion by position, so this order must follow the order of its fields.
      portions.push_back({Utf8(run->getString()), font,
                          runProperties->getPropertyValue("CharWeight").get<float>(),
                          runProperties->getPropertyValue("CharHeight").get<float>(),
                          runProperties->getPropertyValue("CharColor").get<sal_Int32>(),
                          runProperties->getPropertyValue("CharEscapement").get<sal_Int16>(), number, adjust});
    }
  }
  // Passing true hands ownership to whoever vetoes the close, which then has to close the document
  // itself.
  uno::Reference<css::util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
  return portions;
}

// ---- the start failures (first: nothing runs yet) --------------------------------------

TEST_F(OfficeTest, AMissingOfficeProgramFailsCreateDispatchAndTheWriterFindsNoWord) {
  struct Case {
    const char* what;
    // Null selects the default program name, soffice, which is then looked up on PATH.
    const char* program;
    // Null leaves PATH as it is.
    const char* path;
  };
  const Case cases[] = {
      {"a program path that does not exist", "/nonexistent/soffice", nullptr},
      {"soffice not on PATH", nullptr, "/nonexistent-bin"},
  };
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  // An engine that already runs could serve the connection, and neither failure would show.
  OfficeEngine::Instance().Stop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rpt::office::SetOfficeProgram(c.program);
    if (c.path != nullptr) setenv("PATH", c.path, 1);
    COleDispatchDriver driver;
    COleException error;
    EXPECT_FALSE(driver.CreateDispatch("Word.Application", &error));
    EXPECT_EQ(error.m_sc, rpt::office::CO_E_SERVER_EXEC_FAILURE);
    EXPECT_EQ(OfficeEngine::Instance().ProcessId(), 0);
    // A failed start must leave neither a process nor a profile folder behind.
    EXPECT_TRUE(OfficeEngine::Instance().ProfileFolder().empty());
    {
      // The writer lives in its own block, so it is created and destroyed while the broken setting
      // still applies. Its constructor must not throw; the failure shows in
      // IsExistWordApplication.
      CMSWord word(0, 0);
      EXPECT_FALSE(word.IsExistWordApplication());
    }
    // Restored in each round, so one case cannot influence the next and later tests find soffice
    // again.
    setenv("PATH", savedPath.c_str(), 1);
  }
  rpt::office::SetOfficeProgram(nullptr);
  EXPECT_EQ(rpt::office::GetOfficeProgram(), CString("soffice"));
}

// ---- the schema ---------------------------------------------------------------------

TEST_F(OfficeTest, EveryMappedMemberAnswersTheIdentifierOfWordsSchema) {
  const std::vector<rpt::office::WordMemberHandler> handlers = rpt::office::AllWordMemberHandlers();
  ASSERT_FALSE(handlers.empty());
  auto application = std::make_shared<rpt::office::WordApplication>();
  for (const rpt::office::WordMemberHandler& handler : handlers) {
    SCOPED_TRACE(std::string(handler.objectType) + "." + handler.name);
    const rpt::AutomationMember* member = rpt::FindMemberByName(rpt::WordSchema(), handler.objectType, handler.name);
    ASSERT_NE(member, nullptr) << "mapped but not in the schema";
    // The object is reference counted and starts with the creator's reference, hence plain new and
    // the Release at the end of the round. No document is needed to look up names.
    auto* object = new rpt::office::WordObject(handler.objectType, application, nullptr);
    std::u16string name = rpt::AnsiToUtf16(handler.name);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, member->id);
    object->Release();
  }
}

// Every member of the schema that Writer cannot do, and an identifier
// outside the schema, answer "member not found" before anything runs.
TEST_F(OfficeTest, SchemaMembersWithoutAWriterMappingAnswerMemberNotFound) {
  auto application = std::make_shared<rpt::office::WordApplication>();
  const rpt::AutomationSchema& schema = rpt::WordSchema();
  // The invented row comes first, so the loop has something to check even if each schema member is
  // mapped.
  std::vector<rpt::AutomationMember> unmapped{{"Application", "NoSuchMember", 987654, DISPATCH_METHOD, VTS_NONE, VT_EMPTY, nullptr}};
  for (size_t i = 0; i < schema.count; ++i)
    if (rpt::office::FindWordHandler(schema.members[i].objectType, schema.members[i].name) == nullptr)
      unmapped.push_back(schema.members[i]);
  for (const rpt::AutomationMember& member : unmapped) {
    SCOPED_TRACE(std::string(member.objectType) + "." + member.name);
    auto* object = new rpt::office::WordObject(member.objectType, application, nullptr);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    // A row may allow several kinds of call. A method is preferred, and anything else is asked as
    // a property get, including a row that only allows a put.
    const WORD kind = (member.kinds & DISPATCH_METHOD) != 0 ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
    EXPECT_EQ(object->Invoke(member.id, IID_NULL, 0, kind, &none, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    object->Release();
  }
}

// Before any document exists, or on a closed one, a call fails with the
// server's description; nothing reaches the engine.
TEST_F(OfficeTest, CallsInTheWrongOrderFailWithADescription) {
  auto application = std::make_shared<rpt::office::WordApplication>();
  // A default-constructed document stands for a closed one: the object has a document, but there
  // is nothing open behind it.
  auto closed = std::make_shared<rpt::office::WordDocument>();
  struct Case {
    const char* type;
    std::shared_ptr<rpt::office::WordDocument> document;
    DISPID id;
    WORD kind;
  };
  const Case cases[] = {
      {"Application", nullptr, rpt::word::member::kAppActiveDocument, DISPATCH_PROPERTYGET},
      {"Application", nullptr, rpt::word::member::kAppSelection, DISPATCH_PROPERTYGET},
      {"Selection", nullptr, rpt::word::member::kSelTypeParagraph, DISPATCH_METHOD},
      {"Document", closed, rpt::word::member::kDocSave, DISPATCH_METHOD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " #" + std::to_string(c.id));
    auto* object = new rpt::office::WordObject(c.type, application, c.document);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    EXPECT_EQ(object->Invoke(c.id, IID_NULL, 0, c.kind, &none, &result, &exception, nullptr), DISP_E_EXCEPTION);
    // SysStringLen gives 0 for a null string, so a missing description fails this check just as an
    // empty one does.
    EXPECT_GT(SysStringLen(exception.bstrDescription), 0u);
    EXPECT_EQ(result.vt, VT_EMPTY);
    // The caller owns the three strings of an EXCEPINFO. SysFreeString accepts null for those the
    // server left unset.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    object->Release();
  }
}

// ---- documents through the Word writer -------------------------------------------------

TEST_F(OfficeTest, TheWordWriterWritesDocxAndDocThatReadBackWithTextsFontsAndAlignment) {
  RPT_NEED_SOFFICE();
  const auto begin = std::chrono::steady_clock::now();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  const double startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  word.SetDefaultFont("Liberation Sans");
  word.WriteText("Plain start ");
  word.SetDefaultFont("DejaVu Serif");
  word.SetBold(1);
  word.WriteText("bold serif");
  word.SetBold(0);
  word.SetDefaultFont("Liberation Sans");
  // The "\r" ends the paragraph, so the next text lands in paragraph 1. It is not part of any text
  // read back.
  word.WriteText(" plain end\r");
  word.SetAlignment(1);
  word.SetSize(16);
  // Sizes Word refuses leave the size as it was (the writer reports them).
  word.SetSize(std::numeric_limits<float>::quiet_NaN());
  word.SetSize(1e30f);
  word.SetSize(-4);
  word.WriteText("Centred line");
  word.SetColor(0x0000FF);  // Word's red: 0x00BBGGRR
  word.SetSubscript(1);
  word.WriteText("sub");

  // The same open document is saved twice, so both formats are checked against identical content.
  for (const char* name : {"short.docx", "short.doc"}) {
    SCOPED_TRACE(name);
    const fs::path file = Folder() / name;
    ASSERT_TRUE(word.SaveAs(file.c_str(), 1));
    const std::vector<Portion> portions = ReadBack(file);
    std::vector<std::string> texts;
    for (const Portion& portion : portions) texts.push_back(portion.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Plain start ", "bold serif", " plain end", "Centred line", "sub"}));
    // Stops here on a wrong count, because the checks below index up to portions[4].
    ASSERT_EQ(portions.size(), 5u);
    EXPECT_EQ(portions[0].font, "Liberation Sans");
    EXPECT_EQ(portions[1].font, "DejaVu Serif");
    EXPECT_GT(portions[1].weight, 100.0f);
    EXPECT_LE(portions[2].weight, 100.0f);
    EXPECT_EQ(portions[3].paragraph, 1);
    EXPECT_EQ(portions[3].adjust, 3) << "centred (ParagraphAdjust_CENTER)";
    EXPECT_EQ(portions[0].adjust, 0) << "left";
    EXPECT_EQ(portions[3].size, 16.0f);
    // Shows that 16 is not the default size, so the check above really proves the effect of
    // SetSize.
    EXPECT_NE(portions[0].size, 16.0f);
    // 0x0000FF in Word's order is red, which UNO reports as 0xFF0000.
    EXPECT_EQ(portions[4].color, 0xFF0000);
    EXPECT_LT(portions[4].escapement, 0) << "a subscript";
    EXPECT_EQ(portions[3].escapement, 0);
  }
  std::cout << "[ figures  ] engine start-up " << OfficeEngine::Instance().StartMilliseconds()
            << " ms; first writer ready after " << startSeconds << " s\n";
}

TEST_F(OfficeTest, SavingFailsIntoAMissingFolderAndKeepsAwkwardFileNames) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("Saved under an awkward name");
  // Both refused saves must leave the document usable, since the same writer saves it successfully
  // below.
  EXPECT_FALSE(word.SaveAs((Folder() / "no such folder" / "report.docx").c_str(), 1));
  EXPECT_FALSE(word.SaveAs("", 1));
  const fs::path awkward = Folder() / "a report \"quoted\" 'single' n\xC3\xA4me \xE6\x97\xA5\xE6\x9C\xAC #%.docx";
  ASSERT_TRUE(word.SaveAs(awkward.c_str(), 1));
  ASSERT_TRUE(fs::exists(awkward));
  const std::vector<Portion> portions = ReadBack(awkward);
  ASSERT_EQ(portions.size(), 1u);
  EXPECT_EQ(portions[0].text, "Saved under an awkward name");
  word.Close();
}

// Calls per second through the automation layer and the pipe: one typed
// text and one font change per step, as a report writes.
TEST_F(OfficeTest, CallsPerSecondOfTheWriterOnTheEngine) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  constexpr int kSteps = 500;
  // The clock starts once the writer is ready, so the engine's start is not part of the figure.
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) {
    // Alternates between 0 and 1, so each step changes the font and does not repeat the value
    // already set.
    word.SetBold(i % 2);
    word.WriteText("Some text of a report line. ");
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // SetBold: Selection.Font, Font.Bold; WriteText: Selection.TypeText.
  std::cout << "[ figures  ] " << 3 * kSteps / seconds << " automation calls per second (" << 3 * kSteps
            << " calls in " << seconds << " s)\n";
  word.Close();
}

// ---- the engine's life ---------------------------------------------------------------------

TEST_F(OfficeTest, AKilledEngineFailsTheNextCallAndTheNextConnectionStartsANewOne) {
  RPT_NEED_SOFFICE();
  COleDispatchDriver application;
  ASSERT_TRUE(application.CreateDispatch("Word.Application"));
  const pid_t first = OfficeEngine::Instance().ProcessId();
  ASSERT_GT(first, 0);
  IDispatch* documents = nullptr;
  application.InvokeHelper(rpt::word::member::kAppDocuments, DISPATCH_PROPERTYGET, VT_DISPATCH, &documents, nullptr);
  COleDispatchDriver documentsDriver(documents);
  // A negative id signals the whole process group, so helper processes die together with the one
  // whose id is known.
  kill(-first, SIGKILL);
  bool oleError = false;
  try {
    IDispatch* added = nullptr;
    documentsDriver.InvokeHelper(rpt::word::member::kDocumentsAdd2, DISPATCH_METHOD, VT_DISPATCH, &added,
                                 VTS_VARIANT VTS_VARIANT, COleVariant(), COleVariant());
    if (added != nullptr) added->Release();
  } catch (COleException* failure) {
    // Stays false if the call succeeds or fails with another code. The exception is thrown by
    // pointer and has to be deleted by the catcher.
    oleError = failure->m_sc == rpt::office::RPC_E_DISCONNECTED;
    failure->Delete();
  }
  EXPECT_TRUE(oleError);
  COleDispatchDriver again;
  ASSERT_TRUE(again.CreateDispatch("Word.Application"));
  EXPECT_NE(OfficeEngine::Instance().ProcessId(), first);
  EXPECT_GT(OfficeEngine::Instance().ProcessId(), 0);
}

TEST_F(OfficeTest, QuitEndsTheEngineAndRemovesItsProfile) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  // Process id and profile are read before Quit, because the engine no longer reports them
  // afterwards.
  const pid_t pid = OfficeEngine::Instance().ProcessId();
  const std::string profile = OfficeEngine::Instance().ProfileFolder();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(fs::exists(profile));
  EXPECT_EQ(profile.find(getenv("HOME") != nullptr ? getenv("HOME") : "/nonexistent-home"), std::string::npos);
  word.Quit();
  EXPECT_EQ(OfficeEngine::Instance().ProcessId(), 0);
  EXPECT_FALSE(fs::exists(profile));
  // Signal 0 delivers nothing and only asks whether the group still has a process.
  EXPECT_EQ(kill(-pid, 0), -1) << "no process of the engine's group is left";
  // The error code overload keeps a failed clean-up from throwing and failing the test.
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
}

}  // namespace
