// CString: whole-character behaviour in a double-byte code page, clamping,
// comparisons, direct buffer access and locale-independent Format.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/cstring.h"
#include "tests/platform/scoped_code_page.h"

namespace {

// Code page 949 characters.  Two of them have a trail byte that is an ASCII
// letter ('A' and 'a'), which is where byte-wise code goes wrong; two share
// their lead byte.
#define HANGUL_JUT "\xC1\xDE"  // 줏
#define HANGUL_JWO "\xC1\xE0"  // 줘
#define HANGUL_GAK "\x81\x41"  // 갂, trail byte 'A'
#define HANGUL_GAT "\x81\x61"  // 갵, trail byte 'a'

std::string Str(const CString& s) { return std::string(s.GetString(), s.GetLength()); }

struct MbcsCase {
  const char* name;
  const char* text;
  std::function<std::string(CString&)> op;  // returns a result; may change the text
  const char* expected;                     // the result followed by '|' and the text afterwards
};

std::string Num(int n) { return std::to_string(n); }

TEST(CStringMbcs, OperationsNeverSplitOrChangeADoubleByteCharacter) {
  ScopedCodePage cp(949);
  const MbcsCase cases[] = {
      {"Find char skips trail 'A'", HANGUL_GAK "A", [](CString& s) { return Num(s.Find('A')); }, "2|" HANGUL_GAK "A"},
      {"Find char, no single 'a'", HANGUL_GAT, [](CString& s) { return Num(s.Find('a')); }, "-1|" HANGUL_GAT},
      {"Find char from start", "A" HANGUL_GAK "A", [](CString& s) { return Num(s.Find('A', 1)); }, "3|A" HANGUL_GAK "A"},
      {"Find text across characters", "x" HANGUL_GAK HANGUL_GAK,
       [](CString& s) { return Num(s.Find("A\x81")); }, "-1|x" HANGUL_GAK HANGUL_GAK},
      {"Find text whole character", "x" HANGUL_JUT HANGUL_JWO,
       [](CString& s) { return Num(s.Find(HANGUL_JWO)); }, "3|x" HANGUL_JUT HANGUL_JWO},
      {"Find text start inside character", HANGUL_GAK "A",
       [](CString& s) { return Num(s.Find("A", 1)); }, "2|" HANGUL_GAK "A"},
      {"ReverseFind skips trail", "A" HANGUL_GAK, [](CString& s) { return Num(s.ReverseFind('A')); }, "0|A" HANGUL_GAK},
      {"Replace char", HANGUL_GAK "A", [](CString& s) { return Num(s.Replace('A', 'B')); }, "1|" HANGUL_GAK "B"},
      {"Replace text", HANGUL_GAK "A" HANGUL_GAK,
       [](CString& s) { return Num(s.Replace("A", "xy")); }, "1|" HANGUL_GAK "xy" HANGUL_GAK},
      {"Replace double-byte text", HANGUL_JUT HANGUL_JWO HANGUL_JUT,
       [](CString& s) { return Num(s.Replace(HANGUL_JUT, "-")); }, "2|-" HANGUL_JWO "-"},
      {"Remove", HANGUL_GAT "a" HANGUL_GAT, [](CString& s) { return Num(s.Remove('a')); }, "1|" HANGUL_GAT HANGUL_GAT},
      {"MakeLower", HANGUL_GAK "AB", [](CString& s) { return Str(s.MakeLower()); }, HANGUL_GAK "ab|" HANGUL_GAK "ab"},
      {"MakeUpper", HANGUL_GAT "ab", [](CString& s) { return Str(s.MakeUpper()); }, HANGUL_GAT "AB|" HANGUL_GAT "AB"},
      {"MakeReverse", "a" HANGUL_JUT "b", [](CString& s) { return Str(s.MakeReverse()); },
       "b" HANGUL_JUT "a|b" HANGUL_JUT "a"},
      {"TrimLeft lone lead byte", HANGUL_GAK "x", [](CString& s) { return Str(s.TrimLeft("\x81")); },
       HANGUL_GAK "x|" HANGUL_GAK "x"},
      {"TrimLeft double-byte set", HANGUL_JUT HANGUL_JUT HANGUL_JWO,
       [](CString& s) { return Str(s.TrimLeft(HANGUL_JUT)); }, HANGUL_JWO "|" HANGUL_JWO},
      {"TrimLeft char", "AA" HANGUL_GAK, [](CString& s) { return Str(s.TrimLeft('A')); }, HANGUL_GAK "|" HANGUL_GAK},
      {"TrimRight trail letter", "x" HANGUL_GAK, [](CString& s) { return Str(s.TrimRight("A")); },
       "x" HANGUL_GAK "|x" HANGUL_GAK},
      {"TrimRight letters after character", HANGUL_GAK "AA",
       [](CString& s) { return Str(s.TrimRight('A')); }, HANGUL_GAK "|" HANGUL_GAK},
      {"TrimRight double-byte set", "x" HANGUL_JWO HANGUL_JUT,
       [](CString& s) { return Str(s.TrimRight(HANGUL_JUT HANGUL_JWO)); }, "x|x"},
      {"Trim white space", " \t" HANGUL_JUT " \r\n", [](CString& s) { return Str(s.Trim()); }, HANGUL_JUT "|" HANGUL_JUT},
      {"FindOneOf skips trail", HANGUL_GAK "A", [](CString& s) { return Num(s.FindOneOf("A")); }, "2|" HANGUL_GAK "A"},
      {"FindOneOf double-byte", HANGUL_JWO HANGUL_JUT,
       [](CString& s) { return Num(s.FindOneOf(HANGUL_JUT)); }, "2|" HANGUL_JWO HANGUL_JUT},
      {"SpanExcluding", HANGUL_GAK "A", [](CString& s) { return Str(s.SpanExcluding("A")); },
       HANGUL_GAK "|" HANGUL_GAK "A"},
      {"SpanIncluding", HANGUL_GAK HANGUL_GAK "A",
       [](CString& s) { return Str(s.SpanIncluding(HANGUL_GAK)); }, HANGUL_GAK HANGUL_GAK "|" HANGUL_GAK HANGUL_GAK "A"},
  };
  for (const MbcsCase& c : cases) {
    SCOPED_TRACE(c.name);
    CString s(c.text);
    std::string result = c.op(s);
    EXPECT_EQ(result + "|" + Str(s), c.expected);
  }
}

TEST(CStringMbcs, TokenizeKeepsDoubleByteCharactersWhole) {
  ScopedCodePage cp(949);
  struct Case {
    const char* text;
    const char* tokens;
    std::vector<std::string> expected;
  } cases[] = {
      {HANGUL_GAK "A" HANGUL_JUT ";;x", ";A", {HANGUL_GAK, HANGUL_JUT, "x"}},
      {HANGUL_JUT HANGUL_JWO HANGUL_JUT, HANGUL_JWO, {HANGUL_JUT, HANGUL_JUT}},
      {";;;", ";", {}},
      {"a b", "", {"a b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString s(c.text);
    std::vector<std::string> got;
    int pos = 0;
    for (CString t = s.Tokenize(c.tokens, pos); pos != -1; t = s.Tokenize(c.tokens, pos)) {
      got.push_back(Str(t));
      ASSERT_LT(got.size(), 10u) << "Tokenize does not advance";
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(CString, MidLeftRightClamp) {
  const CString s("abcdef");
  const struct {
    CString got;
    const char* expected;
  } cases[] = {
      {s.Mid(-1, 2), "ab"}, {s.Mid(2, 100), "cdef"}, {s.Mid(10), ""},  {s.Mid(6, 1), ""},
      {s.Mid(1, -1), ""},   {s.Mid(4), "ef"},        {s.Left(-1), ""}, {s.Left(100), "abcdef"},
      {s.Left(2), "ab"},    {s.Right(100), "abcdef"}, {s.Right(-3), ""}, {s.Right(2), "ef"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.got), c.expected);
}

TEST(CString, SubscriptTakesAnyIntegerIndexAndStaysInside) {
  const CString s("ab");
  EXPECT_EQ(s[0], 'a');
  EXPECT_EQ(s[size_t{1}], 'b');
  EXPECT_EQ(s[1L], 'b');
  EXPECT_EQ(s[0u], 'a');
  EXPECT_EQ(s[-1], '\0');
  EXPECT_EQ(s[2], '\0');
  EXPECT_EQ(s[size_t{1} << 40], '\0');
  EXPECT_EQ(s.GetAt(5), '\0');
}

TEST(CString, CompareIsAnUnsignedByteCompareAndNoCaseFoldsAsciiOnly) {
  ScopedCodePage cp(949);
  const struct {
    const char* a;
    const char* b;
    int compare;        // sign of Compare
    int compareNoCase;  // sign of CompareNoCase
  } cases[] = {
      {"abc", "abc", 0, 0},
      {"abc", "abd", -1, -1},
      {"ab", "abc", -1, -1},
      {"", "a", -1, -1},
      {"\xC1\xDE", "z", 1, 1},  // 0xC1 sorts above every ASCII byte
      {"a\xB0", "a\x7F", 1, 1},
      {"ABC", "abc", -1, 0},
      {"Hello World", "hELLO wORLD", -1, 0},
      {HANGUL_GAK, HANGUL_GAT, -1, -1},  // trail bytes 'A' and 'a' are not letters here
      {HANGUL_GAK "x", HANGUL_GAK "X", 1, 0},
      {"\xC4", "\xE4", -1, -1},  // no folding beyond ASCII
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(sign(CString(c.a).Compare(c.b)), c.compare);
    EXPECT_EQ(sign(CString(c.b).Compare(c.a)), -c.compare);
    EXPECT_EQ(sign(CString(c.a).CompareNoCase(c.b)), c.compareNoCase);
    EXPECT_EQ(sign(CString(c.b).CompareNoCase(c.a)), -c.compareNoCase);
  }
  EXPECT_TRUE(CString("\xC1") > CString("a"));
}

TEST(CString, GetBufferAndReleaseBuffer) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p), "abc");  // the old text is kept
  std::strcpy(p, "hello");
  s.ReleaseBuffer();  // length from the terminating NUL
  EXPECT_EQ(Str(s), "hello");

  p = s.GetBuffer();
  p[0] = 'J';
  s.ReleaseBuffer(4);
  EXPECT_EQ(Str(s), "Jell");

  p = s.GetBufferSetLength(6);
  std::memcpy(p, "ab\0cde", 6);
  s.ReleaseBuffer(6);  // an explicit length keeps embedded NULs
  EXPECT_EQ(s.GetLength(), 6);
  s.ReleaseBuffer();
  EXPECT_EQ(Str(s), "ab");
}

TEST(CStringFormat, IsPrintfCompatibleAndTakesCStringArguments) {
  enum Colour { kBlue = 3 };
  const CString name("world");
  const struct {
    CString got;
    const char* expected;
  } cases[] = {
      {[&] { CString s; s.Format("Hello %s!", name); return s; }(), "Hello world!"},
      {[&] { CString s; s.Format("%s/%s", "literal", CString("tmp")); return s; }(), "literal/tmp"},
      {[&] { CString s; s.Format("%d|%5d|%-4d|%05d|%x|%X|%o", -7, 42, 3, 12, 255, 255, 8); return s; }(),
       "-7|   42|3   |00012|ff|FF|10"},
      {[&] { CString s; s.Format("%.2f|%8.3f|%e|%g|%g", 3.14159, 2.5, 1234.5, 0.0001, 1e20); return s; }(),
       "3.14|   2.500|1.234500e+03|0.0001|1e+20"},
      {[&] { CString s; s.Format("%c%c|%%|%u|%ld", 'o', 'k', 4000000000u, 1234567890123L); return s; }(),
       "ok|%|4000000000|1234567890123"},
      {[&] { CString s; s.Format("%d %d %5.1f", true, kBlue, 1.25f); return s; }(), "1 3   1.2"},
      {[&] { CString s("x="); s.AppendFormat("%d;%s", 5, name); return s; }(), "x=5;world"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.got), c.expected);

  CString longText;
  longText.Format("[%s]", CString('x', 5000));  // longer than any internal first try
  EXPECT_EQ(longText.GetLength(), 5002);
  EXPECT_EQ(longText.Right(2), "x]");
}

// Sets the first installed locale of `names` for the whole process and puts
// the previous one back when it goes.
class ScopedProcessLocale {
 public:
  explicit ScopedProcessLocale(std::initializer_list<const char*> names) : m_saved(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : names)
      if (std::setlocale(LC_ALL, name)) {
        m_active = name;
        break;
      }
  }
  ~ScopedProcessLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
  const char* Active() const { return m_active; }

 private:
  std::string m_saved;
  const char* m_active = nullptr;
};

TEST(CStringFormat, FormatsNumbersInTheCLocaleWhateverTheProcessLocale) {
  ScopedProcessLocale locale({"de_DE.UTF-8", "ru_RU.UTF-8", "de_DE.utf8", "ru_RU.utf8"});
  if (!locale.Active()) {
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") FAIL() << "neither de_DE.UTF-8 nor ru_RU.UTF-8 is installed";
    GTEST_SKIP() << "neither de_DE.UTF-8 nor ru_RU.UTF-8 is installed; install one to run this test";
  }
  char plain[32];
  std::snprintf(plain, sizeof plain, "%.1f", 1.5);
  ASSERT_STREQ(plain, "1,5") << "the locale " << locale.Active() << " should use a decimal comma";

  const struct {
    const char* format;
    double value;
    const char* expected;
  } cases[] = {
      {"%.1f", 1.5, "1.5"}, {"%g", 0.25, "0.25"}, {"%e", 1.5, "1.500000e+00"}, {"%'.0f", 1234567.0, "1234567"},
  };
  for (const auto& c : cases) {
    CString s;
    s.Format(c.format, c.value);
    EXPECT_EQ(Str(s), c.expected) << c.format;
    s = "v=";
    s.AppendFormat(c.format, c.value);
    EXPECT_EQ(Str(s), std::string("v=") + c.expected) << c.format;
  }
  // The process locale itself is left as it was.
  std::snprintf(plain, sizeof plain, "%.1f", 1.5);
  EXPECT_STREQ(plain, "1,5");
}

}  // namespace

namespace {

// Walking a long text with Find from each previous hit must stay linear:
// 200,000 separators in a 1.2 MB text take milliseconds, not minutes.
TEST(CStringFind, RepeatedSearchesFromGrowingStartsStayLinear) {
  ScopedCodePage cp(949);
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "\xC1\xDE" "ab;";
  CString s(text.c_str());
  int hits = 0;
  for (int at = s.Find(';'); at >= 0; at = s.Find(';', at + 1)) ++hits;
  EXPECT_EQ(hits, 200000);
  hits = 0;
  for (int at = s.Find("b;"); at >= 0; at = s.Find("b;", at + 2)) ++hits;
  EXPECT_EQ(hits, 200000);
}

TEST(CStringFind, StartInsideAUtf8CharacterMovesToTheNextCharacter) {
  ScopedCodePage cp(65001);
  CString s("\xE2\x80\x9C" "a\xE2\x80\x9C");  // “a“
  EXPECT_EQ(s.Find('a', 1), 3);
  EXPECT_EQ(s.Find("\xE2\x80\x9C", 1), 4);
  EXPECT_EQ(s.Find('\x80', 0), -1);
}


// Find and Replace in the double-byte code pages whose trail bytes include
// '@', '\', '{' and '}': a match that would start on a trail byte is no
// match, the search goes on behind it, and a text without a match is left
// exactly as it was.
TEST(CStringFind, DoubleByteTrailBytesNeverStartAMatch) {
  struct Case {
    UINT codePage;
    const char* text;
    const char* needle;
    int start;
    int found;               // Find(needle, start)
    const char* replacement;  // Replace(needle, replacement) ...
    int replaced;             // ... returns this count ...
    const char* after;        // ... and leaves this text
  };
  const Case cases[] = {
      // Shift JIS: "\x81\x40" ends in '@', "\x83\x5C" in '\', "\x81\x7B" in '{', "\x81\x7D" in '}'.
      {932, "\x81\x40", "@", 0, -1, "#", 0, "\x81\x40"},
      {932, "\x81\x40@", "@", 0, 2, "#", 1, "\x81\x40#"},
      {932, "\x83\x5C\\n", "\\n", 0, 2, "/", 1, "\x83\x5C/"},
      {932, "\x81\x7B\x81\x7D{}", "{", 0, 4, "(", 1, "\x81\x7B\x81\x7D(}"},
      {932, "\x81\x7B\x81\x7D{}", "}", 0, 5, ")", 1, "\x81\x7B\x81\x7D{)"},
      {932, "\x81\x7D\x81\x7D", "}\x81", 0, -1, "-", 0, "\x81\x7D\x81\x7D"},
      {932, "\x81\x40\x81\x40", "\x81\x40", 1, 2, "@", 2, "@@"},
      // GBK: the same trail bytes.
      {936, "\x81\x5C\x81\x5C\\", "\\", 0, 4, "\\\\", 1, "\x81\x5C\x81\x5C\\\\"},
      {936, "a\x81\x7B{", "{", 1, 3, "", 1, "a\x81\x7B"},
      {936, "\x81\x40\x81\x40\x81\x40", "@\x81", 0, -1, "x", 0, "\x81\x40\x81\x40\x81\x40"},
      // Big5: "\xA4\x5C" ends in '\', "\xA1\x40" in '@'.
      {950, "\xA4\x5C" "Sub(", "\\S", 0, -1, "", 0, "\xA4\x5C" "Sub("},
      {950, "\xA4\x5C\\Sub(", "\\S", 0, 2, "S", 1, "\xA4\x5CSub("},
      {950, "\xA1\x40@\xA1\x40@", "@", 3, 5, "at", 2, "\xA1\x40" "at\xA1\x40" "at"},
      // Unified Hangul: trail bytes may be ASCII letters.
      {949, "\x81\x41\x81\x41" "A", "A", 0, 4, "B", 1, "\x81\x41\x81\x41" "B"},
      {949, "\x81\x41\x81" "AA", "A\x81", 0, -1, "", 0, "\x81\x41\x81" "AA"},
      // A single-byte code page: every byte starts a character.
      {1252, "\x81\x40", "@", 0, 1, "#", 1, "\x81#"},
  };
  for (const Case& c : cases) {
    ScopedCodePage cp(c.codePage);
    CString s(c.text);
    const std::string where = std::to_string(c.codePage) + " \"" + c.text + "\" / \"" + c.needle + "\"";
    EXPECT_EQ(c.found, s.Find(c.needle, c.start)) << where;
    if (std::strlen(c.needle) == 1) {
      EXPECT_EQ(c.found, s.Find(c.needle[0], c.start)) << where;
    }
    EXPECT_EQ(c.replaced, s.Replace(c.needle, c.replacement)) << where;
    EXPECT_EQ(std::string(c.after), Str(s)) << where;
  }
}

}  // namespace
