/*
 * Converts RTF documents built by tests to flat ODT in a single LibreOffice run and reads the
 * results through XPath. Constructing a LibreOfficeDocument only registers its builder in a
 * process-wide batch. The first read of any document builds, checks and converts the whole batch,
 * so all documents must be registered before that. Results stay in the batch, and FlatOdt offers
 * the queries on them, from plain node counts up to the style properties of a span or paragraph.
 */
#include "tests/support/libreoffice_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "rtf/rpt_color_table.h"
#include "tests/support/rtf_checker.h"

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// environment.
extern char** environ;

namespace rpt_test {
namespace {

namespace fs = std::filesystem;

// The position fixes the font number in WrapRtfDocument: Arial is \f1, Gulim is \f6. Reordering
// the list changes what the bodies of tests refer to.
constexpr const char* kBuiltInFonts[] = {
    "Arial", "Calibri", "Times New Roman", "Verdana", "Tahoma", "Gulim", "Batang",
    "MS Gothic", "Gungsuh", "Dotum", "New Gulim", "Malgun Gothic", "Times New Roman Greek", "Cambria Math",
};

// Covers the run for the whole batch, not one document.
constexpr std::chrono::seconds kConversionTimeout{600};

// The fields after `build` are filled by the conversion; `odt` stays null when no readable result
// came back.
struct Entry {
  std::string name;
  std::function<std::string()> build;
  std::string rtf;
  std::string checkFault;
  std::unique_ptr<FlatOdt> odt;
};

// posix_spawn does not search PATH, so the full path is worked out here. An empty result means not
// found.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    // The last folder has no colon after it; its end is the end of the text, and the next start
    // then lies past it and ends the loop.
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::string();
}

// Runs `argv` with its output in `logPath`; false on a failed start, a
// non-zero exit or a timeout.
bool Run(const std::vector<std::string>& argv, const std::string& logPath, std::string& problem) {
  // These pointers refer into `argv`, which outlives the call; the list must end with a null
  // pointer.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the opening of the log, so that errors go to the same file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    problem = "cannot start " + argv[0];
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kConversionTimeout;
  int status = 0;
  // WNOHANG returns 0 while the child is still running, which leaves room to check the deadline
  // between the pauses.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be waited for, or it would remain as a zombie.
      waitpid(pid, &status, 0);
      problem = "LibreOffice did not finish the conversion in time";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A child ended by a signal counts as failed, as it has no exit status to look at.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    problem = "LibreOffice failed; see " + logPath;
    return false;
  }
  return true;
}

class Batch {
 public:
  // Created at first use, so documents may register even while other static objects are being
  // initialized.
  static Batch& Instance() {
    static Batch batch;
    return batch;
  }

  // Returns an index and not a pointer, because later additions can move the entries.
  size_t Add(std::string name, std::function<std::string()> build) {
    m_entries.push_back(Entry{std::move(name), std::move(build), {}, {}, nullptr});
    return m_entries.size() - 1;
  }

  Entry& At(size_t index) {
    ConvertOnce();
    return m_entries[index];
  }

  const std::string& Problem() const { return m_problem; }
  bool IsMissing() const { return m_missing; }

 private:
  Batch() = default;
  ~Batch() {
    // Setting the variable to any value keeps the files for inspection. The error code form of
    // remove_all reports trouble without throwing, which matters in a destructor.
    if (!m_dir.empty() && !std::getenv("RPT_KEEP_LIBREOFFICE_FILES")) {
      std::error_code ignored;
      fs::remove_all(m_dir, ignored);
    }
  }

  void ConvertOnce() {
    if (m_converted) return;
    // Set before the work starts, so a failed conversion is not tried again for each document;
    // later reads find the stored problem.
    m_converted = true;
    // Comes before the search for LibreOffice, so the RTF and its check result are available even
    // where it is not installed.
    for (Entry& e : m_entries) {
      e.rtf = e.build();
      e.checkFault = CheckRtf(e.rtf);
    }
    const std::string soffice = FindOnPath("soffice");
    if (soffice.empty()) {
      m_problem = "LibreOffice (soffice) is not installed";
      m_missing = true;
      return;
    }
    // mkdtemp writes the final name into this array, so it cannot be a string constant.
    char pattern[] = "/tmp/rptout-lo-XXXXXX";
    if (!mkdtemp(pattern)) {
      m_problem = "cannot create a temporary folder";
      return;
    }
    m_dir = pattern;
    // A user profile of its own keeps the run apart from a LibreOffice already open on the machine
    // and from its settings.
    std::vector<std::string> argv = {soffice, "--headless", "--norestore", "--nologo",
                                     "-env:UserInstallation=file://" + m_dir + "/profile",
                                     "--convert-to", "fodt", "--outdir", m_dir + "/out"};
    for (size_t i = 0; i < m_entries.size(); ++i) {
      const std::string file = m_dir + "/" + FileStem(i) + ".rtf";
      // The temporary stream closes at the end of the statement, so each file is complete before
      // the program starts.
      std::ofstream(file, std::ios::binary) << m_entries[i].rtf;
      argv.push_back(file);
    }
    if (!Run(argv, m_dir + "/soffice.log", m_problem)) return;
    for (size_t i = 0; i < m_entries.size(); ++i) {
      auto odt = std::make_unique<FlatOdt>(m_dir + "/out/" + FileStem(i) + ".fodt");
      // A single unreadable result leaves only that entry without a document; the others remain
      // usable.
      if (odt->IsLoaded()) m_entries[i].odt = std::move(odt);
    }
  }

  // The index keeps stems distinct when names become equal: "a b" and "a-b" at 0 and 1 give
  // "0_a_b" and "1_a_b".
  std::string FileStem(size_t index) const {
    std::string stem;
    for (char c : m_entries[index].name) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return std::to_string(index) + "_" + stem;
  }

  std::vector<Entry> m_entries;
  bool m_converted = false;
  bool m_missing = false;
  std::string m_dir;
  std::string m_problem;
};

std::string XmlString(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string Quote(const std::string& text) {
  // XPath 1.0 has no escapes; use whichever quote the text does not hold.
  return text.find('\'') == std::string::npos ? "'" + text + "'" : "\"" + text + "\"";
}

}  // namespace

std::string WrapRtfDocument(std::string_view body, std::string_view sectionWords) {
  std::string rtf = "{\\rtf1\\ansi\\deff1\n{\\fonttbl";
  for (size_t i = 0; i < std::size(kBuiltInFonts); ++i)
    rtf += "{\\f" + std::to_string(i + 1) + "\\fnil " + kBuiltInFonts[i] + ";}";
  // The leading semicolon is entry 0, the automatic colour, so colour c of the table is reached
  // with \cf followed by c.
  rtf += "}\n{\\colortbl;";
  for (int c = 1; c <= CRptColorTable::kColorCount; ++c) {
    int r = 0, g = 0, b = 0;
    CRptColorTable::GetRGB(c, r, g, b);
    rtf += "\\red" + std::to_string(r) + "\\green" + std::to_string(g) + "\\blue" + std::to_string(b) + ";";
  }
  rtf += "}\n";
  rtf += sectionWords;
  rtf += body;
  rtf += "\n}";
  return rtf;
}

FlatOdt::FlatOdt(const std::string& path) {
  // Parser messages are silenced and network access is barred; a failed load shows in IsLoaded
  // instead.
  m_doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
  if (!m_doc) return;
  m_context = xmlXPathNewContext(m_doc);
  static const char* const kNamespaces[][2] = {
      {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
      {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
      {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
      {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
      {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
      {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
      {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
      {"loext", "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"},
  };
  // XPath knows only registered prefixes, whatever the document declares. A query with another
  // prefix fails to evaluate.
  for (const auto& ns : kNamespaces)
    xmlXPathRegisterNs(m_context, reinterpret_cast<const xmlChar*>(ns[0]), reinterpret_cast<const xmlChar*>(ns[1]));
}

FlatOdt::~FlatOdt() {
  // The context refers to the document and is therefore freed first.
  if (m_context) xmlXPathFreeContext(m_context);
  if (m_doc) xmlFreeDoc(m_doc);
}

bool FlatOdt::IsLoaded() const { return m_doc && m_context; }

// An invalid expression, or one that yields no node set, gives 0 just like a path without matches.
int FlatOdt::Count(const std::string& xpath) const {
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), m_context);
  int count = 0;
  if (result && result->type == XPATH_NODESET && result->nodesetval) count = result->nodesetval->nodeNr;
  xmlXPathFreeObject(result);
  return count;
}

// string() takes the first node in document order and gives an empty text when there is none.
std::string FlatOdt::String(const std::string& xpath) const {
  const std::string expression = "string(" + xpath + ")";
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), m_context);
  std::string text;
  if (result && result->type == XPATH_STRING) text = XmlString(result->stringval);
  xmlXPathFreeObject(result);
  return text;
}

std::vector<std::string> FlatOdt::Strings(const std::string& xpath) const {
  std::vector<std::string> texts;
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), m_context);
  if (result && result->type == XPATH_NODESET && result->nodesetval) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
      texts.push_back(XmlString(content));
      // xmlNodeGetContent returns an allocated copy, which the caller must free.
      xmlFree(content);
    }
  }
  xmlXPathFreeObject(result);
  return texts;
}

std::string FlatOdt::BodyText() const {
  std::string text;
  for (const std::string& p : Strings("//office:body//text:p | //office:body//text:h")) text += p + "\n";
  return text;
}

// For "P1", "paragraph-properties" and "fo:text-align" the path is
// //style:style[@style:name='P1']/style:paragraph-properties/@fo:text-align. Parent styles are not
// followed, so an inherited value comes back empty.
std::string FlatOdt::StyleProperty(const std::string& name, const std::string& element,
                                   const std::string& attribute) const {
  return String("//style:style[@style:name=" + Quote(name) + "]/style:" + element + "/@" + attribute);
}

// The span's whole text must equal `spanText`, whereas ParagraphProperty accepts a paragraph that
// merely contains its text. The first match counts in both.
std::string FlatOdt::SpanProperty(const std::string& spanText, const std::string& attribute) const {
  const std::string style = String("(//office:body//text:span[.=" + Quote(spanText) + "])[1]/@text:style-name");
  return style.empty() ? std::string() : StyleProperty(style, "text-properties", attribute);
}

std::string FlatOdt::ParagraphProperty(const std::string& text, const std::string& attribute) const {
  const std::string style =
      String("(//office:body//text:p[contains(., " + Quote(text) + ")])[1]/@text:style-name");
  return style.empty() ? std::string() : StyleProperty(style, "paragraph-properties", attribute);
}

bool LibreOfficeRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// The builder runs at the first read, so whatever it captures must live until then.
LibreOfficeDocument::LibreOfficeDocument(std::string name, std::function<std::string()> build)
    : m_index(Batch::Instance().Add(std::move(name), std::move(build))) {}

// A fault in the RTF fails the running test at each call, yet the converted document is still
// returned. The batch keeps ownership; null means there was no readable result.
const FlatOdt* LibreOfficeDocument::Get() const {
  Entry& entry = Batch::Instance().At(m_index);
  if (!entry.checkFault.empty()) ADD_FAILURE() << entry.name << " is not well-formed RTF: " << entry.checkFault;
  return entry.odt.get();
}

const std::string& LibreOfficeDocument::Rtf() const { return Batch::Instance().At(m_index).rtf; }

std::string LibreOfficeDocument::Problem() const {
  Batch& batch = Batch::Instance();
  // Comes before the batch's problem is read, because this call triggers the conversion that sets
  // it.
  const Entry& entry = batch.At(m_index);
  if (!batch.Problem().empty()) return batch.Problem();
  if (!entry.odt) return "LibreOffice gave no readable result for " + entry.name;
  return std::string();
}

bool LibreOfficeDocument::IsLibreOfficeMissing() const {
  Batch& batch = Batch::Instance();
  // Called only for the conversion it triggers; before that the flag would still be false.
  batch.At(m_index);
  return batch.IsMissing();
}

}  // namespace rpt_test
