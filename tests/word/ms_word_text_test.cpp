// The Word writer's text, script, symbol and equation operations: what
// reaches Word for each host text, against the recording server.  Korean
// text (code page 949) makes character counts differ from byte counts.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "tests/platform/scoped_code_page.h"
#include "tests/word/word_fixture.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

// Host texts in code page 949 and what the log shows of them (UTF-8).
#define KO_GA "\xB0\xA1"
// Macros rather than constants, so that they join the literals beside them at compile time. Each
// is one character in two bytes.
#define KO_NA "\xB3\xAA"
#define KO_DA "\xB4\xD9"

// The argument is UTF-8, as the log shows it, although the writer itself is handed code page
// bytes.
std::string Type(const std::string& utf8) { return "Selection.TypeText(BSTR:\"" + utf8 + "\")"; }
// The defaults fit a bare code such as the 2000 in Sub(2000,5), sent in the Symbol font with the
// unicode argument 1. The closing I4:1 is the same in every expected symbol.
std::string Sym(long code, const std::string& font = "Symbol", long unicode = 1) {
  return "Selection.InsertSymbol(I4:" + std::to_string(code) + ",BSTR:\"" + font + "\",I4:" + std::to_string(unicode) +
         ",I4:1)";
}
std::string Move(const char* how, long count) {
  return std::string("Selection.") + how + "(&I4:1,&I4:" + std::to_string(count) + ",&I4:0)";
}
std::string Del(long count) { return "Selection.Delete(&I4:1,&I4:" + std::to_string(count) + ")"; }

// One script overload: scripts off, the base (italic for the 1 forms), the
// script raised or lowered, everything off again.
Lines ScriptRun(const char* script, bool italic, const std::string& base, const std::string& raisedOrLowered) {
  const std::string on = std::string("Font.") + script;
  // Both scripts go off first, so formatting left by earlier text cannot reach the base. The plain
  // form likewise sets italic to 0 instead of leaving it out, which makes 8 calls against 9 for
  // the italic form.
  Lines lines{"Selection.Font", "Font.Superscript=I4:0", "Font.Subscript=I4:0",
              italic ? "Font.Italic=I4:1" : "Font.Italic=I4:0", base};
  // Italic ends before the script is typed, so in Sub1(x,2) only the x is italic.
  if (italic) lines.push_back("Font.Italic=I4:0");
  lines.insert(lines.end(), {on + "=I4:1", raisedOrLowered, on + "=I4:0"});
  return lines;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const Lines kFieldOpen = {"Selection.Font", "Selection.Fields", "Selection.Range"};
// In the WriteEquation cases moveLeft is the length of the code in characters plus 2: EQ \f(1,2)
// has 10 and moves 12, and an empty code still moves 2. The log shows a backslash doubled, but it
// counts once. The WriteString field moves by 1 instead.
Lines FieldAdd(const std::string& codeUtf8, long moveLeft) {
  return {"Fields.Add(DISPATCH:Application.Selection.Range,I4:-1,BSTR:\"" + codeUtf8 + "\",BOOL:false)",
          "Field.ShowCodes=BOOL:true", Move("MoveLeft", moveLeft)};
}
// The unit, count and extend arguments of the moves go as variants by
// reference ("&").
const Lines kFieldClose = {"Fields.ToggleShowCodes()", "Selection.MoveDown(&I4:4,&I4:1,&I4:1)",
                           "Selection.EndKey(&I4:5,&I4:0)"};

enum class Operation { kText, kEquation, kString };

// The text holds the host's code page bytes, expected the complete log of one operation. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TextCase {
  const char* name;
  Operation operation;
  const char* text;
  Lines expected;
};

// Placeholders that stand in the field code until the writer comes back to replace them. With
// their parenthesis they are 22, 26 and 22 characters long, which is the first Del of a
// replacement. The second Del takes the arguments and the closing parenthesis, such as 4
// characters for "나,2)".
const char* const kSubToken = "WriteSjqySSuubbScript(";
// For EQ SubSup(a,b) the writer moves 6 over "EQ \o(", deletes 22 and then 3 for ",a)", writes the
// subscript, moves 1 over the comma and deletes 26 and 3. The whole code is 6 + 22 + 3 + 1 + 26 +
// 3 + 1 = 62 characters, hence the move of 64.
const char* const kSupToken = "WriteSjqySSuuppeerrScript(";
// In the equation case "97,Arial,0)" makes 11 characters to delete. The font is kept but the
// symbol goes in with unicode 1, where WriteText passes the 0 on.
const char* const kSymToken = "WriteSjqySSyymmbBOOLl(";

// WriteText types the text before and after a complete piece of markup even when it is empty,
// hence the empty Type calls. With Sub and Sup, 1000 is a symbol code as the script but text as
// the base, while 2000 is a code as the base too. The script ends at the first closing
// parenthesis, so Sub(a,Sym(97)) leaves one parenthesis to be typed. A doubled opener such as
// SubSub types a single Sub.
const TextCase kCases[] = {
    {"PlainText", Operation::kText, "H2O", {"Selection.Font", Type("H2O")}},
    {"EmptyText", Operation::kText, "", {"Selection.Font", Type("")}},
    {"SubscriptWithEmptyBase", Operation::kText, "HSub(,2)O",
     Join({{"Selection.Font", Type("H")}, ScriptRun("Subscript", false, Type(""), Type("2")), {Type("O")}})},
    {"ItalicBase", Operation::kText, "Sub1(x,2)",
     Join({{"Selection.Font", Type("")}, ScriptRun("Subscript", true, Type("x"), Type("2")), {Type("")}})},
    {"CodeBase", Operation::kText, "Sub(2000,5)",
     Join({{"Selection.Font", Type("")}, ScriptRun("Subscript", false, Sym(2000), Type("5")), {Type("")}})},
    {"ThousandIsTextAsBaseAndCodeAsScript", Operation::kText, "Sub(1000,1000)",
     Join({{"Selection.Font", Type("")}, ScriptRun("Subscript", false, Type("1000"), Sym(1000)), {Type("")}})},
    {"MinusThousandLikewise", Operation::kText, "Sup(-1000,-1000)",
     Join({{"Selection.Font", Type("")}, ScriptRun("Superscript", false, Type("-1000"), Sym(-1000)), {Type("")}})},
    {"Sub2BaseIsNeverACode", Operation::kText, "Sub2(1200,x)",
     Join({{"Selection.Font", Type("")}, ScriptRun("Subscript", false, Type("1200"), Type("x")), {Type("")}})},
    {"SymbolBase", Operation::kText, "Sup(Sym(97),2)",
     Join({{"Selection.Font", Type(""), Sym(97)}, ScriptRun("Superscript", false, Type(""), Type("2")), {Type("")}})},
    {"ItalicSymbolBase", Operation::kText, "Sup1(Sym(97),2)",
     Join({{"Selection.Font", Type(""), "Font.Italic=I4:1", Sym(97), "Font.Italic=I4:0"},
           ScriptRun("Superscript", true, Type(""), Type("2")),
           {Type("")}})},
    {"SymbolAfterTheCommaIsText", Operation::kText, "Sub(a,Sym(97))",
     Join({{"Selection.Font", Type("")}, ScriptRun("Subscript", false, Type("a"), Type("Sym(97")), {Type(")")}})},
    {"StandAloneSymbolWithFontAndUnicodeFlag",
     Operation::kText,
     "Sym(97,Arial,0)",
     {"Selection.Font", Type(""), "Font.Superscript=I4:0", "Font.Subscript=I4:0", Sym(97, "Arial", 0), Type("")}},
    {"StandAloneSymbolInAFont",
     Operation::kText,
     "Sym(97,Arial)",
     {"Selection.Font", Type(""), "Font.Superscript=I4:0", "Font.Subscript=I4:0", Sym(97, "Arial"), Type("")}},
    {"SymbolWithoutItsParenthesis",
     Operation::kText,
     "Sym(97",
     {"Selection.Font", Type(""), "Font.Superscript=I4:0", "Font.Subscript=I4:0", Sym(0), Type("97")}},
    {"Escapes", Operation::kText, "SubSub(x) SupSupport SymSym", {"Selection.Font", Type("Sub(x) Support Sym")}},
    {"PlaceholderInHostTextIsText",
     Operation::kText,
     "aWriteSjqySSuubbScript(b,c)",
     {"Selection.Font", Type("aWriteSjqySSuubbScript(b,c)")}},
    {"Korean", Operation::kText, KO_GA "Sub(" KO_NA ",2)" KO_DA,
     Join({{"Selection.Font", Type("가")}, ScriptRun("Subscript", false, Type("나"), Type("2")), {Type("다")}})},

    {"EquationWithoutMarkup", Operation::kEquation, "EQ \\f(1,2)",
     Join({kFieldOpen, FieldAdd("EQ \\\\f(1,2)", 12), kFieldClose})},
    {"EmptyEquationGoesThroughEveryStep", Operation::kEquation, "", Join({kFieldOpen, FieldAdd("", 2), kFieldClose})},
    {"EquationCountsCharactersNotBytes", Operation::kEquation, KO_GA "Sub(" KO_NA ",2)",
     Join({kFieldOpen,
           FieldAdd(std::string("가") + kSubToken + "나,2)", 29),
           {Move("MoveRight", 1), Del(22), Del(4)},
           ScriptRun("Subscript", false, Type("나"), Type("2")),
           kFieldClose})},
    {"EquationSubSup", Operation::kEquation, "EQ SubSup(a,b)",
     Join({kFieldOpen,
           FieldAdd(std::string("EQ \\\\o(") + kSubToken + ",a)," + kSupToken + ",b))", 64),
           {Move("MoveRight", 6), Del(22), Del(3)},
           ScriptRun("Subscript", false, Type(""), Type("a")),
           {Move("MoveRight", 1), Del(26), Del(3)},
           ScriptRun("Superscript", false, Type(""), Type("b")),
           kFieldClose})},
    {"EquationSymbolAtTheEndTakesUnicodeOne", Operation::kEquation, "Sym(97,Arial,0)",
     Join(
         {kFieldOpen,
          FieldAdd(std::string(kSymToken) + "97,Arial,0)", 35),
          {Move("MoveRight", 0), Del(22), Del(11), "Font.Superscript=I4:0", "Font.Subscript=I4:0", Sym(97, "Arial", 1)},
          kFieldClose})},

    {"ScriptMarkupTypesBaseAndScriptAsText", Operation::kString, "Sub(1200,x)",
     ScriptRun("Subscript", false, Type("1200"), Type("x"))},
    {"ScriptMarkupSymbolInTheChineseFont", Operation::kString, "Sym(97)", {Sym(97, "宋体")}},
    {"ScriptMarkupFieldHoldsEveryPiece", Operation::kString, "EQ x Sub(a,b)",
     Join({{"Selection.Fields", "Selection.Range"},
           {"Fields.Add(DISPATCH:Application.Selection.Range,I4:-1,BSTR:\"EQ \",BOOL:false)",
            "Field.ShowCodes=BOOL:true", Move("MoveLeft", 1), Type("x ")},
           ScriptRun("Subscript", false, Type("a"), Type("b")),
           kFieldClose})},
    {"ScriptMarkupEquationPieceNotFirstIsTypedWithoutAField", Operation::kString, "x EQ y", {Type("x "), Type("y")}},
    {"ScriptMarkupEmptyTextSendsNothing", Operation::kString, "", {}},
};

class WordTextCases : public WordWriterTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(WordTextCases, ReachWordAsRecorded) {
  const TextCase& c = GetParam();
  CMSWord& word = Connect(16, 0);
  // Taken after connecting, so the calls of the connection itself stay out of the comparison.
  const size_t from = server.Calls().size();
  switch (c.operation) {
    case Operation::kText:
      word.WriteText(c.text);
      break;
    case Operation::kEquation:
      word.WriteEquation(c.text);
      break;
    case Operation::kString:
      word.WriteString(c.text);
      break;
  }
  // The lists are compared whole, so an extra, missing or reordered call fails the case.
  EXPECT_EQ(Calls(from), c.expected);
  // The writer has to go before the check, because references it still holds would count as not
  // released.
  writer.reset();
  server.ExpectAllReleased();
}

// The case name takes the place of the running index, so a failure reads
// ReachWordAsRecorded/PlainText and not a bare number.
INSTANTIATE_TEST_SUITE_P(HostTexts, WordTextCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordWriterTest, EveryGenerationWritesTheSameCalls) {
  Lines first;
  for (int version : {8, 11, 16}) {
    CMSWord& word = Connect(version, 0);
    const size_t from = server.Calls().size();
    word.WriteString("a Sup(b,c)");
    word.WriteEquation("Sub1(x,y)");
    // The list is empty until a round has logged something, which makes the calls of Word 8 the
    // reference that 11 and 16 must repeat.
    if (first.empty())
      first = Calls(from);
    else
      EXPECT_EQ(Calls(from), first) << "Word " << version;
    // The writer goes while its server is still registered; then registration and registry are
    // cleared, so the next version does not meet the previous one's entries.
    writer.reset();
    server.Unregister();
    Registry::Clear();
  }
}

// The operations reach each other through the virtual table.
class CountingWord : public CMSWord {
 public:
  CountingWord() : CMSWord(0, 0) {}
  // The call is not passed on to the base class: the pair is noted in seen and no script reaches
  // Word from here.
  void WriteSubScript(const char* base, const char* script) override { seen += std::string(base) + "_" + script + ";"; }
  std::string seen;
};

// Both parsers must end in the overload that takes two texts. WriteText adds "a_b;" and
// WriteString "c_d;", while a call bound directly to CMSWord's own version would leave seen empty.
TEST_F(WordWriterTest, AnOverriddenScriptWriterIsCalled) {
  // The test makes its own CountingWord instead of using Connect, so it installs Word and
  // registers the server itself beforehand.
  InstallWord(16);
  server.Register();
  CountingWord word;
  word.WriteText("Sub(a,b)");
  word.WriteString("Sub(c,d)");
  EXPECT_EQ(word.seen, "a_b;c_d;");
}

TEST_F(WordWriterTest, AFailureInTheMiddleOfAScriptReachesTheHostAndLeaksNothing) {
  CMSWord& word = Connect(16, 0);
  // The 2 picks the second write to Font.Subscript. The first is the reset to 0 ahead of the base,
  // so the failure falls on switching the subscript on, after "b" is typed and before "c".
  server.SetFailure("Font.Subscript", Failure::Exception("Font locked"), 2);
  const size_t from = server.Calls().size();
  try {
    word.WriteText("aSub(b,c)d");
    ADD_FAILURE() << "no failure reached the host";
  } catch (COleDispatchException* failure) {
    EXPECT_EQ(CString(failure->m_strDescription), "Font locked");
    // MFC throws its exceptions as pointers to heap objects, so the handler that ends one has to
    // delete it.
    failure->Delete();
  }
  const Lines calls = Calls(from);
  // Stops the test when nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(calls.empty());
  // The refused call is logged too, and nothing comes after it: the writer sends no font reset on
  // its way out.
  EXPECT_EQ(calls.back(), "Font.Subscript=I4:1");
  EXPECT_EQ(server.CallCount("Selection.TypeText"), 2);  // "a" and "b"
  writer.reset();
  server.ExpectAllReleased();
}

// Under code page 932 "S" and "\\" can be trail bytes: an opener starts at
// a character start only, and a double-byte character counts once.
TEST_F(WordWriterTest, TrailBytesAreNeverMarkup) {
  ScopedCodePage japanese(932);
  CMSWord& word = Connect(16, 0);
  size_t from = server.Calls().size();
  // 0x83 and the S together are the one character ゴ, so the S is used up and "ub(a,b)" is left as
  // plain text.
  word.WriteText("\x83Sub(a,b)");
  EXPECT_EQ(Calls(from), (Lines{"Selection.Font", Type("ゴub(a,b)")}));
  from = server.Calls().size();
  // 0x83 0x5C is ソ, and the S after it does start a character, so Sub( opens. The code counts 1 +
  // 22 + 4 = 27 characters, which gives the move of 29, and MoveRight 1 passes the two-byte
  // character.
  word.WriteEquation("\x83\x5CSub(x,y)");
  EXPECT_EQ(Calls(from), Join({kFieldOpen, FieldAdd(std::string("ソ") + kSubToken + "x,y)", 29),
                               {Move("MoveRight", 1), Del(22), Del(4)}, ScriptRun("Subscript", false, Type("x"), Type("y")),
                               kFieldClose}));
}

TEST_F(WordWriterTest, LongCodesAreHeldToWhatWordTakes) {
  CMSWord& word = Connect(16, 0);
  const size_t from = server.Calls().size();
  // Both values lie beyond a signed 32-bit integer and come out as its maximum, 2147483647, not as
  // their low 32 bits. The base is typed as digits, the script inserted as a symbol.
  word.WriteSubScript2(5000000000L, 3000000000L);
  word.WriteText("Sym(99999999999)");
  const Lines calls = Calls(from);
  // WriteSubScript2 logs calls 0 to 7, with the base at 4 and the script at 6. WriteText then logs
  // Selection.Font at 8, an empty text at 9 and the two script resets at 10 and 11, which puts its
  // symbol at 12.
  EXPECT_EQ(calls[4], Type("2147483647"));
  EXPECT_EQ(calls[6], Sym(2147483647));
  EXPECT_EQ(calls[12], Sym(2147483647));
}

// Answers Word would never give, one at a time, under every operation of
// the text writers and the end of writing: each call either completes or
// fails with an automation exception, and no reference is left behind.
struct HostileAnswer {
  // Named as in the log, object and member, such as Selection.Font.
  const char* member;
  Answer answer;
};

TEST_F(WordWriterTest, HostileAnswersTakeTheFailurePathAndLeakNothing) {
  const std::string longText(1 << 17, 'w');
  const HostileAnswer answers[] = {
      {"Selection.Font", Answer(7)},
      {"Selection.Fields", Answer::Empty()},
      {"Selection.Range", Answer::Object("Font")},
      {"Fields.Add", Answer("not a field")},
      {"Selection.MoveLeft", Answer::Object("Selection")},
      {"Selection.Delete", 2147483648L},
      {"Find.Execute", Answer("yes")},
      {"Find.Execute", Answer(1e300)},
      {"Selection.Find", Answer(std::u16string(u"Ü00"))},
      {"Application.Caption", Answer(longText.c_str())},
  };
  for (const HostileAnswer& hostile : answers) {
    CMSWord& word = Connect(16, 0);
    // Set after Connect, so the connection is made normally and the wrong answer meets only the
    // operations below.
    server.SetAnswer(hostile.member, hostile.answer);
    // One writer goes through these in turn, so a later operation also runs in whatever state an
    // earlier failure left behind. Finish stands last because it ends the writing.
    const std::function<void()> operations[] = {
        [&] { word.WriteText("a" KO_GA "Sub(Sym(97),2)Sym(98,Arial,0)"); },
        [&] { word.WriteEquation("EQ SubSup(SubSup(a,b),c)Sym(97"); },
        [&] { word.WriteString("EQ Sub(x,y)Sym(97)"); },
        [&] { word.WriteSuperScript1(-5000L, 3000000000L); },
        [&] { word.BringWindowToTop(); },
        [&] { word.Finish(1); },
    };
    for (const auto& operation : operations) {
      try {
        operation();
      } catch (COleException* failure) {
        // COleException and COleDispatchException are siblings under CException in MFC, so neither
        // handler covers the other. An exception of another type leaves the loop and fails the
        // test.
        failure->Delete();
      } catch (COleDispatchException* failure) {
        failure->Delete();
      }
    }
    writer.reset();
    server.Unregister();
    Registry::Clear();
  }
  // Only the Words handed over to the user (at most one a round, none where
  // Finish failed first) keep a reference; nothing was released too often.
  std::string left = server.AllReleased().message();
  const std::string kHeading = "automation objects not released as they should be:\n";
  const std::string kHandedOver = "  Application holds 1 reference(s)\n";
  // rfind at position 0 tests for a prefix. The heading must be there before it is cut off, or the
  // erase would remove other text.
  ASSERT_EQ(left.rfind(kHeading, 0), 0u) << left;
  left.erase(0, kHeading.size());
  size_t handedOver = 0;
  // Strips one line for each Application with exactly one reference. Another object, or an
  // Application with 2 references, does not match, so it stays in the text and fails the
  // comparison with the empty string.
  while (left.rfind(kHandedOver, 0) == 0) {
    left.erase(0, kHandedOver.size());
    ++handedOver;
  }
  EXPECT_EQ(left, "");
  EXPECT_LE(handedOver, std::size(answers));
}

}  // namespace
}  // namespace rpt::test
