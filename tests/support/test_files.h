#pragma once
// Files, peers and services shared by the test programs: a private folder
// removed with everything in it, whole-file reads and writes, a peer program
// started with an argument vector, and a message box that records instead of
// showing.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/message_box.h"

extern char** environ;

namespace rpt::test {

class TempFolder {
 public:
  explicit TempFolder(const char* prefix = "rptout-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  const std::string& Root() const { return m_path; }
  const std::string& path() const { return m_path; }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  std::string operator/(const std::string& name) const { return Path(name); }

 private:
  std::string m_path;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct ToolResult {
  int status = -1;
  std::string out;
};

// Runs a peer program with an argument vector (never a shell) and keeps its
// standard output.
inline ToolResult RunTool(std::vector<std::string> args) {
  ToolResult result;
  int pipeFds[2];
  if (args.empty() || pipe(pipeFds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, n);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  close(pipeFds[0]);
  return result;
}

inline bool XmllintAccepts(const std::string& path) { return RunTool({"xmllint", "--noout", path}).status == 0; }

// Installed for its lifetime; keeps every text shown.
class RecordingMessageBox : public rpt::MessageBoxService {
 public:
  RecordingMessageBox() { rpt::SetMessageBoxService(this); }
  ~RecordingMessageBox() override { rpt::SetMessageBoxService(nullptr); }
  int Show(HWND, const char* text, const char*, UINT) override {
    texts.emplace_back(text ? text : "");
    return IDOK;
  }
  std::vector<std::string> texts;
};

}  // namespace rpt::test
