/*
 * Turns the pieces of a report, such as headings, index lines, text and the cover, into trees of
 * XML elements. Each builder takes a copy of its data first and then makes a new node from it on
 * request, so one builder can be refilled and used again. The nodes are returned as raw pointers
 * that the caller takes over. Headings and index lines depend on each other: an index link works
 * only if its anchor text equals the heading's.
 */
#include "report/html_fragment.h"

#include <memory>

#include "report/html_markup.h"

namespace {

// The content goes in as markup, unescaped here; callers with plain text escape it first, as the
// cover lines do.
CXmlElements* Paragraph(CTelbarFileBase* writer, const CString& className, const CString& content) {
  T_ELEMS_XML element = rpt::NamedElement("p");
  rpt::AddClass(element.arrAttr, className);
  element.strContent = content;
  return rpt::NewNode(writer, element);
}

}  // namespace

// ---- CHtml

CHtml::CHtml(CTelbarFileBase* writer) : m_pFile(writer) {}
CHtml::~CHtml() = default;

CXmlElements* CHtml::MakeBreak() {
  T_ELEMS_XML element = rpt::NamedElement("br");
  return rpt::NewNode(m_pFile, element);
}

// ---- CHtmlTitle

CHtmlTitle::CHtmlTitle(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlTitle::~CHtmlTitle() = default;

void CHtmlTitle::SetData(T_TITL_HTML& data) { m_Data = data; }

CXmlElements* CHtmlTitle::MakeElements() {
  // Held to the six heading levels HTML has: 0 becomes 1 and 9 becomes 6.
  const int level = m_Data.nLevel < 1 ? 1 : (m_Data.nLevel > 6 ? 6 : m_Data.nLevel);
  CString name;
  name.Format("h%d", level);
  T_ELEMS_XML element = rpt::NamedElement(name);
  rpt::AddClass(element.arrAttr, m_Data.strClass);
  if (m_Data.nPageBreak) rpt::AddAttribute(element.arrAttr, "style", rpt::kPageBreakStyle);
  // The anchor is escaped with the same function as the link in CHtmlIndex, so both sides spell
  // the same name.
  element.strContent = "<A name='" + rpt::EscapeTemplateAttribute(m_Data.strAnchor) + "'></A>" + m_Data.strText;
  return rpt::NewNode(m_pFile, element);
}

// ---- CHtmlChap

CHtmlChap::CHtmlChap(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlChap::~CHtmlChap() = default;

void CHtmlChap::SetData(T_CHAP_HTML& data) { m_Data = data; }

CXmlElements* CHtmlChap::MakeElements() { return Paragraph(m_pFile, m_Data.strClass, m_Data.strText); }

// ---- CHtmlIndex

CHtmlIndex::CHtmlIndex(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlIndex::~CHtmlIndex() = default;

void CHtmlIndex::SetData(T_INDX_HTML& data) { m_Data = data; }

CXmlElements* CHtmlIndex::MakeElements() {
  // The anchor serves twice, as link target and as visible number: anchor "2.1" with text "Scope"
  // links to #2.1 and reads "2.1 Scope".
  const CString content = "<A href='#" + rpt::EscapeTemplateAttribute(m_Data.strAnchor) + "'>" +
                          rpt::EscapeTemplateText(m_Data.strAnchor) + " " + rpt::EscapeTemplateText(m_Data.strText) +
                          "</A>";
  return Paragraph(m_pFile, m_Data.strClass, content);
}

// ---- CHtmlChar

CHtmlChar::CHtmlChar(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlChar::~CHtmlChar() = default;

CXmlElements* CHtmlChar::MakeElements() {
  T_ELEMS_XML element = rpt::NamedElement("SPAN");
  // No line breaks around a run, since browsers show a newline between two inline elements as a
  // space, which could split a word.
  element.nLineBreakStart = 0;
  element.nLineBreakEnd = 0;
  rpt::AddClass(element.arrAttr, m_strClass);
  element.strContent = m_strText;
  return rpt::NewNode(m_pFile, element);
}

// ---- CHtmlText

CHtmlText::CHtmlText(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlText::~CHtmlText() = default;

void CHtmlText::SetData(T_TEXT_HTML& data) { m_Data = data; }

void CHtmlText::AppendRuns(CTelbarFileBase* writer, const CArray<T_CHAR_HTML>& runs, CXmlElements& parent) {
  // One builder serves all the runs, because MakeElements copies its class and text into a new
  // element each time.
  CHtmlChar run(writer);
  for (const T_CHAR_HTML& data : runs) {
    run.m_strClass = data.strClass;
    run.m_strText = data.strText;
    rpt::AppendChild(parent, run.MakeElements());
  }
}

CXmlElements* CHtmlText::MakeElements() {
  T_ELEMS_XML element = rpt::NamedElement("p");
  rpt::AddClass(element.arrAttr, m_Data.strClass);
  if (m_Data.nPageBreak) rpt::AddAttribute(element.arrAttr, "style", rpt::kPageBreakStyle);
  element.strContent =
      rpt::LinkedText(m_Data.strText, m_Data.nLinkKind, m_Data.strLinkTarget, m_Data.strLinkText);
  // Owns the node while the runs are added, so an exception on the way frees it; release() then
  // passes it to the caller.
  std::unique_ptr<CXmlElements> node(rpt::NewNode(m_pFile, element));
  AppendRuns(m_pFile, m_Data.arrChar, *node);
  return node.release();
}

// ---- CHtmlCover

CHtmlCover::CHtmlCover(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlCover::~CHtmlCover() = default;

void CHtmlCover::SetData(T_COVER_HTML& data) { m_Data = data; }

CXmlElements* CHtmlCover::MakeElements(int withRule) {
  // The root stays without a name and serves only to hold the cover's parts together as siblings.
  T_ELEMS_XML untagged;
  std::unique_ptr<CXmlElements> cover(rpt::NewNode(m_pFile, untagged));
  // The order of the rows is the order on the page. The members are references into m_Data, so
  // nothing is copied, and an empty text still yields its paragraph.
  const struct {
    const CString& text;
    const CString& className;
  } lines[] = {
      {m_Data.strSuperTitle, m_Data.strSuperTitleClass},
      {m_Data.strTitle, m_Data.strTitleClass},
      {m_Data.strSubTitle, m_Data.strSubTitleClass},
      {m_Data.strDate, m_Data.strDateClass},
  };
  for (const auto& line : lines)
    rpt::AppendChild(*cover, Paragraph(m_pFile, line.className, rpt::EscapeTemplateText(line.text)));
  // The optional rule lands between the date and the picture, since children are appended in page
  // order.
  if (withRule) {
    T_ELEMS_XML rule = rpt::NamedElement("hr");
    rpt::AddAttribute(rule.arrAttr, "size", "2px");
    rpt::AddAttribute(rule.arrAttr, "width", "100%");
    rpt::AppendChild(*cover, rpt::NewNode(m_pFile, rule));
  }
  T_ELEMS_XML picture = rpt::NamedElement("p");
  rpt::AddAttribute(picture.arrAttr, "width", "100%");
  rpt::AddClass(picture.arrAttr, m_Data.strCoverPictClass);
  picture.strContent = rpt::EscapeTemplateText(m_Data.strCoverPict);
  rpt::AppendChild(*cover, rpt::NewNode(m_pFile, picture));
  return cover.release();
}
