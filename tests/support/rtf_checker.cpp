/*
 * Scans RTF text once from left to right and returns at the first fault it meets. The loop carries
 * two pieces of state, the group depth and whether a \* still waits for its control word, and each
 * branch must move the index past exactly what it has checked. The depth is compared with the
 * expected one after the last byte, so that message carries no offset.
 */
#include "tests/support/rtf_checker.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace rpt_test {
namespace {

// The control symbols of RTF: a backslash and one
// non-letter character.
bool IsControlSymbol(char c) {
  // An escaped brace or backslash is accepted here and then skipped as a pair, so the caller never
  // counts it as a group.
  switch (c) {
    case '\\':
    case '{':
    case '}':
    case '~':
    case '-':
    case '_':
    case ':':
    case '|':
    case '*':
    case '\n':  // a backslash before a line end is a paragraph mark
    case '\r':
      return true;
    default:
      return false;
  }
}

std::string Fault(const char* what, size_t offset) { return std::string(what) + " at offset " + std::to_string(offset); }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string CheckRtf(std::string_view rtf, const RtfCheckOptions& options) {
  int depth = 0;
  bool expectDestinationWord = false;
  for (size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    if (static_cast<unsigned char>(c) >= 0x80 && !options.allowHighBytes) return Fault("byte outside ASCII", i);
    if ((c == '{' || c == '}') && expectDestinationWord) return Fault("\\* not followed by a control word", i);
    if (c == '{') {
      ++depth;
      ++i;
      continue;
    }
    if (c == '}') {
      if (--depth < 0) return Fault("closing brace without an open group", i);
      ++i;
      continue;
    }
    if (c != '\\') {
      // Blanks and line ends may stand between \* and its word; they leave the flag set.
      if (expectDestinationWord && c != ' ' && c != '\n' && c != '\r') return Fault("\\* not followed by a control word", i);
      ++i;
      continue;
    }
    const size_t start = i;
    if (i + 1 >= rtf.size()) return Fault("backslash at the end of the text", i);
    const char next = rtf[i + 1];
    if (IsLetter(next)) {
      size_t j = i + 1;
      while (j < rtf.size() && IsLetter(rtf[j])) ++j;
      const std::string_view word = rtf.substr(i + 1, j - i - 1);
      if (word.size() > 32) return Fault("control word longer than 32 letters", start);
      const bool negative = j < rtf.size() && rtf[j] == '-';
      const size_t digitsStart = negative ? j + 1 : j;
      size_t k = digitsStart;
      while (k < rtf.size() && IsDigit(rtf[k])) ++k;
      const size_t digits = k - digitsStart;
      if (negative && digits == 0) return Fault("minus sign without a number", start);
      // Ten digits at most keep the strtoll calls below within long long.
      if (digits > 10) return Fault("control word parameter too long", start);
      if (options.numberLimit > 0 && digits > 0) {
        const long long magnitude = std::strtoll(std::string(rtf.substr(digitsStart, digits)).c_str(), nullptr, 10);
        if (magnitude > options.numberLimit) return Fault("control word number out of range", start);
      }
      if (word == "u") {
        if (digits == 0) return Fault("\\u without a number", start);
        const long long magnitude = std::strtoll(std::string(rtf.substr(digitsStart, digits)).c_str(), nullptr, 10);
        // Both ways of writing a 16-bit unit pass: -10179 and 55357 name the same one.
        const long long value = negative ? -magnitude : magnitude;
        if (value < -32768 || value > 65535) return Fault("\\u value out of range", start);
      }
      i = k;
      if (i < rtf.size() && rtf[i] == ' ') ++i;  // the delimiting blank belongs to the word
      expectDestinationWord = false;
      continue;
    }
    if (next == '\'') {
      // The two digits stand at i + 2 and i + 3, so the last index is tested before either is
      // read.
      if (i + 3 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
          !std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
        return Fault("\\' without two hexadecimal digits", start);
      i += 4;
      continue;
    }
    if (!IsControlSymbol(next)) return Fault("unknown control symbol", start);
    expectDestinationWord = next == '*';
    i += 2;
  }
  if (expectDestinationWord) return Fault("\\* at the end of the text", rtf.size());
  if (depth != options.expectedDepth)
    return "groups end at depth " + std::to_string(depth) + ", expected " + std::to_string(options.expectedDepth);
  return std::string();
}

}  // namespace rpt_test
