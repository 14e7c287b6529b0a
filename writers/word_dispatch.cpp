/*
 * Carries typed calls to Word objects over automation. A caller chains values into an Args, which
 * stores each as a variant in call order with a parallel list of by-reference marks. Call,
 * CallBool, CallLong and CallObject hand that list to Invoke, which builds the type string and the
 * argument array together. Property reads and writes skip Args and use the driver's own helpers.
 * Object results, from a call or a property, end in Take, which alone changes the receiving
 * connection.
 */
#include "writers/word_dispatch.h"

#include <climits>
#include <limits>

#include "platform/code_page.h"

namespace rpt::word {

namespace {

// One call with the arguments as variants, passed as they are.
void Invoke(COleDispatchDriver& on, DISPID id, WORD flags, VARTYPE resultType, DispatchResult result,
            const Args& args) {
  // Returns without touching result, so the callers give their result variable its "nothing" value
  // before they call.
  if (on.m_lpDispatch == nullptr) return;
  const std::vector<COleVariant>& values = args.Values();
  std::string types;
  // The variants a by-reference argument points at: copies, so that a
  // server writing through the reference changes no argument list.
  std::vector<COleVariant> referenced;
  referenced.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // The codes stand in the order in which the second loop adds the arguments. Short(1) followed
    // by LongByReference(5) gives VTS_VARIANT, VTS_PVARIANT and one entry in referenced.
    types += args.IsByReference(i) ? VTS_PVARIANT : VTS_VARIANT;
    if (args.IsByReference(i)) referenced.push_back(values[i]);
  }
  DispatchCall call(reinterpret_cast<const BYTE*>(types.c_str()));
  // A second pass, because the addresses of the copies are taken only once referenced has stopped
  // growing. next counts by-reference arguments only, so it lags behind i after each by-value one.
  size_t next = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (args.IsByReference(i))
      call.Add(MakeDispatchArgument(static_cast<VARIANT*>(&referenced[next++])));
    else
      call.Add(MakeDispatchArgument(values[i]));
  }
  call.Invoke(on.m_lpDispatch, id, flags, resultType, result);
}

// The connection takes over the object; none (an empty answer, or a
// connection that sent nothing) leaves it empty.
void Take(IDispatch* object, COleDispatchDriver& into) {
  if (object != nullptr)
    into.AttachDispatch(object);
  else
    into.ReleaseDispatch();
}

}  // namespace

std::u16string ChineseFontName() {
  // Byte escapes keep the literal independent of the encoding the source is compiled in.
  static constexpr char kBytes[] = "\xCB\xCE\xCC\xE5";
  return AnsiToUtf16(kBytes, 936);
}

float ToWordFloat(double value) {
  // The bounds are tested before the cast because converting a double outside float's range is
  // undefined in C++. 1e39 becomes about 3.4e38; NaN fails both comparisons and reaches the cast.
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax) return std::numeric_limits<float>::max();
  if (value < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

Args::Args() = default;

Args& Args::Long(long value) {
  // Word takes 32-bit integers; a larger number is held at the bounds.
  const long clamped = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value;
  // Where long has 64 bits, 3000000000 is stored as 2147483647; where it has 32, the clamp changes
  // nothing.
  m_values.emplace_back(clamped, static_cast<VARTYPE>(VT_I4));
  return *this;
}

Args& Args::LongByReference(long value) {
  Long(value);
  // The marks may be shorter than the values, as the by-value methods add none. resize fills the
  // gap with false: after two Short calls the list becomes false, false, true.
  m_byReference.resize(m_values.size());
  m_byReference.back() = true;
  return *this;
}

Args& Args::Short(short value) {
  m_values.emplace_back(value, static_cast<VARTYPE>(VT_I2));
  return *this;
}

Args& Args::Bool(bool value) {
  // Automation's true is -1, not 1, so the bool is translated rather than widened.
  m_values.emplace_back(static_cast<short>(value ? VARIANT_TRUE : VARIANT_FALSE), static_cast<VARTYPE>(VT_BOOL));
  return *this;
}

Args& Args::Text(const CString& text) {
  m_values.emplace_back(text);
  return *this;
}

Args& Args::Text(const std::u16string& text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  // The explicit length keeps embedded null characters. Attach then hands the string to the stored
  // variant, which frees it, so it is not freed here.
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  m_values.emplace_back();
  m_values.back().Attach(value);
  return *this;
}

Args& Args::Object(COleDispatchDriver& object) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_DISPATCH;
  value.pdispVal = object.m_lpDispatch;
  // The stored variant releases its pointer when it is destroyed, so it needs a reference of its
  // own beside the one the connection holds. An empty connection is sent as a null object, not as
  // an omitted argument.
  if (value.pdispVal != nullptr) value.pdispVal->AddRef();
  m_values.emplace_back();
  m_values.back().Attach(value);
  return *this;
}

Args& Args::Omitted() {
  // Automation's marker for an optional argument left out. It still takes a position, so the
  // arguments after it keep theirs.
  m_values.emplace_back(static_cast<long>(DISP_E_PARAMNOTFOUND), static_cast<VARTYPE>(VT_ERROR));
  return *this;
}

Args& Args::Fixed(const Arg& arg) {
  // arg.value counts only for kBool and kShort; the other two kinds ignore it.
  switch (arg.kind) {
    case Arg::kOmitted:
      return Omitted();
    case Arg::kBool:
      return Bool(arg.value != 0);
    case Arg::kShort:
      return Short(arg.value);
    case Arg::kEmptyText:
      return Text(CString());
  }
  return *this;
}

Args& Args::Fixed(const ArgList& list) {
  for (size_t i = 0; i < list.count; ++i) Fixed(list.args[i]);
  return *this;
}

Args& Args::Float(float value) {
  m_values.emplace_back(value);
  return *this;
}

Args& Args::ByReference() {
  // Replaces the earlier marks up to the current length. A value appended afterwards lies beyond
  // the list and goes by value again.
  m_byReference.assign(m_values.size(), true);
  return *this;
}

const std::vector<COleVariant>& Args::Values() const { return m_values; }

bool Args::IsByReference(size_t index) const { return index < m_byReference.size() && m_byReference[index]; }

void GetObject(COleDispatchDriver& from, DISPID id, COleDispatchDriver& into) {
  IDispatch* object = nullptr;
  // The property is read before into changes, so from and into may be the same connection.
  from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
  Take(object, into);
}

long GetLong(COleDispatchDriver& from, DISPID id) {
  LONG value = 0;
  from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &value, nullptr);
  return value;
}

bool GetBool(COleDispatchDriver& from, DISPID id) {
  bool value = false;
  from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BOOL, &value, nullptr);
  return value;
}

CString GetText(COleDispatchDriver& from, DISPID id) {
  CString value;
  from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &value, nullptr);
  return value;
}

void PutLong(COleDispatchDriver& to, DISPID id, long value) { to.SetProperty(id, VT_I4, value); }

void PutBool(COleDispatchDriver& to, DISPID id, bool value) { to.SetProperty(id, VT_BOOL, value); }

float GetFloat(COleDispatchDriver& from, DISPID id) {
  float value = 0;
  from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_R4, &value, nullptr);
  return value;
}

void PutFloat(COleDispatchDriver& to, DISPID id, float value) { to.SetProperty(id, VT_R4, value); }

void PutText(COleDispatchDriver& to, DISPID id, const CString& value) { to.SetProperty(id, VT_BSTR, value); }

void PutObject(COleDispatchDriver& to, DISPID id, COleDispatchDriver& value) {
  to.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_DISPATCH, value.m_lpDispatch);
}

void Call(COleDispatchDriver& on, DISPID id, const Args& args) {
  Invoke(on, id, DISPATCH_METHOD, VT_EMPTY, nullptr, args);
}

bool CallBool(COleDispatchDriver& on, DISPID id, const Args& args) {
  // A false result can mean Word's answer or an empty connection; the caller cannot tell them
  // apart here.
  bool value = false;
  Invoke(on, id, DISPATCH_METHOD, VT_BOOL, &value, args);
  return value;
}

long CallLong(COleDispatchDriver& on, DISPID id, const Args& args) {
  LONG value = 0;
  Invoke(on, id, DISPATCH_METHOD, VT_I4, &value, args);
  return value;
}

void CallObject(COleDispatchDriver& on, DISPID id, const Args& args, COleDispatchDriver& into) {
  IDispatch* object = nullptr;
  // If this throws, Take is not reached and into keeps its earlier object. An empty connection
  // does not throw: object stays null and into is emptied.
  Invoke(on, id, DISPATCH_METHOD, VT_DISPATCH, &object, args);
  Take(object, into);
}

}  // namespace rpt::word
