#pragma once
// Word's EQ field codes ("EQ \f(1,2)", "EQ \r(3,x)", "EQ \o(a,b)") turned
// into the formula language of LibreOffice Math, so that an equation the
// Word writer builds becomes a formula object that Writer stores in .docx
// as a native Word equation.  The code comes with the formatting Word
// reads in it: characters typed as sub- or superscripts, characters of the
// "Symbol" font.
#include <string>
#include <vector>

namespace rpt::office {

// One character of a field code as typed.
struct EqCharacter {
  char16_t character;
  // -1 a subscript, 1 a superscript, 0 neither.
  int script = 0;
};

// The Math formula of `code` (with or without its leading "EQ").
// Switches Word does not know are kept as text; an argument list that is
// never closed ends with the code.  Nesting deeper than Word's own limit is
// refused with an OfficeFailure.
std::u16string EqFieldToMathFormula(const std::vector<EqCharacter>& code);

// The Unicode character a code of the "Symbol" font stands for (0x20 to
// 0xFF, or the same codes at U+F020 to U+F0FF where Word keeps them); other
// characters unchanged.
char16_t SymbolFontToUnicode(char16_t code);

}  // namespace rpt::office
