#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <string>

namespace rpt {
namespace {

std::atomic<UINT> g_ansiCodePage{kDefaultAnsiCodePage};

std::string IconvName(UINT codePage) {
  switch (codePage) {
    case kCodePageUtf8:
      return "UTF-8";
    case 20127:
      return "ASCII";
    case 28591:
      return "ISO-8859-1";
    default:
      return "CP" + std::to_string(codePage);
  }
}

// iconv descriptors are not thread-safe; each thread keeps its own.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
  // Converts as much as possible; returns false with errno set on a stop.
  bool Step(const char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
    char* src = const_cast<char*>(in);
    size_t r = iconv(cd_, &src, &inLeft, &out, &outLeft);
    in = src;
    return r != static_cast<size_t>(-1);
  }

 private:
  iconv_t cd_;
};

Converter& GetConverter(const std::string& to, const std::string& from) {
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> cache;
  auto& slot = cache[{to, from}];
  if (!slot) slot = std::make_unique<Converter>(to, from);
  slot->Reset();
  return *slot;
}

// Appends the UTF-16 units of `bytes`, characters that all start with a
// byte of 0x80 or above, to `result`; false, with nothing appended, when the
// converter does not take all of them or makes an ASCII character of any
// (it paired the bytes otherwise than the character walk).
bool ConvertNonAscii(Converter& conv, std::string_view bytes, std::u16string& result) {
  conv.Reset();
  const size_t kept = result.size();
  const char* in = bytes.data();
  size_t inLeft = bytes.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const bool ok = conv.Step(in, inLeft, out, outLeft);
    const int err = errno;
    for (char* p = buffer; p + 1 < out; p += 2)
      result.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8)));
    if (!ok && err != E2BIG) {
      result.resize(kept);
      return false;
    }
  }
  for (size_t at = kept; at < result.size(); ++at) {
    if (result[at] < 0x80) {
      result.resize(kept);
      return false;
    }
  }
  return true;
}

// The characters are those of the library's character walk (CharSizeAt),
// the walk the RTF escaper takes too: an ASCII byte that starts a character
// is that character in every code page, and a character the converter does
// not take becomes one U+FFFD for all of its bytes.  So a byte such as '{'
// or '\' that the walk took as a trail byte can never come out on its own,
// and one the walk took as a character of its own is never swallowed into
// a neighbour, whatever the converter makes of the bytes around it.
// Runs of non-ASCII characters are converted in one piece when they
// convert cleanly, one character at a time otherwise.
std::u16string BytesToUtf16(std::string_view text, const std::string& from, UINT codePage) {
  std::u16string result;
  result.reserve(text.size());
  Converter& conv = GetConverter("UTF-16LE", from);
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      result.push_back(static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
      end += std::max<size_t>(1, CharSizeAt(text, end, codePage));
    const std::string_view run = text.substr(i, end - i);
    if (!conv.Valid() || !ConvertNonAscii(conv, run, result)) {
      for (size_t at = 0; at < run.size();) {
        const size_t size = std::max<size_t>(1, CharSizeAt(run, at, codePage));
        if (!conv.Valid() || !ConvertNonAscii(conv, run.substr(at, size), result)) result.push_back(u'\uFFFD');
        at += size;
      }
    }
    i = end;
  }
  return result;
}

std::string Utf16ToBytes(std::u16string_view text, const std::string& to) {
  std::string result;
  Converter& conv = GetConverter(to, "UTF-16LE");
  std::string input;
  input.reserve(text.size() * 2);
  for (char16_t c : text) {
    input.push_back(static_cast<char>(c & 0xFF));
    input.push_back(static_cast<char>(c >> 8));
  }
  if (!conv.Valid()) {
    for (char16_t c : text) result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return result;
  }
  const char* in = input.data();
  size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    bool ok = conv.Step(in, inLeft, out, outLeft);
    int err = errno;
    result.append(buffer, out - buffer);
    if (ok || err == E2BIG) continue;
    // A character the target cannot hold, or a lone surrogate: one '?' for
    // the whole character.
    size_t skip = 2;
    char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
    if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) {
      char16_t next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) | (static_cast<unsigned char>(in[3]) << 8));
      if (next >= 0xDC00 && next <= 0xDFFF) skip = 4;
    }
    if (inLeft < skip) skip = inLeft;
    result.push_back('?');
    in += skip;
    inLeft -= skip;
    conv.Reset();
  }
  return result;
}

size_t Utf8SequenceSize(std::string_view text, size_t pos) {
  unsigned char c = static_cast<unsigned char>(text[pos]);
  size_t need = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
  if (c >= 0xF5) need = 1;
  if (need == 1 || pos + need > text.size()) return 1;
  for (size_t i = 1; i < need; ++i) {
    unsigned char t = static_cast<unsigned char>(text[pos + i]);
    if ((t & 0xC0) != 0x80) return 1;
  }
  return need;
}

}  // namespace

UINT GetAnsiCodePage() { return g_ansiCodePage.load(); }
void SetAnsiCodePage(UINT codePage) { g_ansiCodePage.store(codePage); }

bool IsLeadByte(BYTE byte, UINT codePage) {
  switch (codePage) {
    case 949:  // Korean (Unified Hangul Code)
    case 936:  // Simplified Chinese (GBK)
    case 950:  // Traditional Chinese (Big5)
      return byte >= 0x81 && byte <= 0xFE;
    case 932:  // Japanese (Shift JIS)
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 1361:  // Korean (Johab)
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    default:
      return false;
  }
}

bool IsLeadByte(BYTE byte) { return IsLeadByte(byte, GetAnsiCodePage()); }

bool IsMultiByteCodePage(UINT codePage) {
  // A code page with a lead byte is double-byte; every lead byte range
  // contains 0x81.
  return codePage == kCodePageUtf8 || IsLeadByte(0x81, codePage);
}

bool IsTrailByte(BYTE byte, UINT codePage) {
  switch (codePage) {
    case 949: return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
    case 936: return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
    case 950: return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
    case 932: return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
    case 1361: return (byte >= 0x31 && byte <= 0x7E) || (byte >= 0x81 && byte <= 0xFE);
    default: return false;
  }
}

size_t CharSizeAt(std::string_view text, size_t pos, UINT codePage) {
  if (pos >= text.size()) return 0;
  if (codePage == kCodePageUtf8) return Utf8SequenceSize(text, pos);
  if (IsLeadByte(static_cast<BYTE>(text[pos]), codePage) && pos + 1 < text.size() &&
      IsTrailByte(static_cast<BYTE>(text[pos + 1]), codePage))
    return 2;
  return 1;
}

size_t CharSizeAt(std::string_view text, size_t pos) { return CharSizeAt(text, pos, GetAnsiCodePage()); }

size_t CharCount(std::string_view text) {
  const UINT cp = GetAnsiCodePage();
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += CharSizeAt(text, i, cp)) ++count;
  return count;
}

std::u16string AnsiToUtf16(std::string_view text, UINT codePage) { return BytesToUtf16(text, IconvName(codePage), codePage); }
std::u16string AnsiToUtf16(std::string_view text) { return AnsiToUtf16(text, GetAnsiCodePage()); }
std::string Utf16ToAnsi(std::u16string_view text, UINT codePage) { return Utf16ToBytes(text, IconvName(codePage)); }
std::string Utf16ToAnsi(std::u16string_view text) { return Utf16ToAnsi(text, GetAnsiCodePage()); }

std::string AnsiToUtf8(std::string_view text, UINT codePage) {
  return Utf16ToAnsi(AnsiToUtf16(text, codePage), kCodePageUtf8);
}
std::string AnsiToUtf8(std::string_view text) { return AnsiToUtf8(text, GetAnsiCodePage()); }
std::string Utf8ToAnsi(std::string_view text, UINT codePage) {
  return Utf16ToAnsi(AnsiToUtf16(text, kCodePageUtf8), codePage);
}
std::string Utf8ToAnsi(std::string_view text) { return Utf8ToAnsi(text, GetAnsiCodePage()); }

}  // namespace rpt
