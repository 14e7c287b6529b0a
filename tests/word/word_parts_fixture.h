#pragma once
// The fixture of the table, formatting, style, page and header tests: a
// connected, hidden writer of one Word version, and the calls it sent since
// a mark.
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/word/word_fixture.h"

namespace rpt::test {

using Lines = std::vector<std::string>;

constexpr int kWord97 = 8;
constexpr int kWord2003 = 11;
constexpr int kWord2016 = 16;

inline Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class WordPartsTest : public WordWriterTest {
 protected:
  // A connected, hidden writer in place of any before it; the calls of
  // start-up are not looked at.
  CMSWord& Start(int version) {
    writer.reset();
    server.ClearLog();
    CMSWord& word = Connect(version, 0);
    Mark();
    return word;
  }
  Lines Sent() const { return Calls(from); }
  void Mark() { from = server.Calls().size(); }
  // The value of the last put of `member` (Type.Member), empty when none.
  std::string Put(const std::string& member) const {
    const Lines puts = CallsOf(member);
    return puts.empty() ? "" : puts.back().substr(puts.back().find('=') + 1);
  }

  size_t from = 0;
};

}  // namespace rpt::test
