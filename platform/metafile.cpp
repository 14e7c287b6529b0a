/*
 * Parses and writes both metafile formats as flat lists of records and translates a WMF into an
 * EMF. ConvertWmfToEmf is the full path: ReadWmf splits the bytes, the picture's size is settled,
 * mapping records are emitted, then one Converter takes the WMF records in file order and WriteEmf
 * serialises the result. The Converter's slot table ties the two object numberings together, so
 * dropping or reordering object records would make later selections hit the wrong object. Both
 * readers fill a local picture and assign the caller's only on success.
 */
#include "platform/metafile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/code_page.h"
#include "platform/image_info.h"

namespace rpt {
namespace {

// Le16 and Le32 read byte by byte, so p needs no alignment; the caller must have checked that the
// 2 or 4 bytes exist.
unsigned Le16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Le32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }

class Writer {
 public:
  std::vector<BYTE> bytes;
  void U16(unsigned v) {
    bytes.push_back(BYTE(v));
    bytes.push_back(BYTE(v >> 8));
  }
  void U32(DWORD v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(v >> (8 * i)));
  }
  // Narrowing to 32 bits first gives the same four bytes whether long has 32 or 64 bits: -2
  // becomes FE FF FF FF.
  void I32(long v) { U32(static_cast<DWORD>(static_cast<int32_t>(v))); }
  // p must not point into this Writer's own bytes, since the insertion may reallocate them.
  void Append(const BYTE* p, size_t n) { bytes.insert(bytes.end(), p, p + n); }
  // Pads relative to the start of the buffer, so a record appended to others is aligned only
  // because its predecessors were.
  void Pad4() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
};

// Signed value of WMF parameter `i` (0 when the record is too short, which
// the callers check beforehand).
int P(const WmfRecord& r, size_t i) { return i < r.params.size() ? static_cast<SHORT>(r.params[i]) : 0; }
// Unsigned counterpart of P for counts, styles and flags: the word 0xFFFF reads as 65535 here but
// as -1 through P.
unsigned U(const WmfRecord& r, size_t i) { return i < r.params.size() ? r.params[i] : 0; }
// The low word comes first: {0x0020, 0x00CC} gives 0x00CC0020.
DWORD P32(const WmfRecord& r, size_t i) { return DWORD(U(r, i)) | (DWORD(U(r, i + 1)) << 16); }

// The parameter words of a record as bytes, from word `first` on.
std::vector<BYTE> ParamBytes(const WmfRecord& r, size_t first) {
  std::vector<BYTE> out;
  for (size_t i = first; i < r.params.size(); ++i) {
    // Low byte first restores the file's byte order, which packed text and bitmaps depend on. The
    // result has an even length, so the text methods cut it to their own count.
    out.push_back(BYTE(r.params[i]));
    out.push_back(BYTE(r.params[i] >> 8));
  }
  return out;
}

// Sizes of the information block (header and colour table) of a DIB; false
// when the header does not fit the bytes.
bool DibLayout(const std::vector<BYTE>& dib, size_t& infoSize) {
  if (dib.size() < 12) return false;
  DWORD header = Le32(dib.data());
  if (header == 12) {
    unsigned bits = Le16(dib.data() + 10);
    // This short header has three-byte colour entries and no count of its own: 4 bits per pixel
    // gives 12 + 16 * 3 = 60.
    infoSize = 12 + (bits <= 8 ? (size_t(1) << bits) * 3 : 0);
  } else {
    if (header < 40 || header > dib.size()) return false;
    unsigned bits = Le16(dib.data() + 14);
    DWORD compression = Le32(dib.data() + 16);
    DWORD used = Le32(dib.data() + 32);
    // Up to 8 bits, a used count of zero, or one not below the full table, means the full table: 8
    // bits with 0 used gives 256 entries, hence 40 + 1024 = 1064 bytes. Above 8 bits the count is
    // taken as it stands.
    size_t colours = bits <= 8 ? (used != 0 && used < (1u << bits) ? used : (size_t(1) << bits)) : used;
    // The cap keeps the sum below from wrapping where size_t has 32 bits.
    if (colours > 65536) return false;
    // Compression 3 places three four-byte colour masks after a 40-byte header; longer headers
    // contain them already.
    infoSize = header + colours * 4 + (compression == 3 && header == 40 ? 12 : 0);
  }
  return infoSize <= dib.size();
}

// One instance serves one picture: emf gathers the output while m_slots mirrors the WMF object
// table. A creation record claims a slot even when it cannot be converted, because later records
// refer to objects by slot number.
class Converter {
 public:
  EmfPicture emf;

  void Emit(DWORD type, const Writer& w) { emf.records.push_back(EmfRecord{type, w.bytes}); }
  void EmitInts(DWORD type, std::initializer_list<long> values) {
    Writer w;
    for (long v : values) w.I32(v);
    Emit(type, w);
  }
  void EmptyBounds(Writer& w) {
    for (int i = 0; i < 4; ++i) w.I32(0);
  }

  // WMF objects take the lowest free slot of the object table; EMF handle 0
  // is the metafile itself, so slot i becomes handle i + 1.
  int NewSlot(bool supported) {
    // Reuse of the lowest gap must match WMF playback: after creating slots 0, 1 and 2 and
    // deleting 1, the next object gets slot 1 and handle 2.
    auto free = std::find(m_slots.begin(), m_slots.end(), 0);
    size_t slot = free - m_slots.begin();
    if (free == m_slots.end()) m_slots.push_back(0);
    m_slots[slot] = supported ? 1 : 2;
    // The count includes handle 0, so an object in slot 0 already needs 2. It is a high-water mark
    // that deletions do not lower, capped at what a WORD holds.
    emf.handles = static_cast<WORD>(std::min<size_t>(std::max<size_t>(emf.handles, slot + 2), 0xFFFF));
    return static_cast<int>(slot) + 1;
  }
  // An object left out has no EMF counterpart, so selecting or deleting it emits nothing and the
  // previous selection stays in force.
  bool SlotUsable(unsigned slot) const { return slot < m_slots.size() && m_slots[slot] == 1; }
  void FreeSlot(unsigned slot) {
    if (slot < m_slots.size()) m_slots[slot] = 0;
  }

  void Points(DWORD type, const WmfRecord& r) {
    unsigned count = U(r, 0);
    // A record with no points, or fewer than it announces, is dropped whole. Points are stored x
    // before y, unlike the reversed parameters in Convert, so the words are copied straight
    // through.
    if (count == 0 || r.params.size() < 1 + size_t(count) * 2) return;
    Writer w;
    EmptyBounds(w);
    w.U32(count);
    for (unsigned i = 0; i < count; ++i) {
      w.U16(U(r, 1 + 2 * i));
      w.U16(U(r, 2 + 2 * i));
    }
    w.Pad4();
    Emit(type, w);
  }

  void PolyPolygon(const WmfRecord& r) {
    unsigned polys = U(r, 0);
    // The counts must be known to be present before they are summed, as U would give 0 for missing
    // ones. Two polygons of 3 and 4 points then need 1 + 2 + 14 = 17 words.
    if (polys == 0 || r.params.size() < 1 + size_t(polys)) return;
    size_t total = 0;
    for (unsigned i = 0; i < polys; ++i) total += U(r, 1 + i);
    if (r.params.size() < 1 + polys + total * 2) return;
    Writer w;
    EmptyBounds(w);
    w.U32(polys);
    w.U32(static_cast<DWORD>(total));
    for (unsigned i = 0; i < polys; ++i) w.U32(U(r, 1 + i));
    for (size_t i = 0; i < total * 2; ++i) w.U16(U(r, 1 + polys + i));
    w.Pad4();
    Emit(EMR_POLYPOLYGON16, w);
  }

  void Text(int x, int y, const std::string& ansi, unsigned options, const RECT& clip) {
    std::u16string text = AnsiToUtf16(ansi);
    Writer w;
    EmptyBounds(w);
    w.U32(1);  // compatible graphics mode
    w.U32(0);  // scales, unused in that mode
    w.U32(0);
    w.I32(x);
    w.I32(y);
    w.U32(static_cast<DWORD>(text.size()));
    // The offset counts from the start of the record, including the 8 bytes of type and size that
    // WriteEmf adds. It must change with any field added or removed before the string.
    w.U32(76);  // the string follows this fixed part
    w.U32(options);
    w.I32(clip.left);
    w.I32(clip.top);
    w.I32(clip.right);
    w.I32(clip.bottom);
    w.U32(0);  // no advances: the reader lays the text out
    for (char16_t c : text) w.U16(c);
    w.Pad4();
    Emit(EMR_EXTTEXTOUTW, w);
  }

  void TextOut(const WmfRecord& r) {
    unsigned count = U(r, 0);
    // The string is padded to whole words and the position follows it, y first: 5 characters take
    // 3 words, so y is word 4 and x is word 5.
    size_t words = (size_t(count) + 1) / 2;
    if (r.params.size() < 1 + words + 2) return;
    std::vector<BYTE> bytes = ParamBytes(r, 1);
    std::string text(bytes.begin(), bytes.begin() + count);
    Text(P(r, 1 + words + 1), P(r, 1 + words), text, 0, RECT{});
  }

  void ExtTextOut(const WmfRecord& r) {
    // Here the position leads, y before x, and the string comes after the optional rectangle.
    // Character advances that may follow the string are not read.
    if (r.params.size() < 4) return;
    unsigned count = U(r, 2), options = U(r, 3);
    size_t at = 4;
    RECT clip{};
    if (options & 0x0006) {  // opaque or clipped: a rectangle follows
      if (r.params.size() < at + 4) return;
      clip = RECT{P(r, at), P(r, at + 1), P(r, at + 2), P(r, at + 3)};
      at += 4;
    }
    if (r.params.size() < at + (size_t(count) + 1) / 2) return;
    std::vector<BYTE> bytes = ParamBytes(r, at);
    Text(P(r, 1), P(r, 0), std::string(bytes.begin(), bytes.begin() + count), options & 0x0006, clip);
  }

  void Font(const WmfRecord& r) {
    // Nine words cover five signed metrics and 8 attribute bytes; the face name after them may be
    // short or absent. A shorter record still claims its slot to keep later numbers in step.
    if (r.params.size() < 9) {
      NewSlot(false);
      return;
    }
    Writer w;
    w.U32(static_cast<DWORD>(NewSlot(true)));
    for (int i = 0; i < 5; ++i) w.I32(P(r, i));
    std::vector<BYTE> tail = ParamBytes(r, 5);
    w.Append(tail.data(), 8);
    std::string face;
    // Stops at the terminator, after 32 bytes or at the record's end, so the name need not be
    // terminated.
    for (size_t i = 8; i < tail.size() && i < 8 + 32 && tail[i] != 0; ++i) face.push_back(char(tail[i]));
    std::u16string wide = AnsiToUtf16(face);
    // The name field is exactly 32 units wide. The resize pads or cuts to that, and the last unit
    // is cleared so that a full-length name still ends in zero.
    wide.resize(32, u'\0');
    wide[31] = u'\0';
    for (char16_t c : wide) w.U16(c);
    Emit(EMR_EXTCREATEFONTINDIRECTW, w);
  }

  void Pen(const WmfRecord& r) {
    if (r.params.size() < 5) {
      NewSlot(false);
      return;
    }
    // NewSlot returns the handle that must lead the record; the colour comes from words 3 and 4.
    EmitInts(EMR_CREATEPEN, {NewSlot(true), long(U(r, 0)), P(r, 1), P(r, 2), long(P32(r, 3))});
  }

  void Brush(const WmfRecord& r) {
    if (r.params.size() < 4) {
      NewSlot(false);
      return;
    }
    EmitInts(EMR_CREATEBRUSHINDIRECT, {NewSlot(true), long(U(r, 0)), long(P32(r, 1)), long(U(r, 3))});
  }

  void StretchDib(const WmfRecord& r, bool withUsage) {
    // Both record kinds store eight geometry words in reverse, from source height to destination
    // x. The bitmap follows at base + 8, which is word 11 with a usage word and word 10 without.
    size_t base = withUsage ? 3 : 2;  // words after the raster operation (and usage)
    // The last 6 words are the 12 bytes DibLayout needs at the least, so a record without a bitmap
    // is dropped here.
    if (r.params.size() < base + 8 + 6) return;
    std::vector<BYTE> dib = ParamBytes(r, base + 8);
    size_t infoSize;
    if (!DibLayout(dib, infoSize)) return;
    Writer w;
    EmptyBounds(w);
    w.I32(P(r, base + 7));  // destination x, y
    w.I32(P(r, base + 6));
    w.I32(P(r, base + 3));  // source x, y, width, height
    w.I32(P(r, base + 2));
    w.I32(P(r, base + 1));
    w.I32(P(r, base + 0));
    // Offsets count from the record's start, type and size included. The pixels directly follow
    // the information block, so a block of 1064 bytes puts them at 1144.
    w.U32(80);
    w.U32(static_cast<DWORD>(infoSize));
    w.U32(static_cast<DWORD>(80 + infoSize));
    w.U32(static_cast<DWORD>(dib.size() - infoSize));
    // Zero says the colour table holds RGB values rather than palette indices.
    w.U32(withUsage ? U(r, 2) : 0);
    w.U32(P32(r, 0));
    w.I32(P(r, base + 5));  // destination width, height
    w.I32(P(r, base + 4));
    w.Append(dib.data(), dib.size());
    w.Pad4();
    Emit(EMR_STRETCHDIBITS, w);
  }

  void Convert(const WmfRecord& r) {
    switch (r.function) {
      // WMF stores these parameters in reverse, y before x, and EMF wants x first: the words {20,
      // 10} are emitted as 10, 20. The origin, extent, move and line cases all swap this way.
      case META_SETWINDOWORG: if (r.params.size() >= 2) EmitInts(EMR_SETWINDOWORGEX, {P(r, 1), P(r, 0)}); break;
      case META_SETWINDOWEXT: if (r.params.size() >= 2) EmitInts(EMR_SETWINDOWEXTEX, {P(r, 1), P(r, 0)}); break;
      case META_SETVIEWPORTORG: if (r.params.size() >= 2) EmitInts(EMR_SETVIEWPORTORGEX, {P(r, 1), P(r, 0)}); break;
      case META_SETVIEWPORTEXT: if (r.params.size() >= 2) EmitInts(EMR_SETVIEWPORTEXTEX, {P(r, 1), P(r, 0)}); break;
      case META_SETMAPMODE:
        // The picture's own scaling is the anisotropic mapping set up front;
        // only the scalable modes may follow it.
        if (U(r, 0) == 7 || U(r, 0) == 8) EmitInts(EMR_SETMAPMODE, {long(U(r, 0))});
        break;
      case META_SETBKMODE: EmitInts(EMR_SETBKMODE, {long(U(r, 0))}); break;
      case META_SETROP2: EmitInts(EMR_SETROP2, {long(U(r, 0))}); break;
      case META_SETPOLYFILLMODE: EmitInts(EMR_SETPOLYFILLMODE, {long(U(r, 0))}); break;
      case META_SETTEXTALIGN: EmitInts(EMR_SETTEXTALIGN, {long(U(r, 0))}); break;
      case META_SETTEXTCOLOR: EmitInts(EMR_SETTEXTCOLOR, {long(P32(r, 0))}); break;
      case META_SETBKCOLOR: EmitInts(EMR_SETBKCOLOR, {long(P32(r, 0))}); break;
      case META_SAVEDC: EmitInts(EMR_SAVEDC, {}); break;
      // A level of zero, or a missing one, becomes -1, the most recently saved state.
      case META_RESTOREDC: EmitInts(EMR_RESTOREDC, {P(r, 0) == 0 ? -1 : P(r, 0)}); break;
      case META_MOVETO: if (r.params.size() >= 2) EmitInts(EMR_MOVETOEX, {P(r, 1), P(r, 0)}); break;
      case META_LINETO: if (r.params.size() >= 2) EmitInts(EMR_LINETO, {P(r, 1), P(r, 0)}); break;
      case META_RECTANGLE:
        // The whole list is reversed: bottom, right, top, left in the WMF becomes left, top,
        // right, bottom.
        if (r.params.size() >= 4) EmitInts(EMR_RECTANGLE, {P(r, 3), P(r, 2), P(r, 1), P(r, 0)});
        break;
      case META_ELLIPSE:
        if (r.params.size() >= 4) EmitInts(EMR_ELLIPSE, {P(r, 3), P(r, 2), P(r, 1), P(r, 0)});
        break;
      case META_ROUNDRECT:
        if (r.params.size() >= 6) EmitInts(EMR_ROUNDRECT, {P(r, 5), P(r, 4), P(r, 3), P(r, 2), P(r, 1), P(r, 0)});
        break;
      case META_POLYLINE: Points(EMR_POLYLINE16, r); break;
      case META_POLYGON: Points(EMR_POLYGON16, r); break;
      case META_POLYPOLYGON: PolyPolygon(r); break;
      case META_TEXTOUT: TextOut(r); break;
      case META_EXTTEXTOUT: ExtTextOut(r); break;
      case META_CREATEPENINDIRECT: Pen(r); break;
      case META_CREATEBRUSHINDIRECT: Brush(r); break;
      case META_CREATEFONTINDIRECT: Font(r); break;
      case 0x00F7:  // palette, pattern brushes and regions take a slot too
      case 0x01F9:
      case 0x0142:
      case 0x06FF: NewSlot(false); break;
      case META_SELECTOBJECT:
        if (SlotUsable(U(r, 0))) EmitInts(EMR_SELECTOBJECT, {long(U(r, 0)) + 1});
        break;
      case META_DELETEOBJECT:
        // The slot's state must be tested before FreeSlot clears it. Objects left out are freed as
        // well, since the WMF numbering reuses their slots.
        if (SlotUsable(U(r, 0))) EmitInts(EMR_DELETEOBJECT, {long(U(r, 0)) + 1});
        FreeSlot(U(r, 0));
        break;
      case META_STRETCHDIB: StretchDib(r, true); break;
      case META_DIBSTRETCHBLT: StretchDib(r, false); break;
      default: break;  // records without a common EMF equivalent are left out
    }
  }

 private:
  std::vector<int> m_slots;  // 0 free, 1 converted object, 2 object left out
};

}  // namespace

bool ReadWmf(const BYTE* data, size_t size, WmfPicture& picture) {
  if (data == nullptr) return false;
  WmfPicture out;
  size_t at = 0;
  // The optional placeable header takes 22 bytes, and the standard header is then expected right
  // behind it.
  if (size >= 22 && Le32(data) == kPlaceableKey) {
    out.placeable = true;
    out.left = static_cast<SHORT>(Le16(data + 6));
    out.top = static_cast<SHORT>(Le16(data + 8));
    out.right = static_cast<SHORT>(Le16(data + 10));
    out.bottom = static_cast<SHORT>(Le16(data + 12));
    out.unitsPerInch = static_cast<WORD>(Le16(data + 14));
    at = 22;
  }
  if (size - at < 18) return false;
  unsigned type = Le16(data + at), headerWords = Le16(data + at + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return false;
  at += 18;
  // Each record is at least three words long, so the walk is linear.
  while (size - at >= 6) {
    DWORD words = Le32(data + at);
    unsigned function = Le16(data + at + 4);
    // Tested before the length, so the closing record's own size does not matter. Running out of
    // bytes without one is accepted too, unlike in ReadEmf.
    if (function == META_EOF) break;
    // Comparing in words avoids overflow in words * 2, and the minimum of 3 keeps the walk moving
    // and words - 3 from wrapping.
    if (words < 3 || words > (size - at) / 2) return false;
    WmfRecord record;
    record.function = static_cast<WORD>(function);
    record.params.resize(words - 3);
    for (size_t i = 0; i < record.params.size(); ++i) record.params[i] = static_cast<WORD>(Le16(data + at + 6 + 2 * i));
    out.records.push_back(std::move(record));
    at += size_t(words) * 2;
  }
  picture = std::move(out);
  return true;
}

std::vector<BYTE> WriteWmf(const WmfPicture& picture) {
  // The records are serialised first because the header before them states their total size and
  // the largest record.
  Writer body;
  // The closing record is three words long, so the maximum starts there even for an empty picture.
  DWORD largest = 3;
  WORD objects = 0;
  for (const WmfRecord& r : picture.records) {
    DWORD words = static_cast<DWORD>(3 + r.params.size());
    largest = std::max(largest, words);
    if (r.function == META_CREATEPENINDIRECT || r.function == META_CREATEBRUSHINDIRECT ||
        r.function == META_CREATEFONTINDIRECT)
      ++objects;
    body.U32(words);
    body.U16(r.function);
    for (WORD p : r.params) body.U16(p);
  }
  body.U32(3);
  body.U16(META_EOF);
  Writer out;
  if (picture.placeable) {
    out.U32(kPlaceableKey);
    out.U16(0);
    out.U16(static_cast<WORD>(picture.left));
    out.U16(static_cast<WORD>(picture.top));
    out.U16(static_cast<WORD>(picture.right));
    out.U16(static_cast<WORD>(picture.bottom));
    out.U16(picture.unitsPerInch);
    out.U32(0);
    unsigned checksum = 0;
    // The checksum is the XOR of the ten words written so far, so it must be computed before it is
    // appended itself.
    for (size_t i = 0; i < 20; i += 2) checksum ^= Le16(out.bytes.data() + i);
    out.U16(checksum);
  }
  out.U16(1);
  out.U16(9);
  out.U16(0x0300);
  // The size is in words and covers the 9-word header and the records, but not the placeable
  // header.
  out.U32(static_cast<DWORD>(9 + body.bytes.size() / 2));
  out.U16(objects);
  out.U32(largest);
  out.U16(0);
  out.Append(body.bytes.data(), body.bytes.size());
  return out.bytes;
}

bool ReadEmf(const BYTE* data, size_t size, EmfPicture& picture) {
  if (data == nullptr || size < 88 || Le32(data) != EMR_HEADER || Le32(data + 40) != 0x464D4520u) return false;
  DWORD headerSize = Le32(data + 4);
  // Offsets up to 88 are read from the header; a longer one is skipped by its stated size.
  if (headerSize < 88 || headerSize > size || headerSize % 4) return false;
  EmfPicture out;
  auto rect = [&](size_t at) {
    return RECT{LONG(Le32(data + at)), LONG(Le32(data + at + 4)), LONG(Le32(data + at + 8)), LONG(Le32(data + at + 12))};
  };
  out.bounds = rect(8);
  out.frame = rect(24);
  out.handles = static_cast<WORD>(Le16(data + 56));
  size_t at = headerSize;
  bool ended = false;
  while (size - at >= 8) {
    DWORD type = Le32(data + at), length = Le32(data + at + 4);
    // At least 8 bytes per record guarantees progress and keeps the data range below from running
    // backwards.
    if (length < 8 || length % 4 || length > size - at) return false;
    if (type == EMR_EOF) {
      ended = true;
      break;
    }
    out.records.push_back(EmfRecord{type, std::vector<BYTE>(data + at + 8, data + at + length)});
    at += length;
  }
  // Without a closing record the file counts as truncated, and the caller's picture stays
  // untouched.
  if (!ended) return false;
  picture = std::move(out);
  return true;
}

std::vector<BYTE> WriteEmf(const EmfPicture& picture) {
  Writer body;
  for (const EmfRecord& r : picture.records) {
    body.U32(r.type);
    // The stated length includes the padding that Pad4 adds: 5 data bytes give 8 + 8 = 16.
    body.U32(static_cast<DWORD>(8 + (r.data.size() + 3) / 4 * 4));
    body.Append(r.data.data(), r.data.size());
    body.Pad4();
  }
  body.U32(EMR_EOF);
  body.U32(20);
  body.U32(0);
  body.U32(16);
  body.U32(20);
  const DWORD headerSize = 108;
  Writer out;
  out.U32(EMR_HEADER);
  out.U32(headerSize);
  for (const RECT* r : {&picture.bounds, &picture.frame}) {
    out.I32(r->left);
    out.I32(r->top);
    out.I32(r->right);
    out.I32(r->bottom);
  }
  out.U32(0x464D4520u);
  out.U32(0x00010000u);
  out.U32(static_cast<DWORD>(headerSize + body.bytes.size()));
  // The two extra records are the header and the closing one, neither of which is in
  // picture.records.
  out.U32(static_cast<DWORD>(picture.records.size() + 2));
  out.U16(picture.handles);
  out.U16(0);
  out.U32(0);  // no description
  out.U32(0);
  out.U32(0);  // no palette
  // A reference device of 96 pixels per inch.
  out.I32(1920);
  out.I32(1080);
  // 1920 pixels at 96 per inch are 20 inches, or 508 mm. The height of 285.75 mm is rounded here
  // and given exactly in micrometres below.
  out.I32(508);
  out.I32(286);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  out.I32(508000);
  out.I32(285750);
  out.Append(body.bytes.data(), body.bytes.size());
  return out.bytes;
}

std::vector<BYTE> MakeBitmapWmf(const std::vector<BYTE>& dib, int width, int height) {
  WmfPicture wmf;
  auto add = [&](WORD function, std::vector<WORD> params) { wmf.records.push_back(WmfRecord{function, std::move(params)}); };
  int srcW = dib.size() >= 12 ? int(Le32(dib.data() + 4)) : 0;
  int srcH = dib.size() >= 12 ? int(Le32(dib.data() + 8)) : 0;
  add(META_SETMAPMODE, {WORD(MM_ANISOTROPIC)});
  add(META_SETWINDOWORG, {0, 0});
  add(META_SETWINDOWEXT, {WORD(height), WORD(width)});
  // The order is the one StretchDib reads back: raster operation, usage, source height, width, y
  // and x, then the same for the destination. Each value is a single word, so sizes must fit a
  // signed 16-bit number to survive the round trip.
  std::vector<WORD> params = {0x0020, 0x00CC, 0, WORD(srcH), WORD(srcW), 0, 0, WORD(height), WORD(width), 0, 0};
  for (size_t i = 0; i + 1 < dib.size(); i += 2) params.push_back(WORD(dib[i] | (dib[i + 1] << 8)));
  // An odd last byte gets a word of its own with a zero high byte, so a 5-byte bitmap takes 3
  // words.
  if (dib.size() % 2) params.push_back(dib.back());
  add(META_STRETCHDIB, std::move(params));
  return WriteWmf(wmf);
}

bool ConvertWmfToEmf(const BYTE* data, size_t size, std::vector<BYTE>& emf) {
  WmfPicture wmf;
  if (!ReadWmf(data, size, wmf)) return false;
  long left = 0, top = 0, width = 0, height = 0, widthPx = 0, heightPx = 0;
  if (wmf.placeable) {
    if (wmf.unitsPerInch == 0) return false;
    left = std::min(wmf.left, wmf.right);
    top = std::min(wmf.top, wmf.bottom);
    width = std::abs(long(wmf.right) - wmf.left);
    height = std::abs(long(wmf.bottom) - wmf.top);
    // A width of 1440 units at 1440 per inch gives exactly kScreenDpi pixels.
    widthPx = width * kScreenDpi / wmf.unitsPerInch;
    heightPx = height * kScreenDpi / wmf.unitsPerInch;
  } else {
    // Without the placeable header the picture's own window is its size, in
    // pixels.
    for (const WmfRecord& r : wmf.records) {
      // The first extent ends the search, so only an origin set before it counts here. Later ones
      // still reach the output through Convert.
      if (r.function == META_SETWINDOWORG && r.params.size() >= 2 && width == 0) {
        left = P(r, 1);
        top = P(r, 0);
      }
      if (r.function == META_SETWINDOWEXT && r.params.size() >= 2) {
        width = std::abs(P(r, 1));
        height = std::abs(P(r, 0));
        break;
      }
    }
    widthPx = width;
    heightPx = height;
  }
  // This also rejects a placeable picture so small that its size rounds down to zero pixels.
  if (width <= 0 || height <= 0 || widthPx <= 0 || heightPx <= 0) return false;
  Converter converter;
  EmfPicture& out = converter.emf;
  // Bounds are inclusive, hence the minus one; the frame is the same size in hundredths of a
  // millimetre, 2540 to the inch.
  out.bounds = RECT{0, 0, LONG(widthPx - 1), LONG(heightPx - 1)};
  out.frame = RECT{0, 0, LONG(widthPx * 2540 / kScreenDpi), LONG(heightPx * 2540 / kScreenDpi)};
  // The mapping mode must come first, because window and viewport extents take effect only in a
  // scalable mode.
  converter.EmitInts(EMR_SETMAPMODE, {MM_ANISOTROPIC});
  converter.EmitInts(EMR_SETWINDOWORGEX, {left, top});
  converter.EmitInts(EMR_SETWINDOWEXTEX, {width, height});
  converter.EmitInts(EMR_SETVIEWPORTORGEX, {0, 0});
  converter.EmitInts(EMR_SETVIEWPORTEXTEX, {widthPx, heightPx});
  for (const WmfRecord& r : wmf.records) converter.Convert(r);
  // Written last, as the handle count in the header is final only after the whole conversion.
  emf = WriteEmf(out);
  return true;
}

}  // namespace rpt
