#pragma once
// A Word writer against the recording server: the installed Word version in
// the registry, the server registered (or running) for the program
// identifier, the desktop and message boxes replaced by doubles.  Nothing
// touches a real desktop and nothing sleeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/class_registry.h"
#include "platform/registry.h"
#include "tests/support/recording_server.h"
#include "tests/word/word_desktop_double.h"
#include "writers/ms_word.h"
#include "writers/word_schema.h"

namespace rpt::test {

class WordWriterTest : public ::testing::Test {
 protected:
  static constexpr const char* kCaption = "Host";

  void SetUp() override {
    CoInitialize(nullptr);
    Registry::Clear();
    server.SetAnswer("Application.Caption", "Microsoft Word");
    server.SetAnswer("Document.Name",
                     "\xEB\xAC\xB8\xEC\x84\x9C"
                     "1");  // "문서1", UTF-8
  }
  void TearDown() override {
    writer.reset();
    server.Unregister();
    Registry::Clear();
    CoUninitialize();
  }

  // The registry says this Word is installed (none for 0).
  static void InstallWord(int version) {
    if (version != 0)
      Registry::SetString(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", "",
                          ("Word.Application." + std::to_string(version)).c_str());
  }
  static const char* ProgIdOf(int version) { return version == 8 ? "Word.Application.8" : "Word.Application"; }

  // Word installed and its server registered; the writer connects.
  CMSWord& Connect(int version, int show = 1) {
    InstallWord(version);
    server.Register(ProgIdOf(version));
    return Make(show);
  }
  CMSWord& Make(int show = 1) {
    writer = std::make_unique<CMSWord>(show, 1);
    writer->SetMainProgramName(kCaption);
    return *writer;
  }

  // The calls since `from`, each as Type.Member(arguments), Type.Member =
  // value, or Type.Member for a get.
  std::vector<std::string> Calls(size_t from = 0) const {
    std::vector<std::string> out;
    const std::vector<RecordedCall>& calls = server.Calls();
    for (size_t i = from; i < calls.size(); ++i) out.push_back(Text(calls[i]));
    return out;
  }
  std::string Text(const RecordedCall& call) const {
    std::string text = call.objectType + "." + call.member;
    if (CountMemberForms(server.Schema(), call.objectType.c_str(), call.member.c_str()) > 1)
      text += "#" + std::to_string(call.id);
    if (call.kind == DISPATCH_METHOD) {
      text += "(";
      for (size_t i = 0; i < call.arguments.size(); ++i) text += (i ? "," : "") + call.arguments[i];
      text += ")";
    } else if (call.kind != DISPATCH_PROPERTYGET) {
      text += "=" + (call.arguments.empty() ? std::string() : call.arguments.back());
    }
    return text;
  }
  // The calls of one operation on a newly connected, hidden Word.
  template <typename Operation>
  std::vector<std::string> Record(int version, Operation operation) {
    CMSWord& word = Connect(version, 0);
    const size_t from = server.Calls().size();
    operation(word);
    return Calls(from);
  }
  // The recorded calls of `member` (Type.Member).
  std::vector<std::string> CallsOf(const std::string& member) const {
    std::vector<std::string> out;
    for (const RecordedCall& call : server.Calls())
      if (call.objectType + "." + call.member == member) out.push_back(Text(call));
    return out;
  }

  RecordingServer server{WordSchema()};
  ScriptedDesktop desktop;
  RecordingMessageBoxes boxes;
  std::unique_ptr<CMSWord> writer;
};

}  // namespace rpt::test
