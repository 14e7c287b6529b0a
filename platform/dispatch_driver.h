#pragma once
// COleDispatchDriver: a connection to one automation object, called late
// bound by dispatch identifier.
//
//   driver.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_I4, "text", 3);
//   IDispatch* child = nullptr;
//   driver.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &child, nullptr);
//   other.AttachDispatch(child);
//
// The parameter-type string lists one VTS_* entry per argument.  Each
// argument is checked against its entry when the call is made: a value of
// another kind (text for a number, a number for text, an object for a
// value), a number out of the entry's range or a wrong argument count
// throws COleException* (E_INVALIDARG, DISP_E_OVERFLOW) before anything is
// sent.  Accepted arguments per entry:
//   VTS_I2 VTS_I4 VTS_UI1 VTS_SCODE VTS_BOOL  any integer or enumeration (bool too)
//   VTS_R4 VTS_R8 VTS_DATE                    any number
//   VTS_BSTR   const char* or CString (process code page), const OLECHAR*,
//              std::u16string, nullptr (a null string)
//   VTS_WBSTR  const OLECHAR*, std::u16string, nullptr
//   VTS_DISPATCH / VTS_UNKNOWN  an interface pointer or nullptr (borrowed)
//   VTS_VARIANT  a VARIANT (COleVariant) or a pointer to one, passed by
//              value without copying
//   by reference (VTS_PI2, VTS_PI4, VTS_PR4, VTS_PR8, VTS_PDATE, VTS_PBSTR,
//   VTS_PDISPATCH, VTS_PUNKNOWN, VTS_PBOOL, VTS_PSCODE, VTS_PVARIANT,
//   VTS_PUI1)  a non-null pointer to storage of that type (short for PI2
//              and PBOOL, LONG or long for PI4, LONG for PSCODE, float,
//              double, BSTR, IDispatch*, IUnknown*, VARIANT, BYTE)
//
// The result is stored through a pointer of the type vtRet names: VT_I2
// short, VT_I4 LONG or long, VT_R4 float, VT_R8/VT_DATE double, VT_BOOL
// BOOL or bool, VT_BSTR CString (process code page) or BSTR (the caller
// frees it), VT_DISPATCH/VT_UNKNOWN an interface pointer (the caller owns
// the reference; null when the server answered nothing or an empty
// object), VT_VARIANT VARIANT or COleVariant, VT_ERROR LONG, VT_UI1 BYTE.
// A result of another type is converted with VariantChangeType; when that
// fails, COleException* with its code.
//
// Errors: a server's DISP_E_EXCEPTION throws COleDispatchException* with the
// server's description, code and source; any other failure COleException*.
//
// A driver that holds no object ignores every call: nothing is sent,
// nothing is thrown and the result is left as it was.
#include <string>
#include <type_traits>
#include <utility>

#include "platform/automation.h"
#include "platform/cstring.h"
#include "platform/exceptions.h"
#include "platform/ole_variant.h"

namespace rpt {

// One argument of InvokeHelper as the call sees it; made by
// MakeDispatchArgument from the host's value.
struct RPT_API DispatchArgument {
  enum class Kind { Integer, Real, Text, WideText, Null, Dispatch, Unknown, Variant, ConstVariant, Reference };
  // What a by-reference argument points at.
  enum class Target { None, Short, Int32, Long, Float, Double, Bstr, Dispatch, Unknown, Variant, Byte };
  Kind kind = Kind::Null;
  Target target = Target::None;
  long double number = 0;  // holds every 64-bit integer exactly
  const char* text = nullptr;
  const OLECHAR* wide = nullptr;
  size_t wideLength = 0;
  const void* pointer = nullptr;
};

// Where InvokeHelper stores its result.
struct RPT_API DispatchResult {
  enum class Target { None, Short, Int32, Long, Float, Double, Bool, CString, Bstr, Dispatch, Unknown, Variant,
                      OleVariant, Byte };
  Target target = Target::None;
  void* pointer = nullptr;

  DispatchResult() = default;
  DispatchResult(std::nullptr_t) {}
  template <class T>
  DispatchResult(T* result) : target(TargetOf<T>()), pointer(static_cast<void*>(result)) {}

 private:
  template <class T>
  static constexpr Target TargetOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, short>) return Target::Short;
    else if constexpr (std::is_same_v<U, LONG>) return Target::Int32;
    else if constexpr (std::is_same_v<U, long>) return Target::Long;
    else if constexpr (std::is_same_v<U, float>) return Target::Float;
    else if constexpr (std::is_same_v<U, double>) return Target::Double;
    else if constexpr (std::is_same_v<U, bool>) return Target::Bool;
    else if constexpr (std::is_same_v<U, ::CString>) return Target::CString;
    else if constexpr (std::is_same_v<U, BSTR>) return Target::Bstr;
    else if constexpr (std::is_same_v<U, IDispatch*>) return Target::Dispatch;
    else if constexpr (std::is_same_v<U, IUnknown*>) return Target::Unknown;
    else if constexpr (std::is_same_v<U, COleVariant>) return Target::OleVariant;
    else if constexpr (std::is_same_v<U, VARIANT>) return Target::Variant;
    else if constexpr (std::is_same_v<U, BYTE>) return Target::Byte;
    else static_assert(sizeof(T) == 0, "InvokeHelper: unsupported result type");
  }
};

// The parameter-type string of a call (nullptr or "" for none).
struct RPT_API DispatchParamInfo {
  const BYTE* types = nullptr;

  DispatchParamInfo(std::nullptr_t) {}
  template <class Char>
    requires(std::is_same_v<std::remove_cv_t<Char>, char> || std::is_same_v<std::remove_cv_t<Char>, BYTE>)
  DispatchParamInfo(Char* text) : types(reinterpret_cast<const BYTE*>(text)) {}
};

template <class T>
DispatchArgument MakeDispatchArgument(T&& value) {
  using U = std::remove_cvref_t<T>;
  DispatchArgument a;
  using Kind = DispatchArgument::Kind;
  using Target = DispatchArgument::Target;
  if constexpr (std::is_enum_v<U>) {
    a.kind = Kind::Integer;
    a.number = static_cast<long double>(static_cast<std::underlying_type_t<U>>(value));
  } else if constexpr (std::is_integral_v<U>) {
    a.kind = Kind::Integer;
    a.number = static_cast<long double>(value);
  } else if constexpr (std::is_floating_point_v<U>) {
    a.kind = Kind::Real;
    a.number = static_cast<long double>(value);
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    a.kind = Kind::Null;
  } else if constexpr (std::is_same_v<U, ::CString>) {
    a.kind = Kind::Text;
    a.text = value.GetString();
  } else if constexpr (std::is_same_v<U, std::u16string>) {
    a.kind = Kind::WideText;
    a.wide = value.c_str();
    a.wideLength = value.size();
  } else if constexpr (std::is_base_of_v<VARIANT, U>) {
    // A value is passed as it is; only an explicit pointer can stand for a
    // by-reference VARIANT.
    a.kind = Kind::ConstVariant;
    a.pointer = static_cast<const VARIANT*>(&value);
  } else if constexpr (std::is_pointer_v<U> || std::is_array_v<U>) {
    using P = std::remove_cv_t<std::remove_pointer_t<std::decay_t<U>>>;
    constexpr bool isConst = std::is_const_v<std::remove_pointer_t<std::decay_t<U>>>;
    const void* address = static_cast<const void*>(value);
    a.pointer = address;
    if constexpr (std::is_same_v<P, char>) {
      a.kind = address ? Kind::Text : Kind::Null;
      a.text = value;
    } else if constexpr (std::is_same_v<P, OLECHAR>) {
      a.kind = address ? Kind::WideText : Kind::Null;
      a.wide = value;
      a.wideLength = address ? std::char_traits<OLECHAR>::length(value) : 0;
    } else if constexpr (std::is_base_of_v<IDispatch, P>) {
      a.kind = address ? Kind::Dispatch : Kind::Null;
      a.pointer = static_cast<const IDispatch*>(value);
    } else if constexpr (std::is_base_of_v<IUnknown, P>) {
      a.kind = address ? Kind::Unknown : Kind::Null;
      a.pointer = static_cast<const IUnknown*>(value);
    } else if constexpr (std::is_base_of_v<VARIANT, P>) {
      a.kind = isConst ? Kind::ConstVariant : Kind::Variant;
      a.pointer = static_cast<const VARIANT*>(value);
    } else {
      static_assert(!isConst, "InvokeHelper: a by-reference argument needs writable storage");
      a.kind = Kind::Reference;
      if constexpr (std::is_same_v<P, short>) a.target = Target::Short;
      else if constexpr (std::is_same_v<P, LONG>) a.target = Target::Int32;
      else if constexpr (std::is_same_v<P, long>) a.target = Target::Long;
      else if constexpr (std::is_same_v<P, float>) a.target = Target::Float;
      else if constexpr (std::is_same_v<P, double>) a.target = Target::Double;
      else if constexpr (std::is_same_v<P, BSTR>) a.target = Target::Bstr;
      else if constexpr (std::is_same_v<P, IDispatch*>) a.target = Target::Dispatch;
      else if constexpr (std::is_same_v<P, IUnknown*>) a.target = Target::Unknown;
      else if constexpr (std::is_same_v<P, BYTE>) a.target = Target::Byte;
      else static_assert(sizeof(P) == 0, "InvokeHelper: unsupported by-reference argument type");
    }
  } else {
    static_assert(sizeof(U) == 0, "InvokeHelper: unsupported argument type");
  }
  return a;
}

// One InvokeHelper call: checks and converts the arguments one by one,
// makes the call and stores the result.  Owns the strings it made.
class RPT_API DispatchCall {
 public:
  explicit DispatchCall(const BYTE* types);
  ~DispatchCall();
  DispatchCall(const DispatchCall&) = delete;
  DispatchCall& operator=(const DispatchCall&) = delete;

  void Add(const DispatchArgument& argument);
  void Invoke(IDispatch* object, DISPID id, WORD flags, VARTYPE resultType, const DispatchResult& result);

 private:
  struct Slot;
  Slot* m_slots;
  std::string m_types;
  size_t m_expected;
  size_t m_count;
};

}  // namespace rpt

class RPT_API COleDispatchDriver {
 public:
  COleDispatchDriver();
  explicit COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
  // Shares the object (AddRef).
  COleDispatchDriver(const COleDispatchDriver& source);
  COleDispatchDriver& operator=(const COleDispatchDriver& source);
  virtual ~COleDispatchDriver();

  // Creates a new object of the class; on failure the driver is unchanged,
  // the code goes to `error` when given, and the answer is FALSE.
  BOOL CreateDispatch(REFCLSID clsid, COleException* error = nullptr);
  BOOL CreateDispatch(const char* progId, COleException* error = nullptr);
  // Takes over the reference (the one held before is released first).
  void AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
  // Gives the reference to the caller; the driver is then empty.
  LPDISPATCH DetachDispatch();
  void ReleaseDispatch();
  operator LPDISPATCH();

  template <class... Args>
  void InvokeHelper(DISPID id, WORD flags, VARTYPE resultType, rpt::DispatchResult result,
                    rpt::DispatchParamInfo types, Args&&... args) const {
    if (m_lpDispatch == nullptr) return;
    rpt::DispatchCall call(types.types);
    (call.Add(rpt::MakeDispatchArgument(std::forward<Args>(args))), ...);
    call.Invoke(m_lpDispatch, id, flags, resultType, result);
  }

  void GetProperty(DISPID id, VARTYPE type, rpt::DispatchResult result) const;
  // A property put (a put by reference for VT_DISPATCH) of one value.
  template <class T>
  void SetProperty(DISPID id, VARTYPE type, T&& value) {
    if (m_lpDispatch == nullptr) return;
    BYTE types[2] = {PropertyTypeCode(type), 0};
    InvokeHelper(id, type == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                 types, std::forward<T>(value));
  }

  LPDISPATCH m_lpDispatch;
  BOOL m_bAutoRelease;

 private:
  static BYTE PropertyTypeCode(VARTYPE type);
};
