#pragma once
// A recording automation server for tests: it serves any automation schema
// (Word's, Excel's), records every call made to its objects, answers what
// the test scripted, fails where the test asks, and checks at the end that
// every object it handed out was released.
//
//   rpt::test::RecordingServer word(rpt::WordSchema());
//   word.Register();                              // "Word.Application"
//   word.SetAnswer("Application.Caption", "Microsoft Word");
//   word.SetAnswers("Find.Execute", {true, true, false});
//   word.SetFailure("Documents.Add", rpt::test::Failure::Exception("No room"), 2);
//   ... drive the writer ...
//   EXPECT_EQ(word.Log()[3], "Selection.TypeText(BSTR:\"abc\")");
//   word.ExpectAllReleased();
//
// Members are keyed "Type.Member" (every object of that type), a full path
// "Application.ActiveDocument.Name" (only objects reached that way), and
// either with "#id" appended to pick one form of a member that has several
// ("Documents.Add#14").
//
// Call texts, arguments in call order:
//   method   Selection.TypeText(BSTR:"abc")
//   get      Application.Caption          Tables.Item[I4:1]
//   put      Application.Visible = BOOL:true
// Values: I2:5 I4:-1 R4:1.5 R8:0.1 BOOL:true BSTR:"text" (UTF-8; quotes,
// backslashes and control characters escaped as in C, a lone surrogate as
// \uD800), omitted (VT_ERROR DISP_E_PARAMNOTFOUND), ERROR:80004005, EMPTY,
// NULL, DISPATCH:<path of one of the server's objects> or DISPATCH:foreign
// or DISPATCH:null, &I4:5 (by reference), ARRAY:I4[1..3]{1,2,3}.  A member whose name has
// several forms shows its id: Documents.Add#14(...).  An unknown id shows
// as #123 and answers DISP_E_MEMBERNOTFOUND.
//
// Object paths follow how an object was reached: Application.Documents,
// Application.Documents.Add(...) for a method's result, and for a
// collection's default member (id 0) with arguments Tables(1).
//
// Objects stay allocated until the server is destroyed, so a writer that
// releases too often or calls a released object is reported instead of
// crashing; declare the server before (outside) the objects under test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/automation_schema.h"
#include "platform/class_registry.h"
#include "platform/ole_variant.h"

namespace rpt::test {

// What a scripted member answers.
class Answer {
 public:
  // The member's default: a new object of its object type, 0, false, "".
  Answer();
  Answer(short value);
  Answer(int value);
  // VT_I4, or VT_I8 for a value outside the 32-bit range.
  Answer(long value);
  Answer(double value);
  Answer(bool value);
  // UTF-8 text as a BSTR.
  Answer(const char* text);
  // UTF-16 text as it stands (lone surrogates included).
  Answer(std::u16string text);
  // A new object of the type, whatever the member declares.
  static Answer Object(const char* type);
  static Answer Empty();
  // Exactly this value (copied).
  static Answer Value(const VARIANT& value);

  bool IsDefault() const;
  bool IsObject() const;
  const std::string& ObjectType() const;
  const COleVariant& Variant() const;

 private:
  enum class Kind { Default, Value, Object };
  Kind m_kind;
  COleVariant m_value;
  std::string m_objectType;
};

// A failure a member reports instead of answering.
class Failure {
 public:
  // DISP_E_EXCEPTION with this description (UTF-8) in the exception record.
  static Failure Exception(const char* description, WORD code = 0, SCODE scode = E_FAIL);
  // A plain failing HRESULT.
  static Failure Code(HRESULT hr);

  bool IsException() const;
  const std::string& Description() const;
  WORD ExceptionCode() const;
  SCODE ExceptionScode() const;
  HRESULT Result() const;

 private:
  Failure();
  bool m_exception;
  std::string m_description;
  WORD m_code;
  SCODE m_scode;
  HRESULT m_result;
};

struct RecordedCall {
  std::string path;        // the object called: "Application.ActiveDocument"
  std::string objectType;  // its type: "Document"
  std::string member;      // "TypeText", or "#123" for an unknown id
  DISPID id;
  WORD kind;               // DISPATCH_METHOD, _PROPERTYGET, _PROPERTYPUT or _PROPERTYPUTREF
  std::vector<std::string> arguments;  // call order; a put's value last
  HRESULT result;
  std::string text;        // the whole call as documented above
};

class RecordingObject;

// A test's model of the program behind the schema, for answers that depend
// on earlier calls (a sheet's name after it was renamed).  It sees every
// call the server accepts, after the scripted failures, with the scripted
// or default answer already in `result` (null for a put); it may change
// the answer, or fail the call by returning a Failure.  `arguments` are in
// call order, a put's value last.
using CallModel = std::function<std::optional<Failure>(IDispatch* object, const RecordedCall& call,
                                                       const std::vector<const VARIANT*>& arguments,
                                                       VARIANT* result)>;

class RecordingServer {
 public:
  explicit RecordingServer(const AutomationSchema& schema);
  // Unregisters, stops the running instance, frees every object.
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  const AutomationSchema& Schema() const;

  // A new root object (type of the schema's root), AddRef'd for the caller.
  IDispatch* CreateRoot();
  // Registers the server in the class registry (the schema's program
  // identifier when none is given); CreateDispatch then makes a new root.
  CLSID Register(const char* progId = nullptr);
  void Unregister();
  // Publishes a root object as the running instance (registering first
  // when needed); GetActiveObject then finds it.  The root is answered.
  IDispatch* Run();
  void StopRunning();
  // Root objects made through the class registry.
  int CreatedCount() const;

  void SetAnswer(const std::string& member, Answer answer);
  // Answers in turn for repeated calls; after the last, the default.
  void SetAnswers(const std::string& member, std::vector<Answer> answers);
  // The `atCall`-th call (1-based) of the member fails.
  void SetFailure(const std::string& member, Failure failure, int atCall = 1);

  // Installs (or, with nullptr, removes) the model.
  void SetModel(CallModel model);

  void SetRecording(bool on);
  const std::vector<RecordedCall>& Calls() const;
  std::vector<std::string> Log() const;
  // The call texts, one per line.
  std::string LogText() const;
  void ClearLog();
  // Recorded calls whose object type and member, or path and member, match
  // the key.
  int CallCount(const std::string& member) const;

  // Objects with references left (the running instance's table reference
  // not counted), plus misuse seen: a release too many, a call on a
  // released object.
  ::testing::AssertionResult AllReleased() const;
  void ExpectAllReleased() const;
  size_t ObjectCount() const;

 private:
  friend class RecordingObject;
  struct Rule;
  struct FailureRule;

  RecordingObject* NewObject(const std::string& type, const std::string& path);
  static std::string MemberKey(const std::string& type, DISPID id);
  const AutomationMember* Member(const std::string& type, DISPID id) const;
  bool IsOurs(const IUnknown* object, std::string& path) const;
  void NoteError(const std::string& error);
  void FillException(const Failure& failure, EXCEPINFO* exception) const;
  HRESULT Call(RecordingObject& object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
               EXCEPINFO* exception, UINT* argumentError);
  std::string FormatValue(const VARIANT& value, bool withType) const;
  bool KeyMatches(const std::string& key, const RecordingObject& object, const AutomationMember& member) const;
  HRESULT MakeAnswer(const Answer& answer, const AutomationMember& member, const std::string& childPath,
                     VARIANT* result);

  const AutomationSchema& m_schema;
  std::unordered_map<std::string, const AutomationMember*> m_byId;
  std::unordered_set<const AutomationMember*> m_severalForms;
  std::vector<std::unique_ptr<RecordingObject>> m_objects;
  std::unordered_map<const IUnknown*, RecordingObject*> m_byPointer;
  std::vector<Rule> m_answers;
  std::vector<FailureRule> m_failures;
  std::vector<RecordedCall> m_calls;
  std::vector<std::string> m_errors;
  std::string m_progId;
  bool m_registered = false;
  bool m_recording = true;
  DWORD m_runningCookie = 0;
  RecordingObject* m_running = nullptr;
  int m_created = 0;
  CallModel m_model;
};

}  // namespace rpt::test
