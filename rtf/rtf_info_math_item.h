#pragma once
// One node of an equation tree, written as Office-math RTF.  An item is a
// number, a text, a symbol, one half of a delimiter, or a construct
// (fraction, scripts, root, function, big operator, accent, Symbol-font
// field, combination) whose operands are items held by value at fixed
// positions.  Trees are built bottom-up; every setter copies its operands
// and returns the item so that calls chain.
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/cstring.h"
#include "platform/types.h"

// The code of an equation symbol, 0 to 202: operators and relations (0-96),
// small Greek (97-126), capital Greek (127-150), mathematical italic small
// (151-176) and capital (177-202) letters.
enum EN_RPT_MATH : int {
  EN_RPT_MATH_PLUS = 0,
  EN_RPT_MATH_MINUS = 1,
  EN_RPT_MATH_DIVIDE = 2,
  EN_RPT_MATH_TIMES = 4,
  EN_RPT_MATH_PLUS_MINUS = 6,
  EN_RPT_MATH_INFINITY = 11,
  EN_RPT_MATH_EQUAL = 12,
  EN_RPT_MATH_ELEMENT_OF = 42,
  EN_RPT_MATH_GREEK_SMALL_FIRST = 97,    // alpha
  EN_RPT_MATH_GREEK_CAPITAL_FIRST = 127,  // Alpha
  EN_RPT_MATH_ITALIC_SMALL_FIRST = 151,   // italic a
  EN_RPT_MATH_ITALIC_CAPITAL_FIRST = 177,  // italic A
  EN_RPT_MATH_LAST = 202,
};

// The big operator of an item of kinds 16 to 19.
enum RPT_MATH_FUNC : int {
  RPT_MATH_FUNC_SUM = 0,
  RPT_MATH_FUNC_INTEGRAL = 1,
};

// The item kinds (m_nKind).
enum RPT_MATH_KIND : int {
  RPT_MATH_NUMBER = 0,
  RPT_MATH_TEXT = 1,
  RPT_MATH_SYMBOL = 2,
  RPT_MATH_BRACE_START = 3,
  RPT_MATH_BRACE_END = 4,
  RPT_MATH_CUSTOM_BRACE_START = 5,
  RPT_MATH_CUSTOM_BRACE_END = 6,
  RPT_MATH_FRACTION = 7,
  RPT_MATH_FRACTION_NO_BAR = 8,
  RPT_MATH_SUBSCRIPT = 9,
  RPT_MATH_SUPERSCRIPT = 10,
  RPT_MATH_SUB_SUPERSCRIPT = 11,
  RPT_MATH_SQUARE_ROOT = 12,
  RPT_MATH_ROOT = 13,
  RPT_MATH_FUNCTION = 14,
  RPT_MATH_FUNCTION_LIMIT = 15,
  RPT_MATH_NARY = 16,
  RPT_MATH_NARY_UPPER = 17,
  RPT_MATH_NARY_LOWER = 18,
  RPT_MATH_NARY_BOTH = 19,
  RPT_MATH_COMBINATION = 20,
  RPT_MATH_DOT = 21,
  RPT_MATH_DDOT = 22,
  RPT_MATH_OVERLINE = 23,
  RPT_MATH_SYMBOL_FIELD = 24,
  RPT_MATH_NONE = 25,
};

class RPT_API CRtfInfoMathItem {
 public:
  CRtfInfoMathItem();
  CRtfInfoMathItem(const CString& text);
  CRtfInfoMathItem(int number);
  CRtfInfoMathItem(double number);
  CRtfInfoMathItem(EN_RPT_MATH symbol);
  CRtfInfoMathItem(const CRtfInfoMathItem& other);
  CRtfInfoMathItem& operator=(const CRtfInfoMathItem& other);
  CRtfInfoMathItem(CRtfInfoMathItem&& other) noexcept;
  CRtfInfoMathItem& operator=(CRtfInfoMathItem&& other) noexcept;
  virtual ~CRtfInfoMathItem();

  // Back to "no item"; the symbol code and the operator stay.
  CRtfInfoMathItem& Initialize();
  bool IsValid() const;

  int GetKind() const;
  const CString& GetText() const;
  const CString& GetText2() const;
  EN_RPT_MATH GetChar() const;
  RPT_MATH_FUNC GetFunc() const;
  int GetItemCount() const;
  // Operand `index`; throws CInvalidArgException* for a bad index.
  const CRtfInfoMathItem& GetItem(int index) const;

  CRtfInfoMathItem& SetNumber(const int& number);
  CRtfInfoMathItem& SetNumber(const double& number);
  CRtfInfoMathItem& SetStr(const CString& text);
  CRtfInfoMathItem& SetCharByType(EN_RPT_MATH symbol);

  CRtfInfoMathItem& SetBrace1Start();
  CRtfInfoMathItem& SetBrace1End();
  CRtfInfoMathItem& SetCustomBraceStart(const CString& opening, const CString& closing);
  CRtfInfoMathItem& SetCustomBraceEnd();

  // The first argument is the denominator, the second the numerator.
  CRtfInfoMathItem& SetFraction(const CRtfInfoMathItem& lower, const CRtfInfoMathItem& upper);
  CRtfInfoMathItem& SetFractionNoBar(const CRtfInfoMathItem& lower, const CRtfInfoMathItem& upper);
  CRtfInfoMathItem& SetSubscript(const CRtfInfoMathItem& base, const CRtfInfoMathItem& sub);
  CRtfInfoMathItem& SetSuperscript(const CRtfInfoMathItem& base, const CRtfInfoMathItem& sup);
  CRtfInfoMathItem& SetSubSuperscript(const CRtfInfoMathItem& base, const CRtfInfoMathItem& sub,
                                      const CRtfInfoMathItem& sup);
  CRtfInfoMathItem& SetRoot(const CRtfInfoMathItem& radicand);
  CRtfInfoMathItem& SetRoot(const CRtfInfoMathItem& radicand, const CRtfInfoMathItem& degree);
  CRtfInfoMathItem& SetFuncSupSub(const CRtfInfoMathItem& name, const CRtfInfoMathItem& argument);
  CRtfInfoMathItem& SetFuncSupSub_Udr(const CRtfInfoMathItem& name, const CRtfInfoMathItem& limit,
                                      const CRtfInfoMathItem& argument);
  CRtfInfoMathItem& SetFunc(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand);
  CRtfInfoMathItem& SetFunc_Ove(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand,
                                const CRtfInfoMathItem& upper);
  CRtfInfoMathItem& SetFunc_Udr(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand,
                                const CRtfInfoMathItem& lower);
  CRtfInfoMathItem& SetFunc_OveUdr(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand,
                                   const CRtfInfoMathItem& lower, const CRtfInfoMathItem& upper);
  CRtfInfoMathItem& SetDot(const CRtfInfoMathItem& item);
  CRtfInfoMathItem& SetDDot(const CRtfInfoMathItem& item);
  CRtfInfoMathItem& SetOverline(const CRtfInfoMathItem& item);
  CRtfInfoMathItem& SetSymbol(const CRtfInfoMathItem& item);

  // A combination of the first `count` items of `items`; a negative count,
  // or a positive one without items, throws CInvalidArgException*.
  CRtfInfoMathItem& SetCombination(int count, const CRtfInfoMathItem* items);
  CRtfInfoMathItem& SetCombination(std::initializer_list<CRtfInfoMathItem> items);
  CRtfInfoMathItem& AddCombination(const CRtfInfoMathItem& item);

  CRtfInfoMathItem& SetLn(const CRtfInfoMathItem& argument);
  CRtfInfoMathItem& SetLog(const CRtfInfoMathItem& argument);
  CRtfInfoMathItem& SetLog(const CRtfInfoMathItem& argument, const CRtfInfoMathItem& base);
  CRtfInfoMathItem& SetSin(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic);
  CRtfInfoMathItem& SetCos(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic);
  CRtfInfoMathItem& SetTan(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic);
  CRtfInfoMathItem& SetSec(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic);
  CRtfInfoMathItem& SetCsc(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic);
  CRtfInfoMathItem& SetCot(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic);

  CString GetFormat() const;

  // Writes `items` one after another.  A delimiter opened in the sequence
  // and not closed in it is closed at its end, and a closing half with
  // nothing open is dropped, so a sequence never leaves a group open nor
  // closes one of its container's.
  static void AppendSequence(CString& out, const std::vector<CRtfInfoMathItem>& items);

 protected:
  int m_nKind;
  CString m_strText;
  CString m_strText2;
  EN_RPT_MATH m_nChar;
  RPT_MATH_FUNC m_nFunc;
  std::vector<CRtfInfoMathItem> m_arrItem;

 private:
  bool GetSPCharByType(EN_RPT_MATH symbol, CString& out) const;
  // Sets the kind, resizes the operands to `count` and stores each given
  // operand at its position.  The operands are copied first, so an item may
  // be given itself as an operand.
  CRtfInfoMathItem& SetOperands(int kind, int count,
                                std::initializer_list<std::pair<int, const CRtfInfoMathItem*>> operands);
  CRtfInfoMathItem& SetTrigonometric(const char* name, const CRtfInfoMathItem& argument, bool inverse,
                                     bool hyperbolic);
  // Writes the item's RTF at the end of `out`; with `bareText`, numbers and
  // texts are written without their math run (for the instruction of a
  // Symbol-font field).  Every level appends to the one text, so writing
  // stays linear in the output however deep the tree.
  void AppendRtf(CString& out, bool bareText) const;
  // Operand `index` as it stands inside a construct: a lone delimiter half
  // must not open or close the construct's group.
  void AppendOperand(CString& out, int index, bool bareText) const;
  // `pattern` with each "%s" replaced by the next operand of `operands`
  // (-1: nothing).
  void AppendPattern(CString& out, const char* pattern, std::initializer_list<int> operands,
                     bool bareText = false) const;
  static void AppendSequence(CString& out, const std::vector<CRtfInfoMathItem>& items, bool bareText);
  void AppendNary(CString& out) const;
  static int OperandCount(int kind);

  // The parser hands its current item on as the base of a script without
  // copying it.
  friend class CRptMathParser;
};
