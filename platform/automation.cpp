/*
 * Allocates length-prefixed UTF-16 strings and clears, copies and converts VARIANT values. A
 * conversion first looks through a by-reference source with Dereference, then Convert picks a
 * route: numbers pass through long double, text is parsed or formatted, and objects gain a
 * reference. The copying and converting calls build their result in a local variant and clear the
 * destination only afterwards, so a failure before that leaves the destination as it was. The
 * destination must therefore hold an initialised variant. The one piece of shared mutable state is
 * the count of live strings.
 */
#include "platform/automation.h"

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/code_page.h"
#include "platform/safe_array.h"

const IID IID_NULL = {};
const GUID GUID_NULL = {};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// Raised by SysAllocStringLen and lowered by SysFreeString; atomic, so strings can be allocated
// and freed on different threads without losing a count.
std::atomic<long> g_liveBstrs{0};

// A BSTR's block: the byte length, then the text and a terminating zero.
constexpr size_t kPrefix = sizeof(UINT);

// The pointer must come from SysAllocStringLen, because the length is read from the bytes just
// before the text.
UINT StoredByteLength(BSTR text) {
  UINT bytes;
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - kPrefix, sizeof bytes);
  return bytes;
}

bool IsBaseTypeKnown(VARTYPE base) {
  switch (base) {
    case VT_EMPTY: case VT_NULL: case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_INT: case VT_UINT: case VT_I8: case VT_UI8: case VT_R4: case VT_R8: case VT_DATE: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_VARIANT: case VT_UNKNOWN:
      return true;
    default:
      return false;
  }
}

// Accepts a known base type, alone or with the array and by-reference flags: VT_I4 | VT_BYREF
// (0x4003) passes. VT_CY is not among the known base types, so such a value is refused.
bool IsValidType(VARTYPE type) {
  VARTYPE base = type & VT_TYPEMASK;
  if (type & ~(VT_TYPEMASK | VT_BYREF | VT_ARRAY)) return false;
  if (!IsBaseTypeKnown(base)) return false;
  // A plain VARIANT only exists behind a reference or inside an array.
  if (base == VT_VARIANT && !(type & (VT_BYREF | VT_ARRAY))) return false;
  // Empty and null carry no value, so there is nothing to refer to or to make an array of.
  if ((base == VT_EMPTY || base == VT_NULL) && type != base) return false;
  return true;
}

// The value a by-reference variant points at, as a plain variant that owns
// nothing (its string, object or array still belong to the referenced
// storage).
HRESULT Dereference(const VARIANT& source, VARIANT& value) {
  VariantInit(&value);
  if (!(source.vt & VT_BYREF)) {
    value = source;
    return S_OK;
  }
  if (source.byref == nullptr) return E_INVALIDARG;
  // Only the by-reference flag is removed, so the array flag is still there for the next test and
  // stays in the resulting type.
  VARTYPE base = source.vt & ~VT_BYREF;
  if (base & VT_ARRAY) {
    value.vt = base;
    value.parray = *source.pparray;
    return S_OK;
  }
  switch (base) {
    case VT_VARIANT:
      if (source.pvarVal->vt & VT_BYREF) return DISP_E_BADVARTYPE;  // one level only
      value = *source.pvarVal;
      return S_OK;
    case VT_I1: value.cVal = *source.pcVal; break;
    case VT_UI1: value.bVal = *source.pbVal; break;
    case VT_I2: value.iVal = *source.piVal; break;
    case VT_UI2: value.uiVal = *source.puiVal; break;
    case VT_I4: value.lVal = *source.plVal; break;
    case VT_UI4: value.ulVal = *source.pulVal; break;
    case VT_INT: value.intVal = *source.pintVal; break;
    case VT_UINT: value.uintVal = *source.puintVal; break;
    case VT_I8: value.llVal = *source.pllVal; break;
    case VT_UI8: value.ullVal = *source.pullVal; break;
    case VT_R4: value.fltVal = *source.pfltVal; break;
    case VT_R8: value.dblVal = *source.pdblVal; break;
    case VT_DATE: value.date = *source.pdate; break;
    case VT_BOOL: value.boolVal = *source.pboolVal; break;
    case VT_ERROR: value.scode = *source.pscode; break;
    case VT_BSTR: value.bstrVal = *source.pbstrVal; break;
    case VT_DISPATCH: value.pdispVal = *source.ppdispVal; break;
    case VT_UNKNOWN: value.punkVal = *source.ppunkVal; break;
    default: return DISP_E_BADVARTYPE;
  }
  value.vt = base;
  return S_OK;
}

bool IsNumberType(VARTYPE type) {
  switch (type) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT:
    case VT_I8: case VT_UI8: case VT_R4: case VT_R8: case VT_DATE: case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// Every number type fits a long double exactly (64-bit integers included).
long double NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    case VT_I8: return static_cast<long double>(v.llVal);
    case VT_UI8: return static_cast<long double>(v.ullVal);
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_DATE: return v.date;
    // True counts as -1, the value of VARIANT_TRUE, so converting it to VT_I4 gives -1 and not 1.
    case VT_BOOL: return v.boolVal ? -1 : 0;
    default: return 0;
  }
}

// Rounds first and checks the range afterwards. For VT_UI1, 2.5 gives 2 and 255.4 gives 255, but
// 255.5 rounds to 256 and is an overflow.
template <class T>
HRESULT ToInteger(long double number, T& out) {
  // NaN would pass both range comparisons, since each is false for it, and casting it to an
  // integer is undefined.
  if (std::isnan(number)) return DISP_E_OVERFLOW;
  long double rounded = std::nearbyint(number);  // halves go to the even neighbour
  if (rounded < static_cast<long double>(std::numeric_limits<T>::min()) ||
      rounded > static_cast<long double>(std::numeric_limits<T>::max()))
    return DISP_E_OVERFLOW;
  out = static_cast<T>(rounded);
  return S_OK;
}

HRESULT NumberToVariant(long double number, VARTYPE type, VARIANT& out) {
  // Set before the range check, so on failure the variant already has the new type. That is
  // harmless to clear, because the types handled here own nothing.
  out.vt = type;
  switch (type) {
    case VT_I1: return ToInteger(number, out.cVal);
    case VT_UI1: return ToInteger(number, out.bVal);
    case VT_I2: return ToInteger(number, out.iVal);
    case VT_UI2: return ToInteger(number, out.uiVal);
    case VT_I4: return ToInteger(number, out.lVal);
    case VT_UI4: return ToInteger(number, out.ulVal);
    case VT_INT: return ToInteger(number, out.intVal);
    case VT_UINT: return ToInteger(number, out.uintVal);
    case VT_I8: return ToInteger(number, out.llVal);
    case VT_UI8: return ToInteger(number, out.ullVal);
    case VT_R4:
      // Only a finite number that is too large is an overflow, such as 1e39 for a float;
      // infinities and NaN are passed on as they are.
      if (std::isfinite(number) && std::fabs(number) > FLT_MAX) return DISP_E_OVERFLOW;
      out.fltVal = static_cast<float>(number);
      return S_OK;
    case VT_R8:
    case VT_DATE:
      if (std::isfinite(number) && std::fabs(number) > DBL_MAX) return DISP_E_OVERFLOW;
      // VT_DATE shares this branch because its union member is also a double; the number is the
      // day number.
      out.dblVal = static_cast<double>(number);
      return S_OK;
    case VT_BOOL:
      // No rounding takes place here, so 0.25 becomes true although it would become 0 as an
      // integer.
      out.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// Numbers as text, in the C locale whatever the process locale is: integers
// in full, reals with the significant digits of their type.
std::string NumberText(const VARIANT& v, USHORT flags) {
  char buffer[64];
  std::to_chars_result end{};
  switch (v.vt) {
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL) return v.boolVal ? "True" : "False";
      return v.boolVal ? "-1" : "0";
    case VT_R4:
      // The general format drops trailing zeros, so a float 0.1 gives 0.1 rather than the digits
      // of its binary value.
      end = std::to_chars(buffer, buffer + sizeof buffer, v.fltVal, std::chars_format::general, 7);
      break;
    case VT_R8:
    case VT_DATE:
      // Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives 0.3. A large value such as 1e20
      // comes out as 1e+20, and the loop below turns that into 1E+20.
      end = std::to_chars(buffer, buffer + sizeof buffer, v.dblVal, std::chars_format::general, 15);
      break;
    case VT_I8:
      end = std::to_chars(buffer, buffer + sizeof buffer, v.llVal);
      break;
    case VT_UI8:
      end = std::to_chars(buffer, buffer + sizeof buffer, v.ullVal);
      break;
    default:
      // Reached by the smaller integer types, whose values fit a long long; the two 64-bit types
      // are formatted directly above.
      end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(NumberOf(v)));
      break;
  }
  std::string text(buffer, end.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  if (text == "inf") return "INF";
  if (text == "-inf") return "-INF";
  if (text == "nan" || text == "-nan") return "NAN";
  return text;
}

// Only the text is folded to lower case, and only for ASCII letters, so the word must be passed in
// lower case.
bool EqualsNoCase(std::u16string_view text, const char* word) {
  size_t length = std::strlen(word);
  if (text.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

// A decimal number written in the C locale, with blanks around it allowed.
HRESULT ParseNumber(std::u16string_view text, long double& number) {
  std::string ascii;
  for (char16_t c : text) {
    // This filter keeps out forms that strtold would accept but that are not plain decimal
    // numbers, such as inf, nan and hexadecimal.
    bool allowed = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E' ||
                   c == u' ' || c == u'\t';
    if (!allowed) return DISP_E_TYPEMISMATCH;
    ascii.push_back(static_cast<char>(c));
  }
  const char* begin = ascii.c_str();
  char* end = nullptr;
  errno = 0;
  number = std::strtold(begin, &end);
  // Nothing was consumed: the text is empty, blank or has no digits where a number should start.
  if (end == begin) return DISP_E_TYPEMISMATCH;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything left after the trailing blanks makes the text invalid, so "1.5 " is accepted and "1
  // 2" is not.
  if (*end != '\0') return DISP_E_TYPEMISMATCH;
  // strtold may also set ERANGE for a number too close to zero; that is let through, and only an
  // infinite result counts as overflow.
  if (errno == ERANGE && std::isinf(number)) return DISP_E_OVERFLOW;
  return S_OK;
}

// The truth words are recognised only for a VT_BOOL target. Other text must be a number, so "2"
// becomes true as a VT_BOOL, while "true" as a VT_I4 is a type mismatch. A null string is treated
// as empty text and fails the same way.
HRESULT TextToVariant(BSTR source, VARTYPE type, VARIANT& out) {
  std::u16string_view text(source ? source : u"", SysStringLen(source));
  if (type == VT_BOOL) {
    if (EqualsNoCase(text, "true") || EqualsNoCase(text, "#true#")) {
      out.vt = VT_BOOL;
      out.boolVal = VARIANT_TRUE;
      return S_OK;
    }
    if (EqualsNoCase(text, "false") || EqualsNoCase(text, "#false#")) {
      out.vt = VT_BOOL;
      out.boolVal = VARIANT_FALSE;
      return S_OK;
    }
  }
  long double number = 0;
  HRESULT hr = ParseNumber(text, number);
  if (FAILED(hr)) return hr;
  return NumberToVariant(number, type, out);
}

// On success the result holds its own reference, to be released by VariantClear. A null object
// stays null and only changes its type.
HRESULT ToObject(const VARIANT& value, VARTYPE type, VARIANT& out) {
  if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  if (value.punkVal == nullptr) {
    out.vt = type;
    out.punkVal = nullptr;
    return S_OK;
  }
  // An IDispatch pointer is also an IUnknown pointer, so this direction needs no query, just one
  // more reference.
  if (type == VT_UNKNOWN) {
    value.punkVal->AddRef();
    out.vt = VT_UNKNOWN;
    out.punkVal = value.punkVal;
    return S_OK;
  }
  if (value.vt == VT_DISPATCH) {
    value.pdispVal->AddRef();
    out.vt = VT_DISPATCH;
    out.pdispVal = value.pdispVal;
    return S_OK;
  }
  void* dispatch = nullptr;
  // A successful QueryInterface has already added the reference that the result takes over, so
  // there is no AddRef here.
  HRESULT hr = value.punkVal->QueryInterface(IID_IDispatch, &dispatch);
  if (FAILED(hr) || dispatch == nullptr) return DISP_E_TYPEMISMATCH;
  out.vt = VT_DISPATCH;
  out.pdispVal = static_cast<IDispatch*>(dispatch);
  return S_OK;
}

// Converts a plain (not by-reference) value into a new value of `type`.
HRESULT Convert(const VARIANT& value, USHORT flags, VARTYPE type, VARIANT& out) {
  // Done before any return, so the caller can clear the result even after a failure.
  VariantInit(&out);
  if (type == VT_EMPTY) return S_OK;
  // These types own nothing, so a plain member copy is enough. It also lets null-to-null and
  // error-to-error succeed before the rejections below.
  if (value.vt == type && type != VT_BSTR && type != VT_DISPATCH && type != VT_UNKNOWN && !(type & VT_ARRAY)) {
    out = value;
    return S_OK;
  }
  // Arrays convert only to their own exact type, as a deep copy. A by-reference target fails,
  // because the value has already been dereferenced and cannot match it.
  if ((type & (VT_BYREF | VT_ARRAY)) || (value.vt & VT_ARRAY)) {
    if (value.vt != type) return DISP_E_TYPEMISMATCH;
    return VariantCopy(&out, &value);
  }
  if (type == VT_NULL || value.vt == VT_NULL) return DISP_E_TYPEMISMATCH;
  if (type == VT_ERROR || value.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  if (type == VT_DISPATCH || type == VT_UNKNOWN) return ToObject(value, type, out);
  if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  if (type == VT_BSTR) {
    if (value.vt == VT_BSTR) {
      out.vt = VT_BSTR;
      // A null source string normally becomes an allocated empty one here, since a null text of
      // length 0 still gets a block.
      out.bstrVal = SysAllocStringLen(value.bstrVal, SysStringLen(value.bstrVal));
      return value.bstrVal && !out.bstrVal ? E_OUTOFMEMORY : S_OK;
    }
    std::string text = value.vt == VT_EMPTY ? std::string() : NumberText(value, flags);
    out.vt = VT_BSTR;
    out.bstrVal = rpt::AnsiToBstr(text, rpt::kCodePageUtf8);
    return S_OK;
  }
  if (!IsNumberType(type)) return DISP_E_BADVARTYPE;
  // An empty value counts as zero, which gives false for VT_BOOL and an empty string in the text
  // branch above.
  if (value.vt == VT_EMPTY) return NumberToVariant(0, type, out);
  if (value.vt == VT_BSTR) return TextToVariant(value.bstrVal, type, out);
  if (!IsNumberType(value.vt)) return DISP_E_BADVARTYPE;
  return NumberToVariant(NumberOf(value), type, out);
}

}  // namespace

// The prefix holds the byte length without the terminator. Three characters store 6 in a block of
// 4 + 6 + 2 = 12 bytes, and SysStringLen gets back 6 / 2 = 3. A null text gives a zero-filled
// string of the requested length.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // Keeps prefix, text and terminator together within the range of a UINT, so the stored length
  // cannot wrap.
  if (length > (std::numeric_limits<UINT>::max() - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR)) return nullptr;
  size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  UINT stored = static_cast<UINT>(bytes);
  std::memcpy(block, &stored, sizeof stored);
  BSTR result = reinterpret_cast<BSTR>(block + kPrefix);
  if (text)
    std::memcpy(result, text, bytes);
  else
    std::memset(result, 0, bytes);
  result[length] = 0;
  ++g_liveBstrs;
  return result;
}

// Copies up to the first zero; text with zeros inside needs SysAllocStringLen. Null stays null,
// which stands for the empty string.
BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

UINT SysStringLen(BSTR text) { return text ? StoredByteLength(text) / sizeof(OLECHAR) : 0; }
UINT SysStringByteLen(BSTR text) { return text ? StoredByteLength(text) : 0; }

void SysFreeString(BSTR text) {
  if (text == nullptr) return;
  --g_liveBstrs;
  // The block starts at the prefix, and that is the address malloc returned.
  std::free(reinterpret_cast<char*>(text) - kPrefix);
}

// Releases nothing, so it is meant for storage that holds no owned value yet; otherwise the
// string, object or array in it would leak.
void VariantInit(VARIANT* value) {
  if (value == nullptr) return;
  std::memset(static_cast<void*>(value), 0, sizeof *value);
  value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  // A type that is not recognised leaves the value untouched, since there is no telling what it
  // owns.
  if (!IsValidType(value->vt)) return DISP_E_BADVARTYPE;
  if (!(value->vt & VT_BYREF)) {
    if (value->vt & VT_ARRAY) {
      // If the array cannot be destroyed, the variant keeps it and its type.
      HRESULT hr = SafeArrayDestroy(value->parray);
      if (FAILED(hr)) return hr;
    } else if (value->vt == VT_BSTR) {
      SysFreeString(value->bstrVal);
    } else if ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && value->punkVal) {
      value->punkVal->Release();
    }
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  if (destination == source) return S_OK;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  // Starts as a member-by-member copy, which is complete for numbers and by-reference values; the
  // branches below replace or AddRef what the source owns.
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    if (source->vt & VT_ARRAY) {
      copy.parray = nullptr;
      if (source->parray) {
        HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (source->vt == VT_BSTR && source->bstrVal) {
      copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
      source->punkVal->AddRef();
    }
  }
  // The copy is finished before the old value goes, so releasing that value cannot take away
  // something still to be copied. If clearing fails, the copy is undone and the destination keeps
  // its value.
  HRESULT hr = VariantClear(destination);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *destination = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* destination, const VARIANT* source) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  VARIANT value;
  // The view borrows from the source and VariantCopy turns it into an owned copy: VT_BSTR |
  // VT_BYREF ends up as a VT_BSTR with its own string.
  HRESULT hr = Dereference(*source, value);
  if (FAILED(hr)) return hr;
  VARIANT copy;
  VariantInit(&copy);
  hr = VariantCopy(&copy, &value);
  if (FAILED(hr)) return hr;
  hr = VariantClear(destination);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *destination = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  if (!IsValidType(source->vt) || !IsValidType(type)) return DISP_E_BADVARTYPE;
  VARIANT value;
  HRESULT hr = Dereference(*source, value);
  if (FAILED(hr)) return hr;
  VARIANT converted;
  // The value still borrows the source's storage. When source and destination are the same
  // variant, clearing it earlier would free the string being read here.
  hr = Convert(value, flags, type, converted);
  if (FAILED(hr)) {
    VariantClear(&converted);
    return hr;
  }
  // The source may be the destination: clear it only now.
  hr = VariantClear(destination);
  if (FAILED(hr)) {
    VariantClear(&converted);
    return hr;
  }
  *destination = converted;
  return S_OK;
}

namespace rpt {

// Even empty text gives an allocated string, which the caller must release with SysFreeString.
BSTR AnsiToBstr(std::string_view text, UINT codePage) {
  std::u16string wide = AnsiToUtf16(text, codePage);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
BSTR AnsiToBstr(std::string_view text) { return AnsiToBstr(text, GetAnsiCodePage()); }

std::string BstrToAnsi(BSTR text, UINT codePage) {
  if (text == nullptr) return std::string();
  return Utf16ToAnsi(std::u16string_view(text, SysStringLen(text)), codePage);
}
std::string BstrToAnsi(BSTR text) { return BstrToAnsi(text, GetAnsiCodePage()); }

// A reading taken at one moment; for a leak check, compare the readings before and after the work.
long LiveBstrCount() { return g_liveBstrs.load(); }

// The base type is looked up first and the flags are appended in a fixed order: 0x2008 gives
// BSTR|ARRAY, and 0x6003 gives I4|ARRAY|BYREF.
std::string VarTypeName(VARTYPE type) {
  static const struct {
    VARTYPE type;
    const char* name;
  } kNames[] = {
      {VT_EMPTY, "EMPTY"}, {VT_NULL, "NULL"}, {VT_I2, "I2"},     {VT_I4, "I4"},         {VT_R4, "R4"},
      {VT_R8, "R8"},       {VT_CY, "CY"},     {VT_DATE, "DATE"}, {VT_BSTR, "BSTR"},     {VT_DISPATCH, "DISPATCH"},
      {VT_ERROR, "ERROR"}, {VT_BOOL, "BOOL"}, {VT_VARIANT, "VARIANT"}, {VT_UNKNOWN, "UNKNOWN"}, {VT_I1, "I1"},
      {VT_UI1, "UI1"},     {VT_UI2, "UI2"},   {VT_UI4, "UI4"},   {VT_I8, "I8"},         {VT_UI8, "UI8"},
      {VT_INT, "INT"},     {VT_UINT, "UINT"},
  };
  std::string name;
  VARTYPE base = type & VT_TYPEMASK;
  for (const auto& entry : kNames)
    if (entry.type == base) name = entry.name;
  // A base type without an entry is shown by number, so 14 gives VT(14).
  if (name.empty()) name = "VT(" + std::to_string(base) + ")";
  if (type & VT_ARRAY) name += "|ARRAY";
  if (type & VT_BYREF) name += "|BYREF";
  return name;
}

}  // namespace rpt
