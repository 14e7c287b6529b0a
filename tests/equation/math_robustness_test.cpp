// No markup can crash or hang the equation parser or make it write RTF
// with unbalanced groups: random texts built from the markup's own pieces,
// and hostile shapes (deep nesting, long chains, unclosed groups).
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "rtf/rpt_math_parser.h"
#include "tests/support/rtf_checker.h"

namespace {

// A bound that only a hang or a blow-up in size breaks: the sanitizer build
// runs the same input several times slower, and CI runs it beside others.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSecondsPerShape = 40.0;
#else
constexpr double kSecondsPerShape = 10.0;
#endif

std::string Render(const std::string& text, bool russian) {
  CRtfInfoMath math;
  EXPECT_TRUE(CRptMathParser::GetInstance()->MakeMathObj(CString(std::string_view(text)), math, true, russian));
  return std::string(math.GetFormat().View());
}

TEST(MathRobustness, RandomMarkupGivesWellFormedRtf) {
  static const char* const kPieces[] = {
      "sup", "sub", "over", "SUP", "{", "}", "{", "}", "\\", "\\{", "left", "right", "(", ")", "[", "]", "|",
      "<", "sqrt", "root", "of", "rtn3", "sum", "int", "dot", "ddot", "overline", "sym", "x", "y", "2", "-",
      "\"", "\"ab\"", "`", "%%alpha", "%%OMEGA", "$", "^", "_", " ", " ", " ", "in", "inf", "+-", "<<<",
      "\xA5\xE1", "\xA1\xBE", "\xC1\xDE", "\xC1", "\t", "Sub(-4053)"};
  std::mt19937 random(20261227);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      if (n % 13 == 0)
        text += static_cast<char>(byte(random));
      else
        text += kPieces[piece(random)];
    }
    const std::string rtf = Render(text, round % 5 == 0);
    ASSERT_EQ(rpt_test::CheckRtf(rtf), "") << "markup: " << text;
  }
}

TEST(MathRobustness, HostileShapesStayBoundedAndBalanced) {
  auto repeat = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string cases[] = {
      repeat("{", 100000),
      repeat("{", 5000) + "x" + repeat("}", 5000),
      repeat("{x sup ", 3000) + repeat("}", 3000),
      repeat("x sup ", 5000) + "x",
      repeat("left ( ", 5000),
      repeat("right ) ", 5000),
      repeat("a ", 100000),
      repeat("sqrt {", 2000) + "x" + repeat("}", 2000),
      repeat("\"", 100001),
      repeat("}", 1000) + "x",
      std::string("x sup \"\0\" \0 over y", 17),  // NUL bytes inside and outside a text
      // A big operand under a chain of scripts, or at the bottom of many
      // groups, was once copied and written again at every level.
      "{" + std::string(500000, 'a') + "}" + repeat(" sup a", 450),
      repeat("{a ", 190) + std::string(500000, 'a') + repeat("} b", 190),
      // Unclosed groups among scripts once made ranges read the same text
      // again and again: the output grew far beyond the input.
      "C\x80""(_______{_\x3F""______DDDDD___.C\x80""(_______{_\x3F""__________________{T\x3F""I_\x3F""____________\x3F""{<<<[{\xFF""",
  };
  for (const std::string& text : cases) {
    const auto start = std::chrono::steady_clock::now();
    const std::string rtf = Render(text, false);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << text.substr(0, 40);
    EXPECT_LT(seconds, kSecondsPerShape) << text.substr(0, 40);
    EXPECT_LT(rtf.size(), 64 * text.size() + 4096) << text.substr(0, 40);
  }
}

}  // namespace
