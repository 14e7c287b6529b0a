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

// Hostile byte pairs in every multi-byte code page: a lead byte before a
// brace, a backslash or "@", before a byte that cannot trail it, an
// unassigned pair, and a lead byte at the end.  Whatever the converter makes
// of them, each character of the walk is one unit (ASCII characters as they
// are, every other character as a non-ASCII unit), so an escaper that walks
// the same characters sees the same bytes come out.
TEST(CodePageConversion, TheConversionFollowsTheCharacterWalk) {
  const struct {
    UINT codePage;
    std::string leads;
  } pages[] = {{932, "\x81\xE0\xFC"}, {936, "\x81\xA2\xFE"}, {949, "\x81\xA2\xC9"},
               {950, "\x81\xA2\xF9"}, {1361, "\x84\xD8\xF9"}, {65001, "\xC3\xE2\xED\xF4"}};
  const std::string trails[] = {"{", "}", "\\", "@", "\x7F", "\xE8", "\xFF", "\xA0\x80", "\x90\x80\x80", ""};
  for (const auto& page : pages) {
    for (char lead : page.leads) {
      for (const std::string& trail : trails) {
        const std::string text = "a" + std::string(1, lead) + trail + "{z";
        SCOPED_TRACE(std::to_string(page.codePage) + " " + text);
        const std::u16string units = rpt::AnsiToUtf16(text, page.codePage);
        size_t unit = 0;
        for (size_t at = 0; at < text.size(); at += rpt::CharSizeAt(text, at, page.codePage), ++unit) {
          ASSERT_LT(unit, units.size());
          const unsigned char first = static_cast<unsigned char>(text[at]);
          if (first < 0x80) {
            EXPECT_EQ(units[unit], first);
          } else {
            EXPECT_GE(units[unit], 0x80);
            if (units[unit] >= 0xD800 && units[unit] < 0xDC00) ++unit;  // a pair for one character
          }
        }
        EXPECT_EQ(unit, units.size());
      }
    }
  }
}

}  // namespace
