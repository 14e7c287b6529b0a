// Code pages: conversions to and from UTF-16 through iconv, replacement of
// what cannot be read or held, and the lead-byte rules of the code page in use.
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/cstring.h"
#include "platform/file.h"
#include "tests/platform/scoped_code_page.h"

namespace {

TEST(CodePage, DefaultIsKorean) { EXPECT_EQ(rpt::GetAnsiCodePage(), 949u); }

TEST(CodePage, Cp949ConvertsToUtf16AndBack) {
  const struct {
    const char* ansi;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"plain ASCII", u"plain ASCII"},
      {"\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},         // 한글
      {"A\xC1\xDE\xC1\xE0z", u"A\uC90F\uC918z"},     // A줏줘z
      {"\x81\x41\x81\x61", u"\uAC02\uAC35"},         // trail bytes 'A' and 'a'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ansi);
    EXPECT_EQ(rpt::AnsiToUtf16(c.ansi, 949), c.utf16);
    EXPECT_EQ(rpt::Utf16ToAnsi(c.utf16, 949), c.ansi);
    EXPECT_EQ(CString(c.utf16.c_str()), c.ansi);  // CString converts in the process code page
    EXPECT_EQ(CString(c.ansi).ToUtf16(), c.utf16);
  }
  EXPECT_EQ(rpt::AnsiToUtf8("\xC7\xD1", 949), "\xED\x95\x9C");
  EXPECT_EQ(rpt::Utf8ToAnsi("\xED\x95\x9C", 949), "\xC7\xD1");
}

TEST(CodePage, InvalidBytesBecomeReplacementCharacters) {
  const struct {
    const char* bytes;
    UINT codePage;
    std::u16string utf16;
  } cases[] = {
      {"\xFF", 949, u"\uFFFD"},
      {"a\x80z", 949, u"a\uFFFDz"},
      {"ab\xC7", 949, u"ab\uFFFD"},             // a lead byte cut off at the end
      {"\xC7\xD1\xFF\xC7\xD1", 949, u"\uD55C\uFFFD\uD55C"},
      {"x\xC3(y", 65001, u"x\uFFFD(y"},  // a broken UTF-8 sequence
      {"\xED\x95", 65001, u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(rpt::AnsiToUtf16(c.bytes, c.codePage), c.utf16);
  }
}

TEST(CodePage, CharactersTheCodePageCannotHoldBecomeQuestionMarks) {
  const struct {
    std::u16string utf16;
    UINT codePage;
    const char* ansi;
  } cases[] = {
      {u"caf\u00E9", 949, "caf?"},
      {u"\u0E01\uD55C", 949, "?\xC7\xD1"},
      {u"a\U0001F600b", 949, "a?b"},        // one mark for a whole surrogate pair
      {u"\xD800x", 949, "?x"},              // a lone surrogate
      {u"caf\u00E9\uD55C", 1252, "caf\xE9?"},
      {u"\uD55C", 936, "?"},
      {u"\u4E57", 936, "\x81\x5C"},         // 乗, trail byte '\'
      {u"\uD55C\U0001F600", 65001, "\xED\x95\x9C\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ansi);
    EXPECT_EQ(rpt::Utf16ToAnsi(c.utf16, c.codePage), c.ansi);
  }
}

TEST(CodePage, SettingTheCodePageChangesTheCharacterRules) {
  const struct {
    UINT codePage;
    bool c1IsLead;
    bool x81IsLead;
    size_t sizeOf815C;    // "\x81\x5C"
    size_t sizeOfEcA48F;  // "\xEC\xA4\x8F" (줏 in UTF-8)
    int findBackslash;    // CString("\x81\x5C").Find('\\')
  } cases[] = {
      {949, true, true, 1, 2, 1},  // 0x5C never trails a lead byte in code page 949
      {936, true, true, 2, 2, -1},
      {1252, false, false, 1, 1, 1},
      {65001, false, false, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    ScopedCodePage cp(c.codePage);
    EXPECT_EQ(rpt::GetAnsiCodePage(), c.codePage);
    EXPECT_EQ(rpt::IsLeadByte(0xC1), c.c1IsLead);
    EXPECT_EQ(rpt::IsLeadByte(0x81), c.x81IsLead);
    EXPECT_FALSE(rpt::IsLeadByte('A'));
    EXPECT_EQ(rpt::CharSizeAt("\x81\x5C", 0), c.sizeOf815C);
    EXPECT_EQ(rpt::CharSizeAt("\xEC\xA4\x8F", 0), c.sizeOfEcA48F);
    EXPECT_EQ(CString("\x81\x5C").Find('\\'), c.findBackslash);
    // The path function converts only a real '\' separator.
    EXPECT_EQ(rpt::ToOsPath("a\\\x81\x5C"), c.findBackslash < 0 ? "a/\x81\x5C" : "a/\x81/");
  }
  EXPECT_EQ(rpt::GetAnsiCodePage(), 949u) << "restored";
}

TEST(CodePage, CharSizeNeverRunsPastTheEnd) {
  ScopedCodePage cp(949);
  const std::string lone("a\xC7", 2);
  EXPECT_EQ(rpt::CharSizeAt(lone, 1), 1u);
  EXPECT_EQ(rpt::CharSizeAt(lone, 2), 0u);
  EXPECT_EQ(rpt::CharSizeAt(std::string("\xC7\0", 2), 0), 1u) << "a NUL is never a trail byte";
  EXPECT_EQ(rpt::CharCount("\xC7\xD1x\xC7"), 3u);
}

}  // namespace

namespace {

// The conversion and the character walk agree on what one character is: a
// lead byte followed by a byte that cannot trail it (a brace or backslash in
// code page 949) is a lone unreadable byte, and the byte after it stays a
// character of its own, so text escaped character by character never lets a
// raw brace through.
TEST(CodePageConversion, ALeadByteWithoutItsTrailIsOneUnreadableByte) {
  EXPECT_EQ(rpt::CharSizeAt(std::string_view("\xA8{", 2), 0, 949), 1u);
  EXPECT_EQ(rpt::CharSizeAt(std::string_view("\xA8\\", 2), 0, 949), 1u);
  EXPECT_EQ(rpt::CharSizeAt(std::string_view("\xC1\xDE", 2), 0, 949), 2u);
  EXPECT_EQ(rpt::CharSizeAt(std::string_view("\x81\x5C", 2), 0, 936), 2u);  // a real GBK character
  EXPECT_EQ(rpt::AnsiToUtf16(std::string_view("\xA8{", 2), 949), std::u16string(u"\uFFFD{"));
  EXPECT_EQ(rpt::AnsiToUtf16(std::string_view("a\xA8{b", 4), 949), std::u16string(u"a\uFFFD{b"));
  // A lone lead byte at the end is one unreadable character too.
  EXPECT_EQ(rpt::AnsiToUtf16(std::string_view("x\xA8", 2), 949), std::u16string(u"x\uFFFD"));
}

}  // namespace
