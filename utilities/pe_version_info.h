#pragma once
// Reads strings of the version information of a Windows PE executable
// (.exe, .dll): DOS header, PE header, section table, resource directory,
// the RT_VERSION resource and the VS_VERSIONINFO block inside it.  Every read
// is bounds-checked; a file that is not a PE image, has no version resource
// or is malformed answers as one without version information.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rpt {

// Random access to the bytes of an image; a read that leaves it fails.
class ByteSource {
 public:
  virtual ~ByteSource();
  virtual bool Read(std::uint64_t offset, void* out, std::size_t size) const = 0;
};

class SpanByteSource : public ByteSource {
 public:
  explicit SpanByteSource(std::span<const std::uint8_t> bytes);
  bool Read(std::uint64_t offset, void* out, std::size_t size) const override;

 private:
  std::span<const std::uint8_t> m_bytes;
};

// The VS_VERSIONINFO block of the image; empty when there is none.
std::vector<std::uint8_t> ExtractVersionResource(const ByteSource& image);

// The text at `subBlock` of a version block, a path such as
// "\StringFileInfo\040904B0\FileVersion" whose parts match the block keys
// without regard to ASCII case.  False when the path leads nowhere.
bool QueryVersionText(std::span<const std::uint8_t> block, std::string_view subBlock, std::u16string& text);

// The bytes of the value at `subBlock` ("\VarFileInfo\Translation").
bool QueryVersionBytes(std::span<const std::uint8_t> block, std::string_view subBlock,
                       std::vector<std::uint8_t>& bytes);

// The string `key` of the first language and code page of the translation
// table, converted to the ANSI code page.  False without version
// information, translation table or key.
bool ReadVersionString(const ByteSource& image, const char* key, std::string& value);
bool ReadFileVersionString(const char* path, const char* key, std::string& value);

}  // namespace rpt
