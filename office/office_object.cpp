/*
 * Carries an automation client's call from IDispatch to the code that does a member's work.
 * GetIDsOfNames turns names into schema ids, and Invoke turns an id back into its member, copies
 * the arguments into an OfficeCall and hands that to the derived class's Run() under the engine's
 * lock. The handler reads arguments through the converting getters and answers through the Answer
 * methods, which write straight into the client's result. Failures leave Run() as exceptions, and
 * Invoke maps them to HRESULTs, telling a lost engine from a refusal by a living one. The last
 * Release() takes the same lock, since destroying an object can release UNO references.
 */
#include "office/office_object.h"

#include <chrono>
#include <mutex>
#include <thread>

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include "office/office_engine.h"
#include "platform/code_page.h"

namespace rpt::office {

namespace {

// The call could not reach the engine: its connection is gone.
constexpr HRESULT kDisconnected = static_cast<HRESULT>(0x80010108u);  // RPC_E_DISCONNECTED
constexpr char16_t kSource[] = u"rptout office engine";

// Automation clients leave out an optional argument in two ways: as an empty variant, or as a
// VT_ERROR holding DISP_E_PARAMNOTFOUND. VT_NULL is neither and goes on to conversion.
bool IsOmitted(const VARIANT& value) {
  return value.vt == VT_EMPTY || (value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND);
}

// `value` converted to `type`, or a type-mismatch refusal.
VARIANT Converted(const VARIANT& value, VARTYPE type) {
  // The conversion goes into a separate variant, so the call's own argument keeps its type and can
  // be read again as another. A VT_BSTR result is a new string that the caller has to clear;
  // numbers need no clearing.
  VARIANT converted;
  VariantInit(&converted);
  const HRESULT hr = VariantChangeType(&converted, &value, 0, type);
  // Overflow keeps its own code, so 1e10 read as VT_I4 is reported as out of range; each other
  // failure counts as a type mismatch.
  if (hr == DISP_E_OVERFLOW) throw OfficeFailure{"an argument is out of range", DISP_E_OVERFLOW};
  if (FAILED(hr)) throw OfficeFailure{"an argument has the wrong type", DISP_E_TYPEMISMATCH};
  return converted;
}

void FillException(EXCEPINFO* exception, const std::string& description) {
  // A client may pass no record; it then gets the HRESULT alone.
  if (exception == nullptr) return;
  *exception = EXCEPINFO{};
  // Descriptions are UTF-8 inside the program, while BSTRs are UTF-16. Both strings allocated
  // below pass to the client, which frees them.
  const rtl::OUString text = rtl::OUString::fromUtf8(description.c_str());
  exception->bstrSource = SysAllocString(kSource);
  exception->bstrDescription =
      SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.getStr()), static_cast<UINT>(text.getLength()));
  // The record names its error in either wCode or scode, so wCode stays 0 from the reset above.
  exception->scode = E_FAIL;
}

std::string ToUtf8(const rtl::OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

// True when the engine has ended or ends within a fifth of a second.
bool EngineEnds(OfficeEngine& engine) {
  // Ten checks 20 ms apart make the 200 ms; the check after the loop covers the last sleep. A
  // living engine costs the whole wait, a dead one returns at once.
  for (int wait = 0; wait < 10; ++wait) {
    if (!engine.IsRunning()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !engine.IsRunning();
}

// Which of the member's call kinds this call is.
WORD CallKind(const AutomationMember& member, WORD flags) {
  // Puts are tested first, so a put by reference ends up as a plain put and IsPut() needs one
  // comparison.
  if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) return DISPATCH_PROPERTYPUT;
  // Clients may send METHOD and PROPERTYGET together (flags 3) when their syntax does not tell
  // them apart; the schema's kinds then decide, and a member that is no method is read as a
  // property.
  if ((flags & DISPATCH_METHOD) != 0 && (member.kinds & DISPATCH_METHOD) != 0) return DISPATCH_METHOD;
  return DISPATCH_PROPERTYGET;
}

}  // namespace

// ---- OfficeCall ----------------------------------------------------------------------

OfficeCall::OfficeCall(const AutomationMember& member, WORD kind, VARIANT* result)
    : member(member), kind(kind), result(result) {}

// Moving the vector copies the VARIANTs bit by bit, so source and target must not both hold them:
// two destructors would free the same strings and release the same objects.
OfficeCall::OfficeCall(OfficeCall&& other) noexcept
    : member(other.member), kind(other.kind), arguments(std::move(other.arguments)), result(other.result) {
  other.arguments.clear();
}

OfficeCall::~OfficeCall() {
  // The vector frees only the VARIANT structs; the strings and object references inside them need
  // VariantClear.
  for (VARIANT& value : arguments) VariantClear(&value);
}

bool OfficeCall::IsPut() const { return kind == DISPATCH_PROPERTYPUT; }

// An index past the end counts as omitted, so handlers can ask for trailing optional arguments
// without checking the count first.
bool OfficeCall::Omitted(size_t index) const { return index >= arguments.size() || IsOmitted(arguments[index]); }

long OfficeCall::Long(size_t index, long fallback) const {
  if (Omitted(index)) return fallback;
  return Converted(arguments[index], VT_I4).lVal;
}

double OfficeCall::Double(size_t index, double fallback) const {
  if (Omitted(index)) return fallback;
  return Converted(arguments[index], VT_R8).dblVal;
}

bool OfficeCall::Bool(size_t index, bool fallback) const {
  if (Omitted(index)) return fallback;
  // VARIANT_FALSE is 0, so anything else counts as true.
  return Converted(arguments[index], VT_BOOL).boolVal != VARIANT_FALSE;
}

std::u16string OfficeCall::Text(size_t index) const {
  if (Omitted(index)) return {};
  VARIANT value = Converted(arguments[index], VT_BSTR);
  // A null BSTR is an empty string in automation, and SysStringLen answers 0 for it. Taking the
  // length from the BSTR keeps zero characters inside the text.
  std::u16string text(value.bstrVal != nullptr ? value.bstrVal : u"", SysStringLen(value.bstrVal));
  VariantClear(&value);
  return text;
}

const VARIANT& OfficeCall::Value() const {
  if (arguments.empty()) throw OfficeFailure{"a property put without a value", DISP_E_PARAMNOTOPTIONAL};
  // Invoke has reversed the client's order, which puts the value of a put at the back, after any
  // index arguments.
  return arguments.back();
}

long OfficeCall::PutLong() const { return Converted(Value(), VT_I4).lVal; }

double OfficeCall::PutDouble() const { return Converted(Value(), VT_R8).dblVal; }

bool OfficeCall::PutBool() const { return Converted(Value(), VT_BOOL).boolVal != VARIANT_FALSE; }

std::u16string OfficeCall::PutText() const {
  // Called only for its check: with no arguments, size() - 1 would wrap to the largest size_t, and
  // Text() would take that index as omitted and return an empty text instead of refusing.
  Value();
  return Text(arguments.size() - 1);
}

void OfficeCall::AnswerLong(long value) {
  if (result == nullptr) return;
  // Clearing first frees an earlier answer, so a handler may answer twice. It relies on Invoke
  // having initialised the result before Run().
  VariantClear(result);
  result->vt = VT_I4;
  result->lVal = static_cast<LONG>(value);
}

void OfficeCall::AnswerDouble(double value) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_R8;
  result->dblVal = value;
}

void OfficeCall::AnswerFloat(float value) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_R4;
  result->fltVal = value;
}

void OfficeCall::AnswerBool(bool value) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so a C++ true must not be stored directly.
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void OfficeCall::AnswerText(const std::u16string& text) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_BSTR;
  result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void OfficeCall::AnswerDispatch(IDispatch* object) {
  if (result == nullptr) {
    // With nobody to take the reference, it is released here, or the object would never be
    // destroyed. Otherwise it moves into the result and the client releases it.
    if (object != nullptr) object->Release();
    return;
  }
  VariantClear(result);
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
}

// ---- OfficeObject ----------------------------------------------------------------------

OfficeObject::OfficeObject(const AutomationSchema& schema, std::string type)
    : m_schema(schema), m_type(std::move(type)) {}

OfficeObject::~OfficeObject() = default;

HRESULT OfficeObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Both interfaces answer with the same pointer, which COM needs to recognise two references as
  // one object.
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG OfficeObject::AddRef() { return ++m_references; }

ULONG OfficeObject::Release() {
  // The count is kept in a local variable, because the member is gone after delete this.
  const ULONG left = --m_references;
  if (left == 0) {
    // UNO references are released under the engine's lock like every call.
    std::lock_guard guard(OfficeEngine::Instance().Lock());
    delete this;
  }
  return left;
}

HRESULT OfficeObject::GetTypeInfoCount(UINT* count) {
  // A count of 0 tells clients that there is no type information, which leaves them GetIDsOfNames
  // and Invoke.
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT OfficeObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT OfficeObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    // Names are plain zero-terminated strings, not BSTRs.
    const std::string name = names[i] != nullptr ? Utf16ToAnsi(std::u16string_view(names[i]), kCodePageUtf8) : "";
    const AutomationMember* member = FindMemberByName(m_schema, m_type.c_str(), name.c_str());
    ids[i] = member != nullptr ? member->id : DISPID_UNKNOWN;
    // The loop goes on after an unknown name, so each id is filled in even when the call as a
    // whole reports DISP_E_UNKNOWNNAME.
    if (member == nullptr) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT OfficeObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO* exception, UINT* argumentError) {
  if (argumentError != nullptr) *argumentError = 0;
  const AutomationMember* member = FindMemberById(m_schema, m_type.c_str(), id);
  // A put by reference (an object value) is a put of the property.
  const WORD kinds = (flags & DISPATCH_PROPERTYPUTREF) != 0 ? (flags | DISPATCH_PROPERTYPUT) : flags;
  if (member == nullptr || (member->kinds & kinds) == 0 || !Handles(*member)) return DISP_E_MEMBERNOTFOUND;
  // The client's result may be uninitialised memory, so it is initialised, not cleared: clearing
  // could free a garbage pointer.
  if (result != nullptr) VariantInit(result);
  OfficeCall call(*member, CallKind(*member, flags), result);
  const UINT count = params != nullptr ? params->cArgs : 0;
  call.arguments.reserve(count);
  // DISPPARAMS holds the arguments last first. Add(90, 1, 2) arrives as {2, 1, 90}; counting down
  // from the end restores the call order.
  for (UINT i = count; i-- > 0;) {
    VARIANT copy;
    VariantInit(&copy);
    // VariantCopyInd reads a by-reference argument through. On failure the destructor of `call`
    // clears the copies already made.
    if (FAILED(VariantCopyInd(&copy, &params->rgvarg[i]))) return DISP_E_BADVARTYPE;
    call.arguments.push_back(copy);
  }
  OfficeEngine& engine = OfficeEngine::Instance();
  HRESULT hr = S_OK;
  // The handlers go from narrow to wide: DisposedException is a RuntimeException, and that is a
  // uno::Exception, so another order would hide the narrower ones. The lock is taken inside the
  // try block and is therefore free again before a handler runs, so EngineEnds() does not wait
  // while holding it.
  try {
    std::lock_guard guard(engine.Lock());
    hr = Run(call);
  } catch (const OfficeFailure& failure) {
    hr = failure.code;
    if (hr == DISP_E_EXCEPTION) FillException(exception, failure.description);
  } catch (const EngineFailure&) {
    hr = kDisconnected;
  } catch (const css::lang::DisposedException& failure) {
    // The bridge of an engine killed a moment ago is disposed before the
    // process has ended; a disposed object of a living engine is a refusal.
    if (EngineEnds(engine)) {
      hr = kDisconnected;
    } else {
      hr = DISP_E_EXCEPTION;
      FillException(exception, ToUtf8(failure.Message));
    }
  } catch (const css::uno::RuntimeException& failure) {
    // A broken bridge shows as a runtime exception; a living engine's
    // runtime exception is its answer.
    if (!engine.IsRunning()) {
      hr = kDisconnected;
    } else {
      hr = DISP_E_EXCEPTION;
      FillException(exception, ToUtf8(failure.Message));
    }
  } catch (const css::uno::Exception& failure) {
    hr = DISP_E_EXCEPTION;
    FillException(exception, ToUtf8(failure.Message));
  } catch (const std::exception& failure) {
    // A file name that is no valid UTF-16, memory that ran out.
    hr = DISP_E_EXCEPTION;
    FillException(exception, failure.what());
  }
  // A handler may have answered before it failed; the client must not see that answer, and its
  // string or object has to be freed.
  if (FAILED(hr) && result != nullptr) VariantClear(result);
  return hr;
}

const std::string& OfficeObject::Type() const { return m_type; }

std::string MemberHandlerKey(const char* objectType, const char* name) {
  std::string key = std::string(objectType) + "." + name;
  // tolower is undefined for negative values, so each byte goes through unsigned char.
  // "ListLevel.StartAt" becomes "listlevel.startat".
  for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace rpt::office
