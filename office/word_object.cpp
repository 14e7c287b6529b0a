#include "office/word_object.h"

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include "office/office_engine.h"
#include "platform/code_page.h"
#include "writers/word_schema.h"

namespace rpt::office {

namespace {

// The call could not reach the engine: its connection is gone.
constexpr HRESULT kDisconnected = static_cast<HRESULT>(0x80010108u);  // RPC_E_DISCONNECTED
constexpr char16_t kSource[] = u"rptout office engine";

bool IsOmitted(const VARIANT& value) {
  return value.vt == VT_EMPTY || (value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND);
}

// `value` converted to `type`, or a type-mismatch refusal.
VARIANT Converted(const VARIANT& value, VARTYPE type) {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &value, 0, type)))
    throw WordFailure{"an argument has the wrong type", DISP_E_TYPEMISMATCH};
  return converted;
}

void FillException(EXCEPINFO* exception, const std::string& description) {
  if (exception == nullptr) return;
  *exception = EXCEPINFO{};
  const rtl::OUString text = rtl::OUString::fromUtf8(description.c_str());
  exception->bstrSource = SysAllocString(kSource);
  exception->bstrDescription = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.getStr()), static_cast<UINT>(text.getLength()));
  exception->scode = E_FAIL;
}

std::string ToUtf8(const rtl::OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

}  // namespace

// ---- WordCall ----------------------------------------------------------------------

bool WordCall::IsPut() const { return kind == DISPATCH_PROPERTYPUT; }

bool WordCall::Omitted(size_t index) const { return index >= arguments.size() || IsOmitted(arguments[index]); }

long WordCall::Long(size_t index, long fallback) const {
  if (Omitted(index)) return fallback;
  VARIANT value = Converted(arguments[index], VT_I4);
  return value.lVal;
}

double WordCall::Double(size_t index, double fallback) const {
  if (Omitted(index)) return fallback;
  VARIANT value = Converted(arguments[index], VT_R8);
  return value.dblVal;
}

bool WordCall::Bool(size_t index, bool fallback) const {
  if (Omitted(index)) return fallback;
  VARIANT value = Converted(arguments[index], VT_BOOL);
  return value.boolVal != VARIANT_FALSE;
}

std::u16string WordCall::Text(size_t index) const {
  if (Omitted(index)) return {};
  VARIANT value = Converted(arguments[index], VT_BSTR);
  std::u16string text(value.bstrVal != nullptr ? value.bstrVal : u"", SysStringLen(value.bstrVal));
  VariantClear(&value);
  return text;
}

const VARIANT& WordCall::Value() const {
  if (arguments.empty()) throw WordFailure{"a property put without a value", DISP_E_PARAMNOTOPTIONAL};
  return arguments.back();
}

void WordCall::AnswerLong(long value) {
  if (result == nullptr) return;
  result->vt = VT_I4;
  result->lVal = static_cast<LONG>(value);
}

void WordCall::AnswerFloat(float value) {
  if (result == nullptr) return;
  result->vt = VT_R4;
  result->fltVal = value;
}

void WordCall::AnswerBool(bool value) {
  if (result == nullptr) return;
  result->vt = VT_BOOL;
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void WordCall::AnswerText(const std::u16string& text) {
  if (result == nullptr) return;
  result->vt = VT_BSTR;
  result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void WordCall::AnswerObject(const char* type, std::shared_ptr<WordDocument> document) {
  if (result == nullptr) return;
  result->vt = VT_DISPATCH;
  result->pdispVal = new WordObject(type, object.SharedApplication(), std::move(document));
}

// ---- WordObject ----------------------------------------------------------------------

WordObject::WordObject(std::string type, std::shared_ptr<WordApplication> application,
                       std::shared_ptr<WordDocument> document)
    : m_type(std::move(type)), m_application(std::move(application)), m_document(std::move(document)) {}

WordObject::~WordObject() {
  // UNO references are released under the engine's lock like every call.
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  m_document.reset();
  m_application.reset();
}

HRESULT WordObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG WordObject::AddRef() { return ++m_references; }

ULONG WordObject::Release() {
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

HRESULT WordObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT WordObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT WordObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    // Names are plain zero-terminated strings, not BSTRs.
    const std::string name = names[i] != nullptr ? Utf16ToAnsi(std::u16string_view(names[i]), kCodePageUtf8) : "";
    const AutomationMember* member = FindMemberByName(WordSchema(), m_type.c_str(), name.c_str());
    ids[i] = member != nullptr ? member->id : DISPID_UNKNOWN;
    if (member == nullptr) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT WordObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argumentError) {
  if (argumentError != nullptr) *argumentError = 0;
  const AutomationMember* member = FindMemberById(WordSchema(), m_type.c_str(), id);
  if (member == nullptr || (member->kinds & flags) == 0) return DISP_E_MEMBERNOTFOUND;
  WordHandler handler = FindWordHandler(m_type.c_str(), member->name);
  if (handler == nullptr) return DISP_E_MEMBERNOTFOUND;
  if (result != nullptr) VariantInit(result);
  return Dispatch(*member, handler, flags, params, result, exception);
}

HRESULT WordObject::Dispatch(const AutomationMember& member, WordHandler handler, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception) {
  const WORD kind = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0 ? DISPATCH_PROPERTYPUT
                    : (flags & DISPATCH_METHOD) != 0 && (member.kinds & DISPATCH_METHOD) != 0 ? DISPATCH_METHOD
                                                                                               : DISPATCH_PROPERTYGET;
  WordCall call{*this, member, kind, {}, result};
  const UINT count = params != nullptr ? params->cArgs : 0;
  call.arguments.reserve(count);
  for (UINT i = count; i-- > 0;) {
    VARIANT copy;
    VariantInit(&copy);
    if (FAILED(VariantCopyInd(&copy, &params->rgvarg[i]))) {
      for (VARIANT& value : call.arguments) VariantClear(&value);
      return DISP_E_BADVARTYPE;
    }
    call.arguments.push_back(copy);
  }
  OfficeEngine& engine = OfficeEngine::Instance();
  HRESULT hr = S_OK;
  try {
    std::lock_guard guard(engine.Lock());
    hr = handler(call);
  } catch (const WordFailure& failure) {
    hr = failure.code;
    if (hr == DISP_E_EXCEPTION) FillException(exception, failure.description);
  } catch (const EngineFailure&) {
    hr = kDisconnected;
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
  for (VARIANT& value : call.arguments) VariantClear(&value);
  if (FAILED(hr) && result != nullptr) VariantClear(result);
  return hr;
}

const std::string& WordObject::Type() const { return m_type; }

WordApplication& WordObject::Application() const { return *m_application; }

const std::shared_ptr<WordApplication>& WordObject::SharedApplication() const { return m_application; }

WordDocument& WordObject::Document() const {
  if (!m_document || !m_document->model.is()) throw WordFailure{"the document is closed"};
  RequireLive(*m_document);
  return *m_document;
}

void RequireLive(const WordDocument& document) {
  OfficeEngine& engine = OfficeEngine::Instance();
  if (document.generation != engine.Generation() || !engine.IsRunning())
    throw EngineFailure("the office engine of this document is gone");
}

const std::shared_ptr<WordDocument>& WordObject::SharedDocument() const { return m_document; }

WordHandler FindWordHandler(const char* objectType, const char* name) {
  size_t count = 0;
  const WordMemberHandler* handlers = WordMemberHandlers(count);
  for (size_t i = 0; i < count; ++i)
    if (strcasecmp(handlers[i].objectType, objectType) == 0 && strcasecmp(handlers[i].name, name) == 0)
      return handlers[i].handler;
  return nullptr;
}

}  // namespace rpt::office
