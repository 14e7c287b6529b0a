#pragma once
// An equation item tree printed as an S-expression, so tests can state the
// structure the parser builds in one line:
//   italic letters as the letter (x, A), other symbols as @code, texts
//   quoted, numbers as n:text, the empty item as -, and constructs as
//   (frac NUM / DEN), (sup BASE SUP), (sub BASE SUB), (subsup BASE SUB SUP),
//   (sqrt X), (root X DEGREE), (func NAME ARG), (funclim NAME LIMIT ARG),
//   (sum LOWER UPPER OPERAND) / (int ...), (left OPEN CLOSE), (right),
//   (open), (close), (dot X), (ddot X), (overline X), (symfield X),
//   (comb ...), (fracnobar NUM / DEN).
#include <string>

#include "rtf/rtf_info_math.h"
#include "rtf/rtf_info_math_item.h"

namespace equation_test {

inline std::string ToSexpr(const CRtfInfoMathItem& item) {
  auto op = [&item](int i) { return ToSexpr(item.GetItem(i)); };
  const int kind = item.GetKind();
  switch (kind) {
    case RPT_MATH_NUMBER:
      return "n:" + std::string(item.GetText().View());
    case RPT_MATH_TEXT:
      return "\"" + std::string(item.GetText().View()) + "\"";
    case RPT_MATH_SYMBOL: {
      const int code = item.GetChar();
      if (code >= 151 && code <= 176) return std::string(1, static_cast<char>('a' + code - 151));
      if (code >= 177 && code <= 202) return std::string(1, static_cast<char>('A' + code - 177));
      return "@" + std::to_string(code);
    }
    case RPT_MATH_BRACE_START:
      return "(open)";
    case RPT_MATH_BRACE_END:
      return "(close)";
    case RPT_MATH_CUSTOM_BRACE_START:
      return "(left " + std::string(item.GetText().View()) + " " + std::string(item.GetText2().View()) + ")";
    case RPT_MATH_CUSTOM_BRACE_END:
      return "(right)";
    case RPT_MATH_FRACTION:
      return "(frac " + op(1) + " / " + op(0) + ")";
    case RPT_MATH_FRACTION_NO_BAR:
      return "(fracnobar " + op(1) + " / " + op(0) + ")";
    case RPT_MATH_SUBSCRIPT:
      return "(sub " + op(0) + " " + op(1) + ")";
    case RPT_MATH_SUPERSCRIPT:
      return "(sup " + op(0) + " " + op(2) + ")";
    case RPT_MATH_SUB_SUPERSCRIPT:
      return "(subsup " + op(0) + " " + op(1) + " " + op(2) + ")";
    case RPT_MATH_SQUARE_ROOT:
      return "(sqrt " + op(0) + ")";
    case RPT_MATH_ROOT:
      return "(root " + op(0) + " " + op(1) + ")";
    case RPT_MATH_FUNCTION:
      return "(func " + op(0) + " " + op(2) + ")";
    case RPT_MATH_FUNCTION_LIMIT:
      return "(funclim " + op(0) + " " + op(1) + " " + op(2) + ")";
    case RPT_MATH_NARY:
    case RPT_MATH_NARY_UPPER:
    case RPT_MATH_NARY_LOWER:
    case RPT_MATH_NARY_BOTH: {
      const bool lower = kind == RPT_MATH_NARY_LOWER || kind == RPT_MATH_NARY_BOTH;
      const bool upper = kind == RPT_MATH_NARY_UPPER || kind == RPT_MATH_NARY_BOTH;
      return std::string(item.GetFunc() == RPT_MATH_FUNC_SUM ? "(sum " : "(int ") + (lower ? op(1) : "-") + " " +
             (upper ? op(2) : "-") + " " + op(0) + ")";
    }
    case RPT_MATH_COMBINATION: {
      std::string out = "(comb";
      for (int i = 0; i < item.GetItemCount(); ++i) out += " " + op(i);
      return out + ")";
    }
    case RPT_MATH_DOT:
      return "(dot " + op(0) + ")";
    case RPT_MATH_DDOT:
      return "(ddot " + op(0) + ")";
    case RPT_MATH_OVERLINE:
      return "(overline " + op(0) + ")";
    case RPT_MATH_SYMBOL_FIELD:
      return "(symfield " + op(0) + ")";
    case RPT_MATH_NONE:
      return "-";
    default:
      return "?" + std::to_string(kind);
  }
}

// The top-level items of an equation, separated by blanks.
inline std::string ToSexpr(const CRtfInfoMath& math) {
  std::string out;
  for (int i = 0; i < math.GetItemCount(); ++i) out += (i ? " " : "") + ToSexpr(math.GetItem(i));
  return out;
}

}  // namespace equation_test
