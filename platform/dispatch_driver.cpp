/*
 * Makes late-bound automation calls for a driver that holds one IDispatch pointer. For each call a
 * DispatchCall is built from the type string, Add checks and converts the arguments in order, and
 * Invoke sends them and hands the answer to StoreResult. Everything is checked against the type
 * codes before the object is called, so a rejected argument or result pointer leaves the object
 * untouched. Failures leave as thrown exception pointers. The driver methods at the end manage the
 * held reference, with m_bAutoRelease telling whether it is released.
 */
#include "platform/dispatch_driver.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/class_registry.h"
#include "platform/code_page.h"

namespace rpt {
namespace {

// Type entries are single bytes and VT_BYREF is 0x4000, so this bit marks by-reference entries
// instead. PropertyTypeCode sets it; Add strips it and puts VT_BYREF back.
constexpr BYTE kByReferenceCode = 0x40;
constexpr BYTE kWideTextCode = 0x0E;  // VTS_WBSTR

[[noreturn]] void Mismatch() { AfxThrowOleException(E_INVALIDARG); }

template <class T>
T FitInteger(const DispatchArgument& argument) {
  if (argument.kind != DispatchArgument::Kind::Integer) Mismatch();
  // The range is tested before the cast because converting an out-of-range floating value to an
  // integer is undefined. For SHORT, 40000 exceeds 32767 and throws DISP_E_OVERFLOW.
  if (argument.number < static_cast<long double>(std::numeric_limits<T>::min()) ||
      argument.number > static_cast<long double>(std::numeric_limits<T>::max()))
    AfxThrowOleException(DISP_E_OVERFLOW);
  return static_cast<T>(argument.number);
}

double FitReal(const DispatchArgument& argument) {
  if (argument.kind != DispatchArgument::Kind::Integer && argument.kind != DispatchArgument::Kind::Real) Mismatch();
  return static_cast<double>(argument.number);
}

// The caller owns the returned string. A null result means the argument was neither kind of text,
// which Add allows only for a null argument; a failed allocation throws instead.
BSTR MakeString(const DispatchArgument& argument) {
  BSTR text = nullptr;
  if (argument.kind == DispatchArgument::Kind::Text)
    text = AnsiToBstr(argument.text);
  else if (argument.kind == DispatchArgument::Kind::WideText)
    text = SysAllocStringLen(argument.wide, static_cast<UINT>(argument.wideLength));
  else
    return nullptr;
  if (text == nullptr) AfxThrowMemoryException();
  return text;
}

// Which storage a by-reference entry takes.
bool ReferenceFits(VARTYPE type, DispatchArgument::Target target) {
  using Target = DispatchArgument::Target;
  // The object writes straight through these pointers, so the storage must have the exact width.
  // VT_BOOL takes a short because VARIANT_BOOL is 16 bits. VT_I4 may take a long only because Add
  // redirects it to a 32-bit copy.
  switch (type) {
    case VT_I2: case VT_BOOL: return target == Target::Short;
    case VT_I4: return target == Target::Int32 || target == Target::Long;
    case VT_ERROR: return target == Target::Int32;
    case VT_R4: return target == Target::Float;
    case VT_R8: case VT_DATE: return target == Target::Double;
    case VT_BSTR: return target == Target::Bstr;
    case VT_DISPATCH: return target == Target::Dispatch;
    case VT_UNKNOWN: return target == Target::Unknown;
    case VT_UI1: return target == Target::Byte;
    default: return false;
  }
}

// Pairs each result type with the targets StoreResult can fill from it. VT_EMPTY accepts any
// target since nothing is stored then. VT_BOOL is looser than in ReferenceFits because StoreResult
// converts the value itself.
bool ResultFits(VARTYPE type, DispatchResult::Target target) {
  using Target = DispatchResult::Target;
  switch (type) {
    case VT_EMPTY: return true;
    case VT_I2: return target == Target::Short;
    case VT_I4: return target == Target::Int32 || target == Target::Long;
    case VT_ERROR: return target == Target::Int32;
    case VT_R4: return target == Target::Float;
    case VT_R8: case VT_DATE: return target == Target::Double;
    case VT_BOOL: return target == Target::Int32 || target == Target::Bool;
    case VT_BSTR: return target == Target::CString || target == Target::Bstr;
    case VT_DISPATCH: return target == Target::Dispatch;
    case VT_UNKNOWN: return target == Target::Unknown;
    case VT_VARIANT: return target == Target::Variant || target == Target::OleVariant;
    case VT_UI1: return target == Target::Byte;
    default: return false;
  }
}

// A failed call as the exception the caller catches.
[[noreturn]] void ThrowFailure(HRESULT hr, EXCEPINFO& info) {
  if (hr != DISP_E_EXCEPTION) AfxThrowOleException(hr);
  // A server may put off filling in the error details until they are asked for, so this has to run
  // before any field is read.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  auto* error = new COleDispatchException(BstrToAnsi(info.bstrDescription).c_str(), info.dwHelpContext, info.wCode);
  // A server reports either wCode or scode. With wCode 1001 the status stays 0; with both zero it
  // falls back to DISP_E_EXCEPTION, so the exception still carries a failure code.
  error->m_scError = info.wCode ? 0 : (info.scode ? info.scode : DISP_E_EXCEPTION);
  error->m_strSource = CString(std::string_view(BstrToAnsi(info.bstrSource)));
  error->m_strHelpFile = CString(std::string_view(BstrToAnsi(info.bstrHelpFile)));
  // The receiver of EXCEPINFO must free its strings, and the exception has its own converted
  // copies by now.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  throw error;
}

void FreeExceptionStrings(EXCEPINFO& info) {
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
}

// An object result counts as empty when the variant holds no value or a null interface. Reading
// punkVal serves both interface types, as they share the union's storage.
bool IsEmptyObject(const VARIANT& value) {
  return value.vt == VT_EMPTY || value.vt == VT_NULL ||
         ((value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal == nullptr);
}

// Stores a result already converted to `type`; takes over what it owns.
void StoreResult(VARIANT& value, VARTYPE type, const DispatchResult& result) {
  using Target = DispatchResult::Target;
  void* p = result.pointer;
  switch (result.target) {
    case Target::Short: *static_cast<short*>(p) = value.iVal; break;
    // This target serves VT_I4, VT_ERROR and VT_BOOL. VARIANT_TRUE is -1 in 16 bits, so a boolean
    // is turned into TRUE or FALSE rather than read as lVal.
    case Target::Int32: *static_cast<LONG*>(p) = type == VT_BOOL ? (value.boolVal ? TRUE : FALSE) : value.lVal; break;
    case Target::Long: *static_cast<long*>(p) = value.lVal; break;
    case Target::Float: *static_cast<float*>(p) = value.fltVal; break;
    case Target::Double: *static_cast<double*>(p) = value.dblVal; break;
    case Target::Bool: *static_cast<bool*>(p) = value.boolVal != 0; break;
    case Target::Byte: *static_cast<BYTE*>(p) = value.bVal; break;
    case Target::CString:
      *static_cast<::CString*>(p) = ::CString(std::string_view(BstrToAnsi(value.bstrVal)));
      VariantClear(&value);
      return;
    case Target::Bstr:
    case Target::Dispatch:
    case Target::Unknown:
      // The caller takes the string or the reference over.
      *static_cast<void**>(p) = value.byref;
      // Resets the variant without freeing: VariantClear here would free the string or release the
      // reference the caller has just received.
      VariantInit(&value);
      return;
    case Target::Variant:
      *static_cast<VARIANT*>(p) = value;
      VariantInit(&value);
      return;
    case Target::OleVariant:
      static_cast<COleVariant*>(p)->Attach(value);
      return;
    case Target::None:
      break;
  }
  VariantClear(&value);
}

}  // namespace

// One argument as it will be sent. Interfaces and variants in it are borrowed; only a string with
// ownsString set belongs to the slot. For a long passed by reference, the VARIANT points at
// longValue inside this slot, so slots must not move between Add and the end of Invoke; the array
// is allocated once and never resized.
struct DispatchCall::Slot {
  VARIANT value;
  bool ownsString = false;
  long* longTarget = nullptr;
  LONG longValue = 0;
};

// Each entry is one byte, so the length of the type string is the number of arguments expected. A
// null string means none.
DispatchCall::DispatchCall(const BYTE* types)
    : m_slots(nullptr), m_expected(types ? std::strlen(reinterpret_cast<const char*>(types)) : 0), m_count(0) {
  m_slots = new Slot[m_expected ? m_expected : 1];
  for (size_t i = 0; i < m_expected; ++i) VariantInit(&m_slots[i].value);
  m_types.assign(types ? reinterpret_cast<const char*>(types) : "", m_expected);
}

// Frees only the strings MakeString produced. VariantClear would be wrong here, since it would
// also release borrowed interfaces and variants.
DispatchCall::~DispatchCall() {
  for (size_t i = 0; i < m_count; ++i)
    if (m_slots[i].ownsString) SysFreeString(m_slots[i].value.bstrVal);
  delete[] m_slots;
}

// Fills the next free slot. m_count goes up only as the last step, so when a check throws, the
// unfinished slot stays uncounted and the destructor skips it.
void DispatchCall::Add(const DispatchArgument& argument) {
  using Kind = DispatchArgument::Kind;
  if (m_count >= m_expected) Mismatch();
  BYTE code = static_cast<BYTE>(m_types[m_count]);
  Slot& slot = m_slots[m_count];
  VARIANT& v = slot.value;
  if (code & kByReferenceCode) {
    VARTYPE type = static_cast<VARTYPE>(code & ~kByReferenceCode);
    // A by-reference VARIANT can be written by the object, so a ConstVariant argument is refused
    // here although the by-value entry accepts it.
    bool fits = type == VT_VARIANT ? argument.kind == Kind::Variant
                                   : argument.kind == Kind::Reference && ReferenceFits(type, argument.target);
    if (!fits || argument.pointer == nullptr) Mismatch();
    v.vt = static_cast<VARTYPE>(type | VT_BYREF);
    v.byref = const_cast<void*>(argument.pointer);
    if (argument.target == DispatchArgument::Target::Long) {
      // A long is wider than the 32-bit automation integer: pass a copy and
      // write it back after the call.
      slot.longTarget = static_cast<long*>(v.byref);
      // Throws DISP_E_OVERFLOW when the current long does not fit 32 bits, for example 5000000000,
      // instead of sending a cut-off value.
      slot.longValue = FitInteger<LONG>(DispatchArgument{Kind::Integer, {}, static_cast<long double>(*slot.longTarget)});
      v.plVal = &slot.longValue;
    }
    ++m_count;
    return;
  }
  switch (code) {
    case VT_I2: v.iVal = FitInteger<SHORT>(argument); break;
    case VT_I4: v.lVal = FitInteger<LONG>(argument); break;
    case VT_UI1: v.bVal = FitInteger<BYTE>(argument); break;
    case VT_ERROR: v.scode = FitInteger<SCODE>(argument); break;
    case VT_BOOL:
      if (argument.kind != Kind::Integer) Mismatch();
      // Tested against zero rather than narrowed: 65536 cut to 16 bits would become false.
      v.boolVal = argument.number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_R4: {
      double value = FitReal(argument);
      // Only finite values can overflow: 1e39 is beyond the float range and throws, while
      // infinities and NaN pass through as they are.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        AfxThrowOleException(DISP_E_OVERFLOW);
      v.fltVal = static_cast<float>(value);
      break;
    }
    case VT_R8: case VT_DATE: v.dblVal = FitReal(argument); break;
    case VT_BSTR:
    case kWideTextCode: {
      bool fits = argument.kind == Kind::WideText || argument.kind == Kind::Null ||
                  (code == VT_BSTR && argument.kind == Kind::Text);
      if (!fits) Mismatch();
      v.bstrVal = MakeString(argument);
      slot.ownsString = true;
      // The wide-text code exists only in type strings; the object must see an ordinary VT_BSTR.
      code = VT_BSTR;
      break;
    }
    case VT_DISPATCH:
      if (argument.kind != Kind::Dispatch && argument.kind != Kind::Null) Mismatch();
      // No AddRef is made, so the caller's reference must last until Invoke returns.
      v.pdispVal = static_cast<IDispatch*>(const_cast<void*>(argument.pointer));
      break;
    case VT_UNKNOWN:
      if (argument.kind != Kind::Dispatch && argument.kind != Kind::Unknown && argument.kind != Kind::Null) Mismatch();
      // The stored address is that of an IDispatch, so it is cast back to that type before being
      // converted to its base.
      v.punkVal = argument.kind == Kind::Dispatch
                      ? static_cast<IUnknown*>(static_cast<IDispatch*>(const_cast<void*>(argument.pointer)))
                      : static_cast<IUnknown*>(const_cast<void*>(argument.pointer));
      break;
    case VT_VARIANT:
      if ((argument.kind != Kind::Variant && argument.kind != Kind::ConstVariant) || argument.pointer == nullptr)
        Mismatch();
      // Passed as it stands (borrowed, not copied), as a by-value VARIANT.
      v = *static_cast<const VARIANT*>(argument.pointer);
      // Returns early so that the variant keeps its own vt instead of getting VT_VARIANT below.
      ++m_count;
      return;
    default:
      Mismatch();
  }
  v.vt = code;
  ++m_count;
}

void DispatchCall::Invoke(IDispatch* object, DISPID id, WORD flags, VARTYPE resultType,
                          const DispatchResult& result) {
  // Add has already refused surplus arguments; this catches missing ones.
  if (m_count != m_expected) Mismatch();
  if (!ResultFits(resultType, result.target) || (resultType != VT_EMPTY && result.pointer == nullptr)) Mismatch();
  std::vector<VARIANTARG> arguments(m_count);
  // DISPPARAMS lists arguments last to first: of three, slot 0 goes to index 2. These are shallow
  // copies, and the slots keep ownership of the strings.
  for (size_t i = 0; i < m_count; ++i) arguments[m_count - 1 - i] = m_slots[i].value;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(m_count), 0};
  // A property put must name its new value DISPID_PROPERTYPUT. Named arguments come first in the
  // array, which after the reversal is the last one added; earlier arguments stay positional as
  // indexes.
  if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && m_count > 0) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  VARIANT value;
  VariantInit(&value);
  EXCEPINFO info{};
  UINT argumentError = 0;
  HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &params, resultType == VT_EMPTY ? nullptr : &value, &info,
                              &argumentError);
  // Done before the failure check because ThrowFailure does not return; the caller's longs are
  // therefore updated after a failed call too.
  for (size_t i = 0; i < m_count; ++i)
    if (m_slots[i].longTarget) *m_slots[i].longTarget = m_slots[i].longValue;
  if (FAILED(hr)) {
    VariantClear(&value);
    ThrowFailure(hr, info);
  }
  FreeExceptionStrings(info);
  if (resultType == VT_EMPTY) return;
  // Has to come before the conversion, which would fail for an empty value; the caller gets a null
  // pointer instead.
  if ((resultType == VT_DISPATCH || resultType == VT_UNKNOWN) && IsEmptyObject(value)) {
    VariantClear(&value);
    *static_cast<void**>(result.pointer) = nullptr;
    return;
  }
  // A VT_VARIANT request keeps whatever type the server chose. Otherwise a VT_I2 answer to a VT_I4
  // request, say, is converted in place.
  if (resultType != VT_VARIANT && value.vt != resultType) {
    hr = VariantChangeType(&value, &value, 0, resultType);
    if (FAILED(hr)) {
      VariantClear(&value);
      AfxThrowOleException(hr);
    }
  }
  StoreResult(value, resultType, result);
}

}  // namespace rpt

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(nullptr), m_bAutoRelease(TRUE) {}

COleDispatchDriver::COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease)
    : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}

// The copy holds a reference of its own, so it releases it even when the source was attached
// without auto-release.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& source)
    : m_lpDispatch(source.m_lpDispatch), m_bAutoRelease(TRUE) {
  if (m_lpDispatch) m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& source) {
  if (this != &source) {
    LPDISPATCH shared = source.m_lpDispatch;
    // AddRef comes before the release, since the reference given up may be the one keeping the
    // same object alive.
    if (shared) shared->AddRef();
    ReleaseDispatch();
    m_lpDispatch = shared;
    m_bAutoRelease = TRUE;
  }
  return *this;
}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* error) {
  void* created = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, &created);
  if (FAILED(hr)) {
    if (error) error->m_sc = hr;
    return FALSE;
  }
  // CoCreateInstance already returned a counted reference, so it is attached without another
  // AddRef. The old object is let go only at this point, after creation has succeeded.
  AttachDispatch(static_cast<LPDISPATCH>(created), TRUE);
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(const char* progId, COleException* error) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) {
    if (error) error->m_sc = hr;
    return FALSE;
  }
  return CreateDispatch(clsid, error);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease) {
  ReleaseDispatch();
  m_lpDispatch = dispatch;
  m_bAutoRelease = autoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch() {
  LPDISPATCH dispatch = m_lpDispatch;
  m_lpDispatch = nullptr;
  return dispatch;
}

void COleDispatchDriver::ReleaseDispatch() {
  LPDISPATCH dispatch = m_lpDispatch;
  // The member is cleared before Release runs, so code reached from the object's teardown finds
  // the driver empty, and a repeated call does nothing.
  m_lpDispatch = nullptr;
  if (dispatch && m_bAutoRelease) dispatch->Release();
}

COleDispatchDriver::operator LPDISPATCH() { return m_lpDispatch; }

void COleDispatchDriver::GetProperty(DISPID id, VARTYPE type, rpt::DispatchResult result) const {
  InvokeHelper(id, DISPATCH_PROPERTYGET, type, result, nullptr);
}

// Squeezes a VARTYPE into a one-byte entry for SetProperty: VT_BYREF | VT_R8, 0x4005, becomes
// 0x45.
BYTE COleDispatchDriver::PropertyTypeCode(VARTYPE type) {
  if (type & VT_BYREF) return static_cast<BYTE>((type & ~VT_BYREF) | rpt::kByReferenceCode);
  return static_cast<BYTE>(type);
}
