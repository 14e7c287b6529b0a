/*
 * Finds the version resource of a Windows PE image and reads strings from it without loading the
 * image. ExtractVersionResource follows the headers to the resource directory, descends through
 * type, name and language, and returns the version block as bytes. The query functions walk that
 * block as a tree of nodes along a backslash-separated path, and ReadVersionString joins both
 * halves, using the block's own translation entry to choose the string table. Image bytes come
 * through ByteSource, whose implementations here refuse a read outside their data, so a truncated
 * image ends in an empty result or false.
 */
#include "utilities/pe_version_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/code_page.h"
#include "platform/file.h"

namespace rpt {

namespace {

constexpr std::uint16_t kDosSignature = 0x5A4D;  // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kVersionResourceId = 1;
// The same top bit has two meanings: in the first DWORD of a directory entry it marks a name given
// as a string, in the second a subdirectory instead of a data entry.
constexpr std::uint32_t kDirectoryFlag = 0x80000000u;
constexpr std::uint32_t kNameFlag = 0x80000000u;
constexpr std::size_t kResourceDirectoryIndex = 2;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kMaxVersionBlock = 0xFFFF;  // its length is a WORD

// Building the value from single bytes keeps it independent of host byte order and alignment: 4D
// 5A gives 0x5A4D.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  // The casts come before the shifts, since a byte of 0x80 or more shifted by 24 would not fit a
  // signed int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::optional<std::uint16_t> Read16(const ByteSource& src, std::uint64_t offset) {
  std::uint8_t b[2];
  if (!src.Read(offset, b, sizeof b)) return std::nullopt;
  return Le16(b);
}
std::optional<std::uint32_t> Read32(const ByteSource& src, std::uint64_t offset) {
  std::uint8_t b[4];
  if (!src.Read(offset, b, sizeof b)) return std::nullopt;
  return Le32(b);
}

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawSize;
  std::uint32_t rawPointer;
};

// Where an address of the loaded image lies in the file, and how many bytes
// of the section's file data follow it.
struct FileSpan {
  std::uint64_t offset;
  std::uint64_t available;
};

// Turns an image address into a file position using the first section that contains it. With
// virtualAddress 0x1000, virtualSize 0x500, rawSize 0x200 and rawPointer 0x400, address 0x1010
// gives offset 0x410 with 0x1F0 bytes available, while 0x1300 has no file data.
std::optional<FileSpan> MapAddress(const std::vector<Section>& sections, std::uint32_t rva) {
  for (const Section& s : sections) {
    // Held in 64 bits so that start + extent cannot wrap for a section near the top of the address
    // range.
    std::uint64_t start = s.virtualAddress;
    // Either size can be the larger one: file data is padded to the file alignment, and memory can
    // extend past it with zeros.
    std::uint64_t extent = std::max(s.virtualSize, s.rawSize);
    if (rva < start || rva >= start + extent) continue;
    std::uint64_t delta = rva - start;
    if (delta >= s.rawSize) return std::nullopt;  // in memory only, no file data
    return FileSpan{s.rawPointer + delta, s.rawSize - delta};
  }
  return std::nullopt;
}

struct PeLayout {
  std::vector<Section> sections;
  std::uint32_t resourceRva = 0;
};

std::optional<PeLayout> ReadLayout(const ByteSource& src) {
  // An empty optional compares unequal to a value, so a failed read is rejected by the same test
  // as a wrong signature.
  if (Read16(src, 0) != kDosSignature) return std::nullopt;
  std::optional<std::uint32_t> peOffset = Read32(src, 0x3C);
  if (!peOffset || Read32(src, *peOffset) != kPeSignature) return std::nullopt;
  // Widened before adding, because the offset comes from the file and could wrap in 32 bits.
  std::uint64_t fileHeader = std::uint64_t{*peOffset} + 4;
  std::optional<std::uint16_t> sectionCount = Read16(src, fileHeader + 2);
  std::optional<std::uint16_t> optionalSize = Read16(src, fileHeader + 16);
  if (!sectionCount || !optionalSize) return std::nullopt;

  std::uint64_t optional = fileHeader + 20;
  std::optional<std::uint16_t> magic = Read16(src, optional);
  // PE32+ stores the four stack and heap sizes in 8 bytes each instead of 4, which moves the
  // directories from 96 to 112.
  std::uint64_t directories;
  if (magic == kPe32Magic)
    directories = 96;
  else if (magic == kPe32PlusMagic)
    directories = 112;
  else
    return std::nullopt;
  std::optional<std::uint32_t> directoryCount = Read32(src, optional + directories - 4);
  std::uint64_t resourceEntry = directories + kResourceDirectoryIndex * 8;
  // The entry must exist by count and also lie within the optional header: for PE32 it starts at
  // 96 + 16 = 112, so the header needs at least 120 bytes.
  if (!directoryCount || *directoryCount <= kResourceDirectoryIndex || resourceEntry + 8 > *optionalSize)
    return std::nullopt;
  PeLayout layout;
  std::optional<std::uint32_t> resourceRva = Read32(src, optional + resourceEntry);
  if (!resourceRva || *resourceRva == 0) return std::nullopt;
  layout.resourceRva = *resourceRva;

  std::vector<std::uint8_t> table(std::size_t{*sectionCount} * kSectionHeaderSize);
  // The section table follows the optional header at its declared size, not at the size its magic
  // would suggest.
  if (!src.Read(optional + *optionalSize, table.data(), table.size())) return std::nullopt;
  for (std::size_t i = 0; i < *sectionCount; ++i) {
    const std::uint8_t* h = table.data() + i * kSectionHeaderSize;
    // The header stores the virtual size (8) before the virtual address (12), the reverse of
    // Section's field order.
    layout.sections.push_back(Section{Le32(h + 12), Le32(h + 8), Le32(h + 16), Le32(h + 20)});
  }
  return layout;
}

// The OffsetToData of the directory entry with `id`, or of the first entry
// when no id is wanted or `id` is missing and `fallBackToFirst` is set.
std::optional<std::uint32_t> FindEntry(const ByteSource& src, std::uint64_t directory, std::optional<std::uint32_t> id,
                                       bool fallBackToFirst) {
  std::optional<std::uint16_t> named = Read16(src, directory + 12);
  std::optional<std::uint16_t> numbered = Read16(src, directory + 14);
  if (!named || !numbered) return std::nullopt;
  // Named entries precede numbered ones in a single array, so one loop over the sum covers both.
  std::size_t count = std::size_t{*named} + *numbered;
  if (count == 0) return std::nullopt;
  std::vector<std::uint8_t> entries(count * 8);
  if (!src.Read(directory + 16, entries.data(), entries.size())) return std::nullopt;
  if (id) {
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t name = Le32(entries.data() + i * 8);
      if ((name & kNameFlag) == 0 && name == *id) return Le32(entries.data() + i * 8 + 4);
    }
    if (!fallBackToFirst) return std::nullopt;
  }
  // Reached without an id or after a permitted fallback; count is not zero, so a first entry
  // exists, named or numbered.
  return Le32(entries.data() + 4);
}

// Offsets in directory entries count from the root of the resource directory, not from the
// directory holding the entry: 0x80000018 with the root at 0x400 gives 0x418.
std::optional<std::uint64_t> Subdirectory(std::uint64_t root, std::optional<std::uint32_t> entry) {
  if (!entry || (*entry & kDirectoryFlag) == 0) return std::nullopt;
  return root + (*entry & ~kDirectoryFlag);
}

// ---------------------------------------------------------------- blocks

// One node of a version block: WORD length, WORD value length, WORD type,
// a NUL-terminated UTF-16 key, the value and the children, each part
// starting on a 32-bit boundary of the block.
struct Node {
  // Positions are offsets from the start of the block, and ParseNode keeps value <= children <=
  // end, so subtracting them from end cannot wrap.
  std::size_t end = 0;
  std::uint16_t valueLength = 0;
  std::uint16_t type = 0;
  std::u16string key;
  std::size_t value = 0;
  std::size_t children = 0;
};

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

std::optional<Node> ParseNode(std::span<const std::uint8_t> block, std::size_t offset, std::size_t limit) {
  if (offset > limit || limit - offset < 6) return std::nullopt;
  std::uint16_t length = Le16(block.data() + offset);
  // The minimum of 6 makes a walk over siblings advance, and the upper bound keeps a child inside
  // its parent.
  if (length < 6 || length > limit - offset) return std::nullopt;
  Node node;
  node.end = offset + length;
  node.valueLength = Le16(block.data() + offset + 2);
  node.type = Le16(block.data() + offset + 4);
  std::size_t pos = offset + 6;
  for (;; pos += 2) {
    if (node.end - pos < 2) return std::nullopt;  // key without its NUL
    char16_t ch = Le16(block.data() + pos);
    if (ch == 0) break;
    node.key.push_back(ch);
  }
  // Clamped because a node can end right after its key, without the padding; the value is then
  // empty.
  node.value = std::min(Align4(pos + 2), node.end);
  // For type 1 the length counts UTF-16 units, otherwise bytes. A text value at 40 with length 5
  // takes 10 bytes, so the children start at 52, the next multiple of 4 after 50.
  std::size_t valueBytes = node.type == 1 ? std::size_t{node.valueLength} * 2 : node.valueLength;
  node.children = std::min(Align4(node.value + valueBytes), node.end);
  return node;
}

char16_t FoldAscii(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch; }

// Case is ignored for ASCII letters only, so the table name "040904b0" in a file matches the
// upper-case form that ReadVersionString builds.
bool KeysMatch(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

std::optional<Node> FindChild(std::span<const std::uint8_t> block, const Node& parent, std::u16string_view key) {
  for (std::size_t pos = parent.children; pos < parent.end;) {
    std::optional<Node> child = ParseNode(block, pos, parent.end);
    // A malformed child ends the search, since its length is what would locate the next sibling.
    if (!child) return std::nullopt;
    if (KeysMatch(child->key, key)) return child;
    pos = Align4(child->end);
  }
  return std::nullopt;
}

// The path is converted before it is split, so the trail byte of a
// double-byte character in a key is never taken for a separator.
std::optional<Node> FindNode(std::span<const std::uint8_t> block, std::string_view subBlock) {
  std::u16string path = AnsiToUtf16(subBlock);
  std::u16string_view rest = path;
  std::optional<Node> node = ParseNode(block, 0, block.size());
  while (node && !rest.empty()) {
    std::size_t separator = rest.find(u'\\');
    std::u16string_view part = rest.substr(0, separator);
    rest = separator == std::u16string_view::npos ? std::u16string_view() : rest.substr(separator + 1);
    // Empty parts are skipped, so a leading or doubled backslash has no effect and an empty path
    // yields the root node.
    if (!part.empty()) node = FindChild(block, *node, part);
  }
  return node;
}

// A file opened for reading by name; never blocks on a FIFO or a device.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(const char* path) {
    m_fd = ::open(ToOsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    // The size stays 0 for a failed open or anything but a regular file, so Read refuses a
    // non-empty request before it uses the descriptor.
    if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) m_size = static_cast<std::uint64_t>(st.st_size);
  }
  ~FileByteSource() override {
    if (m_fd >= 0) ::close(m_fd);
  }
  // A copy would close the same descriptor a second time.
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  bool Read(std::uint64_t offset, void* out, std::size_t size) const override {
    // Written as a subtraction because offset + size could wrap.
    if (offset > m_size || size > m_size - offset) return false;
    auto* bytes = static_cast<std::uint8_t*>(out);
    for (std::size_t done = 0; done < size;) {
      ssize_t got = ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
      // pread may deliver less than requested, hence the loop; 0 means that the file has shrunk
      // since its size was taken.
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

 private:
  int m_fd = -1;
  std::uint64_t m_size = 0;
};

}  // namespace

ByteSource::~ByteSource() = default;

// Keeps a view and no copy, so the bytes must outlive this object.
SpanByteSource::SpanByteSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

bool SpanByteSource::Read(std::uint64_t offset, void* out, std::size_t size) const {
  if (offset > m_bytes.size() || size > m_bytes.size() - offset) return false;
  // An empty span may have a null pointer, which memcpy does not accept even for size 0.
  if (size > 0) std::memcpy(out, m_bytes.data() + offset, size);
  return true;
}

// The descent has a fixed depth of three levels, so directories that point back at each other
// cannot make it loop. An empty vector stands for any failure.
std::vector<std::uint8_t> ExtractVersionResource(const ByteSource& image) {
  std::optional<PeLayout> layout = ReadLayout(image);
  if (!layout) return {};
  std::optional<FileSpan> root = MapAddress(layout->sections, layout->resourceRva);
  if (!root) return {};
  // Three levels: resource type, resource name, language.
  std::optional<std::uint64_t> names =
      Subdirectory(root->offset, FindEntry(image, root->offset, kResourceTypeVersion, false));
  if (!names) return {};
  std::optional<std::uint64_t> languages =
      Subdirectory(root->offset, FindEntry(image, *names, kVersionResourceId, true));
  if (!languages) return {};
  std::optional<std::uint32_t> dataEntry = FindEntry(image, *languages, std::nullopt, false);
  if (!dataEntry || (*dataEntry & kDirectoryFlag) != 0) return {};

  // The data entry itself is found by an offset from the root, but the address it holds belongs to
  // the loaded image and needs MapAddress again.
  std::optional<std::uint32_t> dataRva = Read32(image, root->offset + *dataEntry);
  std::optional<std::uint32_t> dataSize = Read32(image, root->offset + *dataEntry + 4);
  if (!dataRva || !dataSize) return {};
  std::optional<FileSpan> data = MapAddress(layout->sections, *dataRva);
  if (!data) return {};
  std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>({*dataSize, data->available, kMaxVersionBlock}));
  std::vector<std::uint8_t> block(size);
  if (size < 6 || !image.Read(data->offset, block.data(), size)) return {};
  // Cuts off padding behind the length that the block declares; size is at least 6 here, so
  // reading that WORD stays in range.
  block.resize(std::min<std::size_t>(size, Le16(block.data())));
  return block;
}

bool QueryVersionText(std::span<const std::uint8_t> block, std::string_view subBlock, std::u16string& text) {
  std::optional<Node> node = FindNode(block, subBlock);
  if (!node) return false;
  text.clear();
  // A node that exists without a value counts as success with empty text; a missing node returns
  // false and leaves text untouched.
  if (node->valueLength == 0) return true;
  // The text runs to its NUL; the declared length is not trusted beyond
  // the node, since resource compilers disagree on its unit.
  for (std::size_t pos = node->value; node->end - pos >= 2; pos += 2) {
    char16_t ch = Le16(block.data() + pos);
    if (ch == 0) break;
    text.push_back(ch);
  }
  return true;
}

bool QueryVersionBytes(std::span<const std::uint8_t> block, std::string_view subBlock,
                       std::vector<std::uint8_t>& bytes) {
  std::optional<Node> node = FindNode(block, subBlock);
  if (!node) return false;
  // Here the length is taken as bytes whatever the node's type, and cut at the node's end.
  std::size_t size = std::min<std::size_t>(node->valueLength, node->end - node->value);
  bytes.assign(block.begin() + static_cast<std::ptrdiff_t>(node->value),
               block.begin() + static_cast<std::ptrdiff_t>(node->value + size));
  return true;
}

bool ReadVersionString(const ByteSource& image, const char* key, std::string& value) {
  if (key == nullptr || *key == '\0') return false;
  std::vector<std::uint8_t> block = ExtractVersionResource(image);
  if (block.empty()) return false;
  std::vector<std::uint8_t> translation;
  // Four bytes make one pair of language and code page; further pairs are ignored.
  if (!QueryVersionBytes(block, "\\VarFileInfo\\Translation", translation) || translation.size() < 4) return false;
  char table[9];
  // The bytes 09 04 B0 04 become "040904B0": eight digits, plus the NUL that makes table nine
  // long.
  std::snprintf(table, sizeof table, "%04X%04X", Le16(translation.data()), Le16(translation.data() + 2));
  std::string path = std::string("\\StringFileInfo\\") + table + "\\" + key;
  std::u16string text;
  if (!QueryVersionText(block, path, text)) return false;
  value = Utf16ToAnsi(text);
  return true;
}

bool ReadFileVersionString(const char* path, const char* key, std::string& value) {
  if (path == nullptr) return false;
  // The temporary source lives until the call returns, so the file is closed on success and
  // failure alike.
  return ReadVersionString(FileByteSource(path), key, value);
}

}  // namespace rpt
