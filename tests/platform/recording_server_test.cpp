// The recording server the writer tests stand on: what it logs, how it
// answers and fails, and how it catches references that were not given
// back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dispatch_driver.h"
#include "platform/exceptions.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/platform/test_schema.h"
#include "tests/support/recording_server.h"

namespace {

using automation_test::kSchema;
using rpt::test::Answer;
using rpt::test::Failure;
using rpt::test::RecordingServer;

// These tests drive a RecordingServer built from kSchema through the same COleDispatchDriver calls
// that automation clients use, then compare its log with the expected text. A call goes from the
// driver into the server's objects, which record it, answer it with a scripted or default value,
// or fail it on request. Objects reached by a call carry the path that led to them, so later log
// lines show where an object came from. References count as well: AllReleased reports objects
// still held and misuse after release.
class RecordingServerTest : public ::testing::Test {
 protected:
  RecordingServerTest() : server(kSchema) { app.AttachDispatch(server.CreateRoot()); }

  // Fetches an object-valued property. The reference passes to the caller, and the tests hand it
  // to a COleDispatchDriver that releases it.
  IDispatch* Get(COleDispatchDriver& from, DISPID id) {
    IDispatch* object = nullptr;
    from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
    return object;
  }

  // Declared before app, so app is destroyed first and its release still reaches a living server.
  RecordingServer server;
  COleDispatchDriver app;
};

TEST_F(RecordingServerTest, LogsCallsWithPathsKindsAndTypedArguments) {
  // In code page 949 the bytes C7 D1 are one Korean syllable; the log is expected to show it as
  // UTF-8.
  ScopedCodePage korean(949);
  // A VT_ERROR variant with this code is the COM convention for an optional argument left out, and
  // the log prints it as "omitted".
  COleVariant omitted(DISP_E_PARAMNOTFOUND, VT_ERROR);
  COleDispatchDriver tables(Get(app, 6));
  COleDispatchDriver table;
  IDispatch* found = nullptr;
  // Asks for method and property at once. The argument 2 becomes part of the returned object's
  // path, so its Rows call is logged as App.Tables(2).Rows.
  tables.InvokeHelper(0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_DISPATCH, &found, VTS_I4, 2);
  table.AttachDispatch(found);
  LONG rows = 0;
  table.GetProperty(1, VT_I4, &rows);
  app.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "\xC7\xD1\nline");
  app.SetProperty(4, VT_BOOL, FALSE);
  IDispatch* added = nullptr;
  // Member 9 is a second form of Add, so the log adds "#9" to tell it from the first form, 8.
  app.InvokeHelper(9, DISPATCH_METHOD, VT_DISPATCH, &added, VTS_VARIANT VTS_VARIANT, &omitted,
                   COleVariant("Normal.dotm"));
  COleDispatchDriver doc(added);
  LONG reference = 5;
  // A by-reference argument is logged with "&" and the value it points to, and an object argument
  // is logged by the path that created it.
  app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PI4 VTS_DISPATCH, &reference, doc.m_lpDispatch);

  const std::vector<std::string> expected = {
      "App.Tables",
      "App.Tables.Item(I4:2)",
      "App.Tables(2).Rows",
      "App.Type(BSTR:\"한\\nline\")",
      "App.Visible = BOOL:false",
      "App.Add#9(omitted, BSTR:\"Normal.dotm\")",
      "App.Take(&I4:5, DISPATCH:App.Add(omitted,\"Normal.dotm\"))",
  };
  EXPECT_EQ(server.Log(), expected);
  // Index 4 is the fifth call, the put of Visible.
  const rpt::test::RecordedCall& put = server.Calls()[4];
  EXPECT_EQ(put.kind, DISPATCH_PROPERTYPUT);
  EXPECT_EQ(put.member, "Visible");
  EXPECT_EQ(put.id, 4);
  EXPECT_EQ(server.Calls()[1].kind, DISPATCH_METHOD);  // Item is both; the caller asked for a method too
  // The plain name counts calls to either form of Add, while "#8" counts that form alone, which
  // was not called.
  EXPECT_EQ(server.CallCount("App.Add"), 1);
  EXPECT_EQ(server.CallCount("App.Add#8"), 0);
  // Counts can be asked for by type and member, or by the full path of one object as in the next
  // check.
  EXPECT_EQ(server.CallCount("Table.Rows"), 1);
  EXPECT_EQ(server.CallCount("App.Tables(2).Rows"), 1);

  // Arrays show their bounds and elements in storage order.
  COleSafeArray grid;
  DWORD sizes[2] = {2, 2};
  grid.Create(VT_VARIANT, 2, sizes);
  // The first index runs fastest in a safe array's storage, so element (1,0) is the second of the
  // four and "b" appears in second place.
  long at[2] = {1, 0};
  COleVariant cell("b");
  grid.PutElement(at, static_cast<VARIANT*>(&cell));
  COleSafeArray numbers;
  const LONG values[] = {7, 8};
  // The last argument is the lower bound, so two elements are shown as [1..2].
  numbers.CreateOneDim(VT_I4, 2, values, 1);
  app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT, &grid, &numbers);
  EXPECT_EQ(server.Log().back(), "App.Take(ARRAY:VARIANT[0..1,0..1]{EMPTY,BSTR:\"b\",EMPTY,EMPTY}, ARRAY:I4[1..2]{7,8})");

  server.ClearLog();
  // Calls are still answered while recording is off, but leave no log entry.
  server.SetRecording(false);
  app.SetProperty(4, VT_BOOL, TRUE);
  EXPECT_TRUE(server.Log().empty());
}

TEST_F(RecordingServerTest, NamesToIdentifiersFromTheSchema) {
  // The odd capitals show that names are matched without regard to case.
  LPOLESTR names[1] = {const_cast<LPOLESTR>(u"tYPe")};
  DISPID id = 0;
  EXPECT_EQ(app.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  EXPECT_EQ(id, 7);
  names[0] = const_cast<LPOLESTR>(u"Add");
  EXPECT_EQ(app.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  EXPECT_EQ(id, 8);  // the first form
  names[0] = const_cast<LPOLESTR>(u"Rows");  // a member of another type
  EXPECT_EQ(app.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);

  VARIANT result;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // An identifier outside the schema is refused but still logged, by number because it has no
  // name.
  EXPECT_EQ(app.m_lpDispatch->Invoke(4242, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(server.Log().back(), "App.#4242()");
  // A put without the named value argument is refused as the classic
  // servers refuse it.
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BOOL;
  // One argument and no named ones. A property put must mark its value with the named argument
  // DISPID_PROPERTYPUT.
  DISPPARAMS unnamed{&value, nullptr, 1, 0};
  EXPECT_EQ(app.m_lpDispatch->Invoke(4, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
  // More arguments than the member takes.
  COleVariant a(1), b(2);
  try {
    // This form of Add gets two arguments, more than it accepts, and the driver turns the error
    // code into a COleException.
    app.InvokeHelper(8, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT, &a, &b);
    ADD_FAILURE() << "no exception";
  } catch (COleException* e) {
    EXPECT_EQ(e->m_sc, DISP_E_BADPARAMCOUNT);
    e->Delete();
  }
}

TEST_F(RecordingServerTest, ScriptedAnswersAndDefaults) {
  // Answers are used up in order: three scripted values, then the schema's default, so five reads
  // give true, true, false, false, false.
  server.SetAnswers("App.Flag", {true, true, false});
  server.SetAnswer("App.Doc.Name", "Report.doc");  // by path
  server.SetAnswer("App.Count", Answer::Object("Table"));
  std::vector<bool> flags;
  for (int i = 0; i < 5; ++i) {
    BOOL flag = -1;
    app.GetProperty(10, VT_BOOL, &flag);
    flags.push_back(flag == TRUE);
  }
  EXPECT_EQ(flags, (std::vector<bool>{true, true, false, false, false}));  // then the default

  COleDispatchDriver doc(Get(app, 1));
  CString name;
  doc.GetProperty(0, VT_BSTR, &name);
  EXPECT_EQ(std::string(name), "Report.doc");
  // Starting at -1 shows that the default 0 was really written into the variable.
  double ratio = -1;
  short size = -1;
  app.GetProperty(11, VT_R8, &ratio);
  app.GetProperty(13, VT_I2, &size);
  EXPECT_EQ(ratio, 0);
  EXPECT_EQ(size, 0);
  // An object where the schema says a number: the hostile answer the test
  // asked for.
  IDispatch* object = nullptr;
  app.InvokeHelper(2, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
  ASSERT_NE(object, nullptr);
  // No driver took over this reference, so it is released by hand.
  object->Release();
}

TEST_F(RecordingServerTest, FailuresAtTheNthCall) {
  // The 2 selects the second call: the first and third calls to Type succeed.
  server.SetFailure("App.Type", Failure::Exception("Word is busy", 0, E_FAIL), 2);
  server.SetFailure("Doc.Close", Failure::Code(E_OUTOFMEMORY));
  app.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "one");
  try {
    app.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "two");
    ADD_FAILURE() << "the second call should fail";
  } catch (COleDispatchException* e) {
    EXPECT_EQ(std::string(e->m_strDescription), "Word is busy");
    e->Delete();
  }
  app.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "three");
  COleDispatchDriver doc(Get(app, 1));
  COleVariant no(static_cast<short>(FALSE), VT_BOOL);
  try {
    doc.InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &no);
    ADD_FAILURE() << "Close should fail";
  } catch (COleException* e) {
    EXPECT_EQ(e->m_sc, E_OUTOFMEMORY);
    e->Delete();
  }
  // Three calls to Type, the fetch of Doc and the Close make five; failed calls are recorded with
  // their result.
  ASSERT_EQ(server.Calls().size(), 5u);
  EXPECT_EQ(server.Calls()[1].result, DISP_E_EXCEPTION);
  EXPECT_EQ(server.Calls()[2].result, S_OK);
  EXPECT_EQ(server.Calls()[4].result, E_OUTOFMEMORY);
}

TEST(RecordingServer, ReportsReferencesLeftAndMisuse) {
  RecordingServer server(kSchema);
  IDispatch* root = server.CreateRoot();
  IDispatch* doc = nullptr;
  {
    // FALSE keeps the driver from releasing the root, so both root and doc are still held when the
    // block ends.
    COleDispatchDriver app(root, FALSE);
    app.InvokeHelper(1, DISPATCH_PROPERTYGET, VT_DISPATCH, &doc, nullptr);
  }
  ::testing::AssertionResult leaked = server.AllReleased();
  EXPECT_FALSE(leaked);
  EXPECT_NE(std::string(leaked.message()).find("App.Doc holds 1 reference(s)"), std::string::npos)
      << leaked.message();
  EXPECT_NE(std::string(leaked.message()).find("App holds 1"), std::string::npos);
  doc->Release();
  root->Release();
  EXPECT_TRUE(server.AllReleased());

  // A release too many and a call on a released object are reported, not
  // crashed on: the server keeps its objects until it goes.
  doc->Release();
  // The pointer may still be used here because the server, not the reference count, decides how
  // long the objects live.
  VARIANT result;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_NE(doc->Invoke(0, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  ::testing::AssertionResult misuse = server.AllReleased();
  EXPECT_FALSE(misuse);
  EXPECT_NE(std::string(misuse.message()).find("release too many of App.Doc"), std::string::npos);
  EXPECT_NE(std::string(misuse.message()).find("call on released object App.Doc"), std::string::npos);
}

}  // namespace
