// The Word writer's connection, documents, window and error reporting,
// against the recording server.
#include <gtest/gtest.h>

#include <functional>

#include "tests/word/word_fixture.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

// "문서1 - Microsoft Word" in code page 949, as FindWindowA is asked.
const std::string kTitle =
    "\xB9\xAE\xBC\xAD"
    "1 - Microsoft Word";
// The bracketed part stands between the document name and the program name. The literals are split
// after \xAD because a hex escape takes in every hex digit that follows, and the "1" would become
// part of it.
const std::string kCompatibilityTitle =
    "\xB9\xAE\xBC\xAD"
    "1 [\xC8\xA3\xC8\xAF \xB8\xF0\xB5\xE5] - Microsoft Word";

// ---- generations ------------------------------------------------------------------

struct GenerationCase {
  // 0 stands for a machine without a registered version of Word.
  int version;
  // Documents.Add is expected twice: this call comes from the start-up, the next field's from New.
  const char* startAdd;
  const char* newAdd;
  const char* open;
  const char* saveAs;
  const char* find;
  // Counts only the calls made after hits. One more call before the first search is added in the
  // test.
  int clearFormattingCalls;  // in Finish, with two hits
};

// In these recorded calls the number behind # identifies the member invoked, and each argument
// carries its automation type. Open grows from 10 arguments here to 12 and then 16 in the later
// forms, so a wrong generation shows in the number as well as in the list.
const char* const kOpen97 =
    "Documents.Open#12(BSTR:\"a.doc\",BOOL:false,BOOL:false,BOOL:false,omitted,omitted,BOOL:false,omitted,omitted,"
    "omitted)";
const char* const kOpen2000 =
    "Documents.Open#15(BSTR:\"a.doc\",BOOL:false,BOOL:false,BOOL:false,omitted,omitted,BOOL:false,omitted,omitted,"
    "omitted,omitted,BOOL:true)";
const char* const kOpen2007 =
    "Documents.Open#19(BSTR:\"a.doc\",BOOL:false,BOOL:false,BOOL:false,omitted,omitted,BOOL:false,omitted,omitted,"
    "omitted,omitted,BOOL:true,omitted,omitted,omitted,omitted)";
// The second argument is the file format that goes with the flag 1 in SaveAs. It is 0 here and 12
// in the later form, which also has 16 arguments in place of 11.
const char* const kSaveAs11 =
    "Document.SaveAs#102(BSTR:\"b\",I2:0,omitted,omitted,omitted,omitted,omitted,omitted,omitted,omitted,omitted)";
const char* const kSaveAs16 =
    "Document.SaveAs#376(BSTR:\"b\",I2:12,omitted,omitted,omitted,omitted,omitted,omitted,omitted,omitted,omitted,"
    "omitted,omitted,omitted,omitted,omitted)";
// Besides having four arguments fewer than the later form, this one passes 2 rather than 1 as its
// eighth argument.
const char* const kFind97 =
    "Find.Execute#30(BSTR:\"\",BOOL:false,BOOL:false,BOOL:false,BOOL:false,BOOL:false,I2:1,I2:2,I2:0,BSTR:\"\","
    "I2:0)";
const char* const kFind =
    "Find.Execute#444(BSTR:\"\",BOOL:false,BOOL:false,BOOL:false,BOOL:false,BOOL:false,I2:1,I2:1,I2:0,BSTR:\"\","
    "I2:0,BOOL:false,BOOL:false,BOOL:false,BOOL:false)";
const char* const kAdd2Dot = "Documents.Add#11(BSTR:\"Normal.dot\",BOOL:false)";
const char* const kAdd2Dotm = "Documents.Add#14(BSTR:\"Normal.dotm\",BOOL:false)";
const char* const kNew97 = "Documents.Add#11(omitted,omitted)";
const char* const kNew = "Documents.Add#14(omitted,omitted,omitted,BOOL:true)";

class WordGenerations : public WordWriterTest, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(WordGenerations, SendTheirOwnIdentifiersAndArguments) {
  const GenerationCase& c = GetParam();
  // Two hits and then a miss give three searches and two deletions. The later generations clear
  // the formatting again after each hit, 1 + 2 = 3 calls, while version 8 clears it once.
  server.SetAnswers("Find.Execute", {true, true, false});
  CMSWord& word = Connect(c.version);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.New();
  word.Open("a.doc");
  EXPECT_TRUE(word.SaveAs("b", 1));
  word.Finish(0);
  EXPECT_EQ(CallsOf("Documents.Add"), (Lines{c.startAdd, c.newAdd}));
  EXPECT_EQ(CallsOf("Documents.Open"), Lines{c.open});
  EXPECT_EQ(CallsOf("Document.SaveAs"), Lines{c.saveAs});
  EXPECT_EQ(CallsOf("Find.Execute"), (Lines{c.find, c.find, c.find}));
  EXPECT_EQ(server.CallCount("Find.ClearFormatting"), 1 + c.clearFormattingCalls);
  EXPECT_EQ(server.CallCount("Selection.Delete"), 2);
}

// The versions do not fall into simple ranges. 0 and 13 expect the same calls as 11, and 17
// expects those of 16. Version 8 alone uses the short forms of New, Open and the search.
INSTANTIATE_TEST_SUITE_P(Versions, WordGenerations,
                         ::testing::Values(GenerationCase{0, kAdd2Dot, kNew, kOpen2000, kSaveAs11, kFind, 2},
                                           GenerationCase{8, kAdd2Dot, kNew97, kOpen97, kSaveAs11, kFind97, 0},
                                           GenerationCase{11, kAdd2Dot, kNew, kOpen2000, kSaveAs11, kFind, 2},
                                           GenerationCase{12, kAdd2Dotm, kNew, kOpen2007, kSaveAs16, kFind, 2},
                                           GenerationCase{13, kAdd2Dot, kNew, kOpen2000, kSaveAs11, kFind, 2},
                                           GenerationCase{16, kAdd2Dotm, kNew, kOpen2007, kSaveAs16, kFind, 2},
                                           GenerationCase{17, kAdd2Dotm, kNew, kOpen2007, kSaveAs16, kFind, 2}),
                         [](const auto& info) { return "Word" + std::to_string(info.param.version); });

// ---- start-up ------------------------------------------------------------------------

TEST_F(WordWriterTest, StartsWordAndPreparesTheDocumentAndItsWindow) {
  // The window is there at the first look, so the start-up runs through without any waiting for
  // it.
  desktop.ShowWindowAt(kTitle, 0);
  Connect(16);
  EXPECT_EQ(server.CreatedCount(), 1);
  // The complete list is compared, so an added, missing or moved call fails here. The caption and
  // the document name come last because the window title to search for is made from them.
  EXPECT_EQ(Calls(), (Lines{"Application.PrintPreview",
                            "Application.Documents",
                            kAdd2Dotm,
                            "Application.ActiveDocument",
                            "Application.Selection",
                            "Document.ActiveWindow",
                            "Window.View",
                            "Application.Visible=BOOL:true",
                            "Document.Styles",
                            "Application.Activate()",
                            "Window.WindowState=I4:1",
                            "Application.WindowState=I4:1",
                            "View.Zoom",
                            "Zoom.Percentage=I4:100",
                            "Window.DisplayHorizontalScrollBar=BOOL:true",
                            "Application.ScreenUpdating=BOOL:true",
                            "Selection.Fields",
                            "Fields.Update()",
                            "Window.ActivePane",
                            "Pane.HorizontalPercentScrolled=I4:0",
                            "Application.Caption",
                            "Document.Name"}));
  // Raised, and the cursor at the bottom middle of the document area (the
  // child at the centre of Word's client area) after the one pause.
  // The wait cursor shows while Word is found or started only.
  EXPECT_EQ(desktop.calls, (Lines{"wait", "wait end", "find " + kTitle, "show 3", "foreground", "active", "top",
                                  "child 400,300 1", "sleep 1000", "cursor 260,415"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WordWriterTest, Word97IsShownAtOnceAndHiddenAgainWithoutTheShowFlag) {
  // The second argument of Connect is the show flag. With 0 the start-up ends after the styles,
  // and no window is searched for or raised.
  Connect(8, 0);
  EXPECT_EQ(Calls(), (Lines{"Application.Visible=BOOL:true", "Application.PrintPreview", "Application.Documents",
                            kAdd2Dot, "Application.ActiveDocument", "Application.Selection", "Document.ActiveWindow",
                            "Window.View", "Application.Visible=BOOL:false", "Document.Styles"}));
  EXPECT_EQ(desktop.calls, (Lines{"wait", "wait end"}));
}

TEST_F(WordWriterTest, PrintPreviewIsTurnedOffFirst) {
  server.SetAnswer("Application.PrintPreview", true);
  Connect(11, 0);
  // Call 0 reads the property and call 1 switches it off, before the documents are asked for.
  EXPECT_EQ(Calls()[1], "Application.PrintPreview=BOOL:false");
}

TEST_F(WordWriterTest, WithoutARegisteredWordTheWriterSaysSoAndSendsNothing) {
  // 0: no Word in the registry, "Word.Application" tried all the same.
  for (int version : {0, 16}) {
    // The version and the messages of the previous round have to go, or the second round would
    // find them.
    Registry::Clear();
    boxes.shown.clear();
    InstallWord(version);
    CMSWord& word = Make();
    EXPECT_EQ(boxes.shown, Lines{": [ Error ] Looks up a CLSID in the registry [0]"}) << version;
    EXPECT_FALSE(word.IsExistWordApplication());
    // From here on each operation has to cope with the missing connection: commands do nothing,
    // the saves answer false and the view type is 0.
    word.New();
    word.WriteText("x");
    word.Finish(1);
    word.SetShowFieldCodes(1);
    EXPECT_FALSE(word.Save());
    EXPECT_FALSE(word.SaveAs("b", 1));
    EXPECT_EQ(word.GetViewType(), 0);
    EXPECT_EQ(server.CreatedCount(), 0);
    EXPECT_TRUE(server.Calls().empty());
    // The writer keeps its one lock for as long as it exists, even though it never reached Word.
    // Destroying it gives the lock back.
    EXPECT_EQ(ClassRegistry::LockCount(), 1);
    writer.reset();
    EXPECT_EQ(ClassRegistry::LockCount(), 0);
  }
}

TEST_F(WordWriterTest, AServerThatCannotStartIsReported) {
  InstallWord(0);
  // The class is found this time, but creating the object fails. This leads to a different message
  // from the failed registry lookup in the test before.
  ClassRegistry::Register("Word.Application", [](REFIID, void**) { return E_OUTOFMEMORY; });
  CMSWord& word = Make();
  EXPECT_EQ(boxes.shown, Lines{": [ Error ] Implements the client side of OLE automation [0]"});
  EXPECT_FALSE(word.IsExistWordApplication());
  ClassRegistry::Unregister("Word.Application");
}

TEST_F(WordWriterTest, ARunningWordIsUsedAndOnlyTheWritersDocumentIsClosed) {
  InstallWord(16);
  // With an instance already running the writer attaches to it, so the count of created servers
  // stays 0.
  server.Run();
  CMSWord& word = Make(0);
  EXPECT_EQ(server.CreatedCount(), 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  EXPECT_EQ(server.Calls()[0].path, "Application");
  // Close and Quit must spare the documents and the program that were there before the writer.
  // Only its own document is closed, without saving.
  word.Close();
  word.Quit();
  EXPECT_EQ(server.CallCount("Documents.Close"), 0);
  EXPECT_EQ(server.CallCount("Application.Quit"), 0);
  // Quit after Close finds the writer's document gone and sends nothing.
  EXPECT_EQ(CallsOf("Document.Close"), (Lines{"Document.Close(BOOL:false,BOOL:false,BOOL:false)"}));
  EXPECT_FALSE(word.Save());
  writer.reset();
  // The running instance is taken away only after the writer is gone, and then no reference may be
  // left.
  server.StopRunning();
  server.ExpectAllReleased();
}

// The counterpart to the running Word: here the writer started the program itself, so it closes
// all documents and ends it.
TEST_F(WordWriterTest, AStartedWordClosesEverythingAndQuits) {
  CMSWord& word = Connect(12, 0);
  word.Close();
  word.Quit();
  EXPECT_EQ(CallsOf("Documents.Close"), Lines{"Documents.Close(BOOL:false,BOOL:false,BOOL:false)"});
  EXPECT_EQ(CallsOf("Application.Quit"), Lines{"Application.Quit(BOOL:false,BOOL:false,BOOL:false)"});
}

// ---- the window search ------------------------------------------------------------

struct WindowCase {
  const char* name;
  int version;
  std::string title;
  // Counted from 0, so 10 means that the window first appears at the eleventh look.
  int look;  // -1: never
  // The first look asks for the plain title only. From version 12 on, each later look asks for the
  // plain title and then for the bracketed one. A window that never appears costs 1 + 10 * 2 = 21
  // searches, and one found by its plain title at look 10 costs 1 + 9 * 2 + 1 = 20. Older versions
  // ask once per look, at most 11 times.
  int finds;
  bool raised;
};

class WordWindowSearch : public WordWriterTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WordWindowSearch, LooksTenMoreTimesAtMost) {
  const WindowCase& c = GetParam();
  desktop.ShowWindowAt(c.title, c.look);
  Connect(c.version);
  EXPECT_EQ(desktop.Finds(), c.finds);
  // There is a pause before each look except the first, so the number of pauses equals the index
  // of the successful look, or 10 when the search gives up.
  const int pauses = c.raised ? c.look : 10;
  // From version 12 on there is one further pause between raising the window and placing the
  // cursor. It is left out if no window was found.
  const bool cursorPause = c.raised && c.version >= 12;
  EXPECT_EQ(desktop.Sleeps(), pauses + (cursorPause ? 1 : 0));
  EXPECT_EQ(desktop.WindowCalls().back() == "cursor 260,415", c.raised);
  // Not finding the window is no error for the host, so no message appears even after the last
  // look.
  EXPECT_TRUE(boxes.shown.empty());
}

// The bracketed title is found at look 1 by version 16 after 1 + 2 = 3 searches. Version 11 does
// not ask for it and gives up after 11, although that window is there from the start.
INSTANTIATE_TEST_SUITE_P(Looks, WordWindowSearch,
                         ::testing::Values(WindowCase{"FirstLook", 16, kTitle, 0, 1, true},
                                           WindowCase{"EleventhLook", 16, kTitle, 10, 20, true},
                                           WindowCase{"Never", 16, kTitle, -1, 21, false},
                                           WindowCase{"CompatibilityMode", 16, kCompatibilityTitle, 1, 3, true},
                                           WindowCase{"CompatibilityTitleNotInWord2000", 11, kCompatibilityTitle, 0, 11,
                                                      false},
                                           WindowCase{"Word97ByCaption", 8, "Microsoft Word", 2, 3, true},
                                           WindowCase{"Word2000ByName", 10, kTitle, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No Word, no window: nothing is looked for and nothing waits.
TEST_F(WordWriterTest, BringWindowToTopWithoutWordLooksForNothing) {
  InstallWord(8);
  CMSWord& word = Make();
  desktop.ShowWindowAt("", 0);
  desktop.calls.clear();
  word.BringWindowToTop();
  EXPECT_EQ(desktop.calls, Lines{});
  writer.reset();
  CMSWord& handedOver = Connect(16, 0);
  // Finish2 gives up the connection to the application. The writer object still exists, but it no
  // longer has a Word whose window it could raise.
  handedOver.Finish2(0);
  desktop.calls.clear();
  handedOver.BringWindowToTop();
  EXPECT_EQ(desktop.calls, Lines{});
}

TEST_F(WordWriterTest, BringWindowToTopRaisesWithoutMovingTheCursor) {
  CMSWord& word = Connect(16, 0);
  desktop.ShowWindowAt(kTitle, 0);
  desktop.calls.clear();
  word.BringWindowToTop();
  // The same raising steps as at start-up, but without the child window lookup, the pause and the
  // cursor.
  EXPECT_EQ(desktop.calls, (Lines{"find " + kTitle, "show 3", "foreground", "active", "top"}));
}

// ---- documents, views and zoom ------------------------------------------------------

TEST_F(WordWriterTest, DocumentViewAndZoomOperations) {
  CMSWord& word = Connect(16, 0);
  server.SetAnswer("View.Type", 3);
  const size_t from = server.Calls().size();
  EXPECT_TRUE(word.Save());
  // With the flag 0 the format argument is omitted. With 1, as in the generation tests, a number
  // is sent.
  EXPECT_TRUE(word.SaveAs("c", 0));
  word.WindowClose();
  word.SetVisible(1);
  EXPECT_EQ(word.GetViewType(), 3);
  word.SetViewType(1);
  word.SetPercentage(150);
  // Both zoom setters fetch View.Zoom anew instead of keeping the object, so the property appears
  // twice in the list.
  word.SetPageFit(2);
  word.SetShowFieldCodes(1);
  EXPECT_EQ(Calls(from),
            (Lines{"Document.Save()",
                   "Document.SaveAs#376(BSTR:\"c\",omitted,omitted,omitted,omitted,omitted,omitted,omitted,omitted,"
                   "omitted,omitted,omitted,omitted,omitted,omitted,omitted)",
                   "Document.ActiveWindow", "Window.Close(BOOL:false,BOOL:false)", "Application.PrintPreview",
                   "Application.Visible=BOOL:true", "View.Type", "View.Type=I4:1", "View.Zoom",
                   "Zoom.Percentage=I4:150", "View.Zoom", "Zoom.PageFit=I4:2", "View.ShowFieldCodes=BOOL:true"}));
  // The references can be counted only after the writer has been destroyed, because until then it
  // rightly holds its own.
  writer.reset();
  server.ExpectAllReleased();
}

TEST_F(WordWriterTest, SaveAnswersFalseWhenWordRefuses) {
  CMSWord& word = Connect(16, 0);
  // The two failures differ in kind, one with a description and one with a bare code. Both must
  // end as a plain false, without a message box or an exception.
  server.SetFailure("Document.Save", Failure::Exception("Disk full"));
  server.SetFailure("Document.SaveAs", Failure::Code(E_FAIL));
  EXPECT_FALSE(word.Save());
  EXPECT_FALSE(word.SaveAs("d", 1));
  EXPECT_TRUE(boxes.shown.empty());
}

// ---- the end of writing -------------------------------------------------------------

TEST_F(WordWriterTest, FinishDeletesWhatTheFindFindsAndHandsWordOver) {
  CMSWord& word = Connect(16, 0);
  server.SetAnswers("Find.Execute", {true, true, false});
  const size_t from = server.Calls().size();
  word.Finish(1);
  // The order carries the clean-up: a space is typed, selected backwards and cut again, and the
  // undo list is cleared. The search then starts from the top of the document, with the formatting
  // cleared before each Execute. The zoom, screen updating and cursor position are restored only
  // after the last miss.
  EXPECT_EQ(Calls(from), (Lines{"View.ShowFieldCodes=BOOL:false",
                                "View.ShowParagraphs=BOOL:false",
                                "Selection.TypeText(BSTR:\" \")",
                                "Selection.MoveLeft(&I4:1,&I4:1,&I4:1)",
                                "Selection.Cut()",
                                "Document.UndoClear()",
                                "Selection.Find",
                                "Selection.HomeKey(&I4:6,&I4:0)",
                                "Find.ClearFormatting()",
                                kFind,
                                "Selection.Delete(&I4:1,&I4:1)",
                                "Find.ClearFormatting()",
                                kFind,
                                "Selection.Delete(&I4:1,&I4:1)",
                                "Find.ClearFormatting()",
                                kFind,
                                "View.Zoom",
                                "Zoom.Percentage=I4:100",
                                "Application.ScreenUpdating=BOOL:true",
                                "Selection.HomeKey(&I4:6,&I4:0)",
                                "Application.PrintPreview",
                                "Application.Visible=BOOL:true"}));
  // Handed over: the Application, View and Window calls are gone, the
  // selection still writes.
  const size_t after = server.Calls().size();
  word.SetVisible(0);
  word.SetPercentage(50);
  word.SetPageFit(1);
  word.SetViewType(2);
  // Quit sends nothing either, so Word stays open after the writer has finished with it.
  word.Quit();
  word.WriteText("x");
  EXPECT_EQ(Calls(after), (Lines{"Selection.Font", "Selection.TypeText(BSTR:\"x\")"}));
  writer.reset();
  // The one reference the writer let go without releasing is Word's own.
  EXPECT_EQ(server.AllReleased().message(),
            std::string("automation objects not released as they should be:\n  Application holds 1 reference(s)\n"));
}

TEST_F(WordWriterTest, Finish2StopsAfterTheFindIsTaken) {
  CMSWord& word = Connect(8, 0);
  // Each search would hit, so any Execute or Delete would show up in the counts. The nine calls
  // are the same ones that begin Finish, up to the first clearing of the formatting.
  server.SetAnswer("Find.Execute", true);
  const size_t from = server.Calls().size();
  word.Finish2(1);
  const Lines calls = Calls(from);
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls.back(), "Find.ClearFormatting()");
  EXPECT_EQ(server.CallCount("Find.Execute"), 0);
}

TEST_F(WordWriterTest, AFindThatAlwaysHitsEnds) {
  CMSWord& word = Connect(11, 0);
  server.SetAnswer("Find.Execute", true);
  // The search loop has to stop by its own limit, as the server never reports a miss. Recording is
  // off so that the repeated calls do not pile up in memory.
  server.SetRecording(false);
  word.Finish(0);
  server.SetRecording(true);
  // Reaching this line is the whole check.
  SUCCEED();
}

// ---- failures ------------------------------------------------------------------------

class WordStartupFailure : public WordWriterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WordStartupFailure, IsReportedOnceAndTheStartUpStops) {
  // The window is made available so that the start-up can get as far as each of the steps listed
  // below.
  desktop.ShowWindowAt(kTitle, 0);
  server.SetFailure(GetParam(), Failure::Exception("Word is busy"));
  CMSWord& word = Connect(16);
  // The host names its program after construction: no caption yet.
  EXPECT_EQ(boxes.shown, Lines{": Error in executing Word Automation:\nWord is busy [0]"});
  // A start-up that fails halfway keeps its connection to Word, and destroying the writer must
  // still release everything obtained so far.
  EXPECT_TRUE(word.IsExistWordApplication());
  ASSERT_FALSE(server.Calls().empty());
  const RecordedCall& last = server.Calls().back();
  // The failing call has to be the last one recorded, which shows that no later step ran.
  EXPECT_EQ(last.objectType + "." + last.member, GetParam());
  EXPECT_NE(last.result, S_OK);
  writer.reset();
  server.ExpectAllReleased();
}

// The steps stand in the order in which a shown start-up performs them, one for each of its calls.
// A call added to the start-up needs an entry here too.
INSTANTIATE_TEST_SUITE_P(EachStep, WordStartupFailure,
                         ::testing::Values("Application.PrintPreview", "Application.Documents", "Documents.Add",
                                           "Application.ActiveDocument", "Application.Selection",
                                           "Document.ActiveWindow", "Window.View", "Application.Visible",
                                           "Document.Styles", "Application.Activate", "Window.WindowState",
                                           "Application.WindowState", "View.Zoom", "Zoom.Percentage",
                                           "Window.DisplayHorizontalScrollBar", "Application.ScreenUpdating",
                                           "Selection.Fields", "Fields.Update", "Window.ActivePane",
                                           "Pane.HorizontalPercentScrolled", "Application.Caption", "Document.Name"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest accepts only letters, digits and underscores in such
                           // names, so "Documents.Add" becomes "DocumentsAdd".
                           name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
                           return name;
                         });

// A failure without Word's description (a server that lacks a member, a
// broken connection) takes the same report as Word's own refusal in the
// guarded operations; elsewhere it reaches the host as before.
TEST_F(WordWriterTest, AFailureWithoutADescriptionIsReportedByTheGuardedOperations) {
  struct Case {
    const char* what;
    const char* member;
    HRESULT code;
    // Null means that the failure happens during construction, so there is nothing left to call.
    std::function<void(CMSWord&)> operation;
    const char* shown;
  };
  const Case cases[] = {
      {"start-up", "Documents.Add", E_FAIL, nullptr,
       ": Error in executing Word Automation:\nOLE error 80004005. [0]"},
      {"bold", "Font.Bold", DISP_E_MEMBERNOTFOUND, [](CMSWord& word) { word.SetBold(1); },
       "Host: Error in executing Word Automation:\nOLE error 80020003. [0]"},
      {"colour on a broken connection", "Font.Color", static_cast<HRESULT>(0x80010108u),
       [](CMSWord& word) { word.SetColor(0xFF); },
       "Host: Error in executing Word Automation:\nOLE error 80010108. [0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Each case has its own server, so call counts and prepared failures do not carry over to
      // the next one.
      RecordingServer local(WordSchema());
      InstallWord(16);
      local.Register();
      local.SetFailure(c.member, Failure::Code(c.code));
      boxes.shown.clear();
      {
        // The inner block ends the writer's life before the locks and references are counted.
        CMSWord word(0, 0);
        if (c.operation) {
          // The caption is set after construction. That is why the start-up message begins with a
          // bare colon and the other two begin with "Host".
          word.SetMainProgramName(kCaption);
          EXPECT_NO_THROW(c.operation(word));
        }
        EXPECT_TRUE(word.IsExistWordApplication());
        // One call only: the failed operation is not tried again.
        EXPECT_EQ(local.CallCount(c.member), 1);
      }
      EXPECT_EQ(boxes.shown, Lines{c.shown});
      EXPECT_EQ(ClassRegistry::LockCount(), 0);
      local.ExpectAllReleased();
      local.Unregister();
    }
    Registry::Clear();
  }
}

TEST_F(WordWriterTest, AFailureWithoutADescriptionInAnUnguardedOperationReachesTheHost) {
  CMSWord& word = Connect(16, 0);
  server.SetFailure("Selection.TypeText", Failure::Code(DISP_E_MEMBERNOTFOUND));
  bool thrown = false;
  try {
    word.WriteText("text");
  } catch (COleException* failure) {
    // The flag is set only if the original code arrives unchanged. The exception comes as a
    // pointer, so the handler that ends it has to call Delete.
    thrown = failure->m_sc == DISP_E_MEMBERNOTFOUND;
    failure->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(boxes.shown.empty());
  writer.reset();
  server.ExpectAllReleased();
}

// ---- hostile answers --------------------------------------------------------------

TEST_F(WordWriterTest, AnObjectWhereANumberBelongsFailsWithoutLeaking) {
  CMSWord& word = Connect(16, 0);
  // The answer hands over a reference to a Font object. The conversion to a number fails, but that
  // reference must still be released, which the last check confirms.
  server.SetAnswer("View.Type", Answer::Object("Font"));
  try {
    word.GetViewType();
    ADD_FAILURE() << "an object was taken for a number";
  } catch (COleException* failure) {
    failure->Delete();
  }
  writer.reset();
  server.ExpectAllReleased();
}

TEST_F(WordWriterTest, ANumberOutOfRangeFailsAndAnUnusedOneIsIgnored) {
  // 2147483648 is 2^31, one more than a signed 32-bit number can hold. The start-up does not use
  // the result of Fields.Update, so the value does no harm there, while the view type below has to
  // be converted and fails.
  server.SetAnswer("Fields.Update", 2147483648L);
  CMSWord& word = Connect(16);
  EXPECT_TRUE(boxes.shown.empty());
  server.SetAnswer("View.Type", 2147483648L);
  try {
    word.GetViewType();
    ADD_FAILURE() << "a view type of 2^31 was taken";
  } catch (COleException* failure) {
    failure->Delete();
  }
}

TEST_F(WordWriterTest, EmptyAnswersLeaveEmptyConnections) {
  // An empty answer is not a failure, so the start-up goes on without a message. Having no
  // document, it does not ask for the active window, and Save answers false.
  server.SetAnswer("Application.ActiveDocument", Answer::Empty());
  server.SetAnswer("Application.Caption", Answer::Empty());
  CMSWord& word = Connect(16);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(word.Save());
  EXPECT_EQ(server.CallCount("Document.ActiveWindow"), 0);
  writer.reset();
  server.ExpectAllReleased();
}

TEST_F(WordWriterTest, ALoneSurrogateInTheCaptionStillMakesATitle) {
  // Half of a surrogate pair has no character in the code page and becomes a question mark. The
  // search still takes place, with "Word?" as the program's part of the title.
  server.SetAnswer("Application.Caption", std::u16string(u"Word\xD800"));
  Connect(16);
  EXPECT_EQ(desktop.WindowCalls().front(),
            "find \xB9\xAE\xBC\xAD"
            "1 - Word?");
}

}  // namespace
}  // namespace rpt::test
