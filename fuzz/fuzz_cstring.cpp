// Arbitrary bytes through the CString operations that walk double-byte
// characters, and through the UTF-16 conversions, under code page 949.
// Besides not crashing, each operation must keep its results inside the
// string, and a tokenizer loop must end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/cstring.h"

namespace {

constexpr size_t kMaxPieceLength = 64;  // keeps Replace from growing texts without bound

void Require(bool condition) {
  if (!condition) std::abort();
}

// Byte offsets where a character of the current code page starts.
std::vector<bool> CharacterStarts(const CString& text) {
  std::vector<bool> starts(static_cast<size_t>(text.GetLength()) + 1, false);
  for (size_t at = 0; at <= text.View().size(); at += rpt::CharSizeAt(text.View(), at)) {
    starts[at] = true;
    if (at == text.View().size()) break;
  }
  return starts;
}

// A match of `length` bytes found at `position` lies inside the text and
// starts a character (an empty needle may match at the very end, as may the
// terminating NUL).
void CheckMatch(int position, size_t length, const CString& text, const std::vector<bool>& starts) {
  if (position == -1) return;
  Require(position >= 0 && static_cast<size_t>(position) + length <= static_cast<size_t>(text.GetLength()));
  Require(starts[static_cast<size_t>(position)]);
}

// Case changes touch single-byte letters only: every double-byte character
// comes out unchanged.
void CheckDoubleBytesKept(const CString& before, const CString& after) {
  Require(after.GetLength() == before.GetLength());
  std::string_view text = before.View();
  for (size_t at = 0; at < text.size(); at += rpt::CharSizeAt(text, at))
    if (rpt::CharSizeAt(text, at) == 2) Require(after.View().substr(at, 2) == text.substr(at, 2));
}

// Positions and counts come from the input too, negative and huge ones
// included.
struct Parameters {
  char findChar;
  int findStart;
  char reverseChar;
  int midFirst;
  int midCount;
  int tokenStart;
};

Parameters ConsumeParameters(FuzzedDataProvider& input) {
  Parameters p{};
  p.findChar = input.ConsumeIntegral<char>();
  p.findStart = input.ConsumeIntegral<int>();
  p.reverseChar = input.ConsumeIntegral<char>();
  p.midFirst = input.ConsumeIntegral<int>();
  p.midCount = input.ConsumeIntegral<int>();
  p.tokenStart = input.ConsumeIntegralInRange<int>(-2, 1 << 16);
  return p;
}

void SearchAndSlice(const CString& text, const std::string& needle, const Parameters& p) {
  std::vector<bool> starts = CharacterStarts(text);
  CheckMatch(text.Find(needle.c_str()), std::strlen(needle.c_str()), text, starts);
  CheckMatch(text.Find(p.findChar, p.findStart), p.findChar ? 1 : 0, text, starts);
  CheckMatch(text.ReverseFind(p.reverseChar), p.reverseChar ? 1 : 0, text, starts);
  Require(text.Mid(p.midFirst, p.midCount).GetLength() <= text.GetLength());
  Require(text.Mid(p.midFirst).GetLength() <= text.GetLength());
}

void Change(const CString& text, const std::string& oldText, const std::string& newText, const std::string& set) {
  CString replaced = text;
  replaced.Replace(oldText.c_str(), newText.c_str());
  CString trimmed = text;
  Require(trimmed.TrimLeft(set.c_str()).GetLength() <= text.GetLength());
  CString upper = text;
  CheckDoubleBytesKept(text, upper.MakeUpper());
  CString lower = text;
  CheckDoubleBytesKept(text, lower.MakeLower());
}

void Tokenize(const CString& text, const std::string& tokens, int start) {
  // Every call either ends the walk or moves past at least one byte.
  for (int calls = 0; start != -1; ++calls) {
    Require(calls <= text.GetLength() + 1);
    int before = start;
    CString token = text.Tokenize(tokens.c_str(), start);
    Require(start == -1 || start > before);
    Require(token.GetLength() <= text.GetLength());
  }
}

void Convert(const std::string& bytes) {
  std::u16string wide = rpt::AnsiToUtf16(bytes);
  rpt::Utf16ToAnsi(wide);
  // The same bytes read as UTF-16 units, lone surrogates included.
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  rpt::Utf16ToAnsi(units);
  rpt::AnsiToUtf16(bytes, rpt::kCodePageUtf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rpt::SetAnsiCodePage(949);
  FuzzedDataProvider input(data, size);
  Parameters parameters = ConsumeParameters(input);
  std::string needle = input.ConsumeRandomLengthString(kMaxPieceLength);
  std::string replacement = input.ConsumeRandomLengthString(kMaxPieceLength);
  std::string set = input.ConsumeRandomLengthString(kMaxPieceLength);
  std::string bytes = input.ConsumeRemainingBytesAsString();

  CString text(bytes.data(), static_cast<int>(bytes.size()));
  SearchAndSlice(text, needle, parameters);
  Change(text, needle, replacement, set);
  Tokenize(text, set, parameters.tokenStart);
  Convert(bytes);
  return 0;
}
