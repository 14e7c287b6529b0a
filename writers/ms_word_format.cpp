// CMSWord: character and paragraph formatting at Word's selection.
#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Role;
namespace member = rpt::word::member;

namespace {

// Word's paragraph alignments run from 0 to 8 and a cell's vertical
// alignments from 0 to 3; anything else is left (top).
long WithinOr0(long value, long last) { return value >= 0 && value <= last ? value : 0; }

constexpr long kLastParagraphAlignment = 8;
constexpr long kLastCellAlignment = 3;

}  // namespace

// One property of the selection's font; the operations that mirror Word's
// character buttons report Word's refusal themselves.
void CMSWord::PutFontLong(DISPID property, long value) {
  RunGuarded([&] {
    COleDispatchDriver font;
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
    rpt::word::PutLong(font, property, value);
  });
}

void CMSWord::SetBold(long bold) { PutFontLong(member::kFontBold, bold); }
void CMSWord::SetItalic(long italic) { PutFontLong(member::kFontItalic, italic); }
void CMSWord::SetUnderline(long underline) { PutFontLong(member::kFontUnderline, underline); }
void CMSWord::SetSubscript(long on) { PutFontLong(member::kFontSubscript, on); }
void CMSWord::SetSuperscript(long on) { PutFontLong(member::kFontSuperscript, on); }
void CMSWord::SetColorIndex(long index) { PutFontLong(member::kFontColorIndex, index); }

// Word 97 has no colour value: the font is read and nothing is written.
void CMSWord::SetColor(long rgb) {
  if (!IsOffice97()) {
    PutFontLong(member::kFontColor, rgb);
    return;
  }
  RunGuarded([&] {
    COleDispatchDriver font;
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
  });
}

void CMSWord::SetSize(float points) {
  RunGuarded([&] {
    COleDispatchDriver font;
    rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
    rpt::word::PutFloat(font, member::kFontSize, points);
  });
}

// The East Asian font of the selection.
void CMSWord::SetFont(CString name) {
  COleDispatchDriver font;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
  rpt::word::PutText(font, member::kFontNameFarEast, name);
}

void CMSWord::SetFont(const char* name) { SetFont(CString(name != nullptr ? name : "")); }

// The fonts of Latin text and of the other scripts; the East Asian one stays.
void CMSWord::SetDefaultFont(CString name) {
  COleDispatchDriver font;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelFont, font);
  rpt::word::PutText(font, member::kFontNameAscii, name);
  rpt::word::PutText(font, member::kFontNameOther, name);
}

void CMSWord::SetAlignment(long alignment) {
  COleDispatchDriver paragraphs;
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelParagraphs, paragraphs);
  rpt::word::PutLong(paragraphs, member::kParagraphsAlignment, WithinOr0(alignment, kLastParagraphAlignment));
}

// The vertical alignment of the cells at the selection only: the
// paragraphs keep their own alignment (Word's numbers for the two differ:
// a cell's 3 is "bottom", a paragraph's 3 "justified").
void CMSWord::SetVerticalment(long alignment) {
  COleDispatchDriver& range = Connection(Role::kRange);
  rpt::word::GetObject(Connection(Role::kSelection), member::kSelRange, range);
  COleDispatchDriver cells;
  rpt::word::GetObject(range, member::kRangeCells, cells);
  rpt::word::PutLong(cells, member::kCellsVerticalAlignment, WithinOr0(alignment, kLastCellAlignment));
}
