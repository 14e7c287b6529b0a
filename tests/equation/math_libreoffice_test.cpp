// Equations read by a real reader: LibreOffice imports the Office-math RTF
// as formula objects, and their MathML must have the structure the markup
// describes.
#include <gtest/gtest.h>

#include <string>

#include "rtf/rpt_math_parser.h"
#include "tests/support/libreoffice_harness.h"

namespace {

// One equation per paragraph, in this order.
constexpr const char* kEquations[] = {
    "a over b",                // 1 fraction
    "{x+1} over 2",            // 2 fraction with a grouped numerator
    "x^2",                     // 3 superscript
    "x_i",                     // 4 subscript
    "x_i^2",                   // 5 nested scripts
    "root 3 of x",             // 6 root with index
    "sqrt x",                  // 7 square root
    "int sub 0 sup 1 x dx",    // 8 integral with both limits
    "sum_{i=1}^n i",           // 9 sum with both limits
    "left [ x right ]",        // 10 delimiters
    "left ( a over b",         // 11 delimiter without its right, closed at the end
    "dot x",                   // 12 accent
    "%%alpha + %%BETA",        // 13 Greek letters
};

const rpt_test::LibreOfficeDocument kDocument("equations", [] {
  std::string body;
  for (const char* text : kEquations) {
    CRtfInfoMath math;
    CRptMathParser::GetInstance()->MakeMathObj(text, math, true, false);
    math.SetLineFeed(true);
    body += std::string(math.GetFormat().View()) + "\n";
  }
  return rpt_test::WrapRtfDocument(body);
});

// The top element of equation `n` (1-based), below math/semantics.
std::string Top(int n) {
  return "(//*[local-name()='math'])[" + std::to_string(n) + "]/*[local-name()='semantics']/*[1]";
}

std::string Child(const std::string& path, int index) { return path + "/*[" + std::to_string(index) + "]"; }

TEST(MathLibreOffice, FormulaObjectsHaveTheMarkupsStructure) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kDocument);
  ASSERT_EQ(odt->Count("//*[local-name()='math']"), static_cast<int>(std::size(kEquations)));

  const struct {
    std::string path;
    std::string value;  // the element name, or its text after "="
  } checks[] = {
      {"name(" + Top(1) + ")", "mfrac"},
      {Child(Top(1), 1), "=𝑎"},
      {Child(Top(1), 2), "=𝑏"},
      {"name(" + Child(Top(2), 1) + ")", "mrow"},
      {Child(Top(2), 1), "=𝑥+1"},
      {Child(Top(2), 2), "=2"},
      {"name(" + Top(3) + ")", "msup"},
      {Child(Top(3), 1), "=𝑥"},
      {Child(Top(3), 2), "=2"},
      {"name(" + Top(4) + ")", "msub"},
      {Child(Top(4), 2), "=𝑖"},
      {"name(" + Top(5) + ")", "msup"},
      {"name(" + Child(Top(5), 1) + ")", "msub"},
      {Child(Top(5), 2), "=2"},
      {"name(" + Top(6) + ")", "mroot"},
      {Child(Top(6), 1), "=𝑥"},
      {Child(Top(6), 2), "=3"},
      {"name(" + Top(7) + ")", "msqrt"},
      {Top(7), "=𝑥"},
      {"//*[local-name()='math'][count(preceding::*[local-name()='math'])=7]//*[local-name()='munderover']/*[1]", "=∫"},
      {"//*[local-name()='math'][count(preceding::*[local-name()='math'])=7]//*[local-name()='munderover']/*[2]", "=0"},
      {"//*[local-name()='math'][count(preceding::*[local-name()='math'])=7]//*[local-name()='munderover']/*[3]", "=1"},
      {"//*[local-name()='math'][count(preceding::*[local-name()='math'])=8]//*[local-name()='munderover']/*[1]", "=∑"},
      {"//*[local-name()='math'][count(preceding::*[local-name()='math'])=8]//*[local-name()='munderover']/*[2]", "=𝑖=1"},
      {"//*[local-name()='math'][count(preceding::*[local-name()='math'])=8]//*[local-name()='munderover']/*[3]", "=𝑛"},
      {Child(Top(10), 1), "=["},
      {Child(Top(10), 2), "=𝑥"},
      {Child(Top(10), 3), "=]"},
      {Child(Top(11), 1), "=("},
      {"name(" + Child(Top(11), 2) + "/*[1])", "mfrac"},
      {Child(Top(11), 3), "=)"},
      {"name(" + Top(12) + ")", "mover"},
      {Child(Top(12), 1), "=𝑥"},
      {Top(13), "=α+Β"},
  };
  for (const auto& check : checks) {
    // Texts are compared without the layout blanks of the MathML.
    if (check.value[0] == '=')
      EXPECT_EQ(odt->String("translate(normalize-space(" + check.path + "), ' ', '')"), check.value.substr(1))
          << check.path;
    else
      EXPECT_EQ(odt->String(check.path), check.value) << check.path;
  }
}

}  // namespace
