/*
 * Converts between the control's items and their outside forms, plain text and RTF, and keeps the
 * table of character formats that items refer to by index. ReadRtf runs a one-pass parser with a
 * stack of group states; characters and pictures become items in document order, their formats
 * interned in the caller's FormatTable. WriteRtf builds the body first, because the font and
 * colour tables that precede it are numbered as the body uses them. Items must be written with the
 * table they were read into, since an index means nothing in another one.
 */
#include "platform/rich_edit_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/code_page.h"
#include "platform/image_codec.h"
#include "platform/image_info.h"
#include "platform/metafile.h"

namespace rpt::rich_edit {

// Takes a reference of its own, given back when the last copy of the returned pointer goes; the
// caller's reference is untouched. The object must not be null, as AddRef is called on it at once.
ObjectRef Hold(IOleObject* object) {
  object->AddRef();
  return ObjectRef(object, [](IOleObject* o) { o->Release(); });
}

// ---- character formats

namespace {

// The effect bits that a mask bit of the same value selects.
constexpr DWORD kShortEffects = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK;
// The bits of CFM_COLOR and CFM_BACKCOLOR are absent: as effects they mean "automatic", and they
// travel with their colour value through kFields instead.
constexpr DWORD kLongEffects = kShortEffects | CFM_SMALLCAPS | CFM_ALLCAPS | CFM_HIDDEN | CFM_OUTLINE | CFM_SHADOW |
                               CFM_EMBOSS | CFM_IMPRINT | CFM_DISABLED | CFM_REVISED | CFM_SUBSCRIPT;

// Bounded by the array, so a name that fills all 32 bytes without a terminator gives 32 rather
// than reading on.
size_t FaceLength(const CHARFORMAT2A& format) { return strnlen(format.szFaceName, sizeof format.szFaceName); }

// Compares exact bytes up to the terminator, so "Arial" and "arial" count as two faces while
// leftovers behind the terminator make no difference.
bool SameFace(const CHARFORMAT2A& a, const CHARFORMAT2A& b) {
  return FaceLength(a) == FaceLength(b) && std::memcmp(a.szFaceName, b.szFaceName, FaceLength(a)) == 0;
}

// The fields besides the effects, each with the mask bit that names it.
struct Field {
  DWORD mask;
  bool (*same)(const CHARFORMAT2A&, const CHARFORMAT2A&);
  void (*copy)(CHARFORMAT2A&, const CHARFORMAT2A&);
  // Marks a member that CHARFORMATA lacks; ApplyFormat copies it for the long form alone.
  bool longOnly;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// Field.
#define RPT_FORMAT_FIELD(mask, member, longOnly)                                                              \
  Field {                                                                                                     \
    mask, [](const CHARFORMAT2A& a, const CHARFORMAT2A& b) { return a.member == b.member; },                  \
        [](CHARFORMAT2A& to, const CHARFORMAT2A& from) { to.member = from.member; }, longOnly                 \
  }

// A colour goes with its "automatic" effect bit.
#define RPT_COLOR_FIELD(mask, member, autoBit, longOnly)                                                      \
  Field {                                                                                                     \
    mask,                                                                                                     \
        [](const CHARFORMAT2A& a, const CHARFORMAT2A& b) {                                                    \
          return a.member == b.member && ((a.dwEffects ^ b.dwEffects) & (autoBit)) == 0;                      \
        },                                                                                                    \
        [](CHARFORMAT2A& to, const CHARFORMAT2A& from) {                                                      \
          to.member = from.member;                                                                            \
          to.dwEffects = (to.dwEffects & ~(autoBit)) | (from.dwEffects & (autoBit));                          \
        },                                                                                                    \
        longOnly                                                                                              \
  }

// ApplyFormat copies the rows its mask selects, and AgreeingFields clears the mask bits of the
// rows that differ. A new member needs a row here and a value in KeyOf; without the latter, two
// formats differing in that member alone would be interned as one.
const Field kFields[] = {
    RPT_FORMAT_FIELD(CFM_SIZE, yHeight, false),
    RPT_FORMAT_FIELD(CFM_OFFSET, yOffset, false),
    RPT_FORMAT_FIELD(CFM_CHARSET, bCharSet, false),
    RPT_COLOR_FIELD(CFM_COLOR, crTextColor, CFE_AUTOCOLOR, false),
    Field{CFM_FACE,
          [](const CHARFORMAT2A& a, const CHARFORMAT2A& b) {
            // Pitch and family have no mask bit of their own, so they are compared and copied as
            // part of the face.
            return SameFace(a, b) && a.bPitchAndFamily == b.bPitchAndFamily;
          },
          [](CHARFORMAT2A& to, const CHARFORMAT2A& from) {
            // Zeroing the whole array first and copying at most 31 bytes keeps the target
            // terminated; a 32-byte source name loses its last byte.
            std::memset(to.szFaceName, 0, sizeof to.szFaceName);
            std::memcpy(to.szFaceName, from.szFaceName, std::min(FaceLength(from), sizeof to.szFaceName - 1));
            to.bPitchAndFamily = from.bPitchAndFamily;
          },
          false},
    RPT_FORMAT_FIELD(CFM_WEIGHT, wWeight, true),
    RPT_FORMAT_FIELD(CFM_SPACING, sSpacing, true),
    RPT_COLOR_FIELD(CFM_BACKCOLOR, crBackColor, CFE_AUTOBACKCOLOR, true),
    RPT_FORMAT_FIELD(CFM_LCID, lcid, true),
    RPT_FORMAT_FIELD(CFM_STYLE, sStyle, true),
    RPT_FORMAT_FIELD(CFM_KERNING, wKerning, true),
    RPT_FORMAT_FIELD(CFM_UNDERLINETYPE, bUnderlineType, true),
    RPT_FORMAT_FIELD(CFM_ANIMATION, bAnimation, true),
    RPT_FORMAT_FIELD(CFM_REVAUTHOR, bRevAuthor, true),
};

#undef RPT_FORMAT_FIELD
#undef RPT_COLOR_FIELD

// Copies the object's raw bytes, so T has to be a plain value without pointers or padding.
template <class T>
void AppendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The fields of a format as bytes, so equal formats give equal keys
// whatever their mask, size or padding hold.
std::string KeyOf(const CHARFORMAT2A& f) {
  std::string key;
  // Each value is widened to four bytes, so a change in one cannot look like a change in its
  // neighbour. The fifteen values take 60 bytes, and the face name, the one part of varying
  // length, comes last.
  for (auto value : {DWORD(f.dwEffects), DWORD(f.yHeight), DWORD(f.yOffset), DWORD(f.crTextColor), DWORD(f.bCharSet),
                     DWORD(f.bPitchAndFamily), DWORD(f.wWeight), DWORD(WORD(f.sSpacing)), DWORD(f.crBackColor),
                     DWORD(f.lcid), DWORD(WORD(f.sStyle)), DWORD(f.wKerning), DWORD(f.bUnderlineType),
                     DWORD(f.bAnimation), DWORD(f.bRevAuthor)})
    AppendBytes(key, value);
  key.append(f.szFaceName, FaceLength(f));
  return key;
}

}  // namespace

// The mask bits that a format of the given form can carry; ApplyFormat uses it to drop the rest.
DWORD FullMask(bool longForm) { return longForm ? CFM_ALL2 : CFM_ALL; }

// Returns the index of an equal format or appends a new one. Entries are appended and not
// reordered here, so indexes already held by items stay valid, but appending may move the formats
// and leave a reference from At dangling.
uint32_t FormatTable::Intern(const CHARFORMAT2A& format) {
  const std::string key = KeyOf(format);
  auto found = m_index.find(key);
  if (found != m_index.end()) return found->second;
  // Every field, whatever the mask says: the table keeps whole formats.
  CHARFORMAT2A stored = format;
  // Size and mask are set to those of a full long format, since KeyOf ignores them and the first
  // caller's values would otherwise stay with every later user of the entry.
  stored.cbSize = sizeof(CHARFORMAT2A);
  stored.dwMask = CFM_ALL2;
  const size_t face = FaceLength(format);
  // Clears what follows the name; with a 32-byte name there is nothing left to clear and the
  // length is zero.
  std::memset(stored.szFaceName + face, 0, sizeof stored.szFaceName - face);
  m_formats.push_back(stored);
  const auto index = static_cast<uint32_t>(m_formats.size() - 1);
  m_index.emplace(key, index);
  return index;
}

// An index outside the table, such as UINT32_MAX, gives a default format that lives as long as the
// program, so the reference can be kept.
const CHARFORMAT2A& FormatTable::At(uint32_t index) const {
  static const CHARFORMAT2A empty;
  return index < m_formats.size() ? m_formats[index] : empty;
}

void ApplyFormat(CHARFORMAT2A& target, const CHARFORMAT2A& format, bool longForm) {
  // Mask bits the form does not have are dropped first, so a short format cannot touch weight,
  // background colour or the other long members.
  const DWORD mask = format.dwMask & FullMask(longForm);
  const DWORD effects = mask & (longForm ? kLongEffects : kShortEffects);
  // Replaces exactly the masked bits: with mask CFM_BOLD and dwEffects 0, bold goes off and italic
  // stays as it was.
  target.dwEffects = (target.dwEffects & ~effects) | (format.dwEffects & effects);
  // The weight follows the bold effect, and the bold effect a weight given
  // with it.
  if (mask & CFM_BOLD) target.wWeight = (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  // Runs after the weight was derived from bold, so a weight given explicitly wins: bold together
  // with weight 900 ends as 900, not 700.
  for (const Field& field : kFields)
    if ((mask & field.mask) && (longForm || !field.longOnly)) field.copy(target, format);
  // With a weight but no bold bit in the mask, the effect is derived from the weight: 700 and up
  // turn bold on, 600 turns it off.
  if (longForm && (mask & CFM_WEIGHT) && !(mask & CFM_BOLD))
    target.dwEffects = format.wWeight >= FW_BOLD ? (target.dwEffects | CFE_BOLD) : (target.dwEffects & ~CFE_BOLD);
}

// Starts from the full mask and takes away what differs. For a bold format of weight 700 and a
// plain one of weight 400, both CFM_BOLD and CFM_WEIGHT drop out; the colours are compared with
// their automatic bits through kFields.
DWORD AgreeingFields(const CHARFORMAT2A& a, const CHARFORMAT2A& b) {
  DWORD mask = CFM_ALL2 & ~((a.dwEffects ^ b.dwEffects) & kLongEffects);
  for (const Field& field : kFields)
    if (!field.same(a, b)) mask &= ~field.mask;
  return mask;
}

// ---- plain text

Items ItemsOfText(const std::string& text, uint32_t format) {
  Items items;
  // An upper bound, as each CR LF pair gives one item: "a\r\nb\nc" has six bytes and becomes five
  // items.
  items.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF: the LF ends it
    // A lone CR passes through unchanged, so all three line endings come out as '\r'. The null
    // last member marks a character rather than an object.
    items.push_back(Item{text[i] == '\n' ? '\r' : text[i], format, nullptr});
  }
  return items;
}

// Takes the half-open range from..to, cut off at the end of the items. An embedded object gives
// one space, so an offset in the result plus from is still a position in the items.
std::string TextOf(const Items& items, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to && i < items.size(); ++i) text.push_back(items[i].embedded ? ' ' : items[i].ch);
  return text;
}

// ---- reading RTF

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hex digits of a picture group as bytes.
std::vector<BYTE> BytesOfHex(const std::string& hex) {
  std::vector<BYTE> bytes;
  bytes.reserve(hex.size() / 2);
  // The first digit of a pair waiting for its second, or -1 when there is none.
  int high = -1;
  for (char c : hex) {
    const int v = HexValue(c);
    // Line breaks and other characters are passed over even inside a pair, so "4\n1" still gives
    // 0x41. A single digit left at the end gives no byte.
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(BYTE(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}

// A placeable header in front of a metafile that has none, with the size
// the RTF group gives it (hundredths of a millimetre), so a metafile that
// does not state its own size still has one.
std::vector<BYTE> WithPlaceableHeader(const std::vector<BYTE>& wmf, long width, long height) {
  // The header is eleven words, 22 bytes. The left and top words, 3 and 4, stay zero, so words 5
  // and 6 as right and bottom are also the width and height.
  std::vector<WORD> words(11, 0);
  words[0] = WORD(kPlaceableKey & 0xFFFF);
  words[1] = WORD(kPlaceableKey >> 16);
  words[5] = WORD(width);
  words[6] = WORD(height);
  words[7] = 2540;  // units per inch: hundredths of a millimetre
  // The last word is the checksum: the exclusive or of the ten before it, so it has to be computed
  // after they are filled in.
  for (int i = 0; i < 10; ++i) words[10] ^= words[i];
  std::vector<BYTE> bytes;
  // Written low byte first, as the metafile format wants, whatever the byte order of the machine.
  for (WORD w : words) {
    bytes.push_back(BYTE(w & 0xFF));
    bytes.push_back(BYTE(w >> 8));
  }
  bytes.insert(bytes.end(), wmf.begin(), wmf.end());
  return bytes;
}

// What the picture shows: pixels, or an enhanced metafile (a Windows
// metafile converted to one).
HBITMAP PresentationOf(const PictureForm& form) {
  const std::vector<BYTE>& bytes = form.data;
  PixelImage pixels;
  // The data itself decides, not the kind word: first a pixel image, then an enhanced metafile,
  // then a Windows metafile. Null is returned when none of them fits.
  if (DecodeImage(bytes.data(), bytes.size(), pixels)) return CreateBitmapHandle(pixels);
  std::vector<BYTE> emf;
  EmfPicture picture;
  if (ReadEmf(bytes.data(), bytes.size(), picture)) {
    emf = bytes;
  } else if (!ConvertWmfToEmf(bytes.data(), bytes.size(), emf)) {
    // The header is tried after the direct conversion failed. Its size members are signed 16-bit
    // values, so a width above 0x7FFF would be cut short by the cast; such a picture is given up
    // instead.
    const bool sized = form.width > 0 && form.height > 0 && form.width <= 0x7FFF && form.height <= 0x7FFF;
    const std::vector<BYTE> placed = WithPlaceableHeader(bytes, form.width, form.height);
    if (!sized || !ConvertWmfToEmf(placed.data(), placed.size(), emf)) return nullptr;
  }
  ImageInfo info;
  // The size comes from the resulting enhanced metafile rather than from the group's words, so all
  // metafile routes report it in the same way.
  if (!ReadImageInfo(emf.data(), emf.size(), info)) return nullptr;
  return CreateMetafileBitmapHandle(emf, info.widthHimetric, info.heightHimetric);
}

// Reads the RTF in one pass. Control handles backslash words, Character the other characters, and
// both act on the state on top of m_stack. An object serves for one Read, which moves the items
// out at the end.
class RtfReader {
 public:
  RtfReader(const std::string& rtf, FormatTable& formats, const CHARFORMAT2A& plain, const PictureMaker& makePicture)
      : m_rtf(rtf), m_formats(formats), m_plain(plain), m_makePicture(makePicture) {}

  Items Read() {
    // The bottom state stands for the text outside any group and is not popped, so m_stack.back()
    // is valid at any time.
    m_stack.assign(1, State{});
    m_stack.back().format = m_plain;
    // The loop header does not advance m_at; each branch moves it past what it used, and Control
    // does so in ReadControl. A branch that did not would loop forever.
    for (m_at = 0; m_at < m_rtf.size();) {
      const char c = m_rtf[m_at];
      if (c == '{') {
        // Groups nested past any real document's depth share their parent's
        // state, so the memory for the states stays bounded.
        if (m_stack.size() < kMaxDepth)
          m_stack.push_back(m_stack.back());
        else
          ++m_sharedGroups;
        ++m_at;
        m_groupStart = true;
        continue;
      }
      if (c == '}') {
        // Groups close in reverse order, so while shared groups are open a closing brace belongs
        // to one of them and must not pop a state.
        if (m_sharedGroups > 0)
          --m_sharedGroups;
        else
          CloseGroup();
        ++m_at;
        m_groupStart = false;
        continue;
      }
      // Taken and cleared before the token is handled, so it is true just for the token directly
      // after an opening brace. Destination words such as fonttbl count in that place alone.
      const bool groupStart = m_groupStart;
      m_groupStart = false;
      if (c == '\\') {
        Control(groupStart);
        continue;
      }
      ++m_at;
      // A raw line break in RTF is layout of the source; paragraphs come from the par word.
      if (c == '\r' || c == '\n') continue;
      Character(c);
    }
    return std::move(m_items);
  }

 private:
  static constexpr size_t kMaxDepth = 4096;
  enum class Destination { kText, kFontTable, kColorTable, kPicture };
  // Copied when a group opens and dropped when it closes, which is how changes of format,
  // destination or skipping end with their group. Settings meant to outlast a group, such as the
  // fonts and colours, are members of the reader instead.
  struct State {
    Destination destination = Destination::kText;
    bool skip = false;
    // How many substitute characters follow a u word for readers without Unicode; the RTF default
    // is one.
    int uc = 1;
    CHARFORMAT2A format;
    uint32_t index = UINT32_MAX;  // the format's index, once interned
  };
  struct Font {
    std::string name;
    BYTE charset = 0;
  };

  // Destinations whose content must not appear as text. A nonshppict group repeats a picture
  // already given by shppict, so reading it too would insert the picture twice.
  static bool IsSkippedDestination(const std::string& word) {
    static const char* const kSkipped[] = {"stylesheet", "info", "listtable", "listoverridetable", "header",
                                           "footer", "object", "generator", "nonshppict", "field", "fldinst",
                                           "themedata", "latentstyles"};
    for (const char* name : kSkipped)
      if (word == name) return true;
    return false;
  }

  void CloseGroup() {
    const State& closing = m_stack.back();
    // Groups nested in a picture inherit its destination, so the picture is finished when the
    // outermost such group closes, where the parent is no longer kPicture. This happens before the
    // pop because the picture takes the closing group's format.
    const bool pictureEnds = closing.destination == Destination::kPicture && !closing.skip &&
                             (m_stack.size() < 2 || m_stack[m_stack.size() - 2].destination != Destination::kPicture);
    if (pictureEnds) FinishPicture();
    if (m_stack.size() > 1) m_stack.pop_back();
  }

  // Leaves m_at behind the whole control. A control symbol comes back as a one-character word
  // without hasParam; for a quote the two hex digits go into param, so \'e9 gives 233.
  void ReadControl(std::string& word, long& param, bool& hasParam) {
    ++m_at;  // the backslash
    if (m_at >= m_rtf.size()) return;
    const char c = m_rtf[m_at];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++m_at;
      word.assign(1, c);
      if (c == '\'') {
        const int hi = m_at < m_rtf.size() ? HexValue(m_rtf[m_at]) : -1;
        const int lo = m_at + 1 < m_rtf.size() ? HexValue(m_rtf[m_at + 1]) : -1;
        if (hi >= 0 && lo >= 0) {
          param = hi * 16 + lo;
          m_at += 2;
        }
      }
      return;
    }
    while (m_at < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_at])) && word.size() < 32)
      word.push_back(m_rtf[m_at++]);
    const bool negative = m_at < m_rtf.size() && m_rtf[m_at] == '-';
    if (negative) ++m_at;
    while (m_at < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_at]))) {
      // Once the value reaches 100000000, further digits are consumed but not added. It stays at
      // or below 999999999 and fits a 32-bit long.
      if (param < 100000000) param = param * 10 + (m_rtf[m_at] - '0');
      hasParam = true;
      ++m_at;
    }
    if (negative) param = -param;
    // One space after a control word is its delimiter and not text; a second space would be text.
    if (m_at < m_rtf.size() && m_rtf[m_at] == ' ') ++m_at;
  }

  // The order of the tests matters: skipping comes first, then words that open a destination, then
  // the words of the current destination, and finally those of the text.
  void Control(bool groupStart) {
    std::string word;
    long param = 0;
    bool hasParam = false;
    ReadControl(word, param, hasParam);
    State& state = m_stack.back();
    if (word == "*") {
      m_ignorable = true;
      return;
    }
    // An ignorable destination is skipped unless it is the shape picture
    // that holds the real picture data.
    const bool ignorable = m_ignorable;
    // The star applies to the one control word after it, so the flag is cleared whether or not
    // that word leads to skipping.
    m_ignorable = false;
    if (ignorable && word != "shppict") state.skip = true;
    if (state.skip) return;
    if (groupStart && IsSkippedDestination(word)) {
      state.skip = true;
      return;
    }
    if (groupStart && word == "fonttbl") {
      state.destination = Destination::kFontTable;
      return;
    }
    if (groupStart && word == "colortbl") {
      state.destination = Destination::kColorTable;
      return;
    }
    switch (state.destination) {
      case Destination::kFontTable: FontWord(word, param); return;
      case Destination::kColorTable: ColorWord(word, param); return;
      case Destination::kPicture: PictureWord(word, param); return;
      case Destination::kText: break;
    }
    if (word == "pict") {
      state.destination = Destination::kPicture;
      // Each picture starts from a fresh form, so sizes or a kind left by the previous one cannot
      // carry over.
      m_picture = PictureForm{};
      m_pictureHex.clear();
      return;
    }
    // Comes before the skipping of substitutes, so a format word between a u word and its
    // substitute takes effect and does not use up the count.
    if (FormatWord(word, param, hasParam, state)) return;
    // A substitute may be an escaped byte such as \'3f or a symbol; each counts as one character,
    // just as a plain one does in Character.
    if (m_skipChars > 0 && (word == "'" || word.size() == 1)) {
      --m_skipChars;
      return;
    }
    if (word == "par" || word == "\n" || word == "\r" || word == "line") {
      Add('\r');
    } else if (word == "tab") {
      Add('\t');
    } else if (word == "'") {
      Add(char(param));
    } else if (word == "\\" || word == "{" || word == "}") {
      Add(word[0]);
    } else if (word == "~") {
      Add(' ');
    } else if (word == "uc" && hasParam) {
      state.uc = int(std::clamp<long>(param, 0, 10));
    } else if (word == "u" && hasParam) {
      // RTF gives the parameter as a signed 16-bit number, so units above 32767 arrive negative:
      // -4064 stands for 61472.
      const char16_t unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
      // One unit may become several bytes of the code page, and each byte is an item of its own
      // because positions count bytes.
      for (char b : Utf16ToAnsi(std::u16string(1, unit))) Add(b);
      m_skipChars = size_t(state.uc);
    }
  }

  void Character(char c) {
    State& state = m_stack.back();
    if (state.skip) return;
    switch (state.destination) {
      case Destination::kPicture:
        // Kept as it comes; BytesOfHex later passes over whatever is not a hex digit.
        m_pictureHex.push_back(c);
        return;
      case Destination::kFontTable:
        if (c == ';') {
          // The semicolon ends a font entry, and it is stored under the number of the last f word.
          // Name and charset build up in members, so an entry can stand in a group of its own or
          // directly in the table.
          m_fonts[m_fontNumber] = Font{m_fontName, m_fontCharset};
          m_fontName.clear();
        } else {
          m_fontName.push_back(c);
        }
        return;
      case Destination::kColorTable:
        if (c == ';') {
          // An entry without any colour word is stored as empty and not as black. The usual first
          // entry, a bare semicolon, is therefore the automatic colour with index 0.
          m_colors.push_back(m_colorSet ? std::optional<COLORREF>(m_color) : std::nullopt);
          m_color = 0;
          m_colorSet = false;
        }
        return;
      case Destination::kText:
        break;
    }
    if (m_skipChars > 0) {
      --m_skipChars;
      return;
    }
    Add(c);
  }

  void FontWord(const std::string& word, long param) {
    if (word == "'") {
      m_fontName.push_back(char(param));
    } else if (word == "f") {
      // A new number also resets the name and charset, so an entry without fcharset gets 0 and not
      // the charset of the entry before it.
      m_fontNumber = param;
      m_fontName.clear();
      m_fontCharset = 0;
    } else if (word == "fcharset") {
      m_fontCharset = BYTE(std::clamp<long>(param, 0, 255));
    }
  }

  void ColorWord(const std::string& word, long param) {
    const long v = std::clamp<long>(param, 0, 255);
    // A COLORREF holds red in the lowest byte, then green, then blue: red 255 and green 128 give
    // 0x0080FF. Each line clears its own byte before filling it.
    if (word == "red") m_color = (m_color & 0xFFFF00) | DWORD(v);
    else if (word == "green") m_color = (m_color & 0xFF00FF) | (DWORD(v) << 8);
    else if (word == "blue") m_color = (m_color & 0x00FFFF) | (DWORD(v) << 16);
    else return;
    // Set for a zero component as well, so an entry of three zeros is real black and differs from
    // an empty one.
    m_colorSet = true;
  }

  void PictureWord(const std::string& word, long param) {
    // The kind is stored with its backslash and, for wmetafile, its mapping mode, as in
    // \wmetafile8, so WriteReadPicture can append it as it is.
    static const char* const kKinds[] = {"pngblip", "jpegblip", "emfblip", "wmetafile"};
    for (const char* kind : kKinds)
      if (word == kind) m_picture.kind = "\\" + word + (word == "wmetafile" ? std::to_string(param) : "");
    const struct {
      const char* word;
      long PictureForm::*field;
    } sizes[] = {{"picw", &PictureForm::width},         {"pich", &PictureForm::height},
                 {"picwgoal", &PictureForm::goalWidth}, {"pichgoal", &PictureForm::goalHeight},
                 {"picscalex", &PictureForm::scaleX},   {"picscaley", &PictureForm::scaleY}};
    // Negative sizes become 0, which the later code treats as not given.
    for (const auto& size : sizes)
      if (word == size.word) m_picture.*size.field = std::clamp<long>(param, 0, 0x7FFFFFF);
  }

  // The words of the character format; false for any other word.
  bool FormatWord(const std::string& word, long param, bool hasParam, State& state) {
    CHARFORMAT2A& f = state.format;
    // A toggle word without a number or with a nonzero one turns the effect on; \b0 turns it off.
    const bool on = !hasParam || param != 0;
    auto effect = [&](DWORD bit, bool set) { f.dwEffects = set ? (f.dwEffects | bit) : (f.dwEffects & ~bit); };
    auto color = [&](COLORREF& target, DWORD autoBit) {
      // Index 0, an index past the table and an empty entry all mean the automatic colour. The
      // colour value then keeps its old content and just the automatic bit is set.
      const bool known = param > 0 && size_t(param) < m_colors.size() && m_colors[size_t(param)].has_value();
      if (known) target = *m_colors[size_t(param)];
      effect(autoBit, !known);
    };
    if (word == "plain") {
      f = m_plain;
    } else if (word == "f" && hasParam) {
      const auto font = m_fonts.find(param);
      // An unknown font number leaves the face as it is. The format has not changed, so returning
      // before the index is reset is right.
      if (font == m_fonts.end()) return true;
      std::memset(f.szFaceName, 0, sizeof f.szFaceName);
      std::memcpy(f.szFaceName, font->second.name.data(), std::min(font->second.name.size(), sizeof f.szFaceName - 1));
      f.bCharSet = font->second.charset;
    } else if (word == "fs" && hasParam) {
      // RTF gives half-points and yHeight holds twips, ten to a half-point: \fs24 gives 240.
      f.yHeight = LONG(std::clamp<long>(param, 1, 3276) * 10);
    } else if (word == "b") {
      effect(CFE_BOLD, on);
      f.wWeight = on ? FW_BOLD : FW_NORMAL;
    } else if (word == "i") {
      effect(CFE_ITALIC, on);
    } else if (word == "ul") {
      effect(CFE_UNDERLINE, on);
    } else if (word == "ulnone") {
      effect(CFE_UNDERLINE, false);
    } else if (word == "strike") {
      effect(CFE_STRIKEOUT, on);
    } else if (word == "cf") {
      color(f.crTextColor, CFE_AUTOCOLOR);
    } else if (word == "highlight" || word == "chcbpat") {
      color(f.crBackColor, CFE_AUTOBACKCOLOR);
    } else if (word == "up" || word == "dn") {
      // Without a number the shift is 6 half-points, that is 60 twips.
      const long halfPoints = hasParam ? std::clamp<long>(param, 0, 3276) : 6;
      f.yOffset = LONG((word == "up" ? halfPoints : -halfPoints) * 10);
    } else if (word == "super" || word == "sub") {
      // Setting one bit and clearing the other keeps the two from being on together.
      effect(CFE_SUPERSCRIPT, word == "super");
      effect(CFE_SUBSCRIPT, word == "sub");
    } else if (word == "nosupersub") {
      effect(CFM_SUBSCRIPT, false);
    } else {
      return false;
    }
    // The format may have changed, so the cached index no longer fits and CurrentFormat has to
    // intern again.
    state.index = UINT32_MAX;
    return true;
  }

  // Interns when an item needs the format, not at each format word, so combinations that no text
  // uses do not fill the table. The index is copied into nested groups with the state.
  uint32_t CurrentFormat() {
    State& state = m_stack.back();
    if (state.index == UINT32_MAX) state.index = m_formats.Intern(state.format);
    return state.index;
  }

  // The kind of data that came without a kind word, told by its signature;
  // empty for data of no kind the model writes.
  static std::string KindOfData(const std::vector<BYTE>& data) {
    if (data.size() >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return "\\pngblip";
    if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8) return "\\jpegblip";
    return std::string();
  }

  void FinishPicture() {
    m_picture.data = BytesOfHex(m_pictureHex);
    // The digits are no longer needed once decoded, so their memory can be used for the next
    // picture.
    m_pictureHex.clear();
    if (m_picture.kind.empty()) m_picture.kind = KindOfData(m_picture.data);
    // Leaving here, or when no bitmap or object can be made, adds no item: a picture that cannot
    // be shown takes up no position in the text.
    if (m_picture.kind.empty()) return;
    HBITMAP bitmap = PresentationOf(m_picture);
    if (bitmap == nullptr) return;
    // The bitmap is created and deleted within this method, whether or not makePicture gives back
    // an object.
    ObjectRef object = m_makePicture(bitmap);
    ::DeleteObject(bitmap);
    if (!object) return;
    auto embedded = std::make_shared<Embedded>();
    embedded->object = std::move(object);
    // The source bytes and size words are kept with the object, so WriteRtf can put out the same
    // picture data instead of encoding the presentation again.
    embedded->form = std::make_shared<const PictureForm>(std::move(m_picture));
    m_items.push_back(Item{0, CurrentFormat(), std::move(embedded)});
  }

  void Add(char c) { m_items.push_back(Item{c, CurrentFormat(), nullptr}); }

  // This reference, like those to the table and the picture maker, must outlive the reader;
  // ReadRtf uses a temporary reader within one call.
  const std::string& m_rtf;
  FormatTable& m_formats;
  const CHARFORMAT2A m_plain;  // a copy: interning may move the table's formats
  const PictureMaker& m_makePicture;
  std::vector<State> m_stack;
  size_t m_sharedGroups = 0;
  size_t m_at = 0;
  bool m_groupStart = false;
  bool m_ignorable = false;
  // Substitute characters still to be dropped after a u word.
  size_t m_skipChars = 0;
  // Keyed by the number in the RTF, since font numbers need not start at 0 or follow one another.
  std::map<long, Font> m_fonts;
  long m_fontNumber = 0;
  std::string m_fontName;
  BYTE m_fontCharset = 0;
  std::vector<std::optional<COLORREF>> m_colors;
  COLORREF m_color = 0;
  bool m_colorSet = false;
  PictureForm m_picture;
  std::string m_pictureHex;
  Items m_items;
};

// ---- writing RTF

void AppendHex(const std::vector<BYTE>& bytes, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  out.reserve(out.size() + bytes.size() * 2 + bytes.size() / 32);
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 15]);
    // A line break after every 64 bytes, or 128 digits, keeps lines short; readers pass over it
    // within a picture.
    if ((i + 1) % 64 == 0) out.push_back('\n');
  }
}

// The picture of a static object inserted through OLE: PNG data (or its
// enhanced metafile) under the size in pixels and the goal size in twips.
void WriteInsertedPicture(IOleObject* object, std::string& out) {
  HBITMAP presentation = object->GetPresentation();
  // The presentation is either pixels or a metafile, and the metafile is preferred, as it keeps
  // its own data and size.
  const PixelImage* pixels = GetBitmapPixels(presentation);
  const std::vector<BYTE>* metafile = GetBitmapMetafile(presentation);
  std::vector<BYTE> data;
  char words[160];
  if (metafile != nullptr) {
    // A metafile's own size is in hundredths of a millimetre.
    data = *metafile;
    // Hundredths of a millimetre become twips through 1440 to the inch against 2540: 2540 gives
    // 1440. The 64-bit product keeps large sizes from overflowing.
    std::snprintf(words, sizeof words, "{\\pict\\emfblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d \n",
                  presentation->widthHimetric, presentation->heightHimetric,
                  int(presentation->widthHimetric * 1440LL / 2540), int(presentation->heightHimetric * 1440LL / 2540));
  } else {
    if (pixels == nullptr || !EncodePng(*pixels, data)) return;
    // Goal sizes count 15 twips to a pixel, which is 1440 twips to the inch at 96 pixels: 100
    // pixels give 1500.
    std::snprintf(words, sizeof words, "{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d \n", pixels->width,
                  pixels->height, pixels->width * 15, pixels->height * 15);
  }
  out += words;
  AppendHex(data, out);
  out += "}";
}

// A picture read from RTF, with its own kind, size, scale and goal words;
// the scale words stand before the goal words so the size words end with
// the goal.
void WriteReadPicture(const PictureForm& form, std::string& out) {
  out += "{\\pict" + form.kind + "\\picw" + std::to_string(form.width) + "\\pich" + std::to_string(form.height);
  // A scale of 100 percent is what RTF assumes without the words, so they are written when either
  // one differs.
  if (form.scaleX != 100 || form.scaleY != 100)
    out += "\\picscalex" + std::to_string(form.scaleX) + "\\picscaley" + std::to_string(form.scaleY);
  if (form.goalWidth > 0 || form.goalHeight > 0)
    out += "\\picwgoal" + std::to_string(form.goalWidth) + "\\pichgoal" + std::to_string(form.goalHeight);
  out += " \n";
  AppendHex(form.data, out);
  out += "}";
}

// The fonts and colours of the formats used, numbered in order of use.
struct Tables {
  // Pointers into the FormatTable, so no format may be interned while a Tables object is in use;
  // WriteRtf holds the table as const.
  std::vector<const CHARFORMAT2A*> fonts;  // one format per face and charset
  std::vector<COLORREF> colors;

  // The charset is part of the comparison because it is written in the font entry: one face in two
  // charsets needs two numbers.
  size_t FontOf(const CHARFORMAT2A& f) {
    for (size_t i = 0; i < fonts.size(); ++i)
      if (SameFace(*fonts[i], f) && fonts[i]->bCharSet == f.bCharSet) return i;
    fonts.push_back(&f);
    return fonts.size() - 1;
  }
  // The colour table's index (from 1; 0 is the automatic colour).
  size_t ColorOf(COLORREF color) {
    // The first colour met gets 1, the second 2, and a repeated one its earlier number.
    auto found = std::find(colors.begin(), colors.end(), color);
    if (found != colors.end()) return size_t(found - colors.begin()) + 1;
    colors.push_back(color);
    return colors.size();
  }
};

// Registers the font and colours it meets in tables and returns the words that refer to them, so
// it has to run before the tables are written. A height of 240 twips gives \fs24.
std::string FormatWords(const CHARFORMAT2A& f, Tables& tables) {
  std::string words = "\\f" + std::to_string(tables.FontOf(f)) + "\\fs" + std::to_string(f.yHeight / 10);
  const struct {
    DWORD effect;
    const char* word;
  } effects[] = {{CFE_BOLD, "\\b"},       {CFE_ITALIC, "\\i"},   {CFE_UNDERLINE, "\\ul"},
                 {CFE_STRIKEOUT, "\\strike"}, {CFE_SUPERSCRIPT, "\\super"}, {CFE_SUBSCRIPT, "\\sub"}};
  for (const auto& e : effects)
    if (f.dwEffects & e.effect) words += e.word;
  // Nothing is written for an automatic colour; the plain word before a changed format has already
  // dropped the colour of the run before it.
  if (!(f.dwEffects & CFE_AUTOCOLOR)) words += "\\cf" + std::to_string(tables.ColorOf(f.crTextColor));
  if (!(f.dwEffects & CFE_AUTOBACKCOLOR)) words += "\\highlight" + std::to_string(tables.ColorOf(f.crBackColor));
  if (f.yOffset > 0) words += "\\up" + std::to_string(f.yOffset / 10);
  if (f.yOffset < 0) words += "\\dn" + std::to_string(-f.yOffset / 10);
  // The space ends the last control word; without it, text beginning with a digit would be read as
  // part of its number.
  return words + " ";
}

void WriteText(char ch, std::string& out) {
  const auto c = static_cast<unsigned char>(ch);
  if (c == '\r') {
    out += "\\par\n";
  } else if (c == '\t') {
    out += "\\tab ";
  } else if (c == '\\' || c == '{' || c == '}') {
    // These three characters have meaning in RTF and need a backslash to stand for themselves.
    out.push_back('\\');
    out.push_back(char(c));
  } else if (c >= 0x80 || c < 0x20) {
    char hex[8];
    // Bytes outside printable ASCII go out as two hex digits, so 0xE9 becomes \'e9 and is read
    // back by way of the ansicpg code page named in the header.
    std::snprintf(hex, sizeof hex, "\\'%02x", c);
    out += hex;
  } else {
    out.push_back(char(c));
  }
}

}  // namespace

Items ReadRtf(const std::string& rtf, FormatTable& formats, const CHARFORMAT2A& plain, const PictureMaker& makePicture) {
  return RtfReader(rtf, formats, plain, makePicture).Read();
}

std::string WriteRtf(const Items& items, size_t from, size_t to, const FormatTable& formats) {
  to = std::min(to, items.size());
  Tables tables;
  std::string body;
  // No item format is expected to have this value, so the first item differs from it and gets its
  // format words.
  uint32_t current = UINT32_MAX;
  for (size_t i = from; i < to; ++i) {
    const Item& item = items[i];
    // Format words are written where the index changes, not for each character; comparing indexes
    // is enough because equal formats share one.
    if (item.format != current) {
      // The first run needs no reset: nothing was set before it.
      if (current != UINT32_MAX) body += "\\plain";
      body += FormatWords(formats.At(item.format), tables);
      current = item.format;
    }
    if (!item.embedded) {
      WriteText(item.ch, body);
    } else if (item.embedded->form) {
      WriteReadPicture(*item.embedded->form, body);
    } else {
      WriteInsertedPicture(item.embedded->object.get(), body);
    }
  }
  static const CHARFORMAT2A kNoFormat;
  // The header names font 0 as the default, so the font table needs an entry even when no items
  // are written. kNoFormat is static because the table keeps its address.
  if (tables.fonts.empty()) tables.FontOf(kNoFormat);

  char head[64];
  std::snprintf(head, sizeof head, "{\\rtf1\\ansi\\ansicpg%u\\deff0{\\fonttbl", GetAnsiCodePage());
  std::string out = head;
  // The position in the list is the number that FormatWords has already written into the body, so
  // the order must not change here.
  for (size_t i = 0; i < tables.fonts.size(); ++i) {
    const CHARFORMAT2A& f = *tables.fonts[i];
    std::string face(f.szFaceName, FaceLength(f));
    if (face.empty()) face = "Arial";
    out += "{\\f" + std::to_string(i) + "\\fnil";
    if (f.bCharSet != 0) out += "\\fcharset" + std::to_string(f.bCharSet);
    out += " " + face + ";}";
  }
  out += "}";
  if (!tables.colors.empty()) {
    // The semicolon straight after the word is the empty entry 0, the automatic colour, which
    // makes the first real colour number 1 as ColorOf counts.
    out += "{\\colortbl;";
    for (COLORREF c : tables.colors)
      out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) + "\\blue" +
             std::to_string(GetBValue(c)) + ";";
    out += "}";
  }
  out += "\n\\viewkind4\\uc1\\pard";
  // A body begins with a backslash of its own, which ends the pard word; an empty one gets a space
  // for that.
  out += body.empty() ? " " : body;
  out += "\n}\n";
  return out;
}

}  // namespace rpt::rich_edit
