// The shared library's dynamic symbol table is its interface: every member a
// host may call must be there (the library is built with hidden visibility,
// so a missing RPT_API or an inline body silently drops a symbol), and
// helpers private to a source file must not be.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

// Runs nm as a child process on the library named by RPT_SHARED_LIBRARY and checks the names it
// lists against two tables. Capture collects the child's output, ExportedSymbols cuts it into
// lines and passes the name in each through Readable, and Symbols keeps the resulting set for both
// tests. Entries of kMustBeExported are compared whole, so they have to be spelled exactly as
// Readable leaves a name; entries of kMustStayHidden are compared as prefixes. Both tests first
// demand a set with something in it, because an empty one would let the hidden check pass without
// looking at a single name.
extern char** environ;

namespace {

// Runs a program with an argument vector (no shell) and returns its output.
std::string Capture(std::vector<std::string> args, int& status) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  // These actions run in the child before the program starts: the pipe's write end becomes its
  // standard output, then its copy of the read end is closed. Standard error is not redirected, so
  // the program's own messages appear among the test's.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // posix_spawnp takes mutable char pointers with a null at the end. They point into the strings
  // of args, which was passed by value and so stays alive and unchanged until this function
  // returns.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The p variant searches PATH when the name has no slash, as with "nm". It returns an error
  // number, with 0 for success, and does not report through errno.
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end before reading: read reports the end of the data only
  // when no write end is open, so the loop below would otherwise wait forever.
  close(pipeFds[1]);
  std::string output;
  char buffer[65536];
  // Reading comes before waitpid because a pipe holds a limited amount; a child with a long
  // listing would block on its write while the parent waited for it to exit. The count n is passed
  // to append since the buffer has no terminating null.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeFds[0]);
  // The value -1 remains when nothing was started; WIFEXITED is false for it, so the caller sees a
  // failure and not an exit code of 0.
  status = -1;
  if (spawned == 0) waitpid(pid, &status, 0);
  return output;
}

// Replaces from left to right and resumes the search after the inserted text, so a replacement
// that contains the searched text is not replaced again. The searched text must not be empty: find
// would match at every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Demangled names as a reader writes them: without ABI tags, with the
// standard string aliases.
std::string Readable(std::string name) {
  // The tag sits between a function's name and its parameters when the return type involves the
  // newer std::string, as in "f[abi:cxx11](int)", which becomes "f(int)".
  ReplaceAll(name, "[abi:cxx11]", "");
  // The long forms must match the demangler's output to the character, including the space in ">
  // >". For example "rpt::AnsiToUtf16(std::basic_string_view<char, std::char_traits<char> >,
  // unsigned int)" becomes "rpt::AnsiToUtf16(std::string_view, unsigned int)", the spelling used
  // in the table.
  ReplaceAll(name, "std::basic_string_view<char, std::char_traits<char> >", "std::string_view");
  ReplaceAll(name, "std::basic_string_view<char16_t, std::char_traits<char16_t> >", "std::u16string_view");
  ReplaceAll(name,
             "std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> >",
             "std::u16string");
  ReplaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
             "std::string");
  return name;
}

// Lines of `nm -D --defined-only -C` are "address type name".
std::set<std::string> ExportedSymbols() {
  int status = 0;
  // The option --defined-only leaves out symbols the library merely imports; they would otherwise
  // look like part of its interface. The option -C demangles, which the comparisons with readable
  // names depend on.
  std::string listing = Capture({"nm", "-D", "--defined-only", "-C", RPT_SHARED_LIBRARY}, status);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // the set.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "nm failed on " << RPT_SHARED_LIBRARY;
  // A set also folds names that read alike: a constructor can be emitted as a complete-object and
  // a base-object symbol, and both demangle to the same text.
  std::set<std::string> symbols;
  size_t lineStart = 0;
  while (lineStart < listing.size()) {
    size_t lineEnd = listing.find('\n', lineStart);
    // A last line without a newline runs to the end of the listing; lineStart then moves past the
    // size and ends the loop.
    if (lineEnd == std::string::npos) lineEnd = listing.size();
    std::string line = listing.substr(lineStart, lineEnd - lineStart);
    // The name starts three characters after the first space, past that space, the type letter and
    // another space. In "0000000000001120 T main" the space is at 16 and the name at 19. The size
    // test keeps substr from starting beyond the line, and taking the whole rest keeps the spaces
    // inside parameter lists.
    size_t afterAddress = line.find(' ');
    if (afterAddress != std::string::npos && afterAddress + 3 <= line.size())
      symbols.insert(Readable(line.substr(afterAddress + 3)));
    lineStart = lineEnd + 1;
  }
  return symbols;
}

// The static is filled on the first call, so nm runs once per process however many tests ask. A
// failed listing is kept as well, and its message belongs to whichever test called first.
const std::set<std::string>& Symbols() {
  static const std::set<std::string> symbols = ExportedSymbols();
  return symbols;
}

// Extend this table with each class a host may use.
const char* const kMustBeExported[] = {
    // Strings and code pages.
    "CString::CString(char const*)",
    "CString::Mid(int, int) const",
    "CString::Mid(int) const",
    "CString::Left(int) const",
    "CString::Find(char const*, int) const",
    "CString::ReverseFind(char) const",
    "CString::Replace(char const*, char const*)",
    "CString::Tokenize(char const*, int&) const",
    "CString::TrimLeft(char const*)",
    "CString::MakeUpper()",
    "CString::FormatRaw(char const*, ...)",
    "CString::AppendFormatRaw(char const*, ...)",
    "CString::FormatV(char const*, __va_list_tag*)",
    "CString::GetLength() const",
    "operator+(CString const&, char const*)",
    "operator==(CString const&, char const*)",
    "rpt::SetAnsiCodePage(unsigned int)",
    "rpt::AnsiToUtf16(std::string_view, unsigned int)",
    "rpt::AnsiToUtf16(std::string_view)",
    "rpt::Utf16ToAnsi(std::u16string_view, unsigned int)",
    // Files.
    "CFile::Open(char const*, unsigned int, CFileException*)",
    "CStdioFile::Open(char const*, unsigned int, CFileException*)",
    "CStdioFile::WriteString(char const*)",
    "CStdioFile::ReadString(CString&)",
    // Exceptions are thrown by pointer across the library boundary: a host
    // catches them only when their type information is shared.
    "typeinfo for CException",
    "typeinfo for CFileException",
    "typeinfo for CFileException*",
    "typeinfo for CInvalidArgException*",
    "typeinfo for CMemoryException*",
    "AfxThrowFileException(int, int, char const*)",
    "CException::ReportError(unsigned int, unsigned int) const",
    // Automation: values, the driver, start-up and the schemas.
    "SysAllocStringLen(char16_t const*, unsigned int)",
    "VariantChangeType(VARIANT*, VARIANT const*, unsigned short, unsigned short)",
    "SafeArrayCreate(unsigned short, unsigned int, SAFEARRAYBOUND*)",
    "COleVariant::ChangeType(unsigned short, VARIANT*)",
    "COleSafeArray::CreateOneDim(unsigned short, unsigned int, void const*, long)",
    "COleDispatchDriver::AttachDispatch(IDispatch*, int)",
    "COleDispatchDriver::CreateDispatch(char const*, COleException*)",
    "rpt::DispatchCall::Add(rpt::DispatchArgument const&)",
    "rpt::DispatchCall::Invoke(IDispatch*, int, unsigned short, unsigned short, rpt::DispatchResult const&)",
    "typeinfo for COleException*",
    "typeinfo for COleDispatchException*",
    "CoInitialize(void*)",
    "CLSIDFromProgID(char16_t const*, GUID*)",
    "GetActiveObject(GUID const&, void*, IUnknown**)",
    "AfxOleLockApp()",
    "rpt::FindMemberById(rpt::AutomationSchema const&, char const*, int)",
    "rpt::WordSchema()",
    "rpt::ExcelSchema()",
    // Services.
    "AfxMessageBox(char const*, unsigned int, unsigned int)",
    // Utilities and the Office utility class.
    "CQSort::QSortDbl(double*, unsigned long)",
    "CQSort::QSortStringNumWithIndex(unsigned int*, CString*, unsigned long)",
    "CSortStringArray::Sort()",
    "CTelbarFileCtrl::GetFilePathNameExt() const",
    "CTelbarFileCtrl::GetAbbPathNameExt(int) const",
    "CTelbarFileBase::Write_Double(double)",
    "CTelbarFileBase::File_Copy(CString&, CString&)",
    "CMSOffice::GetWordVersion()",
    "CMSOffice::SaveAsMSWord(CString, CString)",
    // Every exported class family, through its virtual table or a member.
    "vtable for CRptObjBase",
    "vtable for CRtfInfoFont",
    "vtable for CRtfInfoComb",
    "vtable for CRtfInfoPara",
    "vtable for CRtfInfoPaper",
    "vtable for CRtfInfoTable",
    "vtable for CRtfInfoField",
    "vtable for CRtfInfoFootnote",
    "vtable for CRtfInfoHeadFoot",
    "vtable for CRtfInfoMath",
    "vtable for CRtfInfoMathItem",
    "vtable for CRtfInfoImage",
    "CRptFontParser::GetInstance()",
    "CRptMathParser::GetInstance()",
    "CRptImageFormatGetter::GetInstance()",
    "CRptImageConverter::ConvertWMFToEMF(char const*, char const*)",
    "vtable for CRptEditCtrl",
    "vtable for CDocGenerator",
    "CRptTextCtrl::CRptTextCtrl(CDocGenerator*)",
    "CRptTableCtrl::CRptTableCtrl(CDocGenerator*)",
    "CRptImageCtrl::CRptImageCtrl(CDocGenerator*)",
    "CRptMathCtrl::CRptMathCtrl(CDocGenerator*)",
    "CRptDrawCtrl::CRptDrawCtrl(CDocGenerator*)",
    "vtable for CWordBase",
    "vtable for CMSWordRTF",
    "vtable for CMSWord",
    "CMSWord::CMSWord(int, int)",
    "CMSWord::WriteText(CString)",
    "CMSWord::WriteSubScript1(long, char const*)",
    "CMSWord::Finish(int)",
    "vtable for CStyleSaver",
    "vtable for CMSWorkRec",
    "vtable for CMSExcel",
    "vtable for CMSExcelTool",
    "vtable for CMSExcel09",
    "vtable for CMSExcel14",
    "vtable for CMSExcel16",
    "vtable for xls09::Range",
    "CMSExcel::SetValue(unsigned long, unsigned long, wchar_t)",
    "CMSExcel::SetValueRange(short, short, short, short, CArray<double, double>&)",
    "CMSExcel::GetRangeCount(xls09::Range, int&, int&)",
    "CMSExcel::KillExcelProcess(CArray<unsigned int, unsigned int>&)",
    "CMSExcelTool::GetCellID(CString, short&, short&)",
    "CMSExcelTool::SaveAs(CString, CString, CString)",
    "ChartData::ChartData(ChartData&)",
    "ChartData::operator=(ChartData const&)",
    "CMSExcel::AddChartXYReverse(ChartData&, short, short, double, double, CString)",
    "CMSExcel::ChangeChartFormula(CString, CString, int, CString, int*)",
    "CMSExcel::CopyRange(unsigned long, unsigned long, CString, CString, CString, int&, int&)",
    "CMSExcel::AddPicture(CString, short, short, float, float, int&)",
    "CMSExcelTool::GetCellSize(CString, CString, double&, double&, double&, double&)",
    "CMSExcel::SetValueSubSupscriptParser(short, short, CString)",
    "CMSExcel::WriteEquation(short, short, short, short, short, unsigned long, CString const&, short&)",
    "CMSExcel::GetCellIDByName(CString const&, CString const&, CString const&, short&, short&)",
    "CMSExcel::CellLine(short, short, short, short, short, unsigned long, short, short)",
    "CMSExcel::SetPageSetup(XlPageOrientation, XlPaperSize)",
    "CMSExcelTool::ApplySubSupScript(CString, CString, CArray<_T_SubSupScript, _T_SubSupScript&>&)",
    "rpt::GetProcessTableService()",
    "vtable for CReportData",
    "vtable for CXmlElement",
    "vtable for CXmlElements",
    "vtable for CXmlDocument",
    "vtable for CXslFunction",
    "vtable for CXslDocument",
    "vtable for CReportBase",
    "vtable for CRptTransformer",
    "vtable for CRptUtil",
};

// Internal helpers that a host must not see (names are prefixes).
const char* const kMustStayHidden[] = {
    "rpt::ExtractVersionResource(",
    "rpt::SeriesFormula(",
    "rpt::PictureRowCount(",
    "rpt::xlcall::",
    "rpt::QueryVersionText(",
    "rpt::SpanByteSource::",
    "rpt::word_markup::",
    "rpt::word::",
    "rpt::ParseExcelCellName(",
    "rpt::EndExcelProcesses(",
    "rpt::ExcelGenerationOf(",
    "rpt::internal::",
};

// Since whole signatures are compared, each overload needs its own entry, as the two for
// CString::Mid show, and a changed parameter type or a lost const is reported as missing. EXPECT
// lets one run name all the missing symbols.
TEST(ExportsTest, InterfaceSymbolsAreExported) {
  ASSERT_GT(Symbols().size(), 0u);
  for (const char* symbol : kMustBeExported) EXPECT_EQ(Symbols().count(symbol), 1u) << "not exported: " << symbol;
}

// Goes through the exported names and not the table, so a symbol from an unnamed namespace is
// caught without an entry of its own.
TEST(ExportsTest, InternalSymbolsStayHidden) {
  ASSERT_GT(Symbols().size(), 0u);
  for (const std::string& symbol : Symbols()) {
    // Searched for anywhere in the name, because the marker can follow other words, as in "vtable
    // for (anonymous namespace)::", or stand inside a parameter list.
    EXPECT_EQ(symbol.find("(anonymous namespace)"), std::string::npos) << "exported: " << symbol;
    // With position 0, rfind can match only at the start and returns 0 exactly when the symbol
    // begins with the prefix. The closing "(" or "::" of an entry bounds the name: "rpt::word::"
    // does not cover "rpt::word_markup::", which therefore has its own entry.
    for (const char* hidden : kMustStayHidden) EXPECT_NE(symbol.rfind(hidden, 0), 0u) << "exported: " << symbol;
  }
}

}  // namespace
