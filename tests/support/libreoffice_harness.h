#pragma once
// Checks of RTF output against a real reader: LibreOffice converts the
// documents of a test program to flat ODT (one XML file each) and the tests
// query the result with XPath.  LibreOffice is slow to start, so every
// document of a test program is registered up front (at static
// initialisation) and the whole batch is converted in one run at the first
// look-up.  Without LibreOffice the tests skip, or fail when CI=true.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

struct _xmlDoc;
struct _xmlXPathContext;

namespace rpt_test {

// A minimal document around RTF body fragments: the 14 built-in fonts, the
// 545-colour table, then `sectionWords` (page set-up) and `body`.
std::string WrapRtfDocument(std::string_view body, std::string_view sectionWords = {});

// A converted document, queried with XPath 1.0.  The usual ODF prefixes
// (office, style, text, table, fo, svg, draw, loext) are bound.
class FlatOdt {
 public:
  explicit FlatOdt(const std::string& path);
  ~FlatOdt();
  FlatOdt(const FlatOdt&) = delete;
  FlatOdt& operator=(const FlatOdt&) = delete;

  bool IsLoaded() const;
  // Number of nodes the expression selects (0 for an invalid expression).
  int Count(const std::string& xpath) const;
  // The string value of the expression (of its first node for node sets).
  std::string String(const std::string& xpath) const;
  std::vector<std::string> Strings(const std::string& xpath) const;
  // All text of the document body, paragraphs separated by line ends.
  std::string BodyText() const;
  // An attribute of the text properties of the first text span whose text
  // is `spanText` (empty when there is none).
  std::string SpanProperty(const std::string& spanText, const std::string& attribute) const;
  // An attribute of the paragraph properties of the first paragraph whose
  // text contains `text`.
  std::string ParagraphProperty(const std::string& text, const std::string& attribute) const;
  // An attribute of the properties element `element` of style `name`.
  std::string StyleProperty(const std::string& name, const std::string& element, const std::string& attribute) const;

 private:
  _xmlDoc* m_doc = nullptr;
  _xmlXPathContext* m_context = nullptr;
};

// True when a missing LibreOffice is a failure (CI=true).
bool LibreOfficeRequired();

class LibreOfficeDocument {
 public:
  // `build` makes the whole RTF document; it runs when the batch converts.
  LibreOfficeDocument(std::string name, std::function<std::string()> build);
  // The converted document, or null when LibreOffice is missing or the
  // conversion failed (see Problem()).  Also reports a document that does
  // not pass the RTF checker as a failure of the calling test.
  const FlatOdt* Get() const;
  const std::string& Rtf() const;
  std::string Problem() const;
  // True when no LibreOffice was found, as opposed to a failed conversion.
  bool IsLibreOfficeMissing() const;

 private:
  size_t m_index;
};

}  // namespace rpt_test

// Declares `var` as the converted document of `handle`, or ends the test:
// skipped without LibreOffice, failed under CI or when the conversion failed.
#define RPT_LIBREOFFICE_DOCUMENT(var, handle)                                          \
  const ::rpt_test::FlatOdt* var = (handle).Get();                                     \
  if (!var) {                                                                          \
    if (::rpt_test::LibreOfficeRequired() || !(handle).IsLibreOfficeMissing())         \
      FAIL() << (handle).Problem();                                                    \
    else                                                                               \
      GTEST_SKIP() << (handle).Problem();                                              \
  }
