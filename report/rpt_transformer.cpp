#include "report/rpt_transformer.h"

#include <fcntl.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/file.h"
#include "report/report_encoding.h"

namespace {

// No network, and no external entities or document types loaded: entity
// references stay references instead of being replaced.  CDATA sections
// become plain text, as xsltproc reads them.  The library writes texts of
// any length and chapters nested to any depth, so the parser's limits on
// the size of a text and the depth of the tree are lifted.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_HUGE;

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct StyleFree {
  void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct PrefsFree {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct ContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Everything a stylesheet could reach outside the two documents.
std::unique_ptr<xsltSecurityPrefs, PrefsFree> ForbiddingPrefs() {
  std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
  if (!prefs) return prefs;
  for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                    XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
    if (xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid) != 0) return nullptr;
  return prefs;
}

// The encoding named in the XML declaration at the start of a file.
std::string DeclaredEncoding(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.rfind("<?xml", 0) != 0) return std::string();
  head = head.substr(0, head.find("?>"));
  size_t at = head.find("encoding");
  if (at == std::string::npos) return std::string();
  at = head.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string::npos || head[at] != '=') return std::string();
  at = head.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string::npos || (head[at] != '\'' && head[at] != '"')) return std::string();
  const size_t end = head.find(head[at], at + 1);
  return end == std::string::npos ? std::string() : head.substr(at + 1, end - at - 1);
}

struct ContextFreeParser {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// The whole document, or null after any parser error: the parser can stop
// early (a memory error, a limit) without marking the document malformed,
// and a document it cut short must not be rendered as if it were whole.
// A code page chosen for the declared encoding holds for the whole file:
// the declaration is not allowed to switch the reader back to the strict
// encoding of its name once the code page is set.
//
// With the parser's limits lifted, its guard against entities that expand
// without end is lifted too; a report document has no document type, so a
// document that declares one (and with it entities) is refused outright.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

DocPtr ReadDocument(const std::string& path) {
  std::unique_ptr<xmlParserCtxt, ContextFreeParser> parser(xmlNewParserCtxt());
  if (!parser || !parser->sax) return nullptr;
  parser->sax->internalSubset = RefuseDocumentType;
  const std::string codePage = rpt::ReaderEncodingOf(DeclaredEncoding(path).c_str());
  const int options = kParseOptions | (codePage.empty() ? 0 : XML_PARSE_IGNORE_ENC);
  DocPtr doc(xmlCtxtReadFile(parser.get(), path.c_str(), codePage.empty() ? nullptr : codePage.c_str(), options));
  const xmlError* error = xmlCtxtGetLastError(parser.get());
  const bool failed = !parser->wellFormed || parser->errNo != XML_ERR_OK || parser->disableSAX ||
                      (error && error->level >= XML_ERR_ERROR);
  if (failed) return nullptr;
  return doc;
}

// The result in the stylesheet's output encoding, as xsltSaveResultToFd
// writes it, but with the code page a declared name stands for.
bool SaveResult(int fd, xmlDoc* result, xsltStylesheet* style) {
  const char* encoding = reinterpret_cast<const char*>(style->encoding);
  xmlCharEncodingHandler* encoder = nullptr;
  if (encoding) {
    const std::string codePage = rpt::ReaderEncodingOf(encoding);
    encoder = xmlFindCharEncodingHandler(codePage.empty() ? encoding : codePage.c_str());
    if (encoder && encoder->name && ::strcasecmp(encoder->name, "UTF-8") == 0) encoder = nullptr;
  }
  xmlOutputBuffer* buffer = xmlOutputBufferCreateFd(fd, encoder);
  if (!buffer) return false;
  const int saved = xsltSaveResultTo(buffer, result, style);
  const int closed = xmlOutputBufferClose(buffer);
  return saved >= 0 && closed >= 0;
}

// The permissions a newly created file gets: those of the file it replaces,
// else the usual 0666 less the process's mask (read without changing it).
mode_t TargetMode(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  mode_t mask = 022;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0) mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  return 0666 & ~mask;
}

// A private temporary file in the target's folder, renamed into place only
// once complete, so the target is either the whole new file or untouched.
class PendingFile {
 public:
  explicit PendingFile(const std::string& target) : m_target(target) {
    const size_t slash = target.rfind('/');
    m_temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".rptout-html-XXXXXX";
    m_fd = ::mkstemp(m_temp.data());
    m_created = m_fd >= 0;
  }
  ~PendingFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_created && !m_committed) ::unlink(m_temp.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  int Fd() const { return m_fd; }

  bool Commit() {
    const int fd = m_fd;
    m_fd = -1;
    if (::fchmod(fd, TargetMode(m_target)) != 0 || ::fsync(fd) != 0) {
      ::close(fd);
      return false;
    }
    if (::close(fd) != 0) return false;
    m_committed = ::rename(m_temp.c_str(), m_target.c_str()) == 0;
    return m_committed;
  }

 private:
  std::string m_target;
  std::string m_temp;
  int m_fd = -1;
  bool m_created = false;
  bool m_committed = false;
};

// The file to replace: a link is followed to the file it names, so the
// link stays and its file gets the new content.
std::string ResolvedTarget(const std::string& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(target.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : target;
}

// An existing file that may not be written stays as it is, as it would
// when it were opened for writing.
bool MayReplace(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return true;
  return S_ISREG(info.st_mode) && ::access(target.c_str(), W_OK) == 0;
}

// Compiles the stylesheet with the forbidding preferences as the process
// default, so xsl:import and xsl:include cannot load files or network
// resources either; the host's own default comes back afterwards.
xsltStylesheet* CompileStylesheet(xmlDoc* doc, xsltSecurityPrefs* prefs) {
  xsltSecurityPrefs* previous = xsltGetDefaultSecurityPrefs();
  xsltSetDefaultSecurityPrefs(prefs);
  xsltStylesheet* style = xsltParseStylesheetDoc(doc);
  xsltSetDefaultSecurityPrefs(previous);
  return style;
}

bool Transform(const std::string& xmlPath, const std::string& xslPath, const std::string& target) {
  const std::string htmlPath = ResolvedTarget(target);
  if (!MayReplace(htmlPath)) return false;
  auto prefs = ForbiddingPrefs();
  if (!prefs) return false;
  DocPtr styleDoc = ReadDocument(xslPath);
  if (!styleDoc) return false;
  std::unique_ptr<xsltStylesheet, StyleFree> style(CompileStylesheet(styleDoc.get(), prefs.get()));
  if (!style) return false;
  styleDoc.release();  // the stylesheet owns its document now
  if (style->errors > 0) return false;

  DocPtr data = ReadDocument(xmlPath);
  if (!data) return false;
  std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(style.get(), data.get()));
  if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0) return false;
  DocPtr result(xsltApplyStylesheetUser(style.get(), data.get(), nullptr, nullptr, nullptr, context.get()));
  if (!result || context->state != XSLT_STATE_OK) return false;

  PendingFile file(htmlPath);
  if (file.Fd() < 0) return false;
  if (!SaveResult(file.Fd(), result.get(), style.get())) return false;
  return file.Commit();
}

}  // namespace

CRptTransformer::CRptTransformer() = default;
CRptTransformer::CRptTransformer(const CRptTransformer&) {}
CRptTransformer& CRptTransformer::operator=(const CRptTransformer&) { return *this; }
CRptTransformer::~CRptTransformer() = default;

bool CRptTransformer::ExportTo_HTML(CString xmlPath, CString xslPath, CString htmlPath) {
  if (xmlPath.IsEmpty() || xslPath.IsEmpty() || htmlPath.IsEmpty()) return false;
  return Transform(rpt::ToOsPath(xmlPath), rpt::ToOsPath(xslPath), rpt::ToOsPath(htmlPath));
}

void CRptTransformer::EXportTo_EXCEL(CString, CString, CString) {}
void CRptTransformer::ExportTo_WORD(CString, CString, CString) {}
void CRptTransformer::ExportTo_HWP(CString, CString, CString) {}
void CRptTransformer::ExportTo_PDF(CString, CString, CString) {}
void CRptTransformer::ExportWord(CString, CString) {}
