/*
 * Works out the format, pixel size and physical size of a picture from the first bytes of its
 * data, without decoding pixels. The path overload loads up to 1 MiB and hands it to the memory
 * overload, which tries the readers in kReaders in turn until one succeeds. Each reader tests its
 * own signature or header fields through a Bytes view and passes the size it finds to Accept,
 * which checks and stores it. Where a metafile states its physical size, that replaces the one
 * Accept derives from pixels. ReadWholeFile stands apart and shares only OpenRegularFile.
 */
#include "platform/image_info.h"

#include <cstdio>
#include <cstring>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"

namespace rpt {
namespace {

// A bounds-checked view of the header bytes: every read outside the data
// answers false instead of touching memory that is not there.
class Bytes {
 public:
  Bytes(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
  size_t Size() const { return m_size; }
  // Written as a subtraction because offset + count could wrap around; the first test keeps m_size
  // - offset from wrapping in turn.
  bool Has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
  bool U8(size_t at, unsigned& v) const {
    if (!Has(at, 1)) return false;
    v = m_data[at];
    return true;
  }
  bool Le16(size_t at, unsigned& v) const {
    if (!Has(at, 2)) return false;
    v = m_data[at] | (m_data[at + 1] << 8);
    return true;
  }
  bool Be16(size_t at, unsigned& v) const {
    if (!Has(at, 2)) return false;
    v = (m_data[at] << 8) | m_data[at + 1];
    return true;
  }
  bool Le32(size_t at, uint32_t& v) const {
    if (!Has(at, 4)) return false;
    // Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    v = uint32_t(m_data[at]) | (uint32_t(m_data[at + 1]) << 8) | (uint32_t(m_data[at + 2]) << 16) |
        (uint32_t(m_data[at + 3]) << 24);
    return true;
  }
  bool Be32(size_t at, uint32_t& v) const {
    if (!Has(at, 4)) return false;
    v = (uint32_t(m_data[at]) << 24) | (uint32_t(m_data[at + 1]) << 16) | (uint32_t(m_data[at + 2]) << 8) |
        uint32_t(m_data[at + 3]);
    return true;
  }
  // The length is passed explicitly because some signatures contain zero bytes, as in TIFF.
  bool Starts(const char* magic, size_t count, size_t at = 0) const {
    return Has(at, count) && std::memcmp(m_data + at, magic, count) == 0;
  }
  // Unchecked: callers must have tested the offset with Has first.
  BYTE At(size_t at) const { return m_data[at]; }

 private:
  // Borrowed, not copied, so the caller's buffer must outlive the view.
  const BYTE* m_data;
  size_t m_size;
};

// Takes long long so that unsigned 32-bit fields and differences of coordinates arrive unclipped
// and are range-checked before the casts to int. On failure `info` is left untouched.
bool Accept(ImageInfo& info, ImageFormat format, long long width, long long height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  info.format = format;
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  info.widthHimetric = PixelsToHimetric(info.width);
  info.heightHimetric = PixelsToHimetric(info.height);
  return true;
}

bool ReadPng(const Bytes& b, ImageInfo& info) {
  uint32_t w, h;
  // The first chunk follows the 8-byte signature: its length at 8, its name at 12, then width at
  // 16 and height at 20, both big-endian.
  if (!b.Starts("\x89PNG\r\n\x1a\n", 8) || !b.Starts("IHDR", 4, 12) || !b.Be32(16, w) || !b.Be32(20, h)) return false;
  return Accept(info, ImageFormat::kPng, w, h);
}

bool ReadGif(const Bytes& b, ImageInfo& info) {
  unsigned w, h;
  if (!(b.Starts("GIF87a", 6) || b.Starts("GIF89a", 6)) || !b.Le16(6, w) || !b.Le16(8, h)) return false;
  return Accept(info, ImageFormat::kGif, w, h);
}

bool ReadBmp(const Bytes& b, ImageInfo& info) {
  uint32_t headerSize;
  if (!b.Starts("BM", 2) || !b.Le32(14, headerSize)) return false;
  // The 12-byte header stores its sides as 16-bit values; the longer ones use 32 bits, so the
  // header size has to be known before the sides are read.
  if (headerSize == 12) {
    unsigned w, h;
    if (!b.Le16(18, w) || !b.Le16(20, h)) return false;
    return Accept(info, ImageFormat::kBmp, w, h);
  }
  // The Windows headers and the OS/2 2.x headers (16 to 64 bytes).
  uint32_t w, h;
  if (headerSize < 16 || !b.Le32(18, w) || !b.Le32(22, h)) return false;
  // Widened before the sign is flipped, because the most negative 32-bit value has no positive
  // 32-bit counterpart. A negative width is not flipped and fails in Accept.
  long long height = static_cast<int32_t>(h);
  if (height < 0) height = -height;  // a top-down bitmap
  return Accept(info, ImageFormat::kBmp, static_cast<int32_t>(w), height);
}

// Walks the marker segments from the start of the file until a frame header gives the size;
// running out of data first gives false.
bool ReadJpeg(const Bytes& b, ImageInfo& info) {
  if (!b.Starts("\xFF\xD8", 2)) return false;
  size_t at = 2;
  // Every step moves forward by at least two bytes, so the walk ends.
  while (b.Has(at, 4)) {
    if (b.At(at) != 0xFF) return false;
    unsigned marker = b.At(at + 1);
    if (marker == 0xFF) {  // fill byte
      // Only one byte is skipped, since the second 0xFF may itself be the prefix of the marker.
      ++at;
      continue;
    }
    // These markers stand alone with no length field, so reading one here would misinterpret the
    // bytes that follow.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
    unsigned length;
    if (!b.Be16(at + 2, length) || length < 2) return false;
    // C4, C8 and CC lie inside the range of frame markers but do not start a frame, so they are
    // skipped like other segments.
    bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      unsigned h, w;
      // After the marker come a 2-byte length, one byte of sample precision, then height before
      // width. The length counts itself, so 7 is the least that covers both sides.
      if (length < 7 || !b.Be16(at + 5, h) || !b.Be16(at + 7, w)) return false;
      return Accept(info, ImageFormat::kJpeg, w, h);
    }
    // The length includes its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 20.
    at += 2 + length;
  }
  return false;
}

// Reports the entry with the largest area; on a tie the earlier one stays. Directory entries are
// 16 bytes each from offset 6, and a directory cut short rejects the whole file.
bool ReadIco(const Bytes& b, ImageInfo& info) {
  unsigned reserved, type, count;
  if (!b.Le16(0, reserved) || !b.Le16(2, type) || !b.Le16(4, count)) return false;
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) return false;
  long long bestW = 0, bestH = 0;
  for (unsigned i = 0; i < count; ++i) {
    unsigned w, h;
    if (!b.U8(6 + 16 * i, w) || !b.U8(7 + 16 * i, h)) return false;
    // A side is one byte, so 256 is stored as 0.
    if (w == 0) w = 256;
    if (h == 0) h = 256;
    if (w * h > bestW * bestH) {
      bestW = w;
      bestH = h;
    }
  }
  return Accept(info, type == 1 ? ImageFormat::kIco : ImageFormat::kCur, bestW, bestH);
}

bool ReadTiff(const Bytes& b, ImageInfo& info) {
  bool little = b.Starts("II*\0", 4);
  if (!little && !b.Starts("MM\0*", 4)) return false;
  auto u16 = [&](size_t at, unsigned& v) { return little ? b.Le16(at, v) : b.Be16(at, v); };
  auto u32 = [&](size_t at, uint32_t& v) { return little ? b.Le32(at, v) : b.Be32(at, v); };
  uint32_t ifd;
  unsigned count;
  if (!u32(4, ifd) || !u16(ifd, count)) return false;
  // These stay zero when the directory lacks the tag, and Accept then rejects the picture.
  long long w = 0, h = 0;
  for (unsigned i = 0; i < count; ++i) {
    // The directory starts with a 2-byte entry count, followed by 12-byte entries: with the
    // directory at 8, entry 1 is at 22.
    size_t entry = size_t(ifd) + 2 + 12 * size_t(i);
    unsigned tag, type;
    if (!u16(entry, tag) || !u16(entry + 2, type)) return false;
    if (tag != 256 && tag != 257) continue;
    uint32_t value = 0;
    // A 16-bit value fills only the first half of the 4-byte field. Read as 32 bits in a
    // big-endian file, 640 would come out as 41943040.
    if (type == 3) {
      unsigned v16;
      if (!u16(entry + 8, v16)) return false;
      value = v16;
    } else if (type == 4) {
      if (!u32(entry + 8, value)) return false;
    } else {
      return false;
    }
    (tag == 256 ? w : h) = value;
  }
  return Accept(info, ImageFormat::kTiff, w, h);
}

bool ReadRas(const Bytes& b, ImageInfo& info) {
  uint32_t w, h;
  if (!b.Starts("\x59\xA6\x6A\x95", 4) || !b.Be32(4, w) || !b.Be32(8, h)) return false;
  return Accept(info, ImageFormat::kRas, w, h);
}

bool ReadPcx(const Bytes& b, ImageInfo& info) {
  unsigned magic, version, encoding, x0, y0, x1, y1;
  if (!b.U8(0, magic) || !b.U8(1, version) || !b.U8(2, encoding) || !b.Le16(4, x0) || !b.Le16(6, y0) ||
      !b.Le16(8, x1) || !b.Le16(10, y1) || !b.Has(0, 128))
    return false;
  if (magic != 0x0A || version > 5 || version == 1 || encoding > 1) return false;
  // The corners are inclusive, hence the + 1: 0 to 639 is 640 pixels. Signed arithmetic lets
  // swapped corners turn out zero or negative, which Accept rejects, instead of wrapping.
  return Accept(info, ImageFormat::kPcx, (long long)x1 - x0 + 1, (long long)y1 - y0 + 1);
}

// A number of the portable formats' text header; comments run to the end
// of their line.
bool PnmNumber(const Bytes& b, size_t& at, long long& value) {
  for (;;) {
    if (!b.Has(at, 1)) return false;
    BYTE c = b.At(at);
    // Stops on the newline, which the next round skips as white space.
    if (c == '#') {
      while (b.Has(at, 1) && b.At(at) != '\n') ++at;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
    } else {
      break;
    }
  }
  value = 0;
  size_t digits = 0;
  while (b.Has(at, 1) && b.At(at) >= '0' && b.At(at) <= '9') {
    // Tested before multiplying, so value never exceeds 655359 however many digits follow; Accept
    // applies the exact limit.
    if (value > kMaxImageSide) return false;
    value = value * 10 + (b.At(at) - '0');
    ++at;
    ++digits;
  }
  return digits > 0;
}

bool ReadPnm(const Bytes& b, ImageInfo& info) {
  if (!b.Has(0, 2) || b.At(0) != 'P' || b.At(1) < '1' || b.At(1) > '6') return false;
  size_t at = 2;
  long long w, h;
  if (!PnmNumber(b, at, w) || !PnmNumber(b, at, h)) return false;
  return Accept(info, ImageFormat::kPnm, w, h);
}

bool ReadEmf(const Bytes& b, ImageInfo& info) {
  uint32_t type, fl, ft, fr, fbm;
  if (!b.Le32(0, type) || type != 1 || !b.Starts(" EMF", 4, 40)) return false;
  if (!b.Le32(24, fl) || !b.Le32(28, ft) || !b.Le32(32, fr) || !b.Le32(36, fbm)) return false;
  // The frame rectangle is in hundredths of a millimetre with signed edges, widened so that the
  // difference cannot overflow.
  long long wHi = (long long)(int32_t)fr - (int32_t)fl, hHi = (long long)(int32_t)fbm - (int32_t)ft;
  if (wHi <= 0 || hHi <= 0 || wHi > 100000000 || hHi > 100000000) return false;
  // A frame under half a pixel rounds to 0 and is raised to 1, so tiny drawings are not rejected:
  // 10 units give (960 + 1270) / 2540 = 0.
  if (!Accept(info, ImageFormat::kEmf, HimetricToPixels((int)wHi) > 0 ? HimetricToPixels((int)wHi) : 1,
              HimetricToPixels((int)hHi) > 0 ? HimetricToPixels((int)hHi) : 1))
    return false;
  // Must follow Accept, which has just stored sizes computed back from the rounded pixels; the
  // frame's own values are exact.
  info.widthHimetric = static_cast<int>(wHi);
  info.heightHimetric = static_cast<int>(hHi);
  return true;
}

bool ReadWmf(const Bytes& b, ImageInfo& info) {
  uint32_t key;
  if (b.Le32(0, key) && key == 0x9AC6CDD7u) {
    unsigned l, t, r, bt, inch;
    if (!b.Le16(6, l) || !b.Le16(8, t) || !b.Le16(10, r) || !b.Le16(12, bt) || !b.Le16(14, inch) || inch == 0)
      return false;
    // Box edges are signed 16-bit values in units of 1/inch. A box 2880 wide at 1440 units per
    // inch gives 192 pixels and 5080 hundredths of a millimetre. Mirrored boxes count by their
    // absolute size.
    long long w = (long long)(int16_t)r - (int16_t)l, h = (long long)(int16_t)bt - (int16_t)t;
    if (w < 0) w = -w;
    if (h < 0) h = -h;
    long long wPx = w * kScreenDpi / inch, hPx = h * kScreenDpi / inch;
    if (!Accept(info, ImageFormat::kWmf, wPx, hPx)) return false;
    info.widthHimetric = static_cast<int>(w * 2540 / inch);
    info.heightHimetric = static_cast<int>(h * 2540 / inch);
    return true;
  }
  // A plain metafile has no size of its own: take its window extent.
  unsigned type, headerWords;
  if (!b.Le16(0, type) || !b.Le16(2, headerWords) || (type != 1 && type != 2) || headerWords != 9) return false;
  // The header is 9 words of 16 bits, so the records begin at byte 18. Each starts with its size
  // in words and a function number, 3 words at least, which also guarantees that the walk
  // advances.
  size_t at = 18;
  uint32_t words;
  unsigned function;
  while (b.Le32(at, words) && b.Le16(at + 4, function) && words >= 3) {
    if (function == 0x020C) {  // window extent: y then x
      unsigned y, x;
      if (!b.Le16(at + 6, y) || !b.Le16(at + 8, x)) return false;
      long long w = (int16_t)x, h = (int16_t)y;
      return Accept(info, ImageFormat::kWmf, w < 0 ? -w : w, h < 0 ? -h : h);
    }
    // Function 0 ends the records. The size test comes before the offset is advanced, so a wild
    // record size cannot carry it far past the data.
    if (function == 0 || words > b.Size()) break;
    at += size_t(words) * 2;
  }
  return false;
}

bool ReadTga(const Bytes& b, ImageInfo& info) {
  unsigned mapType, type, w, h, depth;
  if (!b.U8(1, mapType) || !b.U8(2, type) || !b.Le16(12, w) || !b.Le16(14, h) || !b.U8(16, depth)) return false;
  bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  if (mapType > 1 || !knownType || !knownDepth) return false;
  return Accept(info, ImageFormat::kTga, w, h);
}

// A multi-byte integer of the wireless bitmap: seven bits a byte, high bit
// set on every byte but the last.
bool WbmpNumber(const Bytes& b, size_t& at, long long& value) {
  value = 0;
  // Four bytes give at most 28 bits; a longer number is refused. For example 0x81 0x00 reads as (1
  // << 7) | 0 = 128.
  for (int i = 0; i < 4; ++i) {
    unsigned c;
    if (!b.U8(at++, c)) return false;
    value = (value << 7) | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  return false;
}

bool ReadWbmp(const Bytes& b, ImageInfo& info) {
  unsigned type, fix;
  if (!b.U8(0, type) || !b.U8(1, fix) || type != 0 || (fix & 0x9F) != 0) return false;
  size_t at = 2;
  long long w, h;
  if (!WbmpNumber(b, at, w) || !WbmpNumber(b, at, h)) return false;
  // The pixel rows must be there: a stray pair of zero bytes is not a picture.
  if (!b.Has(at, size_t((w + 7) / 8) * size_t(h > 0 ? h : 0)) || w <= 0 || h <= 0) return false;
  return Accept(info, ImageFormat::kWbmp, w, h);
}

using Reader = bool (*)(const Bytes&, ImageInfo&);
// Formats with a signature first; the ones recognised only by plausible
// header values (TGA, WBMP) come last.
constexpr Reader kReaders[] = {ReadPng, ReadJpeg, ReadGif, ReadBmp, ReadTiff, ReadRas, ReadEmf, ReadWmf,
                               ReadPnm, ReadPcx,  ReadIco, ReadTga, ReadWbmp};

}  // namespace

// Adding half the divisor rounds non-negative sizes to the nearest unit: 1 pixel gives (2540 + 48)
// / 96 = 26, and 26 converts back to 1.
int PixelsToHimetric(int pixels) { return static_cast<int>((static_cast<long long>(pixels) * 2540 + kScreenDpi / 2) / kScreenDpi); }
int HimetricToPixels(int himetric) { return static_cast<int>((static_cast<long long>(himetric) * kScreenDpi + 1270) / 2540); }

bool ReadImageInfo(const BYTE* data, size_t size, ImageInfo& info) {
  if (data == nullptr) return false;
  Bytes bytes(data, size);
  for (Reader reader : kReaders) {
    // A fresh result for each reader; `info` changes only on success.
    ImageInfo found;
    if (reader(bytes, found)) {
      info = found;
      return true;
    }
  }
  return false;
}

// Opens an ordinary file for reading without waiting: a pipe or device
// named like a picture must neither block nor stream forever.
static std::FILE* OpenRegularFile(const char* path) {
  if (path == nullptr) return nullptr;
  // O_NONBLOCk keeps the open itself from waiting on a pipe without a writer, which happens before
  // the type can be checked.
  int fd = ::open(ToOsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  // Asks the open descriptor rather than the path, so the file checked is the one that will be
  // read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  // A failed fdopen leaves the descriptor with this function; on success fclose releases both.
  if (file == nullptr) ::close(fd);
  return file;
}

bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, size_t limit) {
  bytes.clear();
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return false;
  BYTE chunk[65536];
  size_t got;
  bool ok = true;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // Checked before appending, so `bytes` never outgrows the limit; a file of exactly `limit`
    // bytes passes.
    if (bytes.size() + got > limit) {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // fread returns 0 at the end of the file and on an error alike. An empty file counts as success
  // with no bytes.
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool ReadImageInfo(const char* path, ImageInfo& info) {
  // Headers are small; the TIFF directory and JPEG frame header may lie
  // further in, so read a generous prefix rather than the whole file.
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return false;
  std::vector<BYTE> head(1u << 20);
  size_t got = std::fread(head.data(), 1, head.size(), file);
  std::fclose(file);
  // Passes the count actually read, not the buffer size, so the unused zeros are never taken for
  // file content.
  return ReadImageInfo(head.data(), got, info);
}

}  // namespace rpt
