// The Word members of the schema that the office engine does not map
// (they answer "member not found"), grouped by object type, for the
// README:
//   test_office --gtest_also_run_disabled_tests --gtest_filter='*Unmapped*'
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "office/word_object.h"
#include "writers/word_schema.h"

namespace {

// Prints, as a Markdown list by object type, the schema members that have no handler in the
// engine. Both tables are reduced to "type.member" keys in lower case, so a difference in case
// alone does not make a member count as missing. Nothing is asserted; the result is the printed
// text.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(UnmappedWordMembers, DISABLED_PrintTheMembersTheEngineDoesNotMap) {
  std::set<std::string> mapped;
  for (const rpt::office::WordMemberHandler& row : rpt::office::AllWordMemberHandlers())
    mapped.insert(Lower(std::string(row.objectType) + "." + row.name));
  // Keeps the types in the order of the schema, which the map below would sort by name.
  std::vector<std::string> types;
  std::map<std::string, std::vector<std::string>> missing;
  const rpt::AutomationSchema& schema = rpt::WordSchema();
  for (size_t i = 0; i < schema.count; ++i) {
    const rpt::AutomationMember& member = schema.members[i];
    if (std::find(types.begin(), types.end(), member.objectType) == types.end()) types.push_back(member.objectType);
    std::vector<std::string>& names = missing[member.objectType];
    // A member that the schema lists several times under one type is printed once.
    if (!mapped.count(Lower(std::string(member.objectType) + "." + member.name)) &&
        std::find(names.begin(), names.end(), member.name) == names.end())
      names.push_back(member.name);
  }
  for (const std::string& type : types) {
    const std::vector<std::string>& names = missing[type];
    // A type whose members are mapped throughout gets no line.
    if (names.empty()) continue;
    std::cout << "- " << type << ":";
    for (size_t i = 0; i < names.size(); ++i) std::cout << (i ? ", `" : " `") << names[i] << "`";
    std::cout << "\n";
  }
}

}  // namespace
