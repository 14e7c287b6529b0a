/*
 * Plays an Automation server from a schema table, so a client can be tested through IDispatch with
 * no real application behind it. Objects forward Invoke to RecordingServer::Call, which checks the
 * call against the schema, applies failure rules, builds an answer (possibly a new child object),
 * lets the model refuse and then logs the call. Objects stay in the server's list after their last
 * Release, so late calls and surplus releases become errors that AllReleased reports. The server
 * must outlive the pointers it hands out, and rules must be set before the calls they should
 * affect.
 */
#include "tests/support/recording_server.h"

#include <charconv>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <limits>
#include <strings.h>

#include "platform/code_page.h"
#include "platform/safe_array.h"

namespace rpt::test {

// --- Answer and Failure ---------------------------------------------------

Answer::Answer() : m_kind(Kind::Default) {}
Answer::Answer(short value) : m_kind(Kind::Value), m_value(value) {}
Answer::Answer(int value) : m_kind(Kind::Value), m_value(value) {}
// A long can be wider than LONG: 5 is stored as an ordinary LONG variant, while 3000000000 exceeds
// 2147483647 and is stored as VT_I8 instead of being cut off.
Answer::Answer(long value) : m_kind(Kind::Value) {
  if (value >= std::numeric_limits<LONG>::min() && value <= std::numeric_limits<LONG>::max()) {
    m_value = COleVariant(value);
  } else {
    m_value.vt = VT_I8;
    m_value.llVal = value;
  }
}
Answer::Answer(double value) : m_kind(Kind::Value), m_value(value) {}
Answer::Answer(bool value) : m_kind(Kind::Value), m_value(static_cast<short>(value), VT_BOOL) {}
// Without this overload a string literal would convert to bool and pick that constructor. The text
// is read as UTF-8, and null gives an empty string.
Answer::Answer(const char* text) : m_kind(Kind::Value) {
  m_value.vt = VT_BSTR;
  m_value.bstrVal = AnsiToBstr(text ? text : "", kCodePageUtf8);
}
// The explicit length keeps embedded NUL characters, and lone surrogates pass through unchanged.
Answer::Answer(std::u16string text) : m_kind(Kind::Value) {
  m_value.vt = VT_BSTR;
  m_value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}
// Holds only the type name. MakeAnswer creates the object during the call, so repeating this
// answer gives a separate object each time, with its own path and reference count.
Answer Answer::Object(const char* type) {
  Answer answer;
  answer.m_kind = Kind::Object;
  answer.m_objectType = type ? type : "";
  return answer;
}
// An explicit VT_EMPTY. It differs from a default-constructed Answer, for which MakeAnswer derives
// the value from the member's declared result type.
Answer Answer::Empty() {
  Answer answer;
  answer.m_kind = Kind::Value;
  return answer;
}
Answer Answer::Value(const VARIANT& value) {
  Answer answer;
  answer.m_kind = Kind::Value;
  answer.m_value = value;
  return answer;
}
bool Answer::IsDefault() const { return m_kind == Kind::Default; }
bool Answer::IsObject() const { return m_kind == Kind::Object; }
const std::string& Answer::ObjectType() const { return m_objectType; }
const COleVariant& Answer::Variant() const { return m_value; }

Failure::Failure() : m_exception(false), m_code(0), m_scode(0), m_result(E_FAIL) {}
// The result is DISP_E_EXCEPTION, which tells the caller to look in EXCEPINFO; FillException
// copies the description and codes there.
Failure Failure::Exception(const char* description, WORD code, SCODE scode) {
  Failure failure;
  failure.m_exception = true;
  failure.m_description = description ? description : "";
  failure.m_code = code;
  failure.m_scode = scode;
  failure.m_result = DISP_E_EXCEPTION;
  return failure;
}
// A bare HRESULT: m_exception stays false, so FillException leaves the caller's EXCEPINFO
// untouched.
Failure Failure::Code(HRESULT hr) {
  Failure failure;
  failure.m_result = hr;
  return failure;
}
bool Failure::IsException() const { return m_exception; }
const std::string& Failure::Description() const { return m_description; }
WORD Failure::ExceptionCode() const { return m_code; }
SCODE Failure::ExceptionScode() const { return m_scode; }
HRESULT Failure::Result() const { return m_result; }

// --- objects ----------------------------------------------------------------

class RecordingObject : public IDispatch {
 public:
  RecordingObject(RecordingServer& server, std::string type, std::string path)
      : m_server(server), m_type(std::move(type)), m_path(std::move(path)) {}
  ~RecordingObject() override = default;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IDispatch)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  // An AddRef at count zero means that the client revived a pointer it had already given up. It is
  // noted as an error, but the count still rises.
  ULONG AddRef() override {
    if (m_refs == 0) m_server.NoteError("AddRef on released object " + m_path);
    return static_cast<ULONG>(++m_refs);
  }
  // Reaching zero does not delete the object, because the server owns it. That keeps the memory
  // valid, so a further Release can be noted here and a further Invoke can be refused in Call.
  ULONG Release() override {
    if (m_refs == 0) {
      m_server.NoteError("release too many of " + m_path);
      return 0;
    }
    return static_cast<ULONG>(--m_refs);
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  // Fills ids[0] from the schema by this object's type. A request that also passes parameter names
  // returns DISP_E_UNKNOWNNAME even when the member itself was found and its id stored.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (names == nullptr || ids == nullptr) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      // Only the member name is known; parameter names are not.
      const AutomationMember* member =
          i == 0 && names[0] ? FindMemberByName(m_server.Schema(), m_type.c_str(),
                                                Utf16ToAnsi(names[0], kCodePageUtf8).c_str())
                             : nullptr;
      if (member)
        ids[i] = member->id;
      else
        hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                 UINT* argumentError) override {
    return m_server.Call(*this, id, flags, params, result, exception, argumentError);
  }

  const std::string& Type() const { return m_type; }
  const std::string& Path() const { return m_path; }
  long References() const { return m_refs; }

 private:
  RecordingServer& m_server;
  std::string m_type;
  // The route from the root by which the object was obtained, such as App.Items(2). It is used in
  // the log, in rule keys and in error texts.
  std::string m_path;
  // Starts at one: that reference belongs to whoever receives the new object, so creators must not
  // call AddRef before handing it out.
  long m_refs = 1;
};

// --- server -----------------------------------------------------------------

struct RecordingServer::Rule {
  std::string key;
  std::vector<Answer> answers;
  // Index of the answer for the next matching call. The largest size_t is a marker set by
  // SetAnswer, meaning that the front answer is repeated and the index never advances.
  size_t next = 0;
};

struct RecordingServer::FailureRule {
  std::string key;
  Failure failure;
  // Counted from one and compared with `seen` after it is raised: with 2, the first matching call
  // passes, the second fails and the third passes again.
  int atCall;
  int seen = 0;
};

namespace {

constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);

// Splits the code point into groups of six bits behind a lead byte that gives the length. U+00E9
// takes the two-byte branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// A string as a quoted UTF-8 literal; lone surrogates and control
// characters are escaped so that every answer can be compared as text.
std::string QuotedText(BSTR text) {
  std::string out = "\"";
  UINT length = SysStringLen(text);
  for (UINT i = 0; i < length; ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra ++i skips the low half, which would otherwise be escaped as a lone surrogate.
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
      continue;
    }
    // Room for a backslash, the letter u, four hex digits and the terminating NUL, seven bytes in
    // all.
    char escape[8];
    switch (c) {
      case u'"': out += "\\\""; break;
      case u'\\': out += "\\\\"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      default:
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
          std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
          out += escape;
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  return out + "\"";
}

// std::to_chars ignores the locale and writes the shortest digits that read back to the same
// value, so logged numbers compare equal on machines with different settings.
template <class T>
std::string Number(T value) {
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

std::string Hex(HRESULT hr) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(hr));
  return buffer;
}

// Automation marks a skipped optional argument with this error value, so it must not be treated as
// a real VT_ERROR argument.
bool IsOmitted(const VARIANT& value) { return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND; }

// Whether a value can be passed for a parameter of `code` (a VTS_ byte).
bool Acceptable(const VARIANT& value, BYTE code) {
  VARTYPE type = static_cast<VARTYPE>(code & ~0x40);
  if (type == VT_VARIANT || IsOmitted(value)) return true;
  if (type == 0x0E) type = VT_BSTR;
  // Object parameters are judged by tag alone, without a conversion. Empty and null variants pass
  // too, as a way of giving no object.
  if (type == VT_DISPATCH || type == VT_UNKNOWN) {
    VARTYPE base = value.vt & ~VT_BYREF;
    return base == VT_DISPATCH || base == VT_UNKNOWN || base == VT_EMPTY || base == VT_NULL;
  }
  // Tries the conversion on a scratch variant and throws the result away; the caller's argument is
  // not changed, and the log shows the type that was really passed.
  VARIANT converted;
  VariantInit(&converted);
  HRESULT hr = VariantChangeType(&converted, &value, 0, type);
  VariantClear(&converted);
  return SUCCEEDED(hr);
}

}  // namespace

// The indexes hold pointers into the schema's member table, so that table must outlive the server.
// Two passes are needed because a name is known to have several forms only after all members are
// counted. Names are lowered first, so forms that differ only in case count together. When a type
// and id occur twice, emplace keeps the first entry.
RecordingServer::RecordingServer(const AutomationSchema& schema) : m_schema(schema) {
  // Indexes of the table, so a call costs the same for a table of any size.
  std::unordered_map<std::string, int> forms;
  for (size_t i = 0; i < schema.count; ++i) {
    const AutomationMember& member = schema.members[i];
    m_byId.emplace(MemberKey(member.objectType, member.id), &member);
    std::string name = member.name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ++forms[std::string(member.objectType) + "." + name];
  }
  for (size_t i = 0; i < schema.count; ++i) {
    const AutomationMember& member = schema.members[i];
    std::string name = member.name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (forms[std::string(member.objectType) + "." + name] > 1) m_severalForms.insert(&member);
  }
}

// The type is part of the key because ids need only be unique within one type: id 5 of type T
// becomes T#5.
std::string RecordingServer::MemberKey(const std::string& type, DISPID id) {
  return type + "#" + std::to_string(id);
}

RecordingServer::~RecordingServer() {
  // Must happen while the objects still exist, since revoking makes the running object table
  // release its reference. Unregister then removes the factory, whose lambda holds `this`.
  StopRunning();
  Unregister();
}

const AutomationSchema& RecordingServer::Schema() const { return m_schema; }

// The caller receives the initial reference. Holding objects by unique_ptr keeps their addresses
// fixed while the vector grows, on which both the clients' pointers and m_byPointer rely.
RecordingObject* RecordingServer::NewObject(const std::string& type, const std::string& path) {
  m_objects.push_back(std::make_unique<RecordingObject>(*this, type, path));
  m_byPointer.emplace(static_cast<const IUnknown*>(m_objects.back().get()), m_objects.back().get());
  return m_objects.back().get();
}

IDispatch* RecordingServer::CreateRoot() { return NewObject(m_schema.rootType, m_schema.rootType); }

CLSID RecordingServer::Register(const char* progId) {
  // Comes before m_progId is overwritten, because Unregister needs the old name to remove the old
  // entry.
  Unregister();
  m_progId = progId ? progId : m_schema.programId;
  m_registered = true;
  return ClassRegistry::Register(m_progId.c_str(), [this](REFIID iid, void** object) {
    ++m_created;
    // The new root holds one reference, QueryInterface adds the client's, and Release drops the
    // first, leaving one. If the interface is refused, the count falls to zero and AllReleased has
    // nothing to report.
    IDispatch* root = CreateRoot();
    HRESULT hr = root->QueryInterface(iid, object);
    root->Release();
    return hr;
  });
}

void RecordingServer::Unregister() {
  if (!m_registered) return;
  ClassRegistry::Unregister(m_progId.c_str());
  m_registered = false;
}

// Puts a root object in the running object table. Registration comes first because CLSIDFromProgID
// has to find the program id. The returned pointer carries no reference for the caller, who must
// call AddRef to keep it and must not release it otherwise.
IDispatch* RecordingServer::Run() {
  StopRunning();
  if (!m_registered) Register();
  CLSID clsid;
  CLSIDFromProgID(m_progId.c_str(), &clsid);
  m_running = NewObject(m_schema.rootType, m_schema.rootType);
  RegisterActiveObject(m_running, clsid, ACTIVEOBJECT_STRONG, &m_runningCookie);
  m_running->Release();  // the table holds the one reference now
  return m_running;
}

// Harmless when nothing runs. Clearing m_running also ends the allowance of one reference in
// AllReleased, so whatever clients still hold on the object then counts as a leak.
void RecordingServer::StopRunning() {
  if (m_running == nullptr) return;
  RevokeActiveObject(m_runningCookie, nullptr);
  m_running = nullptr;
  m_runningCookie = 0;
}

int RecordingServer::CreatedCount() const { return m_created; }

void RecordingServer::SetAnswer(const std::string& member, Answer answer) {
  // SetAnswers appends the new rule at the end, so back() below is the rule just made.
  SetAnswers(member, std::vector<Answer>{std::move(answer)});
  // A single answer holds for every call.
  m_answers.back().next = std::numeric_limits<size_t>::max();
}

// Replaces a rule with exactly the same key and starts its sequence afresh. Keys that differ only
// in spelling, such as a type key and a path key for one member, remain separate rules, and Call
// uses the first that matches.
void RecordingServer::SetAnswers(const std::string& member, std::vector<Answer> answers) {
  for (auto it = m_answers.begin(); it != m_answers.end(); ++it)
    if (it->key == member) {
      m_answers.erase(it);
      break;
    }
  m_answers.push_back(Rule{member, std::move(answers), 0});
}

// Adds a rule without replacing earlier ones, so one member can be made to fail at several calls,
// for instance at the first and the third.
void RecordingServer::SetFailure(const std::string& member, Failure failure, int atCall) {
  m_failures.push_back(FailureRule{member, std::move(failure), atCall, 0});
}

// Switching this off stops the log and therefore CallCount, but checks, answers, failure rules and
// reference tracking go on working.
void RecordingServer::SetRecording(bool on) { m_recording = on; }
const std::vector<RecordedCall>& RecordingServer::Calls() const { return m_calls; }

std::vector<std::string> RecordingServer::Log() const {
  std::vector<std::string> log;
  log.reserve(m_calls.size());
  for (const RecordedCall& call : m_calls) log.push_back(call.text);
  return log;
}

std::string RecordingServer::LogText() const {
  std::string text;
  for (const RecordedCall& call : m_calls) text += call.text + "\n";
  return text;
}

// Clears the log alone. Noted errors, the call counters of failure rules and the position in
// answer sequences are kept.
void RecordingServer::ClearLog() { m_calls.clear(); }

// Counts logged calls, failed ones included. Unlike rule keys, the name must match the schema's
// case exactly. A call to an id the schema lacks is logged under the name #7, say, and counted as
// T.#7.
int RecordingServer::CallCount(const std::string& member) const {
  int count = 0;
  for (const RecordedCall& call : m_calls) {
    std::string id = "#" + std::to_string(call.id);
    std::string byType = call.objectType + "." + call.member;
    std::string byPath = call.path + "." + call.member;
    if (member == byType || member == byPath || member == byType + id || member == byPath + id) ++count;
  }
  return count;
}

::testing::AssertionResult RecordingServer::AllReleased() const {
  std::string problems;
  for (const std::string& error : m_errors) problems += "  " + error + "\n";
  for (const auto& object : m_objects) {
    // The running object table legitimately holds one reference to the running object, so only
    // references beyond that one are reported.
    long left = object->References() - (object.get() == m_running ? 1 : 0);
    if (left > 0) problems += "  " + object->Path() + " holds " + std::to_string(left) + " reference(s)\n";
  }
  if (problems.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "automation objects not released as they should be:\n" << problems;
}

void RecordingServer::ExpectAllReleased() const { EXPECT_TRUE(AllReleased()); }

size_t RecordingServer::ObjectCount() const { return m_objects.size(); }

const AutomationMember* RecordingServer::Member(const std::string& type, DISPID id) const {
  auto found = m_byId.find(MemberKey(type, id));
  return found == m_byId.end() ? nullptr : found->second;
}

// Looks the pointer up without calling through it, so foreign objects are left alone. Entries are
// not removed, and a released object still yields its path.
bool RecordingServer::IsOurs(const IUnknown* object, std::string& path) const {
  auto found = m_byPointer.find(object);
  if (found == m_byPointer.end()) return false;
  path = found->second->Path();
  return true;
}

void RecordingServer::NoteError(const std::string& error) { m_errors.push_back(error); }

// Turns a variant into log text. With `withType` false the type prefix is left out, as in the
// index part of child paths; variants nested by reference or in an array show theirs regardless,
// since their type can vary.
std::string RecordingServer::FormatValue(const VARIANT& value, bool withType) const {
  if (value.vt & VT_BYREF) {
    VARIANT target;
    VariantInit(&target);
    if (value.byref == nullptr) return "&null";
    if (value.vt == (VT_VARIANT | VT_BYREF)) return "&" + FormatValue(*value.pvarVal, true);
    // VariantCopyInd follows the reference and makes a real copy, which has to be cleared after it
    // has been formatted.
    if (FAILED(VariantCopyInd(&target, &value))) return "&?";
    std::string text = "&" + FormatValue(target, withType);
    VariantClear(&target);
    return text;
  }
  if (value.vt & VT_ARRAY) {
    SAFEARRAY* array = value.parray;
    VARTYPE element = value.vt & VT_TYPEMASK;
    std::string text = "ARRAY:" + VarTypeName(element);
    if (array == nullptr) return text + "null";
    text += "[";
    size_t count = 1;
    for (UINT d = 1; d <= array->cDims; ++d) {
      LONG lower = 0, upper = 0;
      SafeArrayGetLBound(array, d, &lower);
      SafeArrayGetUBound(array, d, &upper);
      text += (d > 1 ? "," : "") + Number(lower) + ".." + Number(upper);
      // SAFEARRAY stores its bounds in reverse, so dimension d is at cDims - d. Bounds 0..1 and
      // 1..3 give 2 * 3 = 6 elements.
      count *= array->rgsabound[array->cDims - d].cElements;
    }
    text += "]{";
    for (size_t i = 0; i < count; ++i) {
      // A shallow view of the element. It must not be cleared, because strings and interfaces in
      // it still belong to the array.
      VARIANT item;
      VariantInit(&item);
      const char* slot = static_cast<const char*>(array->pvData) + i * array->cbElements;
      if (element == VT_VARIANT) {
        item = *reinterpret_cast<const VARIANT*>(slot);
      } else {
        item.vt = element;
        std::memcpy(&item.llVal, slot, array->cbElements);
      }
      // Elements share the type named in the header, so it is not repeated: two integers 5 and 7
      // end in [0..1]{5,7}. Variant elements each carry their own.
      text += (i ? "," : "") + FormatValue(item, element == VT_VARIANT);
    }
    return text + "}";
  }
  std::string prefix = withType ? VarTypeName(value.vt) + ":" : "";
  switch (value.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_ERROR: return IsOmitted(value) ? "omitted" : "ERROR:" + Hex(value.scode);
    case VT_BOOL: return prefix + (value.boolVal ? "true" : "false");
    case VT_I1: return prefix + Number(static_cast<int>(value.cVal));
    case VT_UI1: return prefix + Number(static_cast<int>(value.bVal));
    case VT_I2: return prefix + Number(value.iVal);
    case VT_UI2: return prefix + Number(value.uiVal);
    case VT_I4: return prefix + Number(value.lVal);
    case VT_UI4: return prefix + Number(value.ulVal);
    case VT_INT: return prefix + Number(value.intVal);
    case VT_UINT: return prefix + Number(value.uintVal);
    case VT_I8: return prefix + Number(value.llVal);
    case VT_UI8: return prefix + Number(value.ullVal);
    case VT_R4: return prefix + Number(value.fltVal);
    case VT_R8: case VT_DATE: return prefix + Number(value.dblVal);
    case VT_BSTR: return prefix + QuotedText(value.bstrVal);
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      std::string path;
      if (value.punkVal == nullptr) return prefix + "null";
      return prefix + (IsOurs(value.punkVal, path) ? path : "foreign");
    }
    default: return prefix + "?";
  }
}

// A key is an owner, a dot, a member name and an optional #id. App.Items.Add#3 splits at the last
// # and then at the last dot: owner App.Items, member Add, id 3. The owner may be a type or an
// object path and is compared with case; the member name is compared without.
bool RecordingServer::KeyMatches(const std::string& key, const RecordingObject& object,
                                 const AutomationMember& member) const {
  size_t hash = key.rfind('#');
  std::string base = key.substr(0, hash);
  if (hash != std::string::npos && key.substr(hash + 1) != std::to_string(member.id)) return false;
  size_t dot = base.rfind('.');
  if (dot == std::string::npos || strcasecmp(base.c_str() + dot + 1, member.name) != 0) return false;
  std::string owner = base.substr(0, dot);
  return owner == object.Type() || owner == object.Path();
}

HRESULT RecordingServer::MakeAnswer(const Answer& answer, const AutomationMember& member,
                                    const std::string& childPath, VARIANT* result) {
  // An explicit object answer wins over the declared result type. The new object's first reference
  // passes to the caller through `result`, so it must not be released here.
  if (answer.IsObject() || (answer.IsDefault() && member.result == VT_DISPATCH)) {
    std::string type = answer.IsObject() ? answer.ObjectType() : (member.resultObject ? member.resultObject : "");
    result->vt = VT_DISPATCH;
    result->pdispVal = NewObject(type, childPath);
    return S_OK;
  }
  if (!answer.IsDefault()) return VariantCopy(result, &answer.Variant());
  // These members have no fixed type to build a default from, so the result stays VT_EMPTY as Call
  // initialised it.
  if (member.result == VT_EMPTY || member.result == VT_VARIANT) return S_OK;
  // Converting VT_EMPTY gives the zero of the declared type: 0 for a number, an empty string for
  // VT_BSTR.
  VARIANT zero;
  VariantInit(&zero);
  return VariantChangeType(result, &zero, 0, member.result);
}

void RecordingServer::SetModel(CallModel model) { m_model = std::move(model); }

void RecordingServer::FillException(const Failure& failure, EXCEPINFO* exception) const {
  if (!failure.IsException() || !exception) return;
  *exception = EXCEPINFO{};
  exception->wCode = failure.ExceptionCode();
  // EXCEPINFO takes either wCode or scode, so a nonzero code suppresses the scode. The strings
  // allocated below pass to the caller, who frees them.
  exception->scode = failure.ExceptionCode() ? 0 : failure.ExceptionScode();
  exception->bstrDescription = AnsiToBstr(failure.Description(), kCodePageUtf8);
  exception->bstrSource = AnsiToBstr(m_schema.programId, kCodePageUtf8);
}

// Steps run in a fixed order: check, fail, answer, model, log. A step that fails sets hr, which
// skips the later ones but not the log. Calls on a released object or with malformed parameters
// return before the log is reached.
HRESULT RecordingServer::Call(RecordingObject& object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* argumentError) {
  if (object.References() == 0) {
    NoteError("call on released object " + object.Path());
    return RPC_E_DISCONNECTED;
  }
  if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr)) return E_INVALIDARG;
  // Initialises without clearing, as callers may pass raw memory; a value left in `result` would
  // be lost, not released.
  if (result) VariantInit(result);
  const AutomationMember* member = Member(object.Type(), id);
  bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // Clients often send the method and property-get flags together. The method wins if the member
  // has that kind or is unknown; otherwise the call counts as a property read.
  WORD kind = put ? static_cast<WORD>(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
              : (flags & DISPATCH_METHOD) && (!member || (member->kinds & DISPATCH_METHOD)) ? DISPATCH_METHOD
                                                                                           : DISPATCH_PROPERTYGET;
  // A put by reference is accepted by a member that declares only the plain put.
  bool kindAllowed = member && (put ? (member->kinds & DISPATCH_PROPERTYPUT) != 0 : (member->kinds & kind) != 0);

  // The call as the log shows it.
  RecordedCall call;
  call.path = object.Path();
  call.objectType = object.Type();
  call.id = id;
  call.kind = kind;
  call.member = member ? member->name : "#" + std::to_string(id);
  // The assigned value of a put is not an index argument. Arguments arrive in reverse, so with
  // Items(2) = "x" rgvarg[0] is "x" and rgvarg[1] is 2; reading from cArgs - 1 down restores the
  // written order, with the value last.
  UINT positional = params->cArgs - (put && params->cArgs > 0 ? 1 : 0);
  // Formatting is the costly part; with recording off (benchmarks) only a
  // model still needs it.
  if (m_recording || m_model)
    for (UINT i = 0; i < params->cArgs; ++i)
      call.arguments.push_back(FormatValue(params->rgvarg[params->cArgs - 1 - i], true));

  HRESULT hr = S_OK;
  if (!kindAllowed) hr = DISP_E_MEMBERNOTFOUND;
  // Automation requires the assigned value to be the one named argument, tagged
  // DISPID_PROPERTYPUT.
  if (SUCCEEDED(hr) && put &&
      (params->cArgs == 0 || params->cNamedArgs != 1 || params->rgdispidNamedArgs == nullptr ||
       params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
    hr = DISP_E_PARAMNOTFOUND;
  if (SUCCEEDED(hr) && !put && params->cNamedArgs > 0) hr = DISP_E_NONAMEDARGS;
  const char* declared = member && member->arguments ? member->arguments : "";
  // Only a surplus is refused; trailing arguments may be missing. This check also keeps
  // declared[i] below within the string.
  if (SUCCEEDED(hr) && positional > std::strlen(declared)) hr = DISP_E_BADPARAMCOUNT;
  for (UINT i = 0; SUCCEEDED(hr) && i < params->cArgs; ++i) {
    BYTE code = i < positional ? static_cast<BYTE>(declared[i]) : static_cast<BYTE>(member->result);
    if (!Acceptable(params->rgvarg[params->cArgs - 1 - i], code)) {
      hr = DISP_E_TYPEMISMATCH;
      // Reported as an index into rgvarg, which runs in reverse: the first of three arguments is
      // number 2.
      if (argumentError) *argumentError = params->cArgs - 1 - i;
    }
  }

  // Only calls that passed the checks are counted. The loop does not stop at a hit, so the
  // counters of other matching rules stay in step; if several rules hit at once, the last one
  // decides.
  const FailureRule* failure = nullptr;
  if (SUCCEEDED(hr))
    for (FailureRule& rule : m_failures)
      if (KeyMatches(rule.key, object, *member) && ++rule.seen == rule.atCall) failure = &rule;
  if (failure) {
    hr = failure->failure.Result();
    FillException(failure->failure, exception);
  }

  if (SUCCEEDED(hr) && result && !put) {
    std::string indexValues;  // the arguments without their types
    for (UINT i = 0; i < positional; ++i)
      indexValues += (i ? "," : "") + FormatValue(params->rgvarg[params->cArgs - 1 - i], false);
    // An indexed default member adds only its index, so App.Items followed by its default member
    // with 2 gives App.Items(2), the same path as reading Items(2) directly.
    std::string childPath = id == DISPID_VALUE && positional > 0
                                ? object.Path() + "(" + indexValues + ")"
                                : object.Path() + "." + member->name + (positional ? "(" + indexValues + ")" : "");
    // Stays a default answer when no rule matches or a sequence is used up; a used-up rule still
    // stops the search. A failed call, a put or a call without `result` does not advance a
    // sequence.
    Answer answer;
    for (Rule& rule : m_answers) {
      if (!KeyMatches(rule.key, object, *member) || rule.answers.empty()) continue;
      if (rule.next == std::numeric_limits<size_t>::max())
        answer = rule.answers.front();
      else if (rule.next < rule.answers.size())
        answer = rule.answers[rule.next++];
      break;
    }
    hr = MakeAnswer(answer, *member, childPath, result);
  }

  // The model runs after the answer is built, so it can see or change the result; for a put it
  // gets null. call.result and call.text are not filled in yet.
  if (SUCCEEDED(hr) && m_model) {
    std::vector<const VARIANT*> arguments;
    for (UINT i = 0; i < params->cArgs; ++i) arguments.push_back(&params->rgvarg[params->cArgs - 1 - i]);
    if (std::optional<Failure> refused = m_model(&object, call, arguments, put ? nullptr : result)) {
      // Drops the prepared answer, which releases a child object made for it; otherwise
      // AllReleased would report a reference the client never received.
      if (result) VariantClear(result);
      hr = refused->Result();
      FillException(*refused, exception);
    }
  }

  if (m_recording) {
    call.result = hr;
    std::string name = call.member;
    // The id is added when a name has several forms in its type, since the name alone would not
    // tell which form was called.
    if (member && m_severalForms.count(member))
      name += "#" + std::to_string(id);
    std::string index;
    for (UINT i = 0; i < positional; ++i) index += (i ? ", " : "") + call.arguments[i];
    // Methods show their arguments in round brackets, even when empty; properties use square
    // brackets and only when indexed. A put ends with the assigned value, the last entry of
    // call.arguments.
    if (kind == DISPATCH_METHOD)
      call.text = call.path + "." + name + "(" + index + ")";
    else
      call.text = call.path + "." + name + (positional ? "[" + index + "]" : "");
    if (put) call.text += " = " + (params->cArgs ? call.arguments.back() : std::string("?"));
    m_calls.push_back(std::move(call));
  }
  return hr;
}

}  // namespace rpt::test
