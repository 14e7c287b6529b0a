// The automation layer: values and their conversions, strings across code
// pages, safe arrays, the dispatch driver's argument checks and results,
// error mapping, COM start-up counting and the class registry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation.h"
#include "platform/class_registry.h"
#include "platform/dispatch_driver.h"
#include "platform/exceptions.h"
#include "platform/ole_variant.h"
#include "platform/safe_array.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/platform/test_schema.h"
#include "tests/support/recording_server.h"

namespace {

using automation_test::kSchema;
using rpt::test::Answer;
using rpt::test::Failure;
using rpt::test::RecordingServer;

// The unsigned literal has its top bit set, the mark of a failed HRESULT. The cast gives it the
// signed type that m_scError is compared with in ServerErrorsBecomeExceptions.
constexpr HRESULT kAccessDenied = static_cast<HRESULT>(0x80070005u);

// COM initialised for one test, balanced afterwards.
class ScopedCom {
 public:
  // The result is not checked. The destructor pairs this call with CoUninitialize even when a
  // failed ASSERT leaves the test early, so the thread's start-up count does not leak into
  // CountedPerThread, which needs it to begin at 0.
  ScopedCom() { CoInitialize(nullptr); }
  ~ScopedCom() { CoUninitialize(); }
};

// The code of the COleException a call throws, 0 when it throws none.
SCODE OleErrorOf(const std::function<void()>& call) {
  // MFC exceptions are thrown as pointers to heap objects, so the handler has to read the code
  // first and then call Delete. Exceptions of another type are not caught here and fail the
  // calling test. The 0 for "nothing thrown" equals S_OK, so a call that wrongly succeeds shows up
  // as a mismatch with the expected error.
  try {
    call();
  } catch (COleException* e) {
    SCODE sc = e->m_sc;
    e->Delete();
    return sc;
  }
  return 0;
}

// The returned VARIANT owns its string. It is handed over as a plain bitwise copy, so exactly one
// holder must pass it to VariantClear, or convert it in place, to keep the live BSTR count
// balanced.
VARIANT Text(const char16_t* text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}

// Takes the length from the BSTR prefix, so zeros inside the text are kept. For a null BSTR the
// length is 0 and the result is empty. The argument is only read and remains the caller's to free.
std::u16string Wide(BSTR text) { return std::u16string(text ? text : u"", SysStringLen(text)); }

// An object that only counts its references.
class CountedObject : public IDispatch {
 public:
  // Answers every interface request with itself and counts the reference, so conversions between
  // VT_DISPATCH and VT_UNKNOWN succeed and show up in refs.
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = this;
    ++refs;
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Reaching zero deletes nothing. That lets tests keep the object on the stack and still read
  // refs after the last release.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // The initial 1 stands for the test's own reference. A test whose copies were all released
  // therefore ends at 1, not 0.
  int refs = 1;
};

// --- VARIANT ---------------------------------------------------------------

struct ChangeCase {
  const char* name;
  // A function instead of a finished VARIANT, so that a string source is allocated only when its
  // row runs and the loop can free it again.
  std::function<VARIANT()> source;
  VARTYPE target;
  // Any value other than S_OK makes the loop skip number and text and check that the target stayed
  // empty.
  HRESULT hr;
  double number;        // expected numeric value (numbers and truth values)
  const char16_t* text;  // expected text (VT_BSTR targets)
};

// Builds a VARIANT of the given type from a double, which holds all values used here exactly, 2^31
// as VT_I8 included. Types outside the switch, such as VT_EMPTY and VT_NULL, get only their tag
// and ignore the number.
VARIANT Make(VARTYPE type, double number) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  switch (type) {
    case VT_I2: v.iVal = static_cast<SHORT>(number); break;
    case VT_I4: v.lVal = static_cast<LONG>(number); break;
    case VT_I8: v.llVal = static_cast<LONGLONG>(number); break;
    case VT_R4: v.fltVal = static_cast<float>(number); break;
    case VT_R8: v.dblVal = number; break;
    // Any non-zero number becomes VARIANT_TRUE, which is -1 and not 1.
    case VT_BOOL: v.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_ERROR: v.scode = static_cast<SCODE>(number); break;
    default: break;
  }
  return v;
}

// Reads the union member that the tag selects. An unlisted type gives NaN, which equals nothing,
// itself included, so a result of an unexpected type fails the EXPECT_EQ. A true VT_BOOL reads as
// -1.
double NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_UI1: return v.bVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal;
    default: return std::nan("");
  }
}

// Each row converts one source and checks the code plus the value. Halves round to the even
// neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A value of a convertible kind that does
// not fit is an overflow (70000 exceeds the I2 limit of 32767, 2^31 is one past the I4 limit),
// while text that is no finite number, such as "abc", "" or "inf", is a type mismatch. VT_EMPTY
// converts to 0 or to empty text, but VT_NULL is refused.
TEST(VariantChangeType, ConvertsNumbersTextAndTruthValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ChangeCase cases[] = {
      {"I4 to I2 in range", [] { return Make(VT_I4, 1234); }, VT_I2, S_OK, 1234, nullptr},
      {"I4 to I2 out of range", [] { return Make(VT_I4, 70000); }, VT_I2, DISP_E_OVERFLOW, 0, nullptr},
      {"R8 half to even", [] { return Make(VT_R8, 2.5); }, VT_I4, S_OK, 2, nullptr},
      {"R8 half to even up", [] { return Make(VT_R8, 3.5); }, VT_I4, S_OK, 4, nullptr},
      {"R8 negative half", [] { return Make(VT_R8, -2.5); }, VT_I4, S_OK, -2, nullptr},
      {"R8 NaN to I4", [=] { return Make(VT_R8, nan); }, VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {"R8 2^31 to I4", [] { return Make(VT_R8, 2147483648.0); }, VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {"I8 2^31 to I4", [] { return Make(VT_I8, 2147483648.0); }, VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {"R8 1e300 to R4", [] { return Make(VT_R8, 1e300); }, VT_R4, DISP_E_OVERFLOW, 0, nullptr},
      {"R8 to R4", [] { return Make(VT_R8, 0.5); }, VT_R4, S_OK, 0.5, nullptr},
      {"BOOL true to I4", [] { return Make(VT_BOOL, 1); }, VT_I4, S_OK, -1, nullptr},
      {"I2 to BOOL", [] { return Make(VT_I2, 7); }, VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {"I4 zero to BOOL", [] { return Make(VT_I4, 0); }, VT_BOOL, S_OK, VARIANT_FALSE, nullptr},
      {"EMPTY to I4", [] { return Make(VT_EMPTY, 0); }, VT_I4, S_OK, 0, nullptr},
      {"NULL to I4", [] { return Make(VT_NULL, 0); }, VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"ERROR to I4", [] { return Make(VT_ERROR, DISP_E_PARAMNOTFOUND); }, VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"text to I4", [] { return Text(u"12"); }, VT_I4, S_OK, 12, nullptr},
      {"text with blanks to R8", [] { return Text(u" 3.25 "); }, VT_R8, S_OK, 3.25, nullptr},
      {"word to I4", [] { return Text(u"abc"); }, VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"empty text to I4", [] { return Text(u""); }, VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"inf text to R8", [] { return Text(u"inf"); }, VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"huge text to R8", [] { return Text(u"1e400"); }, VT_R8, DISP_E_OVERFLOW, 0, nullptr},
      {"huge text to I4", [] { return Text(u"99999999999"); }, VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {"True to BOOL", [] { return Text(u"True"); }, VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {"false to BOOL", [] { return Text(u"false"); }, VT_BOOL, S_OK, VARIANT_FALSE, nullptr},
      {"R8 to text", [] { return Make(VT_R8, 0.1); }, VT_BSTR, S_OK, 0, u"0.1"},
      {"large R8 to text", [] { return Make(VT_R8, 1e300); }, VT_BSTR, S_OK, 0, u"1E+300"},
      {"R4 to text", [] { return Make(VT_R4, 1.5); }, VT_BSTR, S_OK, 0, u"1.5"},
      {"I4 to text", [] { return Make(VT_I4, -5); }, VT_BSTR, S_OK, 0, u"-5"},
      {"BOOL to text", [] { return Make(VT_BOOL, 1); }, VT_BSTR, S_OK, 0, u"-1"},
      {"EMPTY to text", [] { return Make(VT_EMPTY, 0); }, VT_BSTR, S_OK, 0, u""},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT source = c.source();
    VARIANT result;
    // The target must start as VT_EMPTY: the conversion treats it as a live VARIANT, and the
    // failure branch below relies on that starting tag to see that nothing was written.
    VariantInit(&result);
    EXPECT_EQ(VariantChangeType(&result, &source, 0, c.target), c.hr);
    if (c.hr == S_OK) {
      // The tag is checked along with the value because the value sits in a union and means
      // something only under the right type.
      EXPECT_EQ(result.vt, c.target);
      if (c.text)
        EXPECT_EQ(Wide(result.bstrVal), c.text);
      else
        EXPECT_EQ(NumberOf(result), c.number);
    } else {
      EXPECT_EQ(result.vt, VT_EMPTY);  // a failed conversion leaves the target alone
    }
    // In the VT_BSTR rows the result owns a new string and in the text rows the source owns one,
    // so both are cleared on each round.
    VariantClear(&result);
    VariantClear(&source);
  }
}

// Covers the conversions the table cannot express: a source read through a pointer, source and
// target being the same VARIANT, the flag that spells out truth values, and interface pointers
// with their reference counts.
TEST(VariantChangeType, ByReferenceInPlaceAndObjects) {
  LONG stored = 41;
  VARIANT reference;
  VariantInit(&reference);
  // The VARIANT holds only the address of stored. The conversion follows the pointer, so 41
  // arrives as the VT_R8 value 41.0 and the reference itself owns nothing.
  reference.vt = VT_I4 | VT_BYREF;
  reference.plVal = &stored;
  VARIANT value;
  VariantInit(&value);
  ASSERT_EQ(VariantChangeType(&value, &reference, 0, VT_R8), S_OK);
  EXPECT_EQ(value.dblVal, 41.0);

  // In place: the text is replaced by the number and freed.
  long before = rpt::LiveBstrCount();
  // The live count was taken before this string was made. It can return to that value only if the
  // conversion frees "17" after reading it, although it writes its result over the same VARIANT.
  VARIANT text = Text(u"17");
  ASSERT_EQ(VariantChangeType(&text, &text, 0, VT_I2), S_OK);
  EXPECT_EQ(text.vt, VT_I2);
  EXPECT_EQ(text.iVal, 17);
  EXPECT_EQ(rpt::LiveBstrCount(), before);

  VARIANT flag = Make(VT_BOOL, 1);
  // Without VARIANT_ALPHABOOL the same source gives "-1", as the "BOOL to text" row of the table
  // shows.
  ASSERT_EQ(VariantChangeType(&value, &flag, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(Wide(value.bstrVal), u"True");
  VariantClear(&value);

  CountedObject object;
  VARIANT dispatch;
  VariantInit(&dispatch);
  dispatch.vt = VT_DISPATCH;
  dispatch.pdispVal = &object;
  // An object does not turn into a number; CountedObject also answers Invoke with E_NOTIMPL, so it
  // has no default value to offer.
  EXPECT_EQ(VariantChangeType(&value, &dispatch, 0, VT_I4), DISP_E_TYPEMISMATCH);
  // The converted VARIANT holds a reference of its own, so refs goes from 1 to 2, and clearing
  // that VARIANT brings it back to 1.
  ASSERT_EQ(VariantChangeType(&value, &dispatch, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(object.refs, 2);
  VariantClear(&value);
  EXPECT_EQ(object.refs, 1);

  VARIANT bad;
  VariantInit(&bad);
  // A tag that names no type. Both clearing and converting report it, and since the VARIANT owns
  // nothing, leaving it uncleared leaks nothing.
  bad.vt = 0x0FFF;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeType(&value, &bad, 0, VT_I4), DISP_E_BADVARTYPE);
}

TEST(Variant, CopiesOwnTheirStringsAndObjects) {
  long before = rpt::LiveBstrCount();
  VARIANT text = Text(u"abc");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  // Different pointers show that the characters were duplicated. Clearing the original and then
  // reading the copy again shows that the two do not depend on each other.
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(Wide(copy.bstrVal), u"abc");
  VariantClear(&text);
  EXPECT_EQ(Wide(copy.bstrVal), u"abc");

  // A by-reference copy shares the referenced string; VariantCopyInd makes
  // its own.
  BSTR owned = SysAllocString(u"ref");
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BSTR | VT_BYREF;
  reference.pbstrVal = &owned;
  // The target still holds "abc" from the first copy. VariantCopy releases that before it stores
  // the reference, otherwise the count at the end of the string part would be one too high.
  ASSERT_EQ(VariantCopy(&copy, &reference), S_OK);
  EXPECT_EQ(copy.pbstrVal, &owned);
  VariantClear(&copy);  // frees nothing
  // Follows the reference and duplicates the string, so VT_BYREF is gone from the type and the
  // copy must be cleared separately from owned.
  ASSERT_EQ(VariantCopyInd(&copy, &reference), S_OK);
  EXPECT_EQ(copy.vt, VT_BSTR);
  EXPECT_NE(copy.bstrVal, owned);
  VariantClear(&copy);
  // Neither the reference nor its plain copy ever owned this string, so the test frees it itself
  // before comparing the counts.
  SysFreeString(owned);
  EXPECT_EQ(rpt::LiveBstrCount(), before);

  CountedObject object;
  VARIANT dispatch;
  VariantInit(&dispatch);
  dispatch.vt = VT_DISPATCH;
  dispatch.pdispVal = &object;
  ASSERT_EQ(VariantCopy(&copy, &dispatch), S_OK);
  EXPECT_EQ(object.refs, 2);
  VariantClear(&copy);
  EXPECT_EQ(object.refs, 1);
}

TEST(Bstr, LengthPrefixAndZerosInside) {
  const char16_t withZero[] = {u'a', 0, u'b'};
  // The length is passed explicitly because a zero-terminated read would stop after the first
  // letter. Three characters give a byte length of 6, and text[3] is the terminator, which the
  // length does not count.
  BSTR text = SysAllocStringLen(withZero, 3);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(SysStringByteLen(text), 6u);
  EXPECT_EQ(text[3], 0);
  // The expected string needs its explicit length too; built from the literal alone it would end
  // at the zero and hold only "a".
  EXPECT_EQ(rpt::BstrToAnsi(text), std::string("a\0b", 3));
  SysFreeString(text);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  // With no source text, the requested length is still allocated and counted, here as two
  // characters.
  BSTR blank = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(SysStringLen(blank), 2u);
  EXPECT_EQ(blank[0], 0);
  SysFreeString(blank);
}

TEST(Bstr, CodePagesRoundTrip) {
  // Conversions called without a code page argument use this one while the object is in scope. Six
  // bytes become three characters, so SysStringLen and the byte length of the narrow text differ.
  ScopedCodePage korean(949);
  const std::string hangul = "\xC7\xD1\xB1\xB9\xBE\xEE";  // 한국어 in code page 949
  BSTR text = rpt::AnsiToBstr(hangul);
  EXPECT_EQ(Wide(text), u"한국어");
  EXPECT_EQ(rpt::BstrToAnsi(text), hangul);
  SysFreeString(text);

  // A text kept in code page 936 converts with its own code page whatever
  // the process uses.
  const std::string songti = "\xCB\xCE\xCC\xE5";  // 宋体 in code page 936
  text = rpt::AnsiToBstr(songti, 936);
  EXPECT_EQ(Wide(text), u"宋体");
  EXPECT_EQ(rpt::BstrToAnsi(text, 936), songti);
  SysFreeString(text);
  {
    // Inside this block the default changes, so the bytes that needed an explicit 936 above now
    // convert without it.
    ScopedCodePage chinese(936);
    text = rpt::AnsiToBstr(songti);
    EXPECT_EQ(Wide(text), u"宋体");
    SysFreeString(text);
  }

  // Double-byte characters whose trail byte is a brace, a backslash or '@',
  // and a text longer than any conversion buffer, survive the round trip.
  const struct {
    UINT codePage;
    std::string bytes;
    std::u16string wide;
  } trails[] = {
      {936, "\x81\x7B\x81\x7D", u"亄亇"}, {932, "\x95\x5C\x83\x40", u"表ァ"}, {950, "\xA4\x40\xA5\x5C", u"一功"},
  };
  // Each row passes its own code page explicitly, so the scoped 949 must not influence the result
  // in either direction.
  for (const auto& t : trails) {
    text = rpt::AnsiToBstr(t.bytes, t.codePage);
    EXPECT_EQ(Wide(text), t.wide) << t.codePage;
    EXPECT_EQ(rpt::BstrToAnsi(text, t.codePage), t.bytes) << t.codePage;
    SysFreeString(text);
  }
  // Converts with the default page again, so it depends on the block above having restored 949.
  // The 3000 repetitions of six bytes are 18000 bytes and come out as 9000 characters.
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += hangul;
  text = rpt::AnsiToBstr(longText);
  EXPECT_EQ(SysStringLen(text), 9000u);
  EXPECT_EQ(rpt::BstrToAnsi(text), longText);
  SysFreeString(text);

  // A lone surrogate (a broken answer) comes back as '?', never as bytes
  // that would start a double-byte character.
  const char16_t broken[] = {u'a', 0xD800, u'b', 0xDC00};
  text = SysAllocStringLen(broken, 4);
  EXPECT_EQ(rpt::BstrToAnsi(text), "a?b?");
  SysFreeString(text);
}

TEST(COleVariant, ConstructorsGiveTheClassicTypes) {
  struct Case {
    const char* name;
    COleVariant value;
    VARTYPE type;
    double number;
  };
  // The C++ argument type picks the VARIANT type unless VT_BOOL is named. In that case the number
  // is normalised: TRUE, which is 1, is stored as VARIANT_TRUE, which is -1.
  const Case cases[] = {
      {"short", COleVariant(static_cast<short>(-3)), VT_I2, -3},
      {"short as BOOL", COleVariant(static_cast<short>(TRUE), VT_BOOL), VT_BOOL, VARIANT_TRUE},
      {"int", COleVariant(7), VT_I4, 7},
      {"long", COleVariant(8L), VT_I4, 8},
      {"int as BOOL", COleVariant(0, VT_BOOL), VT_BOOL, VARIANT_FALSE},
      {"byte", COleVariant(static_cast<BYTE>(200)), VT_UI1, 200},
      {"float", COleVariant(1.5f), VT_R4, 1.5},
      {"double", COleVariant(2.25), VT_R8, 2.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.vt, c.type);
    EXPECT_EQ(NumberOf(c.value), c.number);
  }
  // DISP_E_PARAMNOTFOUND under VT_ERROR is the automation convention for an omitted optional
  // argument. This value and the date are checked outside the table because NumberOf does not read
  // VT_ERROR or VT_DATE.
  COleVariant omitted(DISP_E_PARAMNOTFOUND, VT_ERROR);
  EXPECT_EQ(omitted.vt, VT_ERROR);
  EXPECT_EQ(omitted.scode, DISP_E_PARAMNOTFOUND);
  COleVariant date(45000.5, VT_DATE);
  EXPECT_EQ(date.vt, VT_DATE);

  // A long is 64 bits wide here, but the constructor stores it as VT_I4 with 32. A value that does
  // not fit throws instead of being cut off. The next two lines name a type that does not belong
  // to the constructor's argument, which is an invalid argument and not an overflow.
  EXPECT_EQ(OleErrorOf([] { COleVariant tooWide(1L << 40); }), DISP_E_OVERFLOW);
  EXPECT_EQ(OleErrorOf([] { COleVariant wrong(1.0, VT_I4); }), E_INVALIDARG);
  EXPECT_EQ(OleErrorOf([] { COleVariant wrong(static_cast<short>(1), VT_BSTR); }), E_INVALIDARG);
}

TEST(COleVariant, TextCopiesMovesAndChangeType) {
  ScopedCodePage korean(949);
  // Counted outside the block so that the final comparison runs after the destructors of all the
  // COleVariants inside it.
  long before = rpt::LiveBstrCount();
  {
    COleVariant text("\xC7\xD1");  // 한
    EXPECT_EQ(text.vt, VT_BSTR);
    EXPECT_EQ(Wide(text.bstrVal), u"한");
    COleVariant copy(text);
    // The pointers differ while operator== reports equality, so the comparison looks at the
    // content and not at the address.
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_TRUE(copy == text);
    COleVariant moved(std::move(copy));
    // A moved-from value is defined to be VT_EMPTY. Its string now belongs to moved, so only one
    // destructor frees it.
    EXPECT_EQ(copy.vt, VT_EMPTY);
    EXPECT_TRUE(moved == text);
    // Assigning a number over a string has to free the string first; the live count at the end
    // would show it otherwise.
    moved = 5;
    EXPECT_EQ(moved.vt, VT_I4);
    EXPECT_TRUE(moved != text);

    COleVariant number(CString("42"));
    number.ChangeType(VT_I4);
    EXPECT_EQ(number.lVal, 42);
    COleVariant word("forty");
    EXPECT_EQ(OleErrorOf([&] { word.ChangeType(VT_I4); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(word.vt, VT_BSTR);  // unchanged after the failure

    // Ownership passes from word to raw and then to attached. Each step empties the previous
    // holder, so the string has one owner at a time and is freed once, by the destructor of
    // attached.
    VARIANT raw = word.Detach();
    EXPECT_EQ(word.vt, VT_EMPTY);
    COleVariant attached;
    attached.Attach(raw);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(Wide(attached.bstrVal), u"forty");
  }
  EXPECT_EQ(rpt::LiveBstrCount(), before);
}

// --- safe arrays ------------------------------------------------------------

TEST(SafeArray, OneAndTwoDimensionsWithBounds) {
  // The arguments are the element type, the lower bound and the count, so the valid indexes are 1
  // to 3 and the loop stores 10, 20 and 30.
  SAFEARRAY* vector = SafeArrayCreateVector(VT_I4, 1, 3);
  ASSERT_NE(vector, nullptr);
  for (LONG i = 1; i <= 3; ++i) {
    LONG value = i * 10;
    ASSERT_EQ(SafeArrayPutElement(vector, &i, &value), S_OK);
  }
  LONG lower = 0, upper = 0, value = 0;
  EXPECT_EQ(SafeArrayGetLBound(vector, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(vector, 1, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  LONG index = 2;
  EXPECT_EQ(SafeArrayGetElement(vector, &index, &value), S_OK);
  EXPECT_EQ(value, 20);
  // Tries the direct neighbours of the range and both extremes of LONG. With the extremes, a check
  // that simply subtracts the lower bound could overflow: the minimum minus 1 is not a LONG.
  for (LONG bad : {0, 4, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()}) {
    EXPECT_EQ(SafeArrayGetElement(vector, &bad, &value), DISP_E_BADINDEX) << bad;
    EXPECT_EQ(SafeArrayPutElement(vector, &bad, &value), DISP_E_BADINDEX) << bad;
  }
  // Dimensions are numbered from 1, so 0 is as wrong as 2 for a vector.
  EXPECT_EQ(SafeArrayGetLBound(vector, 2, &lower), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetLBound(vector, 0, &lower), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(vector), S_OK);

  // Two dimensions (rows 1..2, columns 1..3): the first index varies
  // fastest in storage.
  SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
  SAFEARRAY* grid = SafeArrayCreate(VT_I2, 2, bounds);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(SafeArrayGetDim(grid), 2u);
  EXPECT_EQ(SafeArrayGetUBound(grid, 2, &upper), S_OK);
  EXPECT_EQ(upper, 3);
  for (LONG row = 1; row <= 2; ++row)
    for (LONG column = 1; column <= 3; ++column) {
      LONG at[2] = {row, column};
      // Puts both indexes into the value, so row 2, column 3 holds 23 and the memory order can be
      // read off directly: 11, 21, 12, 22, 13, 23.
      SHORT cell = static_cast<SHORT>(row * 10 + column);
      ASSERT_EQ(SafeArrayPutElement(grid, at, &cell), S_OK);
    }
  void* data = nullptr;
  // Handing out the raw pointer locks the array. Destroying it is refused until the matching
  // SafeArrayUnaccessData, and a second unlock without a lock is an error as well.
  ASSERT_EQ(SafeArrayAccessData(grid, &data), S_OK);
  const SHORT* cells = static_cast<const SHORT*>(data);
  EXPECT_EQ(std::vector<SHORT>(cells, cells + 6), (std::vector<SHORT>{11, 21, 12, 22, 13, 23}));
  EXPECT_EQ(SafeArrayDestroy(grid), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(grid), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(grid), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(grid), S_OK);

  // An empty dimension at the lowest bound has no upper bound to give.
  SAFEARRAY* none = SafeArrayCreateVector(VT_I4, std::numeric_limits<LONG>::min(), 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(SafeArrayGetUBound(none, 1, &upper), DISP_E_OVERFLOW);
  index = 0;
  EXPECT_EQ(SafeArrayGetElement(none, &index, &value), DISP_E_BADINDEX);
  SafeArrayDestroy(none);

  // 0x10000 times 0x10000 is 2^32 elements, one more than a 32-bit count can hold, so no array is
  // created. The last check uses a single dimension of the same size, where the unknown element
  // type is the remaining reason to refuse.
  SAFEARRAYBOUND huge[2] = {{0x10000, 0}, {0x10000, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, huge), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, huge), nullptr);
  EXPECT_EQ(SafeArrayCreate(0x7F, 1, huge), nullptr);
}

TEST(SafeArray, StringsObjectsAndVariantsAreOwned) {
  long before = rpt::LiveBstrCount();
  CountedObject object;
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 2);
  SAFEARRAY* objects = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
  SAFEARRAY* values = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  LONG i = 0;
  BSTR word = SysAllocString(u"word");
  // For strings and objects the pointer itself is passed, not its address, while numbers and
  // VARIANTs are passed by address. The array stores its own copy, so word still has to be freed
  // below.
  ASSERT_EQ(SafeArrayPutElement(texts, &i, word), S_OK);
  ASSERT_EQ(SafeArrayPutElement(texts, &i, word), S_OK);  // replaces (and frees) the first copy
  SysFreeString(word);
  ASSERT_EQ(SafeArrayPutElement(objects, &i, static_cast<IDispatch*>(&object)), S_OK);
  EXPECT_EQ(object.refs, 2);
  COleVariant text("x");
  ASSERT_EQ(SafeArrayPutElement(values, &i, static_cast<VARIANT*>(&text)), S_OK);

  BSTR out = nullptr;
  // Reading takes the address of a BSTR and returns a fresh copy, which the caller frees.
  ASSERT_EQ(SafeArrayGetElement(texts, &i, &out), S_OK);
  EXPECT_EQ(Wide(out), u"word");
  SysFreeString(out);
  VARIANT item;
  ASSERT_EQ(SafeArrayGetElement(values, &i, &item), S_OK);
  EXPECT_EQ(Wide(item.bstrVal), u"x");
  VariantClear(&item);

  SAFEARRAY* copy = nullptr;
  // Copying an array of objects adds a reference for each element: one held by the test, one by
  // objects and one by copy make 3. Destroying both arrays takes refs back to 1.
  ASSERT_EQ(SafeArrayCopy(objects, &copy), S_OK);
  EXPECT_EQ(object.refs, 3);
  SafeArrayDestroy(copy);
  SafeArrayDestroy(objects);
  EXPECT_EQ(object.refs, 1);
  SafeArrayDestroy(texts);
  SafeArrayDestroy(values);
  // The variable would free its string only at the end of the test, after the count is compared,
  // so it is cleared by hand.
  text.Clear();
  EXPECT_EQ(rpt::LiveBstrCount(), before);
}

TEST(COleSafeArray, CreateElementsAndClearErrors) {
  COleSafeArray row;
  const double numbers[] = {1.5, 2.5, 3.5};
  // Copies the three numbers in at creation. Lower bounds are 0 here, unlike in the vector test
  // above, so index 2 is the last element and 3 is the first invalid one.
  row.CreateOneDim(VT_R8, 3, numbers);
  EXPECT_EQ(row.vt, VT_ARRAY | VT_R8);
  EXPECT_EQ(row.GetDim(), 1u);
  EXPECT_EQ(row.GetOneDimSize(), 3u);
  long index = 2, lower = -1, upper = -1;
  double value = 0;
  row.GetElement(&index, &value);
  EXPECT_EQ(value, 3.5);
  row.GetLBound(1, &lower);
  row.GetUBound(1, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 2);
  long bad = 3;
  EXPECT_EQ(OleErrorOf([&] { row.GetElement(&bad, &value); }), DISP_E_BADINDEX);
  // 2^40 has only zeros in its low 32 bits. Narrowed to a LONG without a check it would become the
  // valid index 0 and overwrite the first element.
  long outOfRange = 1L << 40;
  EXPECT_EQ(OleErrorOf([&] { row.PutElement(&outOfRange, &value); }), DISP_E_BADINDEX);
  EXPECT_EQ(OleErrorOf([&] { row.GetLBound(2, &lower); }), DISP_E_BADINDEX);

  COleSafeArray grid;
  // Only sizes are given and the lower bounds are 0, so the upper bound of the second dimension is
  // 2 and {1, 2} is the last cell.
  DWORD sizes[2] = {2, 3};
  grid.Create(VT_VARIANT, 2, sizes);
  EXPECT_EQ(grid.GetDim(), 2u);
  grid.GetUBound(2, &upper);
  EXPECT_EQ(upper, 2);
  long at[2] = {1, 2};
  COleVariant cell("cell");
  grid.PutElement(at, static_cast<VARIANT*>(&cell));
  COleSafeArray copy(grid);
  VARIANT read;
  copy.GetElement(at, &read);
  EXPECT_EQ(Wide(read.bstrVal), u"cell");
  VariantClear(&read);

  COleSafeArray empty;
  // A COleSafeArray that was never created holds no array to ask. The same object then serves for
  // three failing operations: an unknown element type, a size of 2^32 elements and a VARIANT that
  // is not an array.
  EXPECT_EQ(OleErrorOf([&] { empty.GetDim(); }), E_INVALIDARG);
  EXPECT_EQ(OleErrorOf([&] { empty.CreateOneDim(0x7F, 1); }), DISP_E_BADVARTYPE);
  DWORD huge[2] = {0x10000, 0x10000};
  EXPECT_EQ(OleErrorOf([&] { empty.Create(VT_VARIANT, 2, huge); }), E_OUTOFMEMORY);
  EXPECT_EQ(OleErrorOf([&] { empty = COleVariant(1); }), DISP_E_TYPEMISMATCH);
}

// --- the dispatch driver ------------------------------------------------------

class DriverTest : public ::testing::Test {
 protected:
  // The driver takes over the reference that CreateRoot returns, so the fixture does not release
  // it separately.
  DriverTest() : server(kSchema) { app.AttachDispatch(server.CreateRoot()); }
  ~DriverTest() override {
    // The members are destroyed only after this body has run. The driver must therefore give up
    // its reference here, or the check that follows would still find the root object in use.
    app.ReleaseDispatch();
    server.ExpectAllReleased();
  }
  std::string LastCall() const { return server.Calls().empty() ? "" : server.Calls().back().text; }

  // Declared first and so destroyed last: COM stays started until the driver and the server are
  // gone.
  ScopedCom com;
  RecordingServer server;
  COleDispatchDriver app;
};

// Each row calls through the driver and compares the server's log text. The VTS_ macros are string
// literals placed side by side, which the compiler joins into one parameter list. The rows also
// fix which C++ types are accepted: an int for I2, UI1 or R8, an unscoped enum for I4, a null text
// as an empty string and a null object as a null pointer.
TEST_F(DriverTest, EachParameterTypeReachesTheServer) {
  ScopedCodePage korean(949);
  COleVariant omitted(DISP_E_PARAMNOTFOUND, VT_ERROR);
  enum Unit { wdCharacter = 1 };
  struct Case {
    std::function<void()> call;
    const char* logged;
  };
  const Case cases[] = {
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2 VTS_I4 VTS_UI1, 1, 2L, 3); },
       "App.Take(I2:1, I4:2, UI1:3)"},
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_R4 VTS_R8 VTS_DATE, 1.5f, 2, 0.25); },
       "App.Take(R4:1.5, R8:2, DATE:0.25)"},
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BOOL VTS_BOOL VTS_SCODE, true, 0,
                              DISP_E_PARAMNOTFOUND); },
       "App.Take(BOOL:true, BOOL:false, omitted)"},
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_BSTR VTS_WBSTR VTS_BSTR,
                              "\xC7\xD1", CString("a\"b"), u"宋体", nullptr); },
       "App.Take(BSTR:\"한\", BSTR:\"a\\\"b\", BSTR:\"宋体\", BSTR:\"\")"},
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                              &omitted, COleVariant(static_cast<short>(4)), omitted); },
       "App.Take(omitted, I2:4, omitted)"},
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH VTS_DISPATCH VTS_UNKNOWN,
                              app.m_lpDispatch, nullptr, app.m_lpDispatch); },
       "App.Take(DISPATCH:App, DISPATCH:null, UNKNOWN:App)"},
      {[&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, wdCharacter); }, "App.Take(I4:1)"},
      {[&] { app.SetProperty(4, VT_BOOL, TRUE); }, "App.Visible = BOOL:true"},
      {[&] { app.SetProperty(3, VT_BSTR, "title"); }, "App.Title = BSTR:\"title\""},
      {[&] { app.SetProperty(14, VT_DISPATCH, app.m_lpDispatch); }, "App.Parent = DISPATCH:App"},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(LastCall(), c.logged);
    EXPECT_EQ(server.Calls().back().result, S_OK) << c.logged;
  }
  // Refers to the last row of the table, which sets an object property. SetProperty sends an
  // object by reference and not as a plain put, so that row has to stay last.
  EXPECT_EQ(server.Calls().back().kind, DISPATCH_PROPERTYPUTREF);
}

// Writes through every by-reference argument it gets, and checks the
// argument order of DISPPARAMS.
class ReferenceWriter : public CountedObject {
 public:
  // Logs each argument's type in array order and then stores a fixed value through its pointer, so
  // the test can tell which variable received what.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    for (UINT i = 0; i < params->cArgs; ++i) {
      VARIANT& a = params->rgvarg[i];
      order.push_back(a.vt);
      switch (a.vt & ~VT_BYREF) {
        case VT_I2: *a.piVal = 2; break;
        case VT_BOOL: *a.pboolVal = VARIANT_TRUE; break;
        case VT_I4: *a.plVal = -4; break;
        case VT_R4: *a.pfltVal = 4.5f; break;
        case VT_R8: *a.pdblVal = 8.5; break;
        case VT_BSTR:
          // The caller's string is replaced, so the old one has to be freed first. The new one
          // belongs to the caller afterwards.
          SysFreeString(*a.pbstrVal);
          *a.pbstrVal = SysAllocString(u"out");
          break;
        case VT_VARIANT:
          // Frees the text the caller's VARIANT held before its type and value are overwritten
          // directly.
          VariantClear(a.pvarVal);
          a.pvarVal->vt = VT_I4;
          a.pvarVal->lVal = 9;
          break;
        default: break;
      }
    }
    return S_OK;
  }
  std::vector<VARTYPE> order;
};

TEST(DispatchDriver, ByReferenceArgumentsComeBackWritten) {
  ReferenceWriter writer;
  // FALSE means the driver does not own the object and will not release it, which suits a writer
  // that lives on the stack.
  COleDispatchDriver driver(&writer, FALSE);
  short small = 0;
  VARIANT_BOOL flag = VARIANT_FALSE;
  // LONG has 32 bits and long has 64, yet VTS_PI4 accepts a pointer to either. The server writes
  // only 32 bits, so the driver has to carry the value over with its sign for wide to become -4 as
  // well.
  LONG narrow = 0;
  long wide = 0;
  float single = 0;
  double real = 0;
  BSTR text = SysAllocString(u"in");
  COleVariant any("before");
  driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr,
                      VTS_PI2 VTS_PBOOL VTS_PI4 VTS_PI4 VTS_PR4 VTS_PR8 VTS_PBSTR VTS_PVARIANT, &small, &flag,
                      &narrow, &wide, &single, &real, &text, &any);
  EXPECT_EQ(small, 2);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(narrow, -4);
  EXPECT_EQ(wide, -4);
  EXPECT_EQ(single, 4.5f);
  EXPECT_EQ(real, 8.5);
  EXPECT_EQ(Wide(text), u"out");
  EXPECT_EQ(any.vt, VT_I4);
  SysFreeString(text);
  // rgvarg[0] is the last argument.
  ASSERT_EQ(writer.order.size(), 8u);
  EXPECT_EQ(writer.order.front(), VT_VARIANT | VT_BYREF);
  EXPECT_EQ(writer.order.back(), VT_I2 | VT_BYREF);
  driver.DetachDispatch();
}

// Two kinds of failure are kept apart: an argument of the wrong type or number is E_INVALIDARG,
// and an argument of the right kind whose value does not fit is DISP_E_OVERFLOW.
TEST_F(DriverTest, MismatchedArgumentsThrowBeforeAnythingIsSent) {
  COleVariant value(1);
  // A typed null pointer, so it matches VTS_PI4 and is rejected for being null and not for its
  // type.
  LONG* noStorage = nullptr;
  struct Case {
    const char* name;
    std::function<void()> call;
    SCODE sc;
  };
  const Case cases[] = {
      {"text for I4", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, "3"); }, E_INVALIDARG},
      {"CString for I4", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, CString("3")); },
       E_INVALIDARG},
      {"number for BSTR", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, 3); },
       E_INVALIDARG},
      {"real for I4", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, 2.5); }, E_INVALIDARG},
      {"I2 out of range", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2, 70000); },
       DISP_E_OVERFLOW},
      {"I4 out of range",
       [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, std::numeric_limits<long>::max()); },
       DISP_E_OVERFLOW},
      {"R4 out of range", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_R4, 1e300); },
       DISP_E_OVERFLOW},
      {"text for DISPATCH", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH, "x"); },
       E_INVALIDARG},
      {"number for VARIANT", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, 1); },
       E_INVALIDARG},
      {"value for PVARIANT", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PVARIANT, value); },
       E_INVALIDARG},
      {"null reference", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PI4, noStorage); },
       E_INVALIDARG},
      {"too many", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, 1, 2); }, E_INVALIDARG},
      {"too few", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4 VTS_I4, 1); }, E_INVALIDARG},
      {"unknown type code", [&] { app.InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, "\x7F", 1); },
       E_INVALIDARG},
      {"result into the wrong type",
       [&] {
         // A CString cannot receive a VT_I4 result. The destination is checked before the call as
         // well, since the server must have logged nothing by the end.
         CString text;
         app.InvokeHelper(2, DISPATCH_PROPERTYGET, VT_I4, &text, nullptr);
       },
       E_INVALIDARG},
      {"result without storage", [&] { app.InvokeHelper(2, DISPATCH_PROPERTYGET, VT_I4, nullptr, nullptr); },
       E_INVALIDARG},
  };
  long strings = rpt::LiveBstrCount();
  for (const Case& c : cases) EXPECT_EQ(OleErrorOf(c.call), c.sc) << c.name;
  // One check for the whole table: if a single row had reached the server, its call would be in
  // the log.
  EXPECT_TRUE(server.Calls().empty());
  EXPECT_EQ(rpt::LiveBstrCount(), strings);  // the strings made before a failing argument are freed
}

// Destination variables of different widths read the same answers: LONG, long and short for a
// count, BOOL and bool for a flag. The answer "2.5" is text and is converted to the requested
// VT_R8.
TEST_F(DriverTest, ResultsAreConvertedToTheRequestedType) {
  ScopedCodePage korean(949);
  server.SetAnswer("App.Count", Answer(12));
  server.SetAnswer("App.Title", Answer("한국"));
  server.SetAnswer("App.Ratio", Answer("2.5"));
  server.SetAnswer("App.Flag", Answer(true));
  LONG count = 0;
  long wideCount = 0;
  short small = 0;
  double ratio = 0;
  BOOL flag = FALSE;
  bool truth = false;
  CString title;
  // A result requested into a BSTR belongs to the caller and is freed below. A CString destination
  // gets the text in the current code page instead.
  BSTR raw = nullptr;
  COleVariant any;
  app.GetProperty(2, VT_I4, &count);
  app.GetProperty(2, VT_I4, &wideCount);
  app.GetProperty(2, VT_I2, &small);
  app.GetProperty(11, VT_R8, &ratio);
  app.GetProperty(10, VT_BOOL, &flag);
  app.GetProperty(10, VT_BOOL, &truth);
  app.GetProperty(3, VT_BSTR, &title);
  app.GetProperty(3, VT_BSTR, &raw);
  // Requesting VT_VARIANT means no conversion, so the value keeps the type the server sent, VT_I4.
  app.GetProperty(2, VT_VARIANT, &any);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(wideCount, 12);
  EXPECT_EQ(small, 12);
  EXPECT_EQ(ratio, 2.5);
  EXPECT_EQ(flag, TRUE);
  EXPECT_TRUE(truth);
  EXPECT_EQ(std::string(title), "\xC7\xD1\xB1\xB9");
  EXPECT_EQ(Wide(raw), u"한국");
  SysFreeString(raw);
  EXPECT_EQ(any.vt, VT_I4);

  IDispatch* doc = nullptr;
  app.InvokeHelper(1, DISPATCH_PROPERTYGET, VT_DISPATCH, &doc, nullptr);
  ASSERT_NE(doc, nullptr);
  COleDispatchDriver document;
  // The reference returned in doc moves to this driver, which releases it at the end of the test
  // body and so before the fixture's destructor checks for leftovers.
  document.AttachDispatch(doc);
  // Starts with text so that the empty string read back proves the result was written. No answer
  // is set for this member.
  CString name("unchanged");
  document.GetProperty(0, VT_BSTR, &name);
  EXPECT_EQ(std::string(name), "");
  EXPECT_EQ(LastCall(), "App.Doc.Name");
}

// The server's answer does not suit the requested type in any row. The driver must report that as
// an exception and must not store a partial or truncated value.
TEST_F(DriverTest, HostileAnswersFailCleanly) {
  ScopedCodePage korean(949);
  struct Case {
    const char* name;
    Answer answer;
    VARTYPE requested;
    SCODE sc;
  };
  const Case cases[] = {
      {"an object for a number", Answer::Object("Doc"), VT_I4, DISP_E_TYPEMISMATCH},
      {"a count of 2^31", Answer(2147483648L), VT_I4, DISP_E_OVERFLOW},
      {"a real beyond a long", Answer(1e300), VT_I4, DISP_E_OVERFLOW},
      {"text for a number", Answer("many"), VT_I4, DISP_E_TYPEMISMATCH},
      {"a number for an object", Answer(3), VT_DISPATCH, DISP_E_TYPEMISMATCH},
      {"text for an object", Answer("doc"), VT_DISPATCH, DISP_E_TYPEMISMATCH},
  };
  for (const Case& c : cases) {
    server.SetAnswer("App.Any", c.answer);
    // A value no row could produce, so finding -7 afterwards proves that a failed call left the
    // destination alone.
    LONG number = -7;
    IDispatch* object = nullptr;
    SCODE sc = OleErrorOf([&] {
      if (c.requested == VT_DISPATCH)
        app.GetProperty(12, VT_DISPATCH, &object);
      else
        app.GetProperty(12, VT_I4, &number);
    });
    EXPECT_EQ(sc, c.sc) << c.name;
    EXPECT_EQ(number, -7) << c.name;
    EXPECT_EQ(object, nullptr) << c.name;
  }
  // An empty answer where an object is expected is an empty connection.
  server.SetAnswer("App.Any", Answer::Empty());
  // Starts with a non-null pointer so that null afterwards shows the driver stored it. The pointer
  // is only borrowed from app and needs no release.
  IDispatch* object = app.m_lpDispatch;
  app.GetProperty(12, VT_DISPATCH, &object);
  EXPECT_EQ(object, nullptr);
  COleDispatchDriver empty;
  empty.AttachDispatch(object);
  EXPECT_EQ(empty.m_lpDispatch, nullptr);

  // A lone surrogate in a text answer arrives as '?'.
  const char16_t broken[] = {u'x', 0xDC01, 0};
  server.SetAnswer("App.Title", Answer(std::u16string(broken)));
  CString title;
  app.GetProperty(3, VT_BSTR, &title);
  EXPECT_EQ(std::string(title), "x?");
}

TEST_F(DriverTest, ServerErrorsBecomeExceptions) {
  ScopedCodePage korean(949);
  server.SetFailure("App.Count", Failure::Exception("파일이 없습니다", 0, kAccessDenied));
  server.SetFailure("App.Title", Failure::Code(E_OUTOFMEMORY));
  LONG count = 0;
  // Caught by hand because OleErrorOf only handles COleException, while an error with a
  // description arrives as COleDispatchException. The description is expected in code page 949,
  // and m_scError carries the code given to the failure.
  try {
    app.GetProperty(2, VT_I4, &count);
    ADD_FAILURE() << "no exception";
  } catch (COleDispatchException* e) {
    EXPECT_EQ(std::string(e->m_strDescription), "\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9");
    EXPECT_EQ(e->m_scError, kAccessDenied);
    EXPECT_EQ(std::string(e->m_strSource), "Test.Application");
    e->Delete();
  }
  CString title;
  // A bare error code without exception details becomes a COleException with the same code. The
  // calls after it cover an unknown member number, a put on a member that does not take one and an
  // object passed where the member does not accept it.
  EXPECT_EQ(OleErrorOf([&] { app.GetProperty(3, VT_BSTR, &title); }), E_OUTOFMEMORY);
  EXPECT_EQ(OleErrorOf([&] { app.InvokeHelper(999, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }),
            DISP_E_MEMBERNOTFOUND);
  // Calls the member does not take.
  EXPECT_EQ(OleErrorOf([&] { app.InvokeHelper(2, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, 1); }),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(OleErrorOf([&] {
              app.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH, app.m_lpDispatch);
            }),
            DISP_E_TYPEMISMATCH);
}

TEST(DispatchDriver, AnEmptyDriverDoesNothing) {
  COleDispatchDriver empty;
  LONG untouched = 5;
  empty.InvokeHelper(1, DISPATCH_PROPERTYGET, VT_I4, &untouched, nullptr);
  // Text for VTS_I4 would throw E_INVALIDARG on a connected driver. Here nothing is thrown, so the
  // test for a missing object comes before the arguments are examined.
  empty.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, "not even checked");
  empty.GetProperty(1, VT_I4, &untouched);
  empty.SetProperty(1, VT_BOOL, TRUE);
  EXPECT_EQ(untouched, 5);
  EXPECT_EQ(empty.DetachDispatch(), nullptr);
  empty.ReleaseDispatch();
}

TEST(DispatchDriver, AttachDetachReleaseAndCopy) {
  CountedObject object;
  {
    COleDispatchDriver driver;
    // AttachDispatch takes over a reference without adding one, so the test adds the one the
    // driver will own: refs is 2 now and 3 once the copy below exists.
    object.AddRef();
    driver.AttachDispatch(&object);
    COleDispatchDriver copy(driver);
    EXPECT_EQ(object.refs, 3);
    COleDispatchDriver assigned;
    assigned = copy;
    EXPECT_EQ(object.refs, 4);
    // Assigning a driver to itself must not release the object before taking the new reference,
    // and the count has to stay at 4.
    assigned = assigned;
    EXPECT_EQ(object.refs, 4);
    copy.ReleaseDispatch();
    EXPECT_EQ(object.refs, 3);
    IDispatch* detached = driver.DetachDispatch();
    EXPECT_EQ(detached, &object);
    EXPECT_EQ(object.refs, 3);  // detaching does not release
    // Detaching handed the driver's reference to the test, which gives it back here and leaves 2.
    // At the end of the block assigned releases one more, and borrowed none because of FALSE,
    // which explains the final 1.
    detached->Release();
    COleDispatchDriver borrowed(&object, FALSE);
  }
  EXPECT_EQ(object.refs, 1);
}

// --- start-up and the class registry -----------------------------------------

TEST(CoInitialize, CountedPerThread) {
  // A precondition on the other tests: any CoInitialize left unbalanced on this thread makes this
  // one stop here.
  ASSERT_EQ(rpt::ClassRegistry::InitializeCount(), 0);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE is a success code for a thread that is already started. It still counts, so it needs
  // its own CoUninitialize.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), 2);
  int otherThread = -1;
  // The thread is joined before its result is read. It sees 0 although this thread stands at 2, so
  // the counter is not shared between threads.
  std::thread([&] { otherThread = rpt::ClassRegistry::InitializeCount(); }).join();
  EXPECT_EQ(otherThread, 0);
  CoUninitialize();
  CoUninitialize();
  CoUninitialize();  // one too many is ignored
  EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), 0);
  // S_OK and not S_FALSE shows that the surplus call above did not push the count below zero.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

TEST(ClassRegistry, CreatingNeedsARegisteredServerAndStartedCom) {
  CLSID clsid;
  // Looked up before the server below exists, so the name must not be left registered by an
  // earlier test.
  EXPECT_EQ(CLSIDFromProgID(u"Test.Application", &clsid), CO_E_CLASSSTRING);
  COleDispatchDriver driver;
  COleException error;
  {
    ScopedCom com;
    // With an error object supplied, the failure is reported through FALSE and m_sc, and the
    // driver stays empty.
    EXPECT_FALSE(driver.CreateDispatch("Test.Application", &error));
    EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);
    EXPECT_EQ(driver.m_lpDispatch, nullptr);
  }
  RecordingServer server(kSchema);
  CLSID registered = server.Register();
  ASSERT_EQ(CLSIDFromProgID(u"test.application", &clsid), S_OK);  // identifiers ignore case
  EXPECT_TRUE(clsid == registered);
  // The class is registered by now, so only the missing CoInitialize can make this fail. The
  // earlier ScopedCom has already ended with its block.
  EXPECT_FALSE(driver.CreateDispatch(clsid, &error));  // COM not started on this thread
  EXPECT_EQ(error.m_sc, CO_E_NOTINITIALIZED);
  {
    ScopedCom com;
    EXPECT_TRUE(driver.CreateDispatch("Test.Application"));
    EXPECT_EQ(server.CreatedCount(), 1);
    // Released inside the block, while COM is still started, and before the server checks for open
    // references.
    driver.ReleaseDispatch();
    IUnknown* running = nullptr;
    // Having created an object does not make the server a running instance; it becomes one only
    // through Run and stops being one after StopRunning.
    EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
    IDispatch* instance = server.Run();
    ASSERT_EQ(GetActiveObject(clsid, nullptr, &running), S_OK);
    EXPECT_EQ(running, instance);
    // GetActiveObject returned a reference of its own, which has to be released although the
    // pointer equals instance.
    running->Release();
    EXPECT_EQ(server.CreatedCount(), 1);  // looking up the running instance made none
    server.StopRunning();
    EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
  }
  server.ExpectAllReleased();
  server.Unregister();
  EXPECT_FALSE(rpt::ClassRegistry::IsRegistered("Test.Application"));
  EXPECT_EQ(CLSIDFromProgID("Test.Application", &clsid), CO_E_CLASSSTRING);
}

// The test neither stops nor unregisters the server. Both registry checks after the block
// therefore depend on the server's destructor, which keeps one test's class from showing up in the
// next.
TEST(ClassRegistry, ServerGoneAtTheEndOfItsTest) {
  {
    RecordingServer server(kSchema);
    server.Run();
    EXPECT_EQ(rpt::ClassRegistry::RunningCount(), 1u);
  }
  EXPECT_EQ(rpt::ClassRegistry::RunningCount(), 0u);
  EXPECT_FALSE(rpt::ClassRegistry::IsRegistered("Test.Application"));
}

TEST(AfxOleLockApp, CountsAndNeverGoesNegative) {
  // The lock count is shared by the tests, so this also requires that no earlier test left a lock
  // behind.
  EXPECT_TRUE(AfxOleCanExitApp());
  AfxOleLockApp();
  AfxOleLockApp();
  EXPECT_EQ(rpt::ClassRegistry::LockCount(), 2);
  EXPECT_FALSE(AfxOleCanExitApp());
  AfxOleUnlockApp();
  AfxOleUnlockApp();
  // A third unlock for two locks. The count stays at 0, so a later lock would still be enough to
  // keep the application from exiting.
  AfxOleUnlockApp();
  EXPECT_EQ(rpt::ClassRegistry::LockCount(), 0);
  EXPECT_TRUE(AfxOleCanExitApp());
}

}  // namespace
