/*
 * Builds the element tree of a table from its record, from the top down: the table adds its
 * columns and rows, a row its cells, a cell its image and texts. Each level returns a new node
 * that passes to the parent, or to the caller at the top. The caption is a separate paragraph that
 * the table element does not contain.
 */
#include "report/html_table.h"

#include <memory>

#include "report/html_markup.h"
#include "report/html_pict.h"

namespace {

// "\xC7\xA5 " is the caption word for a table in code page 949.
const char kTableWord[] = "\xC7\xA5 ";

// A span of 1 or less writes nothing, which HTML reads as 1; a span of 3 gives colspan='3'.
void AddSpan(RPT_ATTR_LIST& attributes, const char* name, int span) {
  if (span <= 1) return;
  CString value;
  value.Format("%d", span);
  rpt::AddAttribute(attributes, name, value);
}

}  // namespace

// ---- CHtmlTD

CHtmlTD::CHtmlTD(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlTD::~CHtmlTD() = default;

CXmlElements* CHtmlTD::MakeElements() {
  T_ELEMS_XML element = rpt::NamedElement("td");
  rpt::AddClass(element.arrAttr, m_Data.strClass);
  AddSpan(element.arrAttr, "colspan", m_Data.nColSpan);
  AddSpan(element.arrAttr, "rowspan", m_Data.nRowSpan);
  if (!m_Data.strWidth.IsEmpty())
    rpt::AddAttribute(element.arrAttr, "width", rpt::EscapeTemplateAttribute(m_Data.strWidth));
  const T_PICT_HTML& picture = m_Data.Pict;
  // The path alone decides whether there is an image. An empty class drops only the class and size
  // attributes, whereas a picture paragraph without a class has no image at all.
  if (!picture.strPath.IsEmpty()) {
    T_ELEM_XML image = rpt::NamedLeaf("img");
    if (!picture.strClass.IsEmpty()) {
      rpt::AddClass(image.arrAttr, picture.strClass);
      CHtmlPict::AddSizeAttributes(picture, image.arrAttr);
    }
    rpt::AddAttribute(image.arrAttr, "src", rpt::EscapeTemplateAttribute(picture.strPath));
    element.arrElem.Add(image);
  }
  // The smart pointer frees the unfinished cell if building a child throws.
  std::unique_ptr<CXmlElements> cell(rpt::NewNode(m_pFile, element));
  for (INT_PTR i = 0; i < m_Data.arrText.GetSize(); ++i) {
    const T_TEXT_HTML& text = m_Data.arrText[i];
    // Breaks stand only between texts: three texts get two.
    if (i > 0) rpt::AppendChild(*cell, MakeBreak());
    T_ELEMS_XML span = rpt::NamedElement("SPAN");
    span.strContent = rpt::LinkedText(text.strText, text.nLinkKind, text.strLinkTarget, text.strLinkText);
    std::unique_ptr<CXmlElements> node(rpt::NewNode(m_pFile, span));
    // The runs become children of this text's span, so they stay on its side of the next break.
    CHtmlText::AppendRuns(m_pFile, text.arrChar, *node);
    rpt::AppendChild(*cell, node.release());
  }
  return cell.release();
}

// ---- CHtmlTR

CHtmlTR::CHtmlTR(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlTR::~CHtmlTR() = default;

CXmlElements* CHtmlTR::MakeElements() {
  // A row without cells yields an unnamed node instead of null, so the table can append the result
  // unchecked.
  if (m_Data.arrTD.IsEmpty()) return new CXmlElements(m_pFile);
  T_ELEMS_XML element = rpt::NamedElement("tr");
  rpt::AddClass(element.arrAttr, m_Data.strClass);
  std::unique_ptr<CXmlElements> row(rpt::NewNode(m_pFile, element));
  CHtmlTD cell(m_pFile);
  for (const T_TD_HTML& data : m_Data.arrTD) {
    // One builder serves all cells; assigning the whole record leaves nothing of the previous cell
    // behind.
    cell.m_Data = data;
    rpt::AppendChild(*row, cell.MakeElements());
  }
  return row.release();
}

// ---- CHtmlTable

CHtmlTable::CHtmlTable(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlTable::~CHtmlTable() = default;

void CHtmlTable::SetData(T_TABLE_HTML& data) { m_Data = data; }

// MakeCaption does not test this itself: with an empty caption it still builds a paragraph,
// holding just the table word.
int CHtmlTable::HasCaption() { return m_Data.strCaption.IsEmpty() ? 0 : 1; }

CXmlElements* CHtmlTable::MakeCaption() {
  T_ELEMS_XML element = rpt::NamedElement("p");
  rpt::AddAttribute(element.arrAttr, "class", rpt::EscapeTemplateAttribute(m_Data.strCaptionClass));
  // The page break goes on the caption paragraph; MakeElements does not read it.
  if (m_Data.nPageBreak) rpt::AddAttribute(element.arrAttr, "style", rpt::kPageBreakStyle);
  T_ELEM_XML words;  // no name: only its content is written
  words.strContent = kTableWord + m_Data.strCaption;
  element.arrElem.Add(words);
  return rpt::NewNode(m_pFile, element);
}

CXmlElements* CHtmlTable::MakeElements() {
  T_ELEMS_XML element = rpt::NamedElement("table");
  if (!m_Data.strClass.IsEmpty()) {
    rpt::AddAttribute(element.arrAttr, "class", rpt::EscapeTemplateAttribute(m_Data.strClass));
    rpt::AddAttribute(element.arrAttr, "rules", "all");
  }
  // A column gets its COL even when its class is empty, because HTML matches COL elements to
  // columns by position.
  for (const T_COL_HTML& column : m_Data.arrCol) {
    T_ELEM_XML col = rpt::NamedLeaf("COL");
    rpt::AddAttribute(col.arrAttr, "class", rpt::EscapeTemplateAttribute(column.strClass));
    element.arrElem.Add(col);
  }
  std::unique_ptr<CXmlElements> table(rpt::NewNode(m_pFile, element));
  CHtmlTR row(m_pFile);
  // Header rows come first and are built just like body rows, so one header and two body rows give
  // three "tr" in that order.
  for (const CArray<T_TR_HTML>* rows : {&m_Data.arrHeaderTR, &m_Data.arrBodyTR}) {
    for (const T_TR_HTML& data : *rows) {
      row.m_Data = data;
      rpt::AppendChild(*table, row.MakeElements());
    }
  }
  return table.release();
}
