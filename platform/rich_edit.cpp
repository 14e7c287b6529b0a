/*
 * Simulates a rich edit control without a screen: the document is a flat list of items, each a
 * character or an embedded object with an index into the control's format table. Window messages
 * enter through Handle, which answers them from that list or passes them to helpers for search,
 * formatting and streaming. Edits select a range first and then go through ReplaceSelection, while
 * undo and redo put back whole snapshots. The OLE interface works on the same model and is
 * detached when the control dies. LoadRichEditLibrary registers the window classes that use this
 * model.
 */
#include "platform/rich_edit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/dc.h"
#include "platform/image_info.h"
#include "platform/metafile.h"
#include "platform/rich_edit_text.h"

CHARFORMAT2A::CHARFORMAT2A() { cbSize = sizeof(CHARFORMAT2A); }
PARAFORMAT2::PARAFORMAT2() { cbSize = sizeof(PARAFORMAT2); }

namespace rpt {
namespace {

using rich_edit::Embedded;
using rich_edit::FormatTable;
using rich_edit::Item;
using rich_edit::Items;
using rich_edit::ObjectRef;
using rich_edit::TextOf;

constexpr LONG kDefaultLimit = 32767;
constexpr LONG kZeroLimit = 65536;
constexpr size_t kStreamChunk = 4096;
// This is 256 MiB. The size is tested before each callback, so the input can pass it by less than
// one chunk.
constexpr size_t kMaxStreamIn = size_t(256) << 20;
constexpr size_t kMaxUndo = 100;

// One clipboard serves all controls of the process. It holds items rather than text, so embedded
// objects survive copy and paste.
Items& Clipboard() {
  static Items clipboard;
  return clipboard;
}

// A static object showing `bitmap` (which it copies).
ObjectRef MakePictureObject(HBITMAP bitmap);

class ClientSite : public RefCounted<IOleClientSite> {
 public:
  // Answers for IUnknown alone. The out pointer is cleared before the identity test so that a
  // failed query leaves null; success adds a reference that the caller must release.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
};

class RichEditModel;

// Callers may hold this interface longer than the control lives, so the methods that use m_model
// test it for null first.
class RichEditOle : public RefCounted<IRichEditOle> {
 public:
  explicit RichEditOle(RichEditModel* model) : m_model(model) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
  HRESULT GetClientSite(IOleClientSite** site) override;
  LONG GetObjectCount() override;
  HRESULT InsertObject(REOBJECT* object) override;
  HRESULT GetObject(LONG index, REOBJECT* object, DWORD flags) override;
  // The control is gone; calls through a kept interface fail.
  void Detach() { m_model = nullptr; }

 private:
  RichEditModel* m_model;
};

// Positions are indexes into m_items, so an embedded object takes one position like a character.
// The selection must keep 0 <= cpMin <= cpMax <= item count, because ReplaceSelection and the
// formatting code index with it unchecked.
class RichEditModel : public WindowProcedure {
 public:
  RichEditModel() : m_ole(new RichEditOle(this)) {
    CHARFORMAT2A initial;
    initial.dwMask = CFM_ALL2;
    initial.dwEffects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
    // Heights are in twips, twenty to a point, so this is 10 points.
    initial.yHeight = 200;
    initial.wWeight = FW_NORMAL;
    std::strcpy(initial.szFaceName, "Arial");
    m_defaultFormat = m_insertFormat = m_formats.Intern(initial);
  }
  ~RichEditModel() override {
    // Detach comes before Release: a caller may still hold the interface, and its calls must then
    // find a null model instead of a destroyed one.
    m_ole->Detach();
    m_ole->Release();
    if (m_callback) m_callback->Release();
  }

  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;

  // Replaces the selection by `items`, caret after them; returns how many
  // positions were inserted (the text limit, when it applies, may cut them).
  size_t ReplaceSelection(Items items, bool undoable, int undoKind = UID_TYPING, bool limited = true) {
    // The snapshot has to be taken before the erase, while items and selection still show the old
    // state.
    if (undoable) PushUndo(undoKind);
    size_t from = size_t(m_sel.cpMin), to = size_t(m_sel.cpMax);
    size_t room = size_t(std::max<LONG>(m_limit, 0));
    size_t kept = m_items.size() - (to - from);
    // The selected items are about to go, so their places count as free. With a limit of 10, 8
    // items, the range 2 to 4 selected and 5 new items, kept is 6, the new items are cut to 4 and
    // the caret lands at 6.
    if (limited && kept + items.size() > room) items.resize(room > kept ? room - kept : 0);
    m_items.erase(m_items.begin() + LONG(from), m_items.begin() + LONG(to));
    m_items.insert(m_items.begin() + LONG(from), items.begin(), items.end());
    m_sel.cpMin = m_sel.cpMax = LONG(from + items.size());
    SelectionMoved();
    m_modified = true;
    return items.size();
  }

  // Plain text as the control keeps it, in the format new text takes.
  Items TextItems(const char* text) const { return rich_edit::ItemsOfText(text ? text : "", m_insertFormat); }

  const Items& GetItems() const { return m_items; }
  uint32_t InsertFormat() const { return m_insertFormat; }

 private:
  // A full copy of the items with the selection that fits them; kind names the edit for
  // EM_GETUNDONAME and EM_GETREDONAME.
  struct Snapshot {
    Items items;
    CHARRANGE sel;
    int kind;
  };

  LONG Length() const { return LONG(m_items.size()); }
  // Clamps a range the control's way: a negative end means the end of the
  // text, and the ends are put in order.
  CHARRANGE Clamp(LONG from, LONG to) const {
    // With 10 items, (7, 3) becomes 3 to 7, (4, -1) becomes 4 to 10, and (-1, 20) becomes an empty
    // range at 10.
    LONG n = Length();
    if (from < 0) from = n;
    if (to < 0 || to > n) to = n;
    if (from > n) from = n;
    if (from > to) std::swap(from, to);
    return CHARRANGE{from, to};
  }
  // A negative start differs from Clamp's reading of it: with 2 to 5 selected, a start of -1
  // leaves the caret at 5, not at the end of the text.
  void SetSelection(LONG from, LONG to) {
    if (from == 0 && to == -1)
      m_sel = CHARRANGE{0, Length()};
    else if (from < 0)  // no selection: caret at the end of the old one
      m_sel.cpMin = m_sel.cpMax;
    else
      m_sel = Clamp(from, to);
    SelectionMoved();
  }
  // New text takes the format of the character before the caret (of the
  // first one at the start), the default format in an empty control.
  void SelectionMoved() {
    // For a selection, the character before its start decides: replacing the range 3 to 6 gives
    // the new text the format of position 2.
    const LONG at = m_sel.cpMin;
    if (at > 0 && at <= Length())
      m_insertFormat = m_items[size_t(at - 1)].format;
    else
      m_insertFormat = m_items.empty() ? m_defaultFormat : m_items[0].format;
  }
  LRESULT GetCharFormat(WPARAM scope, CHARFORMAT2A* format) const;
  LRESULT SetCharFormat(WPARAM scope, const CHARFORMAT2A* format);
  // The range of the word around the caret (the selection when it has one).
  CHARRANGE WordAtCaret() const;
  // Copies the whole document for each step and drops the oldest step past the limit. A new edit
  // leaves the undone steps without a state to apply to, hence the cleared redo list.
  void PushUndo(int kind) {
    if (m_undoLimit == 0) return;
    m_undo.push_back(Snapshot{m_items, m_sel, kind});
    if (m_undo.size() > size_t(m_undoLimit)) m_undo.erase(m_undo.begin());
    m_redo.clear();
  }
  // Serves both directions by exchanging the two lists. The current state is saved before it is
  // overwritten, under the same kind, so undoing a paste leaves a redo entry that is also named a
  // paste.
  bool Restore(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty()) return false;
    to.push_back(Snapshot{m_items, m_sel, from.back().kind});
    m_items = std::move(from.back().items);
    m_sel = from.back().sel;
    from.pop_back();
    SelectionMoved();
    m_modified = true;
    return true;
  }
  // Lines end at carriage returns (the model does not wrap).
  std::vector<LONG> LineStarts() const {
    // Position 0 starts a line even in empty text, so there is at least one line. For "ab", a
    // carriage return and "cd", the starts are 0 and 3.
    std::vector<LONG> starts{0};
    for (size_t i = 0; i < m_items.size(); ++i)
      if (!m_items[i].embedded && m_items[i].ch == '\r') starts.push_back(LONG(i + 1));
    return starts;
  }
  LONG LineOf(LONG pos) const {
    std::vector<LONG> starts = LineStarts();
    pos = std::clamp<LONG>(pos, 0, Length());
    return LONG(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
  }
  LONG LineLength(LONG line) const {
    std::vector<LONG> starts = LineStarts();
    if (line < 0 || size_t(line) >= starts.size()) return 0;
    LONG end = size_t(line) + 1 < starts.size() ? starts[line + 1] - 1 : Length();
    return end - starts[line];
  }
  // Cuts text that does not fit and still ends it with a zero: with room for 4, "abcdef" gives
  // "abc" and the answer 3.
  LRESULT CopyOut(const std::string& text, char* buffer, size_t room) const {
    if (buffer == nullptr || room == 0) return 0;
    size_t n = std::min(text.size(), room - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return LRESULT(n);
  }
  template <class Format>
  static void CopyFormat(Format& to, const Format& from, UINT size) {
    // The caller's structure may be the short or the long form.
    UINT n = std::min<UINT>(size, sizeof(Format));
    if (n < sizeof(UINT)) return;
    // cbSize tells how large the destination is, so it must survive the copy; the source's value
    // would claim the long form for a short structure.
    UINT keep = to.cbSize;
    std::memcpy(static_cast<void*>(&to), &from, n);
    to.cbSize = keep;
  }
  LRESULT Find(DWORD flags, FINDTEXTEXA* find);
  LRESULT WordBreak(int code, LONG pos) const;
  LRESULT StreamIn(UINT format, EDITSTREAM* stream);
  LRESULT StreamOut(UINT format, EDITSTREAM* stream);

  Items m_items;
  CHARRANGE m_sel;
  LONG m_limit = kDefaultLimit;
  bool m_modified = false;
  bool m_readOnly = false;
  bool m_hideSelection = false;
  DWORD m_options = 0;
  DWORD m_eventMask = 0;
  LRESULT m_textMode = 2 | 8 | 32;  // rich text, multi-level undo, several code pages
  LRESULT m_wordWrap = 0;
  COLORREF m_background = RGB(255, 255, 255);
  bool m_autoUrl = false;
  RECT m_rect{0, 0, 1, 1};
  FormatTable m_formats;
  uint32_t m_defaultFormat = 0;
  uint32_t m_insertFormat = 0;
  PARAFORMAT2 m_para;
  std::map<UINT, std::string> m_punctuation;
  std::vector<Snapshot> m_undo;
  std::vector<Snapshot> m_redo;
  LONG m_undoLimit = kMaxUndo;
  RichEditOle* m_ole;
  IRichEditOleCallback* m_callback = nullptr;
};

LRESULT RichEditModel::Find(DWORD flags, FINDTEXTEXA* find) {
  if (find == nullptr || find->lpstrText == nullptr || *find->lpstrText == '\0') return -1;
  std::string needle = find->lpstrText;
  // Match offsets are answered as positions, so this needs TextOf to return one byte for each
  // item.
  std::string text = TextOf(m_items, 0, m_items.size());
  auto fold = [&](char c) {
    return (flags & FR_MATCHCASE) ? c : char(std::tolower(static_cast<unsigned char>(c)));
  };
  // Places outside the text count as no word character, so a word at either end can still be a
  // whole word.
  auto isWordChar = [&](LONG i) {
    return i >= 0 && i < LONG(text.size()) && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_');
  };
  auto matchesAt = [&](LONG at) {
    if (at < 0 || size_t(at) + needle.size() > text.size()) return false;
    for (size_t k = 0; k < needle.size(); ++k)
      if (fold(text[at + k]) != fold(needle[k])) return false;
    if (flags & FR_WHOLEWORD) return !isWordChar(at - 1) && !isWordChar(at + LONG(needle.size()));
    return true;
  };
  LONG n = Length();
  LONG from = std::clamp<LONG>(find->chrg.cpMin, 0, n);
  // A negative end means as far as the direction allows: the end of the text going down, position
  // 0 going up.
  LONG to = find->chrg.cpMax < 0 ? ((flags & FR_DOWN) ? n : 0) : std::clamp<LONG>(find->chrg.cpMax, 0, n);
  if (flags & FR_DOWN) {
    for (LONG at = from; at + LONG(needle.size()) <= to; ++at)
      if (matchesAt(at)) {
        find->chrgText = CHARRANGE{at, at + LONG(needle.size())};
        return at;
      }
  } else {
    // Starts at the last place where a match still ends at or before `from`. Searching "abcabc"
    // upward from 6 for "abc" tries position 3 first and answers it.
    for (LONG at = from - LONG(needle.size()); at >= to; --at)
      if (matchesAt(at)) {
        find->chrgText = CHARRANGE{at, at + LONG(needle.size())};
        return at;
      }
  }
  find->chrgText = CHARRANGE{-1, -1};
  return -1;
}

// Left passes the spaces before the position and then a word; right passes the rest of the word
// and then the spaces. In "one two", left from 4 gives 0 and right from 0 gives 4. Other codes
// answer 0.
LRESULT RichEditModel::WordBreak(int code, LONG pos) const {
  std::string text = TextOf(m_items, 0, m_items.size());
  LONG n = LONG(text.size());
  pos = std::clamp<LONG>(pos, 0, n);
  auto space = [&](LONG i) { return std::isspace(static_cast<unsigned char>(text[i])) != 0; };
  switch (code) {
    case WB_LEFT:
    case WB_MOVEWORDLEFT:
      while (pos > 0 && space(pos - 1)) --pos;
      while (pos > 0 && !space(pos - 1)) --pos;
      return pos;
    case WB_RIGHT:
    case WB_MOVEWORDRIGHT:
      while (pos < n && !space(pos)) ++pos;
      while (pos < n && space(pos)) ++pos;
      return pos;
    default:
      return 0;
  }
}

LRESULT RichEditModel::StreamIn(UINT format, EDITSTREAM* stream) {
  if (stream == nullptr || stream->pfnCallback == nullptr) return 0;
  std::string input;
  BYTE buffer[kStreamChunk];
  stream->dwError = 0;
  // A callback that never reports the end is cut off at a fixed size.
  while (input.size() < kMaxStreamIn) {
    LONG done = 0;
    DWORD error = stream->pfnCallback(stream->dwCookie, buffer, LONG(kStreamChunk), &done);
    // An error ends the reading, but what arrived before it is still inserted below.
    if (error != 0) {
      stream->dwError = error;
      break;
    }
    if (done <= 0) break;
    // The count comes from the callback, so it is held to the buffer's size before use.
    input.append(reinterpret_cast<char*>(buffer), size_t(std::min<LONG>(done, LONG(kStreamChunk))));
  }
  const bool rtf = (format & SF_RTF) != 0;
  // RTF is read starting from the default format, while plain text takes the format at the caret.
  Items items = rtf ? rich_edit::ReadRtf(input, m_formats, m_formats.At(m_defaultFormat), MakePictureObject)
                    : rich_edit::ItemsOfText(input, m_insertFormat);
  // Without SFF_SELECTION the stream replaces the whole document and starts a new history. The
  // modified flag is cleared after the insertion because ReplaceSelection sets it.
  if (!(format & SFF_SELECTION)) {
    m_sel = CHARRANGE{0, Length()};
    m_undo.clear();
    m_redo.clear();
  }
  // The text limit holds for RTF; plain text streams in whole.
  size_t inserted = ReplaceSelection(std::move(items), (format & SFF_SELECTION) != 0, UID_PASTE, rtf);
  if (!(format & SFF_SELECTION)) {
    m_sel = CHARRANGE{0, 0};
    m_modified = false;
  }
  return LRESULT(inserted);
}

LRESULT RichEditModel::StreamOut(UINT format, EDITSTREAM* stream) {
  if (stream == nullptr || stream->pfnCallback == nullptr) return 0;
  size_t from = 0, to = m_items.size();
  if (format & SFF_SELECTION) {
    from = size_t(m_sel.cpMin);
    to = size_t(m_sel.cpMax);
  }
  std::string output;
  if (format & SF_RTF) {
    output = rich_edit::WriteRtf(m_items, from, to, m_formats);
  } else {
    for (char c : TextOf(m_items, from, to)) {
      // The control keeps a line end as a single carriage return, so "a", a return and "b" leave
      // as four bytes.
      if (c == '\r') output += "\r\n";
      else output.push_back(c);
    }
  }
  stream->dwError = 0;
  size_t at = 0;
  while (at < output.size()) {
    LONG count = LONG(std::min(kStreamChunk, output.size() - at));
    LONG done = 0;
    DWORD error = stream->pfnCallback(stream->dwCookie, reinterpret_cast<BYTE*>(&output[at]), count, &done);
    if (error != 0) {
      stream->dwError = error;
      break;
    }
    if (done <= 0) break;
    // Goes on after the bytes the callback took, so a partial take loses nothing. Of 5000 bytes
    // the first call offers 4096; if 1000 are taken, the next call offers the remaining 4000.
    at += size_t(std::min(done, count));
  }
  return LRESULT(at);
}

// The selection's format, with the mask of the fields that hold for all of
// it; the default format with every field.  The answer is the mask.
LRESULT RichEditModel::GetCharFormat(WPARAM scope, CHARFORMAT2A* format) const {
  if (format == nullptr || format->cbSize < sizeof(CHARFORMATA)) return 0;
  DWORD mask = rich_edit::FullMask(format->cbSize >= sizeof(CHARFORMAT2A));
  CHARFORMAT2A answer;
  if (!(scope & SCF_SELECTION)) {
    answer = m_formats.At(m_defaultFormat);
  } else if (m_sel.cpMin == m_sel.cpMax) {
    answer = m_formats.At(m_insertFormat);
  } else {
    const uint32_t first = m_items[size_t(m_sel.cpMin)].format;
    answer = m_formats.At(first);
    uint32_t last = first;
    for (LONG i = m_sel.cpMin + 1; i < m_sel.cpMax; ++i) {
      const uint32_t index = m_items[size_t(i)].format;
      // Neighbouring items often share a format, so the first and the latest one seen need no new
      // comparison. Comparing the others with the first is enough: a field stays in the mask when
      // they all agree with it.
      if (index == first || index == last) continue;
      mask &= rich_edit::AgreeingFields(answer, m_formats.At(index));
      last = index;
    }
  }
  answer.dwMask = mask;
  CopyFormat(*format, answer, format->cbSize);
  return LRESULT(mask);
}

// Only the fields the mask names change: in the default format, in the
// selection (the format new text takes when it is empty), in the word at the
// caret, or in all of the text.
LRESULT RichEditModel::SetCharFormat(WPARAM scope, const CHARFORMAT2A* format) {
  if (format == nullptr || format->cbSize < sizeof(CHARFORMATA)) return 0;
  const bool longForm = format->cbSize >= sizeof(CHARFORMAT2A);
  // Items with the same old format share the result, so each distinct format is merged and
  // interned once, however long the range is.
  std::map<uint32_t, uint32_t> changed;  // old format, new format
  auto change = [&](uint32_t index) {
    auto found = changed.find(index);
    if (found != changed.end()) return found->second;
    CHARFORMAT2A updated = m_formats.At(index);
    rich_edit::ApplyFormat(updated, *format, longForm);
    return changed[index] = m_formats.Intern(updated);
  };
  auto changeRange = [&](size_t from, size_t to) {
    for (size_t i = from; i < to && i < m_items.size(); ++i) m_items[i].format = change(m_items[i].format);
  };
  // Tested before the selection bits, so SCF_ALL wins when they are combined. The insert format
  // changes too, so that new text matches the rest; the default format is left alone.
  if (scope & SCF_ALL) {
    changeRange(0, m_items.size());
    m_insertFormat = change(m_insertFormat);
    return 1;
  }
  if (scope & (SCF_SELECTION | SCF_WORD)) {
    const CHARRANGE range = (scope & SCF_WORD) ? WordAtCaret() : m_sel;
    if (range.cpMin == range.cpMax)
      m_insertFormat = change(m_insertFormat);
    else
      changeRange(size_t(range.cpMin), size_t(range.cpMax));
    return 1;
  }
  // Items keep their own table index, so a new default does not restyle existing text. An empty
  // control has no item to take a format from, so its insert format follows the default.
  m_defaultFormat = change(m_defaultFormat);
  if (m_items.empty()) m_insertFormat = m_defaultFormat;
  return 1;
}

CHARRANGE RichEditModel::WordAtCaret() const {
  if (m_sel.cpMin != m_sel.cpMax) return m_sel;
  // Objects and spaces bound a word. In "one two" a caret at 5 gives 4 to 7; between two spaces
  // the range is empty, and SetCharFormat then changes the insert format instead.
  auto blank = [&](LONG i) {
    const Item& item = m_items[size_t(i)];
    return item.embedded || std::isspace(static_cast<unsigned char>(item.ch)) != 0;
  };
  LONG from = m_sel.cpMin, to = m_sel.cpMin;
  while (from > 0 && !blank(from - 1)) --from;
  while (to < Length() && !blank(to)) ++to;
  return CHARRANGE{from, to};
}

// w and l carry numbers or pointers depending on the message, and a pointer must have the type its
// case casts to. Messages without a case answer 0.
LRESULT RichEditModel::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETTEXTLENGTH: return Length();
    case WM_SETTEXT:
      m_sel = CHARRANGE{0, Length()};
      // TextItems reads the insert format, so the reset must come before the call for the new text
      // to start in the default format.
      m_insertFormat = m_defaultFormat;
      ReplaceSelection(TextItems(reinterpret_cast<const char*>(l)), false);
      m_undo.clear();
      m_redo.clear();
      m_sel = CHARRANGE{0, 0};
      SelectionMoved();
      return TRUE;
    case WM_GETTEXT: return CopyOut(TextOf(m_items, 0, m_items.size()), reinterpret_cast<char*>(l), size_t(w));
    case EM_GETSEL:
      if (w) *reinterpret_cast<DWORD*>(w) = DWORD(m_sel.cpMin);
      if (l) *reinterpret_cast<DWORD*>(l) = DWORD(m_sel.cpMax);
      return LRESULT(DWORD(m_sel.cpMin) | (DWORD(m_sel.cpMax) << 16));
    case EM_SETSEL: SetSelection(LONG(w), LONG(l)); return 0;
    case EM_EXGETSEL:
      if (l) *reinterpret_cast<CHARRANGE*>(l) = m_sel;
      return 0;
    case EM_EXSETSEL:
      if (l) SetSelection(reinterpret_cast<CHARRANGE*>(l)->cpMin, reinterpret_cast<CHARRANGE*>(l)->cpMax);
      return m_sel.cpMax;
    case EM_REPLACESEL:
      ReplaceSelection(TextItems(reinterpret_cast<const char*>(l)), w != 0);
      return 0;
    case EM_GETSELTEXT: {
      std::string text = TextOf(m_items, size_t(m_sel.cpMin), size_t(m_sel.cpMax));
      if (l == 0) return 0;
      // The message carries no buffer size: the caller must have room for the selected text and
      // its terminating zero.
      std::memcpy(reinterpret_cast<char*>(l), text.c_str(), text.size() + 1);
      return LRESULT(text.size());
    }
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEA*>(l);
      if (range == nullptr || range->lpstrText == nullptr) return 0;
      CHARRANGE r = Clamp(range->chrg.cpMin, range->chrg.cpMax);
      std::string text = TextOf(m_items, size_t(r.cpMin), size_t(r.cpMax));
      std::memcpy(range->lpstrText, text.c_str(), text.size() + 1);
      return LRESULT(text.size());
    }
    case EM_SELECTIONTYPE: {
      WORD type = SEL_EMPTY;
      int objects = 0, chars = 0;
      for (LONG i = m_sel.cpMin; i < m_sel.cpMax; ++i) (m_items[i].embedded ? objects : chars)++;
      // The multi flags need more than one of their own sort: one character and two objects give
      // SEL_TEXT, SEL_OBJECT and SEL_MULTIOBJECT.
      if (chars) type |= SEL_TEXT | (chars > 1 ? SEL_MULTICHAR : 0);
      if (objects) type |= SEL_OBJECT | (objects > 1 ? SEL_MULTIOBJECT : 0);
      return type;
    }
    case EM_HIDESELECTION: m_hideSelection = w != 0; return 0;
    case EM_GETTEXTLENGTHEX: return Length();
    // A limit of 0 asks for the control's own maximum of 64K characters.
    case EM_EXLIMITTEXT: m_limit = l > 0 ? LONG(std::min<LPARAM>(l, 0x7FFFFFFF)) : kZeroLimit; return 0;
    case EM_GETLIMITTEXT: return m_limit;
    case EM_GETLINECOUNT: return LONG(LineStarts().size());
    case EM_GETFIRSTVISIBLELINE: return 0;
    case EM_LINEINDEX: {
      std::vector<LONG> starts = LineStarts();
      // A negative number means the line where the selection starts; a line past the last one
      // answers -1.
      LONG line = LONG(w) < 0 ? LineOf(m_sel.cpMin) : LONG(w);
      return size_t(line) < starts.size() ? starts[line] : -1;
    }
    case EM_LINELENGTH: return LineLength(LineOf(LONG(w) < 0 ? m_sel.cpMin : LONG(w)));
    case EM_EXLINEFROMCHAR: return LineOf(LONG(l));
    case EM_LINEFROMCHAR: return LineOf(LONG(w) < 0 ? m_sel.cpMin : LONG(w));
    case EM_LINESCROLL: return TRUE;
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<char*>(l);
      std::vector<LONG> starts = LineStarts();
      if (buffer == nullptr || size_t(w) >= starts.size()) return 0;
      // The first WORD of the caller's buffer holds its capacity and must be read before the text
      // overwrites it. memcpy also allows a buffer that is not aligned for a WORD.
      WORD room;
      std::memcpy(&room, buffer, sizeof room);
      std::string text = TextOf(m_items, size_t(starts[w]), size_t(starts[w] + LineLength(LONG(w))));
      size_t n = std::min<size_t>(text.size(), room);
      std::memcpy(buffer, text.data(), n);  // no terminating zero, as the control does
      return LRESULT(n);
    }
    case EM_POSFROMCHAR: {
      auto* point = reinterpret_cast<POINTL*>(w);
      if (point == nullptr) return 0;
      // Text stands on a fixed grid. With line starts 0 and 3, position 4 is one character width
      // to the right and one line height down.
      LONG line = LineOf(LONG(l));
      point->x = (LONG(l) - LineStarts()[line]) * kDefaultCharWidth;
      point->y = line * kDefaultLineHeight;
      return 0;
    }
    case EM_CHARFROMPOS: {
      auto* point = reinterpret_cast<POINTL*>(l);
      if (point == nullptr) return 0;
      std::vector<LONG> starts = LineStarts();
      // Points outside the text go to the nearest line and column, so a point far to the right of
      // a line gives the end of that line.
      LONG line = std::clamp<LONG>(point->y / kDefaultLineHeight, 0, LONG(starts.size()) - 1);
      LONG column = std::clamp<LONG>(point->x / kDefaultCharWidth, 0, LineLength(line));
      return starts[line] + column;
    }
    case EM_GETRECT:
      if (l) *reinterpret_cast<RECT*>(l) = m_rect;
      return 0;
    case EM_SETRECT:
      if (l) m_rect = *reinterpret_cast<RECT*>(l);
      return 0;
    case EM_GETMODIFY: return m_modified;
    case EM_SETMODIFY: m_modified = w != 0; return 0;
    case EM_SETREADONLY: m_readOnly = w != 0; return TRUE;
    case EM_GETOPTIONS: return m_options;
    case EM_SETOPTIONS:
      // Operation 1 replaces the options, 2 adds bits, 3 keeps only the given bits and 4 toggles
      // them; others change nothing.
      switch (w) {
        case 1: m_options = DWORD(l); break;
        case 2: m_options |= DWORD(l); break;
        case 3: m_options &= DWORD(l); break;
        case 4: m_options ^= DWORD(l); break;
        default: break;
      }
      return m_options;
    case EM_GETEVENTMASK: return m_eventMask;
    case EM_SETEVENTMASK: {
      DWORD before = m_eventMask;
      m_eventMask = DWORD(l);
      return LRESULT(before);
    }
    case EM_GETCHARFORMAT: return GetCharFormat(w, reinterpret_cast<CHARFORMAT2A*>(l));
    case EM_SETCHARFORMAT: return SetCharFormat(w, reinterpret_cast<const CHARFORMAT2A*>(l));
    case EM_GETPARAFORMAT: {
      auto* format = reinterpret_cast<PARAFORMAT2*>(l);
      if (format == nullptr) return 0;
      CopyFormat(*format, m_para, format->cbSize);
      return m_para.dwMask;
    }
    case EM_SETPARAFORMAT: {
      auto* format = reinterpret_cast<PARAFORMAT2*>(l);
      if (format == nullptr || format->cbSize < sizeof(PARAFORMAT)) return 0;
      // One paragraph format serves the whole control. CopyFormat keeps m_para's own cbSize, so
      // storing the short form does not shrink it.
      CopyFormat(m_para, *format, format->cbSize);
      return 1;
    }
    case EM_GETPUNCTUATION: {
      auto* p = reinterpret_cast<PUNCTUATION*>(l);
      if (p == nullptr || p->szPunctuation == nullptr) return 0;
      CopyOut(m_punctuation[UINT(w)], p->szPunctuation, p->iSize);
      return TRUE;
    }
    case EM_SETPUNCTUATION: {
      auto* p = reinterpret_cast<PUNCTUATION*>(l);
      if (p == nullptr || p->szPunctuation == nullptr) return FALSE;
      // strnlen stops at iSize, so a string that fills the caller's buffer needs no terminating
      // zero.
      m_punctuation[UINT(w)].assign(p->szPunctuation, strnlen(p->szPunctuation, p->iSize));
      return TRUE;
    }
    case EM_GETWORDWRAPMODE: return m_wordWrap;
    case EM_SETWORDWRAPMODE: {
      LRESULT before = m_wordWrap;
      m_wordWrap = LRESULT(w);
      return before;
    }
    case EM_GETTEXTMODE: return m_textMode;
    case EM_SETTEXTMODE:
      if (!m_items.empty()) return E_UNEXPECTED;  // only an empty control changes mode
      m_textMode = LRESULT(w);
      return 0;
    case EM_AUTOURLDETECT: m_autoUrl = w != 0; return 0;
    case EM_SETBKGNDCOLOR: {
      COLORREF before = m_background;
      // A nonzero w asks for the system's window colour, which is white here, and l is then
      // ignored.
      m_background = w ? RGB(255, 255, 255) : COLORREF(l);
      return LRESULT(before);
    }
    case EM_FINDTEXTEX: return Find(DWORD(w), reinterpret_cast<FINDTEXTEXA*>(l));
    case EM_FINDWORDBREAK: return WordBreak(int(w), LONG(l));
    case EM_FORMATRANGE: {
      auto* range = reinterpret_cast<FORMATRANGE*>(l);
      if (range == nullptr) return 0;
      // Answering the end of the range tells a printing loop that all of it was formatted: with 10
      // items, an end of -1 gives 10.
      return Clamp(range->chrg.cpMin, range->chrg.cpMax).cpMax;  // everything fits one band
    }
    case EM_DISPLAYBAND: return TRUE;
    case EM_SETTARGETDEVICE: return TRUE;
    case EM_REQUESTRESIZE: return 0;
    case EM_CANUNDO: return !m_undo.empty();
    case WM_UNDO:
    case EM_UNDO: return Restore(m_undo, m_redo);
    case EM_CANREDO: return !m_redo.empty();
    case EM_REDO: return Restore(m_redo, m_undo);
    case EM_EMPTYUNDOBUFFER: m_undo.clear(); m_redo.clear(); return 0;
    case EM_SETUNDOLIMIT:
      // Lowering the limit drops the oldest steps at once and keeps the newest. A limit of 0
      // empties the list and stops PushUndo from recording.
      m_undoLimit = LONG(std::min<WPARAM>(w, kMaxUndo * 10));
      while (m_undo.size() > size_t(m_undoLimit)) m_undo.erase(m_undo.begin());
      return m_undoLimit;
    case EM_GETUNDONAME: return m_undo.empty() ? UID_UNKNOWN : m_undo.back().kind;
    case EM_GETREDONAME: return m_redo.empty() ? UID_UNKNOWN : m_redo.back().kind;
    case EM_STOPGROUPTYPING: return 0;
    case WM_COPY:
    case WM_CUT:
      if (m_sel.cpMin == m_sel.cpMax) return 0;
      Clipboard().assign(m_items.begin() + m_sel.cpMin, m_items.begin() + m_sel.cpMax);
      // In a read-only control a cut still copies but removes nothing.
      if (message == WM_CUT && !m_readOnly) ReplaceSelection({}, true, UID_DELETE);
      return 0;
    case WM_CLEAR:
      if (!m_readOnly && m_sel.cpMin != m_sel.cpMax) ReplaceSelection({}, true, UID_DELETE);
      return 0;
    case WM_PASTE:
    case EM_PASTESPECIAL:
      // Nothing to paste leaves the selection as it is.
      if (!m_readOnly && !Clipboard().empty()) ReplaceSelection(Clipboard(), true, UID_PASTE);
      return 0;
    case EM_CANPASTE: return !Clipboard().empty();
    case EM_GETOLEINTERFACE:
      if (l == 0) return FALSE;
      m_ole->AddRef();
      *reinterpret_cast<IRichEditOle**>(l) = m_ole;
      return TRUE;
    case EM_SETOLECALLBACK: {
      auto* callback = reinterpret_cast<IRichEditOleCallback*>(l);
      // The new callback is referenced before the old one is released, so setting the same one
      // again cannot drop its last reference. Null removes the callback.
      if (callback) callback->AddRef();
      if (m_callback) m_callback->Release();
      m_callback = callback;
      return TRUE;
    }
    case EM_STREAMIN: return StreamIn(UINT(w), reinterpret_cast<EDITSTREAM*>(l));
    case EM_STREAMOUT: return StreamOut(UINT(w), reinterpret_cast<EDITSTREAM*>(l));
    default: return 0;
  }
}

HRESULT RichEditOle::GetClientSite(IOleClientSite** site) {
  if (site == nullptr) return E_POINTER;
  *site = nullptr;
  if (m_model == nullptr) return E_UNEXPECTED;
  *site = new ClientSite;
  return S_OK;
}

LONG RichEditOle::GetObjectCount() {
  if (m_model == nullptr) return 0;
  LONG count = 0;
  for (const Item& item : m_model->GetItems()) count += item.embedded ? 1 : 0;
  return count;
}

HRESULT RichEditOle::InsertObject(REOBJECT* object) {
  if (object == nullptr || object->poleobj == nullptr) return E_INVALIDARG;
  if (m_model == nullptr) return E_UNEXPECTED;
  auto embedded = std::make_shared<Embedded>();
  embedded->object = rich_edit::Hold(object->poleobj);
  Items items{Item{0, m_model->InsertFormat(), std::move(embedded)}};
  // Positions other than the selection insert at that place.
  if (object->cp != REO_CP_SELECTION) {
    LONG at = std::clamp<LONG>(object->cp, 0, LONG(m_model->GetItems().size()));
    // SetSelection is private to the model, so the caret is moved by message. The empty range
    // makes the object go in without replacing selected text.
    m_model->Handle(EM_SETSEL, WPARAM(at), LPARAM(at));
  }
  // An object takes one position, so an answer of 0 means that the text limit left no room for it.
  return m_model->ReplaceSelection(std::move(items), true, UID_PASTE) == 1 ? S_OK : E_OUTOFMEMORY;
}

HRESULT RichEditOle::GetObject(LONG index, REOBJECT* object, DWORD flags) {
  if (object == nullptr) return E_INVALIDARG;
  if (m_model == nullptr) return E_UNEXPECTED;
  LONG seen = 0;
  const Items& items = m_model->GetItems();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].embedded) continue;
    // index counts objects, not positions: in a character, an object, a character and an object,
    // index 1 answers cp 3. A negative index matches nothing.
    if (seen++ != index) continue;
    object->cp = LONG(i);
    object->poleobj = nullptr;
    if (flags & REO_GETOBJ_POLEOBJ) {
      object->poleobj = items[i].embedded->object.get();
      // The caller gets a reference of its own and must release it.
      object->poleobj->AddRef();
    }
    object->dvaspect = DVASPECT_CONTENT;
    return S_OK;
  }
  return E_INVALIDARG;
}

// Made through the data-object road so that pictures read from RTF are the
// same static objects as inserted ones.
class PixelsData : public RefCounted<IDataObject> {
 public:
  explicit PixelsData(HBITMAP bitmap) : m_bitmap(DuplicateBitmap(bitmap)) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  HRESULT GetData(FORMATETC*, STGMEDIUM* medium) override {
    medium->tymed = TYMED_GDI;
    // With pUnkForRelease null the receiver frees the bitmap, so it gets a fresh copy; handing out
    // m_bitmap would leave later calls with a deleted one.
    medium->hBitmap = DuplicateBitmap(m_bitmap);
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 protected:
  ~PixelsData() override { ::DeleteObject(m_bitmap); }

 private:
  HBITMAP m_bitmap;
};

ObjectRef MakePictureObject(HBITMAP bitmap) {
  auto* data = new PixelsData(bitmap);
  ILockBytes* bytes = nullptr;
  IStorage* storage = nullptr;
  IOleObject* object = nullptr;
  FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
  // Each step runs only when the one before it succeeded. After a failure object stays null, and
  // the code below releases just what was made.
  if (SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes)) &&
      SUCCEEDED(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)))
    OleCreateStaticFromData(data, IID_IOleObject, OLERENDER_FORMAT, &format, nullptr, storage,
                            reinterpret_cast<void**>(&object));
  if (storage) storage->Release();
  if (bytes) bytes->Release();
  data->Release();
  if (object == nullptr) return nullptr;
  // Hold must take a reference of its own, because the one from the creation is given up on the
  // next line.
  ObjectRef held = rich_edit::Hold(object);
  object->Release();
  return held;
}

WindowProcedure* MakeRichEdit() { return new RichEditModel; }

std::once_flag g_loadOnce;
int g_loads = 0;

}  // namespace

bool LoadRichEditLibrary() {
  // Repeated or simultaneous calls register the classes once, so RichEditLibraryLoads answers 0
  // before the first call and 1 after it.
  std::call_once(g_loadOnce, [] {
    RegisterWindowClass("RichEdit60W", MakeRichEdit);
    RegisterWindowClass("RICHEDIT50W", MakeRichEdit);
    ++g_loads;
  });
  return true;
}

int RichEditLibraryLoads() { return g_loads; }

}  // namespace rpt
