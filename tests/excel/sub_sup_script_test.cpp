// The sub- and superscript markup of cell texts as a pure function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "excel/sub_sup_script.h"
#include "tests/platform/scoped_code_page.h"

namespace {

struct MarkedRun {
  int kind, start, length;
  bool operator==(const MarkedRun&) const = default;
};

std::vector<MarkedRun> RunsOf(const SubSupScriptRuns& runs) {
  std::vector<MarkedRun> list;
  for (const _T_SubSupScript& run : runs) list.push_back({run.kind, run.start, run.length});
  return list;
}

constexpr int kSub = rpt::kSubscriptRun;
constexpr int kSup = rpt::kSuperscriptRun;

TEST(SubSupScriptMarkupTest, MarkersEscapesAndRunEnds) {
  struct Case {
    std::u16string text, plain;
    std::vector<MarkedRun> runs;
  } cases[] = {
      {u"x^2", u"x2", {{kSup, 2, 1}}},
      {u"H_2O", u"H2O", {{kSub, 2, 2}}},
      {u"m^2 per s", u"m2 per s", {{kSup, 2, 2}}},  // the ending blank belongs to the run
      {u"a^ b", u"ab", {}},                         // a marker and its blank disappear
      {u"abc^", u"abc", {}},
      {u"100%", u"100%", {}},
      {u"%a", u"%a", {}},
      {u"50%^", u"50^", {}},
      {u"%_x", u"_x", {}},
      {u"^^a", u"^a", {{kSup, 1, 2}}},              // markers mean nothing inside a run
      {u"a^b_c d", u"ab_c d", {{kSup, 2, 4}}},
      {u"", u"", {}},
      {u"^", u"", {}},
      {u"%", u"%", {}},
      {u"%%^", u"%^", {}},
      {u"x_1 y^2 z", u"x1 y2 z", {{kSub, 2, 2}, {kSup, 5, 2}}},
      {u"a^b ", u"ab ", {{kSup, 2, 2}}},
      {u"\uC81C\uACF1 m^2", u"\uC81C\uACF1 m2", {{kSup, 5, 1}}},  // Hangul: one unit each
      {u"\U0001D465^2", u"\U0001D4652", {{kSup, 3, 1}}},         // a surrogate pair counts two
  };
  for (const Case& c : cases) {
    std::u16string plain = u"stale";
    SubSupScriptRuns runs;
    _T_SubSupScript stale{kSub, 9, 9};
    runs.Add(stale);
    ASSERT_TRUE(rpt::ParseSubSupScript(c.text, plain, runs));
    EXPECT_EQ(plain, c.plain) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(RunsOf(runs), c.runs) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(SubSupScriptMarkupTest, CodePageTextKeepsCharacterPositions) {
  ScopedCodePage korean(949);
  CString plain;
  SubSupScriptRuns runs;
  // "면적 m^2" and "농도 H_2O": two Hangul syllables of two bytes each.
  ASSERT_TRUE(rpt::ParseSubSupScript("\xB8\xE9\xC0\xFB m^2", plain, runs));
  EXPECT_EQ(plain, "\xB8\xE9\xC0\xFB m2");
  EXPECT_EQ(RunsOf(runs), (std::vector<MarkedRun>{{kSup, 5, 1}}));
  ASSERT_TRUE(rpt::ParseSubSupScript("\xB3\xF3\xB5\xB5_2O", plain, runs));
  EXPECT_EQ(plain, "\xB3\xF3\xB5\xB5" "2O");
  EXPECT_EQ(RunsOf(runs), (std::vector<MarkedRun>{{kSub, 3, 2}}));
}

TEST(SubSupScriptMarkupTest, TrailBytesThatLookLikeMarkersAreNoMarkers) {
  // Code page 932: 0x81 0x5F is one character whose trail byte is "_", and
  // 0x83 0x5C one whose trail byte is "\".
  ScopedCodePage japanese(932);
  CString plain;
  SubSupScriptRuns runs;
  ASSERT_TRUE(rpt::ParseSubSupScript("\x81\x5F\x83\x5C^2", plain, runs));
  EXPECT_EQ(plain, "\x81\x5F\x83\x5C" "2");
  EXPECT_EQ(RunsOf(runs), (std::vector<MarkedRun>{{kSup, 3, 1}}));
  // Code pages 936 and 950: trail bytes "^", "_", "@", "{", "}" and "\".
  struct ChineseCase {
    UINT codePage;
    std::string text;
  } chinese[] = {{936, "\x81\x5E\x81\x5F\x81\x40\x81\x7B\x81\x7D\x81\x5C"},
                 {950, "\xA4\x5E\xA4\x5F\xA4\x40\xA4\x7B\xA4\x7D\xA4\x5C"}};
  for (const ChineseCase& c : chinese) {
    ScopedCodePage codePage(c.codePage);
    ASSERT_TRUE(rpt::ParseSubSupScript((c.text + " x_2").c_str(), plain, runs));
    EXPECT_EQ(plain, (c.text + " x2").c_str()) << c.codePage;
    EXPECT_EQ(RunsOf(runs), (std::vector<MarkedRun>{{kSub, 9, 1}})) << c.codePage;
  }
  // A lead byte at the end stands for one replacement character.
  ASSERT_TRUE(rpt::ParseSubSupScript("x^\x83", plain, runs));
  EXPECT_EQ(RunsOf(runs), (std::vector<MarkedRun>{{kSup, 2, 1}}));
}

TEST(SubSupScriptMarkupTest, TextLongerThanACellIsRefused) {
  std::u16string longest(rpt::kExcelCellTextLimit - 2, u'a');
  longest += u"^2";
  std::u16string plain;
  SubSupScriptRuns runs;
  ASSERT_TRUE(rpt::ParseSubSupScript(longest, plain, runs));
  EXPECT_EQ(RunsOf(runs), (std::vector<MarkedRun>{{kSup, 32766, 1}}));
  std::u16string tooLong(70000, u'a');
  tooLong += u"^2";
  EXPECT_FALSE(rpt::ParseSubSupScript(tooLong, plain, runs));
  EXPECT_TRUE(plain.empty());
  EXPECT_EQ(runs.GetSize(), 0);
}

}  // namespace
