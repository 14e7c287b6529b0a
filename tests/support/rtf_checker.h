#pragma once
// A well-formedness checker for RTF text written by the library: groups are
// balanced, every backslash starts a valid control word or control symbol,
// hexadecimal escapes have two digits, \u values lie in the 16-bit range and
// a \* destination marker is followed by a control word.  By default every
// byte must be ASCII, because the library escapes everything else.
#include <string>
#include <string_view>

namespace rpt_test {

struct RtfCheckOptions {
  bool allowHighBytes = false;
  // Fragments that open or close a group on purpose (the halves of a
  // footnote or header) pass with the depth they leave; whole documents
  // and ordinary fragments must end at depth 0.
  int expectedDepth = 0;
  // When set, no control word's number may be larger in magnitude.
  long long numberLimit = 0;
};

// Empty when `rtf` is well formed; otherwise a message naming the first
// fault and its byte offset.
std::string CheckRtf(std::string_view rtf, const RtfCheckOptions& options = {});

}  // namespace rpt_test
