#pragma once
// The inline markup that the Word writer's WriteText and WriteEquation read:
// Sub(base,script), Sub1(, Sub2(, Sup(, Sup1(, Sup2(, Sym(code[,font[,unicode]]),
// in equations also SubSup(a,b), and the escapes SubSub, SupSup, SymSym for
// the plain words.  The text is first prepared (every opener replaced by a
// placeholder token), then walked: the walk tells a sink what to do at
// Word's insertion point.  The walk itself sends nothing to Word, so both
// operations share it and it can be checked on its own.
#include <string>
#include <vector>

#include "platform/cstring.h"

namespace rpt::word_markup {

enum class Opener { kSub1, kSub2, kSub, kSup1, kSup2, kSup, kSym };

// The six script markups and their overload families.
enum class ScriptFamily { kSub, kSub1, kSub2, kSup, kSup1, kSup2 };

// One argument of a script markup: a character code or a text.
struct ScriptArg {
  bool isCode = false;
  long code = 0;
  CString text;
};

// A symbol to insert with Selection.InsertSymbol.
struct Symbol {
  long code = 0;
  CString font;
  long unicode = 1;
};

// What the walk asks for, in order.
class Sink {
 public:
  virtual ~Sink();
  virtual void TypeText(const CString& text) = 0;
  virtual void InsertSymbol(const Symbol& symbol) = 0;
  virtual void SetItalic(long on) = 0;
  virtual void SetSubscript(long on) = 0;
  virtual void SetSuperscript(long on) = 0;
  virtual void Script(ScriptFamily family, const ScriptArg& base, const ScriptArg& script) = 0;
  // Equations only: the insertion point walks over the field code and
  // deletes each markup piece where it stands.  Counts are characters.
  virtual void MoveRight(long characters) = 0;
  virtual void Delete(long characters) = 0;
};

// A prepared text: the text with its placeholders, and where the
// placeholders are.  A host text that happens to contain the placeholder
// strings itself stays plain text: only the placeholders made here count.
struct Prepared {
  struct Token {
    size_t pos;
    Opener opener;
  };
  CString text;
  std::vector<Token> tokens;
};

// The placeholder of an opener, with its "(".
const char* TokenOf(Opener opener);
const char* OpenerText(Opener opener);

// Replaces every opener by its token (escapes become the plain words).
// `subSup`: first rewrites SubSup(a,b) into \o(Sub(,a),Sup(,b)) and
// SubSup(a) into Sub(,a), as equations want.
Prepared Prepare(const CString& text, bool subSup);

// The SubSup rewriting on its own.  A "SubSup" without a "(" and a ")"
// after it stays as it is.
CString RewriteSubSup(const CString& text);

// The number that a base or script means: the standard decimal conversion.
long NumberOf(const CString& text);

// Walks a prepared text.  `equation`: the field-code walk (moves and
// deletions, every symbol with the Unicode flag 1); otherwise the text walk
// (the plain text between markups typed, also when empty).
void Walk(const Prepared& prepared, bool equation, Sink& sink);

// Characters of `text` as Word counts them (a double-byte character is one).
long CharactersOf(const CString& text);

}  // namespace rpt::word_markup
