#include "report/rpt_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/image_info.h"
#include "utilities/telbar_file_ctrl.h"

namespace {

// The search order decides, not the position in the name.
const struct {
  const char* part;
  int code;
} kNameParts[] = {
    {".bmp", 1},  {".jpg", 3},  {".jpeg", 3}, {".gif", 2},  {".png", 4},  {".ico", 5},  {".cur", 5},
    {".tif", 6},  {".tiff", 6}, {".tga", 7},  {".pcx", 8},  {".wbmp", 9}, {".wmf", 10}, {".emf", 10},
    {".jp2", 11}, {".j2k", 11}, {".jpc", 12}, {".j2c", 12}, {".pgx", 13}, {".ras", 15}, {".pnm", 14},
    {".pgm", 14}, {".ppm", 14},
};

enum PictureFormat { kBmp = 1, kGif = 2, kJpeg = 3, kPng = 4, kIcon = 5 };

// How much of a file the platform's header readers are given: their TIFF
// directory may lie some way into the file.
constexpr size_t kHeaderPrefix = 1u << 20;

struct Size {
  long width = 0;
  long height = 0;
};

// Reads bytes of a picture file at given offsets; every read is checked
// against the end of the file, so a short or hostile file gives no size.
class HeaderReader {
 public:
  explicit HeaderReader(std::FILE* file) : m_file(file) {}

  bool Read(long offset, unsigned char* buffer, size_t count) {
    return std::fseek(m_file, offset, SEEK_SET) == 0 && std::fread(buffer, 1, count, m_file) == count;
  }

 private:
  std::FILE* m_file;
};

uint32_t BigEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

uint32_t LittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

bool ReadPng(HeaderReader& reader, Size& size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char header[24];
  if (!reader.Read(0, header, sizeof header)) return false;
  for (int i = 0; i < 8; ++i)
    if (header[i] != kSignature[i]) return false;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
  size.width = static_cast<long>(BigEndian(header + 16, 4));
  size.height = static_cast<long>(BigEndian(header + 20, 4));
  return true;
}

bool ReadGif(HeaderReader& reader, Size& size) {
  unsigned char header[10];
  if (!reader.Read(0, header, sizeof header)) return false;
  if (header[0] != 'G' || header[1] != 'I' || header[2] != 'F') return false;
  size.width = static_cast<long>(LittleEndian(header + 6, 2));
  size.height = static_cast<long>(LittleEndian(header + 8, 2));
  return true;
}

bool ReadBmp(HeaderReader& reader, Size& size) {
  unsigned char header[26];
  if (!reader.Read(0, header, 18) || header[0] != 'B' || header[1] != 'M') return false;
  const uint32_t infoSize = LittleEndian(header + 14, 4);
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    if (!reader.Read(18, header + 18, 4)) return false;
    size.width = static_cast<long>(LittleEndian(header + 18, 2));
    size.height = static_cast<long>(LittleEndian(header + 20, 2));
    return true;
  }
  if (infoSize < 40 || !reader.Read(18, header + 18, 8)) return false;
  const auto width = static_cast<int32_t>(LittleEndian(header + 18, 4));
  const auto height = static_cast<int32_t>(LittleEndian(header + 22, 4));  // negative: top-down
  if (width < 0 || height == INT32_MIN) return false;
  size.width = width;
  size.height = height < 0 ? -height : height;
  return true;
}

// Walks the marker segments up to the first start-of-frame marker.
bool ReadJpeg(HeaderReader& reader, Size& size) {
  unsigned char bytes[9];
  if (!reader.Read(0, bytes, 2) || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  long offset = 2;
  for (int segments = 0; segments < 100000; ++segments) {
    if (!reader.Read(offset, bytes, 2) || bytes[0] != 0xFF) return false;
    const unsigned char marker = bytes[1];
    if (marker == 0xFF) {  // fill byte
      ++offset;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      offset += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before a frame
    if (!reader.Read(offset + 2, bytes, 2)) return false;
    const long length = static_cast<long>(BigEndian(bytes, 2));
    if (length < 2) return false;
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (length < 7 || !reader.Read(offset + 4, bytes, 5)) return false;
      size.height = static_cast<long>(BigEndian(bytes + 1, 2));
      size.width = static_cast<long>(BigEndian(bytes + 3, 2));
      return true;
    }
    offset += 2 + length;
  }
  return false;
}

// The first picture of an icon or cursor directory, as a loader that
// shows one picture of the file takes it (a side of 0 stands for 256).
bool ReadIcon(HeaderReader& reader, Size& size) {
  unsigned char header[8];
  if (!reader.Read(0, header, sizeof header)) return false;
  const uint32_t type = LittleEndian(header + 2, 2);
  if (LittleEndian(header, 2) != 0 || (type != 1 && type != 2) || LittleEndian(header + 4, 2) == 0) return false;
  size.width = header[6] ? header[6] : 256;
  size.height = header[7] ? header[7] : 256;
  return true;
}

// The formats of the platform's header readers, for the codes that have
// one; the file must be of the format its name says.
bool MatchesCode(rpt::ImageFormat format, int code) {
  using F = rpt::ImageFormat;
  switch (code) {
    case 6: return format == F::kTiff;
    case 7: return format == F::kTga;
    case 8: return format == F::kPcx;
    case 9: return format == F::kWbmp;
    case 10: return format == F::kWmf || format == F::kEmf;
    case 14: return format == F::kPnm;
    case 15: return format == F::kRas;
    default: return false;  // the JPEG 2000 forms and PGX have no reader
  }
}

// The other formats from the header prefix the platform's readers look at.
bool ReadOtherFormat(std::FILE* file, int code, Size& size) {
  std::rewind(file);
  std::vector<BYTE> head(kHeaderPrefix);
  const size_t got = std::fread(head.data(), 1, head.size(), file);
  rpt::ImageInfo info;
  if (!rpt::ReadImageInfo(head.data(), got, info) || !MatchesCode(info.format, code)) return false;
  size.width = info.width;
  size.height = info.height;
  return true;
}

// The size of a picture of the given format; 0 by 0 when it cannot be read.
Size ReadPictureSize(const CString& path, int format) {
  Size size;
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // Opened without waiting, and read only when it is an ordinary file: a
  // pipe or device named like a picture must not block or run forever.
  const int fd = ::open(rpt::ToOsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return size;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return size;
  }
  std::unique_ptr<std::FILE, Closer> file(::fdopen(fd, "rb"));
  if (!file) {
    ::close(fd);
    return size;
  }
  HeaderReader reader(file.get());
  bool read = false;
  switch (format) {
    case kPng: read = ReadPng(reader, size); break;
    case kGif: read = ReadGif(reader, size); break;
    case kBmp: read = ReadBmp(reader, size); break;
    case kJpeg: read = ReadJpeg(reader, size); break;
    case kIcon: read = ReadIcon(reader, size); break;
    default: read = ReadOtherFormat(file.get(), format, size); break;
  }
  // A size that does not fit an int is not a picture anyone can show.
  if (!read || size.width > INT32_MAX || size.height > INT32_MAX) return Size{};
  return size;
}

}  // namespace

CRptUtil::CRptUtil() = default;
CRptUtil::CRptUtil(const CRptUtil&) {}
CRptUtil& CRptUtil::operator=(const CRptUtil&) { return *this; }
CRptUtil::~CRptUtil() = default;

int CRptUtil::FindType(CString& fileName) {
  for (const auto& entry : kNameParts)
    if (fileName.Find(entry.part) >= 0) return entry.code;
  return 0;
}

int CRptUtil::GetPictSize(CString& fileName, int& width, int& height) {
  const CString path = CTelbarFileCtrl("").GetFilePath() + fileName;
  if (!CTelbarFileCtrl(path).FileExists()) return 0;
  width = 0;
  height = 0;
  const int format = FindType(fileName);
  if (format == 0) return 0;
  const Size size = ReadPictureSize(path, format);
  width = static_cast<int>(size.width);
  height = static_cast<int>(size.height);
  return 1;
}
