/*
 * Tests the version string reader against executables built in memory. A Fixture becomes a tree of
 * Nodes, Serialize writes that tree as a version block, and BuildImage wraps the block in just
 * enough headers and resource folders for the reader to find it. Tests change the fixture or
 * damage the finished bytes, then mostly ask ValueOf for a string. The code page is shared state,
 * so a test that sets it puts the old one back.
 */
#include "utilities/pe_version_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "tests/utilities/temp_folder.h"
#include "utilities/telbar_file_ctrl.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes little-endian and grows the buffer when the value would not fit, so passing b.size() as
// the position appends.
void Put16(Bytes& b, size_t at, std::uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, size_t at, std::uint32_t v) {
  Put16(b, at, static_cast<std::uint16_t>(v));
  Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
void Pad4(Bytes& b) { b.resize((b.size() + 3) & ~size_t{3}); }

// One node of a version block.
struct Node {
  std::u16string key;
  std::uint16_t type = 1;  // 1 text, 0 binary
  Bytes value;
  std::uint16_t valueLength = 0;
  std::vector<Node> children;
};

Node Text(std::u16string key, std::u16string text) {
  Node n{std::move(key), 1, {}, static_cast<std::uint16_t>(text.size() + 1), {}};
  for (char16_t ch : text + u'\0') Put16(n.value, n.value.size(), ch);
  return n;
}

Node Binary(std::u16string key, Bytes value, std::vector<Node> children = {}) {
  // Taken before the node is built, because value is moved from ahead of the point where the
  // length is used.
  auto length = static_cast<std::uint16_t>(value.size());
  return Node{std::move(key), 0, std::move(value), length, std::move(children)};
}

Node Group(std::u16string key, std::vector<Node> children) { return Node{std::move(key), 1, {}, 0, std::move(children)}; }

// Each child is serialized on its own from offset 0; its inner padding stays right because the
// parent inserts it at a multiple of four. The default FileVersion string has 6 header bytes and
// 24 of key, is padded to 32 and ends at 48 with its 16-byte value.
Bytes Serialize(const Node& node) {
  Bytes b(6);
  for (char16_t ch : node.key + u'\0') Put16(b, b.size(), ch);
  Pad4(b);
  b.insert(b.end(), node.value.begin(), node.value.end());
  for (const Node& child : node.children) {
    Pad4(b);
    Bytes c = Serialize(child);
    b.insert(b.end(), c.begin(), c.end());
  }
  // The length covers the children, so the header can be filled in only now.
  Put16(b, 0, static_cast<std::uint16_t>(b.size()));
  Put16(b, 2, node.valueLength);
  Put16(b, 4, node.type);
  return b;
}

struct Fixture {
  bool pe32Plus = false;
  std::uint32_t resourceType = 16;
  std::u16string table = u"040904b0";
  std::vector<std::uint16_t> translation = {0x0409, 0x04B0};
  std::vector<Node> strings = {Text(u"CompanyName", u"Telbar Ltd"), Text(u"FileVersion", u"1.2.3.4")};
};

Node VersionInfo(const Fixture& f) {
  Bytes fixed(52);
  Put32(fixed, 0, 0xFEEF04BDu);
  Bytes translation;
  for (std::uint16_t v : f.translation) Put16(translation, translation.size(), v);
  return Binary(u"VS_VERSION_INFO", fixed,
                {Group(u"StringFileInfo", {Group(f.table, f.strings)}),
                 Group(u"VarFileInfo", {Binary(u"Translation", translation)})});
}

constexpr std::uint32_t kPeOffset = 0x80;
constexpr std::uint32_t kRawData = 0x200;
constexpr std::uint32_t kSectionRva = 0x1000;
// Three folders of 24 bytes each (a 16-byte header and one 8-byte entry) end at 0x48, and the
// 16-byte data entry there ends at 0x58.
constexpr std::uint32_t kBlockInSection = 0x58;

// A minimal executable: DOS header, PE header, one ".rsrc" section holding
// the resource tree type -> name 1 -> language 0x0409 -> the version block,
// which ends the file.
Bytes BuildImage(const Fixture& f) {
  Bytes img(kRawData);
  img[0] = 'M';
  img[1] = 'Z';
  Put32(img, 0x3C, kPeOffset);
  Put32(img, kPeOffset, 0x00004550);
  const std::uint32_t coff = kPeOffset + 4, optional = coff + 20;
  // The data directories start 16 bytes later in PE32+ than in PE32, which moves the section
  // header too: it begins at 0x188 instead of 0x178.
  const std::uint32_t directories = f.pe32Plus ? 112 : 96;
  const std::uint16_t optionalSize = static_cast<std::uint16_t>(directories + 16 * 8);
  Put16(img, coff, f.pe32Plus ? 0x8664 : 0x14C);
  Put16(img, coff + 2, 1);
  Put16(img, coff + 16, optionalSize);
  Put16(img, optional, f.pe32Plus ? 0x20B : 0x10B);
  Put32(img, optional + directories - 4, 16);

  Bytes block = Serialize(VersionInfo(f));
  Bytes rsrc(kBlockInSection);
  auto directory = [&](std::uint32_t at, std::uint32_t id, std::uint32_t target) {
    Put16(rsrc, at + 14, 1);  // one numbered entry
    Put32(rsrc, at + 16, id);
    Put32(rsrc, at + 20, target);
  };
  // The high bit of a target marks another folder, and the rest is an offset from the start of the
  // section.
  directory(0x00, f.resourceType, 0x80000000u | 0x18);
  directory(0x18, 1, 0x80000000u | 0x30);
  directory(0x30, 0x0409, 0x48);
  // Unlike the folder offsets, the data entry holds an address in the loaded image: 0x1000 + 0x58
  // = 0x1058, which the section header maps back to file offset 0x258.
  Put32(rsrc, 0x48, kSectionRva + kBlockInSection);
  Put32(rsrc, 0x4C, static_cast<std::uint32_t>(block.size()));
  rsrc.insert(rsrc.end(), block.begin(), block.end());

  Put32(img, optional + directories + 16, kSectionRva);
  Put32(img, optional + directories + 20, static_cast<std::uint32_t>(rsrc.size()));
  const std::uint32_t section = optional + optionalSize;
  const char name[] = ".rsrc";
  std::copy(name, name + 5, img.begin() + section);
  Put32(img, section + 8, static_cast<std::uint32_t>(rsrc.size()));
  Put32(img, section + 12, kSectionRva);
  Put32(img, section + 16, static_cast<std::uint32_t>(rsrc.size()));
  Put32(img, section + 20, kRawData);
  img.insert(img.end(), rsrc.begin(), rsrc.end());
  return img;
}

bool Read(const Bytes& image, const char* key, std::string& value) {
  return rpt::ReadVersionString(rpt::SpanByteSource(image), key, value);
}

std::string ValueOf(const Bytes& image, const char* key) {
  std::string value = "<none>";
  Read(image, key, value);
  return value;
}

TEST(PeVersionInfo, ReadsStringsOfTheFirstTranslation) {
  for (bool pe32Plus : {false, true}) {
    Fixture f;
    f.pe32Plus = pe32Plus;
    Bytes image = BuildImage(f);
    struct Case {
      const char* key;
      const char* value;
    } cases[] = {
        {"FileVersion", "1.2.3.4"},
        {"CompanyName", "Telbar Ltd"},
        {"fileversion", "1.2.3.4"},  // keys match without regard to case
        {"ProductName", "<none>"},
        {"File", "<none>"},
        {"FileVersionX", "<none>"},
        {"", "<none>"},
    };
    // "File" and "FileVersionX" find nothing although one begins FileVersion and the other extends
    // it: the whole key must match.
    for (const Case& c : cases) EXPECT_EQ(ValueOf(image, c.key), c.value) << c.key << " pe32+ " << pe32Plus;
  }
}

TEST(PeVersionInfo, TranslationSelectsTheTable) {
  struct Case {
    const char* what;
    std::u16string table;
    std::vector<std::uint16_t> translation;
    const char* value;
  } cases[] = {
      {"upper-case table key", u"040904B0", {0x0409, 0x04B0}, "1.2.3.4"},
      {"other language", u"041203b5", {0x0412, 0x03B5}, "1.2.3.4"},
      {"first pair wins", u"041203b5", {0x0412, 0x03B5, 0x0409, 0x04B0}, "1.2.3.4"},
      {"no such table", u"040904b0", {0x0412, 0x03B5}, "<none>"},
      {"empty translation", u"040904b0", {}, "<none>"},
      {"half a pair", u"040904b0", {0x0409}, "<none>"},
  };
  // Each file holds a single table, so a pair that names another one must give nothing instead of
  // falling back to the table that is there.
  for (const Case& c : cases) {
    Fixture f;
    f.table = c.table;
    f.translation = c.translation;
    EXPECT_EQ(ValueOf(BuildImage(f), "FileVersion"), c.value) << c.what;
  }
}

TEST(PeVersionInfo, TextsAreConvertedToTheAnsiCodePage) {
  Fixture f;
  f.strings = {Text(u"CompanyName", u"\uD154\uBC14 \u4E2D"), Text(u"Comments", u"")};
  Bytes image = BuildImage(f);
  UINT saved = rpt::GetAnsiCodePage();
  rpt::SetAnsiCodePage(949);
  EXPECT_EQ(ValueOf(image, "CompanyName"), rpt::Utf16ToAnsi(u"\uD154\uBC14 \u4E2D", 949));
  EXPECT_EQ(ValueOf(image, "CompanyName").substr(0, 4), "\xC5\xDA\xB9\xD9");
  rpt::SetAnsiCodePage(saved);
  std::string value;
  EXPECT_TRUE(Read(image, "Comments", value));
  EXPECT_EQ(value, "");
}

TEST(PeVersionInfo, ADoubleByteKeyIsNotSplitAtItsTrailByte) {
  // In code page 936, 0x81 0x5C is one character whose second byte is '\'.
  UINT saved = rpt::GetAnsiCodePage();
  // Set before the fixture is built, because AnsiToUtf16 is called there without naming a page.
  rpt::SetAnsiCodePage(936);
  Fixture f;
  f.strings = {Text(rpt::AnsiToUtf16("\x81\x5C" "Name"), u"found")};
  EXPECT_EQ(ValueOf(BuildImage(f), "\x81\x5C" "Name"), "found");
  rpt::SetAnsiCodePage(saved);
}

TEST(PeVersionInfo, NotAVersionResource) {
  Fixture other;
  other.resourceType = 14;  // an icon group, not version information
  EXPECT_EQ(ValueOf(BuildImage(other), "FileVersion"), "<none>");
  for (const char* text : {"", "MZ", "PE\0\0", "#!/bin/sh\necho hi\n"})
    EXPECT_EQ(ValueOf(Bytes(text, text + std::char_traits<char>::length(text)), "FileVersion"), "<none>");
}

// The translation ends the file and the FileVersion text lies before it, so the shortest cuts
// leave that text whole, and the answer must still be none.
TEST(PeVersionInfo, EveryTruncationAnswersWithoutInformation) {
  Bytes image = BuildImage(Fixture{});
  for (size_t size = 0; size < image.size(); ++size) {
    Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_EQ(ValueOf(cut, "FileVersion"), "<none>") << size;
  }
}

TEST(PeVersionInfo, MalformedFieldsAnswerWithoutInformation) {
  const Bytes good = BuildImage(Fixture{});
  // These offsets hold for the PE32 layout, the fixture's default: a 224-byte optional header, the
  // section header at 0x178 and the block at 0x258.
  const std::uint32_t optional = kPeOffset + 24, section = optional + 224, block = kRawData + kBlockInSection;
  // Two values need arithmetic. An optional header of 100 bytes ends before the resource directory
  // does, at 96 + 24 = 120. A block length of 20 leaves 14 bytes after the header, seven units of
  // the key with no closing zero.
  struct Case {
    const char* what;
    std::uint32_t at;
    int width;
    std::uint32_t value;
  } cases[] = {
      {"PE header far beyond the file", 0x3C, 4, 0xFFFFFFF0u},
      {"no PE signature", kPeOffset, 4, 0x00004551},
      {"unknown optional header", optional, 2, 0x0107},
      {"too few data directories", optional + 92, 4, 2},
      {"optional header too small for the directory", kPeOffset + 20, 2, 100},
      {"huge section count", kPeOffset + 6, 2, 0xFFFF},
      {"resource address outside every section", optional + 112, 4, 0x9000},
      {"section data beyond the file", section + 20, 4, 0x7FFFFFF0u},
      {"type entry is not a folder", kRawData + 20, 4, 0x18},
      {"type folder beyond the file", kRawData + 20, 4, 0xFFFFFF00u},
      {"entry count beyond the file", kRawData + 14, 2, 0xFFFF},
      {"language entry is a folder", kRawData + 0x30 + 20, 4, 0x80000000u},
      {"data entry beyond the file", kRawData + 0x30 + 20, 4, 0x7FFFFFF0u},
      {"block address beyond the section", kRawData + 0x48, 4, 0x00FF0000u},
      {"block length zero", block, 2, 0},
      {"block length too short for a header", block, 2, 5},
      {"block key without its end", block, 2, 20},
  };
  for (const Case& c : cases) {
    Bytes image = good;
    if (c.width == 2)
      Put16(image, c.at, static_cast<std::uint16_t>(c.value));
    else
      Put32(image, c.at, c.value);
    image.resize(good.size());
    EXPECT_EQ(ValueOf(image, "FileVersion"), "<none>") << c.what;
  }
  // A section that claims more file data than there is still answers from
  // the bytes that are there.
  Bytes oversized = good;
  Put32(oversized, section + 16, 0xFFFFFFFFu);
  EXPECT_EQ(ValueOf(oversized, "FileVersion"), "1.2.3.4");
}

TEST(PeVersionInfo, RandomDamageNeverReadsOutOfBounds) {
  const Bytes good = BuildImage(Fixture{});
  // The fixed seed makes a failing round repeatable; the rounds write one to eight bytes, cycling
  // with round % 8.
  std::mt19937 random(2);
  std::uniform_int_distribution<size_t> position(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    Bytes image = good;
    for (int flips = 1 + round % 8; flips > 0; --flips) image[position(random)] = static_cast<std::uint8_t>(byte(random));
    std::string value;
    Read(image, "FileVersion", value);  // any answer, but no crash (checked under sanitizers)
  }
}

TEST(PeVersionInfo, ThroughTheFilePathClass) {
  rpt::test::TempFolder folder;
  std::string path = folder.Path("tool.exe");
  Bytes image = BuildImage(Fixture{});
  rpt::test::WriteAll(path, std::string(image.begin(), image.end()));
  std::string backslashed = path;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  // Built for another name, so the text must come from the path passed in each call.
  CTelbarFileCtrl ctrl("unrelated.txt");
  for (std::string file : {path, backslashed}) {
    CString value("kept");
    EXPECT_EQ(ctrl.GetFileInfoString(file.data(), "CompanyName", value), 1) << file;
    EXPECT_STREQ(value, "Telbar Ltd");
    value = "kept";
    EXPECT_EQ(ctrl.GetFileInfoString(file.data(), "LegalCopyright", value), 0) << file;
    EXPECT_STREQ(value, "kept");
  }
}

}  // namespace
