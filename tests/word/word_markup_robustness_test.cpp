// The inline markup walk on texts made to trip it: placeholder strings and
// escape protections in host text, openers without their parentheses,
// nested and unfinished SubSup, double-byte text.  Every walk must end,
// stay inside the text and never hand back a placeholder as text.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "platform/cstring.h"
#include "writers/word_markup.h"

namespace {

namespace markup = rpt::word_markup;

// Counts what the walk asks for and keeps the texts it would type.
struct CountingSink : markup::Sink {
  std::string typed;
  long calls = 0;
  // Ends each run with a bar, even an empty one, so an expected string shows where the TypeText
  // calls fell.
  void TypeText(const CString& text) override {
    typed += text.GetString();
    typed += '|';
    ++calls;
  }
  // Records the font name, so a placeholder that slipped into it is found by the same search as
  // one in typed text.
  void InsertSymbol(const markup::Symbol& symbol) override {
    typed += symbol.font.GetString();
    ++calls;
  }
  void SetItalic(long) override { ++calls; }
  void SetSubscript(long) override { ++calls; }
  void SetSuperscript(long) override { ++calls; }
  void Script(markup::ScriptFamily, const markup::ScriptArg& base, const markup::ScriptArg& script) override {
    typed += base.text.GetString();
    typed += script.text.GetString();
    ++calls;
  }
  // A step of zero is allowed here, while Delete must be given at least one character.
  void MoveRight(long characters) override {
    EXPECT_GE(characters, 0);
    ++calls;
  }
  void Delete(long characters) override {
    EXPECT_GT(characters, 0);
    ++calls;
  }
};

// Openers, bare words, lone parentheses and pieces of placeholder names, so that random joins give
// both whole and broken markup.
const char* const kFragments[] = {"Sub(",
                                  "Sub1(",
                                  "Sup2(",
                                  "Sym(",
                                  "SubSup",
                                  "SubSub",
                                  "SymSym",
                                  "(",
                                  ")",
                                  ",",
                                  "WriteSjqy",
                                  "WriteSjqySSyymmbBOOLl(",
                                  "RealSjqySSuubb",
                                  "\xB0\xA1",
                                  "x",
                                  "1200",
                                  "-1000",
                                  "\\o(",
                                  " "};

TEST(WordMarkupWalk, EndsOnEveryMixOfMarkupPieces) {
  // The seed is fixed, so a failing text comes up again on the next run.
  std::mt19937 random(20261227);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Gives 0 to 23 pieces; with 0 the walk gets an empty text.
    const int pieces = static_cast<int>(random() % 24);
    for (int i = 0; i < pieces; ++i) text += kFragments[random() % std::size(kFragments)];
    for (bool equation : {false, true}) {
      CountingSink sink;
      markup::Walk(markup::Prepare(CString(text.c_str()), equation), equation, sink);
      // No placeholder the writer made ever reaches Word as text.
      if (text.find("WriteSjqy") == std::string::npos) {
        // Checked only when the host text lacks the word itself, because then a hit can come only
        // from Prepare or Walk.
        EXPECT_EQ(sink.typed.find("WriteSjqy"), std::string::npos) << text;
      }
    }
  }
}

TEST(WordMarkupWalk, ASymbolAfterTheCommaIsTypedAsWritten) {
  CountingSink sink;
  markup::Walk(markup::Prepare("Sub(a,Sym(97))", false), false, sink);
  // The leading bar is a TypeText call with empty text.
  EXPECT_EQ(sink.typed, "|aSym(97)|");
}

TEST(WordMarkupWalk, SubSupRewritingEndsAndLeavesAnUnfinishedOneAlone) {
  EXPECT_EQ(markup::RewriteSubSup("EQ SubSup(a,b)"), "EQ \\o(Sub(,a),Sup(,b))");
  // Without a comma there is no second part, so a plain Sub replaces the \o( pair.
  EXPECT_EQ(markup::RewriteSubSup("SubSup(a)"), "Sub(,a)");
  EXPECT_EQ(markup::RewriteSubSup("SubSup"), "SubSup");
  EXPECT_EQ(markup::RewriteSubSup("SubSup(a"), "SubSup(a");
  // The stray parenthesis and the x before the opening one are dropped.
  EXPECT_EQ(markup::RewriteSubSup("SubSup)x(y)"), "Sub(,y)");
  EXPECT_EQ(markup::RewriteSubSup("SubSup(SubSup(a,b),c)"), "\\o(Sub(,Sub(,a),Sup(,b)),c)");
}

TEST(WordMarkupWalk, LongTextsStayFast) {
  std::string text;
  while (text.size() < (1u << 20)) text += "\xB0\xA1Sub(x,2)SubSup(a,b) ";
  const auto start = std::chrono::steady_clock::now();
  for (bool equation : {false, true}) {
    CountingSink sink;
    markup::Walk(markup::Prepare(CString(text.c_str()), equation), equation, sink);
    // One repeat is 22 bytes, so about 47,660 fit in the text. The count proves that the walk got
    // through them and was not quick merely by stopping early.
    EXPECT_GT(sink.calls, 100000);
  }
  // The limit covers both passes together.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
