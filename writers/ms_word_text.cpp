// CMSWord: text with the inline markup, equations as EQ fields, text in the
// script markup, and the sub- and superscript writers they rest on.  Every
// operation writes at Word's insertion point.
#include <climits>

#include "platform/code_page.h"
#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_markup.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;
namespace markup = rpt::word_markup;

namespace {

// WriteScriptRun sets a base or a script given as a code in this font; as a narrow string it
// selects the CString overload of InsertSymbol.
constexpr const char kSymbolFont[] = "Symbol";
constexpr long kFontBias = 1;

// Saturates instead of wrapping: where long has 64 bits, 3000000000 becomes 2147483647; where long
// has 32 bits, the value passes unchanged.
long Int32(long value) { return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value; }

// Returns the caller's own pointer, not a copy, so the buffer must live until the text has been
// used.
const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Turns what the markup walk asks for into Word calls and the writer's own
// (overridable) script operations.
class MarkupWriter : public markup::Sink {
 public:
  // Keeps references only, so the writer, the selection and the font must outlive this object;
  // WriteMarkup keeps them alive for the whole walk.
  MarkupWriter(CMSWord& writer, COleDispatchDriver& selection, COleDispatchDriver& font,
               void (CMSWord::*insertSymbol)(long, const CString&, long))
      : m_writer(writer), m_selection(selection), m_font(font), m_insertSymbol(insertSymbol) {}

  void TypeText(const CString& text) override { rpt::word::Call(m_selection, member::kSelTypeText, Args().Text(text)); }
  void InsertSymbol(const markup::Symbol& symbol) override {
    (m_writer.*m_insertSymbol)(symbol.code, symbol.font, symbol.unicode);
  }
  // These setters act on the one font object fetched before the walk began, not on a font fetched
  // for each change.
  void SetItalic(long on) override { rpt::word::PutLong(m_font, member::kFontItalic, on); }
  void SetSubscript(long on) override { rpt::word::PutLong(m_font, member::kFontSubscript, on); }
  void SetSuperscript(long on) override { rpt::word::PutLong(m_font, member::kFontSuperscript, on); }
  // The arguments are unit, count and movement type, passed by reference; with kMove the insertion
  // point travels without selecting what it passes.
  void MoveRight(long characters) override {
    rpt::word::Call(m_selection, member::kSelMoveRight,
                    Args().LongByReference(wd::kCharacter).LongByReference(characters).LongByReference(wd::kMove));
  }
  void Delete(long characters) override {
    rpt::word::Call(m_selection, member::kSelDelete,
                    Args().LongByReference(wd::kCharacter).LongByReference(characters));
  }
  void Script(markup::ScriptFamily family, const markup::ScriptArg& base, const markup::ScriptArg& script) override;

 private:
  CMSWord& m_writer;
  COleDispatchDriver& m_selection;
  COleDispatchDriver& m_font;
  void (CMSWord::*m_insertSymbol)(long, const CString&, long);
};

// The overload that a markup's base and script choose, called through the
// virtual table.
template <typename TextText, typename TextCode, typename CodeText, typename CodeCode>
void CallOverload(const markup::ScriptArg& base, const markup::ScriptArg& script, TextText textText, TextCode textCode,
                  CodeText codeText, CodeCode codeCode) {
  // Only the member that isCode points to is read. A base with code 97 and a script with text "i"
  // reaches codeText(97, "i"); the base's text is ignored.
  if (base.isCode && script.isCode)
    codeCode(base.code, script.code);
  else if (base.isCode)
    codeText(base.code, script.text.GetString());
  else if (script.isCode)
    textCode(base.text.GetString(), script.code);
  else
    textText(base.text.GetString(), script.text.GetString());
}

// Expands to four arguments in the order CallOverload takes them: text/text, text/code, code/text,
// code/code. The lambda parameter types pick the overload of `name`. The lambdas capture by
// reference, which holds because CallOverload runs one of them before it returns.
#define RPT_SCRIPT_OVERLOADS(writer, name)                                                                     \
  [&](const char* b, const char* s) { writer.name(b, s); }, [&](const char* b, long s) { writer.name(b, s); }, \
      [&](long b, const char* s) { writer.name(b, s); }, [&](long b, long s) { writer.name(b, s); }

// Maps the family to a group of overloads, then lets CallOverload choose within the group. A
// family without a case here writes nothing, so a new one needs its own case.
void MarkupWriter::Script(markup::ScriptFamily family, const markup::ScriptArg& base, const markup::ScriptArg& script) {
  CMSWord& w = m_writer;
  switch (family) {
    case markup::ScriptFamily::kSub:
      CallOverload(base, script, RPT_SCRIPT_OVERLOADS(w, WriteSubScript));
      break;
    case markup::ScriptFamily::kSub1:
      CallOverload(base, script, RPT_SCRIPT_OVERLOADS(w, WriteSubScript1));
      break;
    case markup::ScriptFamily::kSub2:
      CallOverload(base, script, RPT_SCRIPT_OVERLOADS(w, WriteSubScript2));
      break;
    case markup::ScriptFamily::kSup:
      CallOverload(base, script, RPT_SCRIPT_OVERLOADS(w, WriteSuperScript));
      break;
    case markup::ScriptFamily::kSup1:
      CallOverload(base, script, RPT_SCRIPT_OVERLOADS(w, WriteSuperScript1));
      break;
    case markup::ScriptFamily::kSup2:
      CallOverload(base, script, RPT_SCRIPT_OVERLOADS(w, WriteSuperScript2));
      break;
  }
}

#undef RPT_SCRIPT_OVERLOADS

}  // namespace

// ---- the shared steps ------------------------------------------------------------------

void CMSWord::TypeText(const CString& text) {
  rpt::word::Call(Connection(Role::kSelection), member::kSelTypeText, Args().Text(text));
}

// Only converts the font name to UTF-16; the clamping and the Word call are in the other overload,
// so both kinds of caller get the same treatment.
void CMSWord::InsertSymbol(long code, const CString& font, long unicode) {
  InsertSymbol(code, font.ToUtf16(), unicode);
}

// The code and the unicode argument are clamped to the 32-bit range before they go into the call,
// so a larger long is not cut to unrelated low bits.
void CMSWord::InsertSymbol(long code, const std::u16string& font, long unicode) {
  rpt::word::Call(Connection(Role::kSelection), member::kSelInsertSymbol,
                  Args().Long(Int32(code)).Text(font).Long(Int32(unicode)).Long(kFontBias));
}

// Scripts off and the base's italic set, the base, the script switched on
// for the script, and everything off again.
void CMSWord::WriteScriptRun(DISPID scriptMember, bool italicBase, ScriptPart basePart, long baseCode,
                             const char* baseText, bool scriptIsCode, long scriptCode, const char* scriptText) {
  using namespace rpt::word;
  // Fetched anew for each run, from the selection as it stands now.
  COleDispatchDriver font;
  GetObject(Connection(Role::kSelection), member::kSelFont, font);
  // Both scripts are cleared, whichever one this run uses, so formatting left at the insertion
  // point does not raise or lower the base.
  PutLong(font, member::kFontSuperscript, 0);
  PutLong(font, member::kFontSubscript, 0);
  // Written in both cases: a run with an upright base must also switch off italic that was already
  // on.
  PutLong(font, member::kFontItalic, italicBase ? 1 : 0);
  switch (basePart) {
    case ScriptPart::kSymbol:
      InsertSymbol(baseCode, kSymbolFont, 1);
      break;
    case ScriptPart::kText:
      TypeText(TextOrEmpty(baseText));
      break;
    // The code is typed as decimal digits: 12 gives the text "12", whereas kSymbol would insert
    // the character with code 12. The braces limit the scope of `number`, since a later case label
    // may not jump over its initialization.
    case ScriptPart::kNumberText: {
      CString number;
      // Clamping first keeps the cast to int from changing the value, and the int is what "%d"
      // expects.
      number.Format("%d", static_cast<int>(Int32(baseCode)));
      TypeText(number);
      break;
    }
  }
  // Done before the script is written, so only the base is italic.
  if (italicBase) PutLong(font, member::kFontItalic, 0);
  // Switched on only after the base has been written, because the property affects what is
  // inserted from here on. scriptMember is the subscript or the superscript property, as the
  // caller chose.
  PutLong(font, scriptMember, 1);
  if (scriptIsCode)
    InsertSymbol(scriptCode, kSymbolFont, 1);
  else
    TypeText(TextOrEmpty(scriptText));
  // Text that follows returns to the baseline. The run ends with both scripts and italic off,
  // whatever was set before it; the earlier state is not restored.
  PutLong(font, scriptMember, 0);
}

// ---- the 24 script overloads ----------------------------------------------------------

namespace {
// Property ids handed to WriteScriptRun as scriptMember; they are the only difference between the
// subscript and the superscript overloads.
constexpr DISPID kSub = member::kFontSubscript;
constexpr DISPID kSup = member::kFontSuperscript;
}  // namespace

// In all these overloads the argument that does not apply is passed as 0 or nullptr, and
// WriteScriptRun does not read it: kText uses only baseText, the other two parts only baseCode.
void CMSWord::WriteSubScript(const char* base, long script) {
  WriteScriptRun(kSub, false, ScriptPart::kText, 0, base, true, script, nullptr);
}
// A base given as long is a character code in the Symbol font here, not a number to print;
// WriteSubScript2 prints it.
void CMSWord::WriteSubScript(long base, long script) {
  WriteScriptRun(kSub, false, ScriptPart::kSymbol, base, nullptr, true, script, nullptr);
}
void CMSWord::WriteSubScript(long base, const char* script) {
  WriteScriptRun(kSub, false, ScriptPart::kSymbol, base, nullptr, false, 0, script);
}
void CMSWord::WriteSubScript(const char* base, const char* script) {
  WriteScriptRun(kSub, false, ScriptPart::kText, 0, base, false, 0, script);
}
// The "1" overloads differ from the unnumbered ones only in the italic base; the script itself
// stays upright.
void CMSWord::WriteSubScript1(const char* base, long script) {
  WriteScriptRun(kSub, true, ScriptPart::kText, 0, base, true, script, nullptr);
}
void CMSWord::WriteSubScript1(long base, long script) {
  WriteScriptRun(kSub, true, ScriptPart::kSymbol, base, nullptr, true, script, nullptr);
}
void CMSWord::WriteSubScript1(long base, const char* script) {
  WriteScriptRun(kSub, true, ScriptPart::kSymbol, base, nullptr, false, 0, script);
}
void CMSWord::WriteSubScript1(const char* base, const char* script) {
  WriteScriptRun(kSub, true, ScriptPart::kText, 0, base, false, 0, script);
}
void CMSWord::WriteSubScript2(const char* base, long script) {
  WriteScriptRun(kSub, false, ScriptPart::kText, 0, base, true, script, nullptr);
}
// The "2" overloads type a long base as digits, so base 10 appears as "10". A long script is still
// inserted as a symbol code. With a text base they write the same as the unnumbered overloads.
void CMSWord::WriteSubScript2(long base, long script) {
  WriteScriptRun(kSub, false, ScriptPart::kNumberText, base, nullptr, true, script, nullptr);
}
void CMSWord::WriteSubScript2(long base, const char* script) {
  WriteScriptRun(kSub, false, ScriptPart::kNumberText, base, nullptr, false, 0, script);
}
void CMSWord::WriteSubScript2(const char* base, const char* script) {
  WriteScriptRun(kSub, false, ScriptPart::kText, 0, base, false, 0, script);
}
// The superscript overloads mirror the subscript ones case by case; a change to one group usually
// needs the same change in the other.
void CMSWord::WriteSuperScript(long base, long script) {
  WriteScriptRun(kSup, false, ScriptPart::kSymbol, base, nullptr, true, script, nullptr);
}
void CMSWord::WriteSuperScript(long base, const char* script) {
  WriteScriptRun(kSup, false, ScriptPart::kSymbol, base, nullptr, false, 0, script);
}
void CMSWord::WriteSuperScript(const char* base, long script) {
  WriteScriptRun(kSup, false, ScriptPart::kText, 0, base, true, script, nullptr);
}
void CMSWord::WriteSuperScript(const char* base, const char* script) {
  WriteScriptRun(kSup, false, ScriptPart::kText, 0, base, false, 0, script);
}
void CMSWord::WriteSuperScript1(long base, long script) {
  WriteScriptRun(kSup, true, ScriptPart::kSymbol, base, nullptr, true, script, nullptr);
}
void CMSWord::WriteSuperScript1(long base, const char* script) {
  WriteScriptRun(kSup, true, ScriptPart::kSymbol, base, nullptr, false, 0, script);
}
void CMSWord::WriteSuperScript1(const char* base, long script) {
  WriteScriptRun(kSup, true, ScriptPart::kText, 0, base, true, script, nullptr);
}
void CMSWord::WriteSuperScript1(const char* base, const char* script) {
  WriteScriptRun(kSup, true, ScriptPart::kText, 0, base, false, 0, script);
}
void CMSWord::WriteSuperScript2(long base, long script) {
  WriteScriptRun(kSup, false, ScriptPart::kNumberText, base, nullptr, true, script, nullptr);
}
void CMSWord::WriteSuperScript2(long base, const char* script) {
  WriteScriptRun(kSup, false, ScriptPart::kNumberText, base, nullptr, false, 0, script);
}
void CMSWord::WriteSuperScript2(const char* base, long script) {
  WriteScriptRun(kSup, false, ScriptPart::kText, 0, base, true, script, nullptr);
}
void CMSWord::WriteSuperScript2(const char* base, const char* script) {
  WriteScriptRun(kSup, false, ScriptPart::kText, 0, base, false, 0, script);
}

// ---- text and equations with the inline markup ------------------------------------------

void CMSWord::WriteMarkup(const markup::Prepared& prepared, bool equation) {
  COleDispatchDriver& selection = Connection(Role::kSelection);
  COleDispatchDriver font;
  rpt::word::GetObject(selection, member::kSelFont, font);
  // The declared type picks the CString overload; the address of InsertSymbol alone would be
  // ambiguous.
  void (CMSWord::*insert)(long, const CString&, long) = &CMSWord::InsertSymbol;
  MarkupWriter writer(*this, selection, font, insert);
  if (!equation) {
    markup::Walk(prepared, false, writer);
    return;
  }
  COleDispatchDriver fields;
  rpt::word::GetObject(selection, member::kSelFields, fields);
  // The field is created with the whole prepared text as its code, then the insertion point goes
  // back by the character count plus 2: a count of 5 moves it 7 to the left. The walk starts from
  // that place, so the field must be opened first.
  OpenEquationField(fields, prepared.text, markup::CharactersOf(prepared.text) + 2);
  markup::Walk(prepared, true, writer);
  CloseEquationField(fields);
}

// The flag given to Prepare and the one given to WriteMarkup must agree, since the walk is told
// which kind of text was prepared.
void CMSWord::WriteText(CString text) { WriteMarkup(markup::Prepare(text, false), false); }

// The explicit CString selects the overload above; passing the pointer on would call this function
// again without end.
void CMSWord::WriteText(const char* text) { WriteText(CString(TextOrEmpty(text))); }

void CMSWord::WriteEquation(CString text) { WriteMarkup(markup::Prepare(text, true), true); }

void CMSWord::WriteEquation(const char* text) { WriteEquation(CString(TextOrEmpty(text))); }

// A new empty field at the selection's range (kept in the Range connection)
// with `code` as its code, shown as code, the insertion point moved left
// into it.
void CMSWord::OpenEquationField(COleDispatchDriver& fields, const CString& code, long moveLeft) {
  using namespace rpt::word;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  // A reference to the shared connection, so the GetObject below replaces the range it held.
  // CMSWord::Paste later pastes at the range stored here.
  COleDispatchDriver& range = Connection(Role::kRange);
  GetObject(selection, member::kSelRange, range);
  COleDispatchDriver field;
  // With the empty field type Word takes the kind of field from the code text, which is why the
  // code has to begin with its keyword.
  CallObject(fields, member::kFieldsAdd, Args().Object(range).Long(wd::kFieldEmpty).Text(code).Bool(false), field);
  // The codes have to be visible before the move, because the insertion point is to land inside
  // the code and not beside a displayed result.
  PutBool(field, member::kFieldShowCodes, true);
  Call(selection, member::kSelMoveLeft,
       Args().LongByReference(wd::kCharacter).LongByReference(moveLeft).LongByReference(wd::kMove));
}

// The field shows its result again and the insertion point goes behind it.
void CMSWord::CloseEquationField(COleDispatchDriver& fields) {
  using namespace rpt::word;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  // This toggles rather than sets, so it relies on OpenEquationField having switched the codes on;
  // the two calls belong together as a pair.
  Call(fields, member::kFieldsToggleShowCodes);
  Call(selection, member::kSelMoveDown,
       Args().LongByReference(wd::kParagraph).LongByReference(1).LongByReference(wd::kExtend));
  // The step before extended the selection; moving to the line's end with kMove collapses it
  // again, so that later text does not replace it.
  Call(selection, member::kSelEndKey, Args().LongByReference(wd::kLine).LongByReference(wd::kMove));
}

// ---- text in the script markup -------------------------------------------------------

void CMSWord::WriteString(const char* text) {
  // The other overload takes a reference that ParseText may shorten, so it works on a copy and the
  // caller's text stays as it was.
  CString copy(TextOrEmpty(text));
  WriteString(copy);
}

void CMSWord::WriteString(CString& text) {
  if (text.IsEmpty()) return;
  CScriptInfoArray pieces;
  // With false, "\F(" and "\R(" are not cut out as constructs and stay in the text. ParseText also
  // cuts the caller's string down to what follows the last "Sub(" construct: "aSub(x,1)b" gives
  // the pieces "a", Sub with x and 1, and "b", and leaves `text` as "b".
  ParseText(text, pieces, false);
  // WriteScriptPieces reads pieces[0] without checking, so an empty array must not get past here.
  if (pieces.GetSize() == 0) return;
  if (IsOffice97())
    WriteString97(pieces);
  else if (IsOffice2007orHigher())
    WriteString07(pieces);
  else
    WriteString00(pieces);
}

void CMSWord::WriteString97(CScriptInfoArray& pieces) { WriteScriptPieces(pieces); }
void CMSWord::WriteString00(CScriptInfoArray& pieces) { WriteScriptPieces(pieces); }
void CMSWord::WriteString07(CScriptInfoArray& pieces) { WriteScriptPieces(pieces); }
void CMSWord::WriteString10(CScriptInfoArray& pieces) { WriteScriptPieces(pieces); }

// An "EQ " piece first puts every piece into one equation field.
void CMSWord::WriteScriptPieces(CScriptInfoArray& pieces) {
  // Only the first piece decides. A field piece further on opens no field of its own; its
  // instruction is typed like plain text.
  const bool field = pieces[0].nKind == D_SCRIPT_INFO::kField;
  COleDispatchDriver fields;
  if (field) {
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFields, fields);
    // strSecond holds the mark "EQ " and becomes the field's code, and the move by 1 leads into
    // the field. For "EQ \F(1,2)" the loop then types strText, "\F(1,2)", after it, so the mark is
    // not written twice.
    OpenEquationField(fields, pieces[0].strSecond, 1);
  }
  const std::u16string chineseFont = rpt::word::ChineseFontName();
  for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
    D_SCRIPT_INFO& piece = pieces[i];
    switch (piece.nKind) {
      case D_SCRIPT_INFO::kPlain:
      case D_SCRIPT_INFO::kField:
        TypeText(piece.strText);
        break;
      case D_SCRIPT_INFO::kSym:
        // The first argument is read as a number and used as the character code; the UTF-16 font
        // name selects the overload without conversion. A second argument is ignored.
        InsertSymbol(markup::NumberOf(piece.strText), chineseFont, 1);
        break;
      default:
        WriteScript(piece);
        break;
    }
  }
  // Closed only after the last piece, because closing moves the insertion point out of the field.
  if (field) CloseEquationField(fields);
}

void CMSWord::WriteScript(D_SCRIPT_INFO& piece) {
  // Both arguments go on as text, so the text/text overloads are chosen even for digits:
  // "Sub(x,2)" types a 2 and does not insert the symbol with code 2. The pointers stay valid only
  // while the piece's strings are unchanged.
  const char* base = piece.strText.GetString();
  const char* script = piece.strSecond.GetString();
  switch (piece.nKind) {
    case D_SCRIPT_INFO::kSub:
      WriteSubScript(base, script);
      break;
    case D_SCRIPT_INFO::kSub1:
      WriteSubScript1(base, script);
      break;
    case D_SCRIPT_INFO::kSub2:
      WriteSubScript2(base, script);
      break;
    case D_SCRIPT_INFO::kSup:
      WriteSuperScript(base, script);
      break;
    case D_SCRIPT_INFO::kSup1:
      WriteSuperScript1(base, script);
      break;
    case D_SCRIPT_INFO::kSup2:
      WriteSuperScript2(base, script);
      break;
    // Kinds that are not scripts, such as kFraction and kRoot, write nothing here.
    default:
      break;
  }
}
