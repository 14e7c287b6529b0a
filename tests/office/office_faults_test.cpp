// The office engine under faults and against the recording server: the
// identifiers both answer for Word's schema, the writer's error report on
// the engine, soffice killed in the middle of a document, host texts that
// look like field codes, and a shown writer that does not wait for a
// window the headless engine never has.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "office/office_engine.h"
#include "office/office_servers.h"
#include "office/word_object.h"
#include "platform/code_page.h"
#include "platform/dispatch_driver.h"
#include "tests/office/word_readback.h"
#include "tests/support/recording_server.h"
#include "tests/word/word_desktop_double.h"
#include "writers/ms_word.h"
#include "writers/word_members.h"
#include "writers/word_schema.h"

extern char** environ;

namespace rpt::officetest {
namespace {

namespace fs = std::filesystem;
using rpt::office::OfficeEngine;
namespace member = rpt::word::member;

constexpr HRESULT kDisconnected = static_cast<HRESULT>(0x80010108u);

class OfficeFaultTest : public EngineTest {};

struct NameAnswer {
  HRESULT result;
  DISPID id;
  bool operator==(const NameAnswer&) const = default;
};

NameAnswer IdOf(IDispatch* object, const std::string& name) {
  std::u16string wide = rpt::AnsiToUtf16(name.c_str());
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  return {result, id};
}

std::vector<std::string> SchemaTypes() {
  std::vector<std::string> types;
  const rpt::AutomationSchema& schema = rpt::WordSchema();
  for (size_t i = 0; i < schema.count; ++i)
    if (std::find(types.begin(), types.end(), schema.members[i].objectType) == types.end())
      types.push_back(schema.members[i].objectType);
  return types;
}

// An object of `type` of the recording server: the answer of a get that
// the test scripts to be one.
IDispatch* RecordedObject(rpt::test::RecordingServer& server, IDispatch* root, const std::string& type) {
  server.SetAnswer("Application.ActiveDocument", rpt::test::Answer::Object(type.c_str()));
  COleDispatchDriver application(root, FALSE);
  IDispatch* object = nullptr;
  application.InvokeHelper(member::kAppActiveDocument, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
  return object;
}

// Every member name of the schema, as written and in capitals, and a name
// the schema lacks: the recording server and the engine answer the same,
// the schema's first row of the name.
TEST_F(OfficeFaultTest, TheRecordingServerAndTheEngineAnswerTheSameIdentifiersForEveryMember) {
  rpt::test::RecordingServer server(rpt::WordSchema());
  IDispatch* root = server.CreateRoot();
  auto application = std::make_shared<rpt::office::WordApplication>();
  const rpt::AutomationSchema& schema = rpt::WordSchema();
  size_t compared = 0;
  for (const std::string& type : SchemaTypes()) {
    SCOPED_TRACE(type);
    IDispatch* recorded = RecordedObject(server, root, type);
    ASSERT_NE(recorded, nullptr);
    auto* engine = new rpt::office::WordObject(type, application, nullptr);
    std::set<std::string> names;
    for (size_t i = 0; i < schema.count; ++i)
      if (type == schema.members[i].objectType) names.insert(schema.members[i].name);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      std::string capitals = name;
      std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                     [](unsigned char c) { return std::toupper(c); });
      const NameAnswer expected{S_OK, rpt::FindMemberByName(schema, type.c_str(), name.c_str())->id};
      EXPECT_EQ(IdOf(engine, name), expected);
      EXPECT_EQ(IdOf(recorded, name), expected);
      EXPECT_EQ(IdOf(engine, capitals), expected);
      EXPECT_EQ(IdOf(recorded, capitals), expected);
      ++compared;
    }
    const NameAnswer unknown{DISP_E_UNKNOWNNAME, DISPID_UNKNOWN};
    EXPECT_EQ(IdOf(engine, "NoSuchMemberOfWord"), unknown);
    EXPECT_EQ(IdOf(recorded, "NoSuchMemberOfWord"), unknown);
    engine->Release();
    recorded->Release();
  }
  root->Release();
  EXPECT_GT(compared, 100u);
  server.ExpectAllReleased();
}

// A shown writer looks once for Word's window and, on a desktop that knows
// no windows, does not wait ten seconds for it.
TEST_F(OfficeFaultTest, AShownWriterOnTheEngineDoesNotWaitForAWindow) {
  RPT_NEED_SOFFICE();
  OfficeEngine::Instance().Start();
  const auto begin = std::chrono::steady_clock::now();
  {
    CMSWord word(1, 1);
    ASSERT_TRUE(word.IsExistWordApplication());
    word.BringWindowToTop();
    word.Close();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

// True when the engine answers "member not found" for the member (asked
// without a document: a member it maps refuses with a description).
bool EngineLacks(const char* type, DISPID id, WORD kind) {
  auto application = std::make_shared<rpt::office::WordApplication>();
  auto* object = new rpt::office::WordObject(type, application, nullptr);
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = 1;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO exception{};
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, kind, kind == DISPATCH_PROPERTYPUT ? &put : &none, &result,
                                    &exception, nullptr);
  VariantClear(&result);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  object->Release();
  return hr == DISP_E_MEMBERNOTFOUND;
}

// The report of a guarded operation on the engine, on the first of these
// operations whose member the engine does not map yet (the engine's
// "member not found" reaches the host as the report, not an exception).
TEST_F(OfficeFaultTest, AGuardedOperationOnAMemberTheEngineLacksShowsTheReport) {
  RPT_NEED_SOFFICE();
  struct Case {
    const char* type;
    DISPID id;
    WORD kind;
    std::function<void(CMSWord&)> operation;
  };
  const Case cases[] = {
      {"Font", member::kFontColorIndex, DISPATCH_PROPERTYPUT, [](CMSWord& word) { word.SetColorIndex(6); }},
      {"Selection", member::kSelInsertSymbol, DISPATCH_METHOD, [](CMSWord& word) { word.WriteSubTitle(1, "t"); }},
      {"Selection", member::kSelFind, DISPATCH_PROPERTYGET,
       [](CMSWord& word) { word.ReplaceSpecialCharacter("a", "b"); }},
      {"Selection", member::kSelRange, DISPATCH_PROPERTYGET,
       [](CMSWord& word) { word.MakeTableKR(1, 1, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr); }},
  };
  for (const Case& c : cases) {
    if (!EngineLacks(c.type, c.id, c.kind)) continue;
    SCOPED_TRACE(std::string(c.type) + " #" + std::to_string(c.id));
    rpt::test::RecordingMessageBoxes boxes;
    CMSWord word(0, 0);
    ASSERT_TRUE(word.IsExistWordApplication());
    word.SetMainProgramName("Host");
    EXPECT_NO_THROW(c.operation(word));
    EXPECT_EQ(boxes.shown,
              (std::vector<std::string>{"Host: Error in executing Word Automation:\nOLE error 80020003. [0]"}));
    word.Close();
    return;
  }
  GTEST_SKIP() << "the engine maps every member these guarded operations reach";
}

// Texts that Word or Writer could take for fields or markup are typed as
// they stand and read back unchanged from .docx and .doc, with no field.
TEST_F(OfficeFaultTest, HostTextThatLooksLikeAFieldCodeIsTypedAsPlainText) {
  RPT_NEED_SOFFICE();
  const std::vector<std::string> texts = {
      "{ PAGE }",
      "{ NUMPAGES \\* MERGEFORMAT }",
      "\\* MERGEFORMAT",
      "<<field>>",
      "{\\rtf1 {\\b bold} \\par}",
      "a\\b\\\\c {{x}} \\\\",
      "{ DATE \\@ \"yyyy\" }",
      "=SUM(A1:A2) $1 %2 ${x}",
  };
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  for (size_t i = 0; i < texts.size(); ++i) word.WriteText((texts[i] + (i + 1 < texts.size() ? "\r" : "")).c_str());
  std::string expected;
  for (size_t i = 0; i < texts.size(); ++i) expected += (i ? "\n" : "") + texts[i];
  for (const char* name : {"field-like.docx", "field-like.doc"}) {
    SCOPED_TRACE(name);
    const fs::path file = EngineTest::Folder() / name;
    ASSERT_TRUE(word.SaveAs(file.c_str(), 1));
    const Document document = ReadBack(file);
    EXPECT_EQ(document.Text(), expected);
    EXPECT_TRUE(document.fields.empty());
  }
  word.Close();
}

// soffice killed while a document is written: the guarded operation
// reports the broken connection, the others fail with an exception, the
// save fails; nothing hangs, and the next writer starts a new engine.
TEST_F(OfficeFaultTest, AnEngineKilledInTheMiddleOfADocumentFailsCleanlyAndTheNextWriterStartsANewOne) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  pid_t killed = 0;
  {
    CMSWord word(0, 0);
    ASSERT_TRUE(word.IsExistWordApplication());
    word.SetMainProgramName("Host");
    word.WriteText("Before the kill\r");
    killed = OfficeEngine::Instance().ProcessId();
    ASSERT_GT(killed, 0);
    kill(-killed, SIGKILL);
    word.SetBold(1);
    EXPECT_EQ(boxes.shown,
              (std::vector<std::string>{"Host: Error in executing Word Automation:\nOLE error 80010108. [0]"}));
    HRESULT code = S_OK;
    try {
      word.WriteText("after the kill");
    } catch (COleException* failure) {
      code = failure->m_sc;
      failure->Delete();
    }
    EXPECT_EQ(code, kDisconnected);
    EXPECT_FALSE(word.SaveAs((EngineTest::Folder() / "killed.docx").c_str(), 1));
    EXPECT_FALSE(fs::exists(EngineTest::Folder() / "killed.docx"));
  }
  CMSWord next(0, 0);
  ASSERT_TRUE(next.IsExistWordApplication());
  EXPECT_NE(OfficeEngine::Instance().ProcessId(), killed);
  next.WriteText("After a new start");
  const fs::path file = EngineTest::Folder() / "restarted.docx";
  ASSERT_TRUE(next.SaveAs(file.c_str(), 1));
  EXPECT_EQ(ReadBack(file).Text(), "After a new start");
  next.Close();
}

// Run by the next test in a child process: starts the engine, names its
// process id in the file the parent gives, and waits to be killed.
TEST_F(OfficeFaultTest, DISABLED_HostThatStartsTheEngineAndWaits) {
  const char* file = std::getenv("RPT_ENGINE_PID_FILE");
  ASSERT_NE(file, nullptr);
  OfficeEngine::Instance().Start();
  const std::string written = file + std::string(".part");
  std::FILE* out = std::fopen(written.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fprintf(out, "%d %s\n", static_cast<int>(OfficeEngine::Instance().ProcessId()),
               OfficeEngine::Instance().ProfileFolder().c_str());
  std::fclose(out);
  fs::rename(written, file);
  std::this_thread::sleep_for(std::chrono::seconds(60));
}

// A host killed without a chance to stop its engine takes the engine with
// it: no soffice is left running.
TEST_F(OfficeFaultTest, AHostKilledWithoutStoppingTheEngineLeavesNoSofficeBehind) {
  RPT_NEED_SOFFICE();
  const fs::path file = EngineTest::Folder() / "engine.pid";
  std::string program = fs::read_symlink("/proc/self/exe").string();
  std::string all = "--gtest_also_run_disabled_tests";
  std::string filter = "--gtest_filter=OfficeFaultTest.DISABLED_HostThatStartsTheEngineAndWaits";
  char* argv[] = {program.data(), all.data(), filter.data(), nullptr};
  setenv("RPT_ENGINE_PID_FILE", file.c_str(), 1);
  pid_t host = 0;
  ASSERT_EQ(posix_spawn(&host, program.c_str(), nullptr, nullptr, argv, environ), 0);
  unsetenv("RPT_ENGINE_PID_FILE");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int engine = 0;
  char profile[4096] = "";
  if (std::FILE* in = std::fopen(file.c_str(), "r")) {
    if (std::fscanf(in, "%d %4095s", &engine, profile) != 2) engine = 0;
    std::fclose(in);
  }
  kill(host, SIGKILL);
  waitpid(host, nullptr, 0);
  ASSERT_GT(engine, 0) << "the host did not start its engine";
  const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (kill(-engine, 0) == 0 && std::chrono::steady_clock::now() < gone)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_NE(kill(-engine, 0), 0) << "soffice outlived its host";
  kill(-engine, SIGKILL);
  // What the killed host could not clean up: its engine's private profile.
  std::error_code ignored;
  if (std::string(profile).rfind((fs::temp_directory_path() / "rptout-office-").string(), 0) == 0)
    fs::remove_all(profile, ignored);
}

}  // namespace
}  // namespace rpt::officetest
