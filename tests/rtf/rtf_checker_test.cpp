#include "tests/support/rtf_checker.h"

#include <gtest/gtest.h>

namespace {

struct CheckCase {
  const char* rtf;
  bool ok;
};

TEST(RtfChecker, AcceptsWellFormedAndRejectsFaults) {
  const CheckCase cases[] = {
      {"{\\rtf1\\ansi{\\b bold}\\par}", true},
      {"{\\*\\bkmkstart x}", true},
      {"\\u44032 ?\\u-1 ?\\u65535 ?", true},
      {"\\'e9\\{\\}\\\\\\~\\-\\_", true},
      {"{\\fs-330 x}", true},
      {"{", false},                 // unbalanced
      {"}{", false},                // closes before it opens
      {"\\u65536 ?", false},        // out of the 16-bit range
      {"\\u-32769 ?", false},
      {"\\u ?", false},             // no number
      {"\\'4", false},              // one hex digit
      {"\\'zz", false},
      {"\\#", false},               // unknown control symbol
      {"abc\\", false},             // dangling backslash
      {"{\\* text}", false},        // \* must name a destination
      {"\\fs-", false},
      {"caf\xc3\xa9", false},       // raw bytes outside ASCII
  };
  for (const CheckCase& c : cases) EXPECT_EQ(rpt_test::CheckRtf(c.rtf).empty(), c.ok) << c.rtf;
}

TEST(RtfChecker, HonoursOptions) {
  EXPECT_TRUE(rpt_test::CheckRtf("caf\xc3\xa9", {true, 0}).empty());
  EXPECT_TRUE(rpt_test::CheckRtf("{\\header{", {false, 2}).empty());
  EXPECT_FALSE(rpt_test::CheckRtf("{\\header{", {}).empty());
}

}  // namespace
