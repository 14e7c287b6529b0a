// The script markup parser: how texts are cut and classified, that no host
// text is lost, and that every input ends.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "writers/script_parser.h"
#include "writers/word_base.h"

namespace {

// Parser output reduced to plain strings so that tables can state it. Kind 1 is plain text with an
// empty second, kind 2 a field whose second holds the opener "EQ "; the other kinds expected here
// are constructs, with their first argument in text and their second in second.
struct Piece {
  int kind;
  std::string text;
  std::string second;
  bool operator==(const Piece& o) const { return kind == o.kind && text == o.text && second == o.second; }
};

// gtest finds this operator by argument-dependent lookup, so it has to stay in Piece's namespace;
// without it a failed comparison prints raw bytes.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << "{" << p.kind << ", \"" << p.text << "\", \"" << p.second << "\"}";
}

// ParseText changes the text it is given, so the input goes into a CString first, and what is left
// of it is handed out through rest when the caller asks. A result other than 1 fails the running
// test, but the pieces are still returned.
std::vector<Piece> Parse(const std::string& input, bool fieldOpeners = false, std::string* rest = nullptr) {
  CString text(input.c_str());
  CScriptInfoArray pieces;
  EXPECT_EQ(1, CScriptParser::ParseText(text, pieces, fieldOpeners));
  if (rest) *rest = text.GetString();
  std::vector<Piece> out;
  for (const D_SCRIPT_INFO& p : pieces) out.push_back({p.nKind, p.strText.GetString(), p.strSecond.GetString()});
  return out;
}

struct ParseCase {
  const char* input;
  std::vector<Piece> expected;
};

TEST(ScriptParser, CutsAndClassifiesPieces) {
  // Some rows pin less obvious cuts. "Sub(f(a,b),c)" divides at the comma behind the inner
  // parentheses, but "Sub(f(a,b))" has only the inner comma and divides there, into "f(a" and
  // "b)". An opener that is never closed yields an empty construct, so the "abc" of "Sub(abc" is
  // in no piece.
  const ParseCase cases[] = {
      {"a Sub(b,c) d", {{1, "a ", ""}, {11, "b", "c"}, {1, " d", ""}}},
      {"Sub(x)", {{11, "x", ""}}},
      {"Sub(f(a,b),c)", {{11, "f(a,b)", "c"}}},
      {"Sub(f(a,b))", {{11, "f(a", "b)"}}},
      {"Sub(a\\,b)", {{11, "a\\,b", ""}}},
      {"Sub(a\\,b,c)", {{11, "a\\", "b,c"}}},
      {"x Sub(a,Sup(b))", {{1, "x ", ""}, {11, "a", "Sup(b)"}}},
      {"Sup(2)Sup(3)", {{21, "2", ""}, {21, "3", ""}}},
      {"Sub(abc", {{11, "", ""}}},
      {"Sym(", {{31, "", ""}}},
      {"Sym(178)", {{31, "178", ""}}},
      {"Sub1(a,b)Sub2(c,d)Sup1(e,f)Sup2(g,h)", {{12, "a", "b"}, {13, "c", "d"}, {22, "e", "f"}, {23, "g", "h"}}},
      {"plain text", {{1, "plain text", ""}}},
      {"", {}},
      // Nothing is lost between constructs or in front of a field.
      {"Sub(a) b Sup(c)", {{11, "a", ""}, {1, " b ", ""}, {21, "c", ""}}},
      {"x EQ \\F(1,2)", {{1, "x ", ""}, {2, "\\F(1,2)", "EQ "}}},
      {"EQ \\F(1,2)", {{2, "\\F(1,2)", "EQ "}}},
      // A field ends after its switches' argument lists; "EQ " opens one
      // only at the start of a word, and a trail byte never starts it.
      {"EQ \\F(1,2) done", {{2, "\\F(1,2)", "EQ "}, {1, " done", ""}}},
      {"EQ \\s\\up8(2)\\R(3) \\F(a,b) x", {{2, "\\s\\up8(2)\\R(3) \\F(a,b)", "EQ "}, {1, " x", ""}}},
      {"a LEQ b GEQ c", {{1, "a LEQ b GEQ c", ""}}},
      {"\xB0\xA1" "EQ x", {{1, "\xB0\xA1", ""}, {2, "x", "EQ "}}},
      {"\x81\x45Q x", {{1, "\x81\x45Q x", ""}}},
      {"EQ \\F(Sup(a,b),2)", {{2, "\\F(", "EQ "}, {21, "a", "b"}, {1, ",2)", ""}}},
      // A construct nested in another stays whole, whichever comes first.
      {"Sup(Sub(a,b),c)", {{21, "Sub(a,b)", "c"}}},
      {"Sup(a) ) Sub(b)", {{21, "a", ""}, {1, " ) ", ""}, {11, "b", ""}}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(c.expected, Parse(c.input)) << "input: " << c.input;
}

// With the flag set, \F( and \R( outside a field become constructs of kinds 41 and 42; without it
// the same markup stays a single plain piece.
TEST(ScriptParser, FieldOpenersOnlyWhenAskedFor) {
  EXPECT_EQ((std::vector<Piece>{{41, "1", "2"}, {1, " ", ""}, {42, "x", "3"}}), Parse("\\F(1,2) \\R(x,3)", true));
  EXPECT_EQ((std::vector<Piece>{{1, "\\F(1,2)", ""}}), Parse("\\F(1,2)", false));
}

TEST(ScriptParser, ManyConstructsAreAllCut) {
  std::string input;
  for (int i = 0; i < 103; ++i) input += "Sup(1,2)";
  // Constructs that touch must not produce empty plain pieces between them, so 103 repeats give
  // exactly 103 pieces.
  const std::vector<Piece> pieces = Parse(input);
  ASSERT_EQ(103u, pieces.size());
  for (const Piece& p : pieces) EXPECT_EQ((Piece{21, "1", "2"}), p);
}

// Only Sub( moves the start of the text that is left: "Sup(a) b" comes back whole, although it was
// cut into pieces as well.
TEST(ScriptParser, TextKeepsWhatFollowsTheLastSubConstruct) {
  const struct {
    const char* input;
    const char* rest;
  } cases[] = {
      {"a Sub(b,c) d", " d"}, {"Sub(a)Sub(b)", ""}, {"no markup", "no markup"}, {"Sup(a) b", "Sup(a) b"},
  };
  for (const auto& c : cases) {
    std::string rest;
    Parse(c.input, false, &rest);
    EXPECT_EQ(c.rest, rest) << c.input;
  }
}

TEST(ScriptParser, Helpers) {
  // Nested pairs are skipped: the ")" at 7 closes "f(", so the match for "Sub(" is at 8, and
  // adding 1 gives the text's length.
  EXPECT_EQ(9, CScriptParser::GetBracePositionRight("Sub(f(a))", 0) + 1);
  EXPECT_EQ(2, CScriptParser::GetBracePositionRight("ab)Sub((", 3));  // falls back to the first ")"
  EXPECT_EQ(-1, CScriptParser::GetBracePositionRight("Sub(", 0));
  EXPECT_EQ(1, CScriptParser::GetCommaPosition("a,b,c", 2));  // without "\," the start is not used
  // The comma at 2 follows a backslash and is passed over, which leaves the one at 4.
  EXPECT_EQ(4, CScriptParser::GetCommaPosition("a\\,b,c", 0));
  EXPECT_EQ(-1, CScriptParser::GetCommaPosition("a\\,b", 9));

  CStringArray pieces;
  CString text("a Sub(b) c Sub(d");
  // The result counts closed constructs, while the pieces also keep the rest: "Sub(d" is never
  // closed, so it is not counted, yet it becomes the fourth piece.
  EXPECT_EQ(1u, CScriptParser::DivideString(text, pieces, "Sub("));
  ASSERT_EQ(4, pieces.GetSize());
  EXPECT_STREQ("Sub(b)", pieces[1]);
  EXPECT_STREQ("Sub(d", pieces[3]);
  CString empty;
  EXPECT_EQ(0u, CScriptParser::DivideString(empty, pieces, "Sub("));

  CStringArray target, source;
  target.Add("a");
  target.Add("d");
  source.Add("b");
  source.Add("c");
  for (int at : {1}) EXPECT_EQ(1, CScriptParser::InsertStringArray(target, source, at));
  ASSERT_EQ(4, target.GetSize());
  EXPECT_STREQ("b", target[1]);
  EXPECT_STREQ("d", target[3]);
  // An index past the end appends: with four elements present, 99 puts "b" at 4 and "c" at 5.
  CScriptParser::InsertStringArray(target, source, 99);
  EXPECT_STREQ("c", target[5]);
}

// Random markup ends, and once every construct is closed no letter of the
// host's text is lost: each one is in a piece's text or second.
TEST(ScriptParser, RandomInputEndsAndLosesNoText) {
  // The standard fixes the sequence of mt19937 for a given seed, so a failing input comes up again
  // on the next run.
  std::mt19937 random(20261227);
  const char* atoms[] = {"Sub(", "Sup(", "Sym(", "Sub1(", "Sup2(", "EQ ", "(", ")", ",", "\\,", "a", "b ", "\xB0\xA1"};
  for (int round = 0; round < 3000; ++round) {
    std::string input;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) input += atoms[random() % (sizeof(atoms) / sizeof(atoms[0]))];
    // Constructs may still be open here and lose their text, so this call checks only that parsing
    // ends and returns 1.
    Parse(input);
    // An atom opens at most one parenthesis, so length + 1 closers suffice for whatever is open;
    // three atoms get four.
    input += std::string(static_cast<size_t>(length) + 1, ')');
    size_t letters = 0;
    // The letter 'a' works as a marker because no opener contains it; 'b' would also be counted in
    // "Sub(".
    for (char ch : input) letters += ch == 'a';
    size_t kept = 0;
    for (const Piece& p : Parse(input))
      for (char ch : p.text + p.second) kept += ch == 'a';
    EXPECT_EQ(letters, kept) << input;
  }
}

// Walk reads every argument as ParseText of that argument would: compare
// with the steps that ParseText applied again to each argument gives.
void ReferenceSteps(const CString& input, std::vector<std::string>& steps) {
  // ParseText changes its argument, so it works on a copy and the caller's piece stays intact.
  CString text = input;
  CScriptInfoArray pieces;
  CScriptParser::ParseText(text, pieces, false);
  for (const D_SCRIPT_INFO& p : pieces) {
    if (p.nKind == 1 || p.nKind == 2) {
      steps.push_back((p.nKind == 1 ? "plain " : "field ") + std::string(p.strText.GetString()));
      continue;
    }
    // "between" is emitted for a single argument too, and the empty second adds no steps: "Sub(a)"
    // gives "open 11 one", "plain a", "between", "close". The recursion ends because an argument
    // is shorter than its construct.
    steps.push_back("open " + std::to_string(p.nKind) + (p.strSecond.IsEmpty() ? " one" : " two"));
    ReferenceSteps(p.strText, steps);
    steps.push_back("between");
    ReferenceSteps(p.strSecond, steps);
    steps.push_back("close");
  }
}

// Steps hold positions in the text instead of copies, so they are read while it is alive. The span
// of a field has to leave out "EQ " to equal the strText used by ReferenceSteps.
std::vector<std::string> WalkSteps(const CString& text) {
  std::vector<CScriptParser::Step> steps;
  CScriptParser::Walk(text, false, steps);
  std::vector<std::string> out;
  for (const CScriptParser::Step& s : steps) {
    switch (s.type) {
      case CScriptParser::Step::kPlainText:
      case CScriptParser::Step::kFieldText:
        out.push_back((s.type == CScriptParser::Step::kPlainText ? "plain " : "field ") +
                      std::string(text.View().substr(static_cast<size_t>(s.start), static_cast<size_t>(s.length))));
        break;
      case CScriptParser::Step::kOpen:
        out.push_back("open " + std::to_string(s.kind) + (s.secondEmpty ? " one" : " two"));
        break;
      case CScriptParser::Step::kBetween:
        out.push_back("between");
        break;
      case CScriptParser::Step::kClose:
        out.push_back("close");
        break;
    }
  }
  return out;
}

TEST(ScriptParser, WalkReadsArgumentsAsTextsOfTheirOwn) {
  std::mt19937 random(4711);
  // The last atom is a double-byte character whose trail byte equals a backslash. Followed by a
  // comma, it would look like the escape "\," to a scan that ignores lead bytes.
  const char* atoms[] = {"Sub(", "Sup(", "Sym(", "Sub1(", "Sup2(", "Sup1(", "Sub2(", "EQ ", "(", ")", ",",
                         "\\,", "\\", "a", "b ", "\xB0\xA1", "\x81\\"};
  for (int round = 0; round < 4000; ++round) {
    std::string input;
    const int length = static_cast<int>(random() % 30);
    for (int i = 0; i < length; ++i) input += atoms[random() % (sizeof(atoms) / sizeof(atoms[0]))];
    std::vector<std::string> expected;
    ReferenceSteps(CString(input.c_str()), expected);
    EXPECT_EQ(expected, WalkSteps(CString(input.c_str()))) << input;
  }
}

TEST(ScriptParser, LargeInputIsCutInLinearTime) {
  std::string input;
  // The one ")" closes the inner "(", so each round leaves its "Sup(" open. A search for the match
  // that started afresh at each opener would run through the rest of two million characters every
  // time.
  for (int i = 0; i < 200000; ++i) input += "x Sup((1) ";
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Piece> pieces = Parse(input);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Each round gives a plain piece and a construct: 2 * 200000, plus one.
  EXPECT_EQ(400001u, pieces.size());  // and the blank at the end
  EXPECT_LT(seconds, 5.0);
}

}  // namespace
