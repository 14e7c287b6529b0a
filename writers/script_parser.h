#pragma once
// The script markup that hosts put into the texts they hand to the writers:
// Sub(base,script), Sup(base,script), Sym(code), their variants, and "EQ "
// for a Word equation field.  The parser cuts a text into pieces and tells
// what each piece is; the writers turn the pieces into their own output.
#include <vector>

#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

// One classified piece of script markup.
struct RPT_API D_SCRIPT_INFO {
  // Kinds of piece.
  static constexpr int kNone = 0;
  static constexpr int kPlain = 1;
  static constexpr int kField = 2;
  static constexpr int kSub = 11;
  static constexpr int kSub1 = 12;
  static constexpr int kSub2 = 13;
  static constexpr int kSup = 21;
  static constexpr int kSup1 = 22;
  static constexpr int kSup2 = 23;
  static constexpr int kSym = 31;
  static constexpr int kFraction = 41;
  static constexpr int kRoot = 42;

  D_SCRIPT_INFO();
  D_SCRIPT_INFO(const D_SCRIPT_INFO& other);
  D_SCRIPT_INFO& operator=(const D_SCRIPT_INFO& other);
  ~D_SCRIPT_INFO();

  int nKind;
  // The first argument, the field text after "EQ ", or the plain text.
  CString strText;
  // The second argument, or "EQ " for a field piece.
  CString strSecond;
};

using CScriptInfoArray = CArray<D_SCRIPT_INFO, D_SCRIPT_INFO&>;

// The parser itself.  Everything is byte-indexed: "(", ")", "," and "\"
// never occur inside a double-byte character of the texts' code pages.
// Every input is cut in time linear in its length, and no byte of it is
// dropped: text between constructs and in front of "EQ " becomes a plain
// piece of its own.
class CScriptParser {
 public:
  // Cuts `text` into `pieces`.  On return `text` holds what follows the
  // last top-level "Sub(" construct (all of it when there is none).
  // `fieldOpeners` adds "\F(" and "\R(" to the openers.  Always 1.
  static int ParseText(CString& text, CScriptInfoArray& pieces, bool fieldOpeners);

  // Cuts `text` at every `opener` construct into `pieces` (the text around
  // the constructs included) and leaves in `text` what follows the last
  // construct.  1 when there are pieces, 0 for an empty text.
  static unsigned DivideString(CString& text, CStringArray& pieces, const CString& opener);

  // The ")" that closes the first "(" at or after `start`; failing that the
  // first ")" anywhere; -1 when the text has none.
  static int GetBracePositionRight(const CString& text, int start);
  // The first "," not escaped as "\,"; -1 when there is none.
  static int GetCommaPosition(const CString& text, int start);
  // Classifies one piece by the first opener it contains.
  static void GetScriptInfo(CString& piece, D_SCRIPT_INFO& info, bool fieldOpeners);
  // The two arguments of a construct piece.
  static void SplitText(CString& piece, D_SCRIPT_INFO& info);
  // Inserts `source` into `target` before index `at` (appends when `at` is
  // past the end).  Always 1.
  static int InsertStringArray(CStringArray& target, CStringArray& source, int at);

  // One step of a text read down to its innermost constructs: a plain or a
  // field piece (a byte range of the text), the start of a construct, the
  // point between its two arguments, or its end.
  struct Step {
    enum Type { kPlainText, kFieldText, kOpen, kBetween, kClose };
    Type type;
    int kind;          // the construct's kind (kOpen, kBetween, kClose)
    bool secondEmpty;  // kOpen: the construct has no second argument
    int start;         // kPlainText, kFieldText: the piece's bytes
    int length;
  };
  // The steps that ParseText of the text and then of every construct's
  // arguments, in turn and to any depth, would give, in text order; in time
  // linear in the text and without recursion, so that deeply nested markup
  // costs no more than flat markup.
  static void Walk(const CString& text, bool fieldOpeners, std::vector<Step>& steps);
};
