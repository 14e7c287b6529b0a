/*
 * Builds the XSLT stylesheet that turns the report's data file into an HTML page. MakeXslData
 * loads the styles, then makes a main template for the page frame and separate templates for
 * cover, cover tables, index lists and chapters. Each template reaches its data through paths
 * whose element names and IDs must agree with those in the data file. Title, figure and table
 * counters are shared state that advances while the chapters are built, so the order of the calls
 * decides the printed numbers. The finished tree is then written through the document's own text
 * writer.
 */
#include "report/xsl_document.h"

#include <cstdio>
#include <memory>

#include "platform/file.h"
#include "platform/message_box.h"
#include "report/report_encoding.h"
#include "report/report_file.h"
#include "report/html_fragment.h"
#include "report/html_markup.h"
#include "report/html_pict.h"
#include "report/html_table.h"
#include "report/xml_escape.h"

namespace {

CString Formatted(const char* format, int value) {
  CString text;
  text.Format(format, value);
  return text;
}

// The numbered paths passed here put their IDs in double quotes, because the start tag encloses
// attribute values in single ones.
CXmlElements* NewTemplate(CTelbarFileBase* writer, const CString& match) {
  T_ELEMS_XML element = rpt::NamedElement("xsl:template");
  rpt::AddAttribute(element.arrAttr, "match", match);
  return rpt::NewNode(writer, element);
}

// The elements a fragment makes of `data`.
template <class FRAGMENT, class DATA>
CXmlElements* FragmentOf(CTelbarFileBase* writer, DATA& data) {
  FRAGMENT fragment(writer);
  fragment.SetData(data);
  return fragment.MakeElements();
}

// "Chapter2" .. "Chapter6": the data file's element name of a sub-chapter.
CString SubChapterPath(const CString& parentPath, int depth, int number) {
  // The trailing slash lets callers append a child name directly. Sub-chapter 3 at depth 2 under
  // an empty parent path gives Chapter2[@ID="3"]/, and its first sub-chapter adds
  // Chapter3[@ID="1"]/ to that.
  CString path;
  path.Format("%sChapter%d[@ID=\"%d\"]/", parentPath, depth, number);
  return path;
}

}  // namespace

// m_pRoot is created from m_pFile, so the class has to declare m_pFile first: members are
// initialised in the order of their declaration.
CXslDocument::CXslDocument(CReportData* data)
    : m_pData(data),
      m_pFile(new CTelbarFileBase()),
      m_pRoot(new CXmlElements(m_pFile)),
      m_nTitleCounter{0, 0, 0, 0, 0, 0},
      m_nFigureCounter(0),
      m_nTableCounter(0) {}

CXslDocument::~CXslDocument() {
  // The tree goes before the writer, which its nodes only borrow.
  delete m_pRoot;
  delete m_pFile;
  m_mapCss.RemoveAll();
}

void CXslDocument::SetFilePathName(CString pathName) { m_strPathName = pathName; }

int CXslDocument::WriteXSLFile() {
  const CString fileName = m_strPathName + ".xsl";
  m_pFile->Set_FileName(fileName);
  // The tree is complete before WriteReportFile is called, so the callback only has to write it
  // out.
  if (!MakeXslData()) return 0;

  T_INFO_XSL info;
  m_pData->GetXslInfo(info);
  return rpt::WriteReportFile(fileName, rpt::CodePageOfEncoding(info.strEncoding), *m_pFile,
                              [&] { return WriteXSLInfo() && m_pRoot->WriteElements(); });
}

// Every run starts from an empty template list and counters at 0, so the
// same data always gives the same stylesheet.
int CXslDocument::MakeXslData() {
  ClearTree();
  for (int& counter : m_nTitleCounter) counter = 0;
  m_nFigureCounter = 0;
  m_nTableCounter = 0;
  m_OpenChapters.Clear();

  // Both style tables must be filled before any template is made: MakeCss reads m_mapCss for the
  // style sheet text, and CssName looks up m_CssNames while the fragments are built.
  m_mapCss.RemoveAll();
  m_CssNames.clear();
  CArray<UINT, UINT> cssKeys;
  m_pData->GetCssKList(cssKeys);
  for (UINT key : cssKeys) {
    T_CSS_RPT css;
    css.Initialize();
    // A key without data gets no entry, and CssName later returns an empty class name for it.
    if (!m_pData->GetCssData(key, css)) continue;
    T_CSS_HTML html;
    ConvertCssToHtml(css, html);
    m_mapCss.SetAt(key, html);
    m_CssNames[key] = html.strName;
  }

  T_INFO_XSL info;
  m_pData->GetXslInfo(info);
  T_ELEMS_XML root = rpt::NamedElement("xsl:stylesheet");
  MakeNameSpace(root.arrAttr);
  T_ELEM_XML output = rpt::NamedLeaf("xsl:output");
  rpt::AddAttribute(output.arrAttr, "method", "html");
  rpt::AddAttribute(output.arrAttr, "encoding", rpt::EscapeXmlAttribute(info.strEncoding, '\''));
  root.arrElem.Add(output);
  m_pRoot->SetElements(root);

  T_REPORT_RPT report;
  m_pData->GetReportData(report);
  CArray<UINT, UINT> chapters(report.arrChapK), indexLists(report.arrIndxK), coverTables(report.arrCoverTableK);
  rpt::AppendChild(*m_pRoot, MakeMainTemplate(coverTables, chapters, indexLists));
  rpt::AppendChild(*m_pRoot, MakeCoverTemplate());
  // The number is the position in the key list, as in the data file. The second key is C2 even
  // when the first has no table data.
  for (INT_PTR i = 0; i < coverTables.GetSize(); ++i)
    rpt::AppendChild(*m_pRoot, MakeCoverTableTemplate(coverTables[i], static_cast<int>(i + 1)));
  for (UINT key : indexLists) rpt::AppendChild(*m_pRoot, MakeIndexListTemplate(key));
  // Chapters must be built in list order, since each enabled one raises the first title counter.
  // The printed number therefore counts enabled chapters, while nNumber only addresses the element
  // in the data file.
  for (UINT key : chapters) rpt::AppendChild(*m_pRoot, MakeChapterTemplate(key));
  return 1;
}

int CXslDocument::MakeNameSpace(RPT_ATTR_LIST& attributes) {
  T_INFO_XSL xsl;
  m_pData->GetXslInfo(xsl);
  T_INFO_XML xml;
  m_pData->GetXmlInfo(xml);
  attributes.RemoveAll();
  rpt::AddAttribute(attributes, "version", "1.0");
  rpt::AddAttribute(attributes, "xmlns:xsl", rpt::EscapeXmlAttribute(xsl.strXslNameSpace, '\''));
  rpt::AddAttribute(attributes, "xmlns:fo", rpt::EscapeXmlAttribute(xsl.strFoNameSpace, '\''));
  // KQ takes its URI from the data file's settings, not the stylesheet's, so that the prefix means
  // the same namespace in both documents.
  rpt::AddAttribute(attributes, "xmlns:KQ", rpt::EscapeXmlAttribute(xml.strNameSpace, '\''));
  return 1;
}

CString CXslDocument::MakeCss() {
  CString css;
  POSITION position = m_mapCss.GetStartPosition();
  while (position) {
    UINT key = 0;
    T_CSS_HTML html;
    m_mapCss.GetNextAssoc(position, key, html);
    CString declarations;
    const RPT_CSS_PROPERTY* properties = GetCssProperties();
    for (int i = 0; i < RPT_CSS_PROPERTY_COUNT; ++i) {
      // The property table pairs a CSS name with a pointer to the string member holding its value.
      // Empty values are left out, so the browser applies the inherited or default one.
      const CString& value = html.*properties[i].member;
      if (value.IsEmpty()) continue;
      if (i != 0) declarations += ' ';  // the first property, color, starts the line
      declarations += CString(properties[i].name) + ":" + rpt::EscapeCssValue(value) + ";";
    }
    if (html.nPageBreakBefore) declarations += " page-break-before:always;";
    if (!html.strName.IsEmpty())
      css += "." + rpt::EscapeCssName(html.strName) + "\n{\n" + declarations + "\n}\n";
    else
      css += declarations;
  }
  return css;
}

int CXslDocument::ConvertCssToHtml(T_CSS_RPT& css, T_CSS_HTML& html) {
  // Assigns only the base part of `html`; members that T_CSS_HTML adds itself are not touched.
  static_cast<T_CSS_RPT&>(html) = css;
  return 1;
}

CXmlElements* CXslDocument::MakeMainTemplate(CArray<UINT, UINT>& coverTables, CArray<UINT, UINT>& chapters,
                                             CArray<UINT, UINT>& indexLists) {
  // The template for the document root holds the page frame. Its body applies the other templates
  // in reading order: cover, cover tables, index lists, chapters.
  std::unique_ptr<CXmlElements> main(NewTemplate(m_pFile, "/"));
  T_ELEMS_XML html = rpt::NamedElement("html");
  std::unique_ptr<CXmlElements> htmlNode(rpt::NewNode(m_pFile, html));

  T_ELEMS_XML head = rpt::NamedElement("head");
  T_ELEM_XML title = rpt::NamedLeaf("title");
  // The page title is selected from the data file when the stylesheet runs, and the path is
  // relative to the document root matched here.
  title.strContent = m_Function.ValueSelect("Report/Title");
  head.arrElem.Add(title);
  T_ELEM_XML style = rpt::NamedLeaf("style");
  rpt::AddAttribute(style.arrAttr, "type", "text/css");
  style.strContent = MakeCss();
  head.arrElem.Add(style);
  rpt::AppendChild(*htmlNode, rpt::NewNode(m_pFile, head));

  T_ELEMS_XML body = rpt::NamedElement("body");
  T_ELEM_XML apply;
  auto applyTemplates = [&](const CString& select) {
    m_Function.ApplyTemplates(select, apply);
    body.arrElem.Add(apply);
  };
  applyTemplates("/Report");
  for (INT_PTR i = 0; i < coverTables.GetSize(); ++i) {
    T_TABLE_RPT table;
    // Selects a table only if its data can be read, the same condition under which
    // MakeCoverTableTemplate makes a template. An element selected without one would fall to
    // XSLT's built-in rules, which print its bare text.
    if (m_pData->GetTableData(coverTables[i], table))
      applyTemplates(Formatted("/Report/Table[@ID=\"C%d\"]", static_cast<int>(i + 1)));
  }
  for (UINT key : indexLists) {
    T_INDX_RPT index;
    if (m_pData->GetIndxData(key, index))
      applyTemplates("/Report/Index[@ID=" + rpt::XPathLiteralAttribute(index.strID) + "]");
  }
  for (UINT key : chapters) {
    T_CHAP_RPT chapter;
    // The same test as in MakeChapterTemplate, so a disabled chapter gets neither a select nor a
    // template.
    if (m_pData->GetChapData(key, chapter) && chapter.nEnable)
      applyTemplates(Formatted("/Report/Chapter[@ID=\"%d\"]", chapter.nNumber));
  }
  rpt::AppendChild(*htmlNode, rpt::NewNode(m_pFile, body));
  rpt::AppendChild(*main, htmlNode.release());
  return main.release();
}

CXmlElements* CXslDocument::MakeCoverTemplate() {
  std::unique_ptr<CXmlElements> cover(NewTemplate(m_pFile, "/Report"));
  T_REPORT_RPT report;
  m_pData->GetReportData(report);
  // Without a title the template stays empty but still exists. The main template selects /Report
  // in any case, and without a match the built-in rules would print the text of the whole report
  // at this point.
  if (report.strTitle.IsEmpty()) return cover.release();
  T_COVER_HTML data;
  // The cover texts are handed over as the report data holds them, not as selects; of these, the
  // data file's root carries only the title.
  data.strTitle = report.strTitle;
  data.strSuperTitle = report.strSuperTitle;
  data.strSubTitle = report.strSubTitle;
  data.strDate = report.strDate;
  data.strCoverPict = report.strCoverPict;
  data.strTitleClass = CssName(report.nTitleCssK);
  data.strSuperTitleClass = CssName(report.nSuperTitleCssK);
  data.strSubTitleClass = CssName(report.nSubTitleCssK);
  data.strDateClass = CssName(report.nDateCssK);
  data.strCoverPictClass = CssName(report.nCoverPictCssK);
  CHtmlCover fragment(m_pFile);
  fragment.SetData(data);
  rpt::AppendChild(*cover, fragment.MakeElements(report.nRule));
  return cover.release();
}

CXmlElements* CXslDocument::MakeCoverTableTemplate(UINT tableKey, int number) {
  T_TABLE_RPT table;
  table.Initialize();
  // A node without name or children writes nothing, so the caller can append the result without
  // testing for null.
  if (!m_pData->GetTableData(tableKey, table)) return new CXmlElements(m_pFile);
  std::unique_ptr<CXmlElements> element(NewTemplate(m_pFile, Formatted("/Report/Table[@ID=\"C%d\"]", number)));
  T_TABLE_HTML data;
  // Number 2 with prefix "C" gives /Report/Table[@ID="C2"], the element that this template
  // matches.
  MakeTableHtml(table, "/Report", data, number, "C");
  rpt::AppendChild(*element, FragmentOf<CHtmlTable>(m_pFile, data));
  return element.release();
}

CXmlElements* CXslDocument::MakeIndexListTemplate(UINT indexKey) {
  T_INDX_RPT index;
  if (!m_pData->GetIndxData(indexKey, index)) return new CXmlElements(m_pFile);
  std::unique_ptr<CXmlElements> element(
      NewTemplate(m_pFile, "/Report/Index[@ID=" + rpt::XPathLiteralAttribute(index.strID) + "]"));
  T_INDX_HTML data;
  data.strClass = CssName(index.nCssK);
  data.strText = index.strText;
  data.strAnchor = index.strID;
  rpt::AppendChild(*element, FragmentOf<CHtmlIndex>(m_pFile, data));
  return element.release();
}

// ---- chapters and titles

CXmlElements* CXslDocument::MakeChapterTemplate(UINT chapterKey) {
  T_CHAP_RPT chapter;
  chapter.Initialize();
  // Leaves before the counters move, so a missing or disabled chapter causes no gap in the
  // numbering.
  if (!m_pData->GetChapData(chapterKey, chapter) || !chapter.nEnable) return new CXmlElements(m_pFile);

  ++m_nTitleCounter[0];
  // A new chapter restarts everything below it. Counters of 1,2,1,0,0,0 become 2,0,0,0,0,0, and
  // the chapter's first captioned figure is then 2.1.
  for (int level = 1; level < 6; ++level) m_nTitleCounter[level] = 0;
  m_nFigureCounter = 0;
  m_nTableCounter = 0;

  std::unique_ptr<CXmlElements> element(new CXmlElements(m_pFile));
  // The template's own record with the rule as its leaf.
  T_ELEMS_XML templ = rpt::NamedElement("xsl:template");
  rpt::AddAttribute(templ.arrAttr, "match", Formatted("/Report/Chapter[@ID=\"%d\"]", chapter.nNumber));
  if (chapter.nRule) {
    T_ELEM_XML rule = rpt::NamedLeaf("hr");
    rpt::AddAttribute(rule.arrAttr, "size", "2px");
    rpt::AddAttribute(rule.arrAttr, "width", "100%");
    // As a leaf of the template's record, the rule is written before the chapter paragraph, which
    // is a child node.
    templ.arrElem.Add(rule);
  }
  element->SetElements(templ);

  T_CHAP_HTML paragraphData;
  paragraphData.strClass = CssName(chapter.nCssK);
  std::unique_ptr<CXmlElements> paragraph(FragmentOf<CHtmlChap>(m_pFile, paragraphData));

  T_TITL_RPT title;
  // The path is empty because the template already stands on the chapter element, so its title is
  // simply the child Title.
  if (m_pData->GetTitlData(chapter.nTitlK, title) && !title.strText.IsEmpty())
    rpt::AppendChild(*paragraph, MakeTitle(CString(), 1, title));
  // Marks the chapter as open while its content is built. MakeSubChapter refuses open chapters, so
  // one that lists itself or an ancestor is not repeated inside itself.
  m_OpenChapters.Enter(chapterKey);
  AddChapterContent(*paragraph, chapter, 1, CString());
  m_OpenChapters.Leave(chapterKey);
  rpt::AppendChild(*element, paragraph.release());
  return element.release();
}

// The paragraphs of a chapter at `depth`, then its sub-chapters.
void CXslDocument::AddChapterContent(CXmlElements& element, T_CHAP_RPT& chapter, int depth, const CString& path) {
  // Paths built from here on are relative to the top chapter's element, since sub-chapters are
  // written inside its template and get none of their own.
  for (UINT key : chapter.arrParaK) {
    T_PARA_RPT paragraph;
    paragraph.Initialize();
    if (m_pData->GetParaData(key, paragraph)) rpt::AppendChild(element, MakeParagraph(path, paragraph));
  }
  // Six levels is the limit of m_nTitleCounter; a sub-chapter at depth 7 would count in an entry
  // past its end.
  if (depth >= 6) return;
  for (UINT key : chapter.arrSubChapK)
    if (CXmlElements* sub = MakeSubChapter(key, depth + 1, path)) rpt::AppendChild(element, sub);
}

// Null for a missing or disabled sub-chapter, or one inside itself.
CXmlElements* CXslDocument::MakeSubChapter(UINT chapterKey, int depth, const CString& parentPath) {
  T_CHAP_RPT chapter;
  chapter.Initialize();
  // Tested before anything is counted, so a skipped sub-chapter uses up no number.
  if (!m_pData->GetChapData(chapterKey, chapter) || !chapter.nEnable || m_OpenChapters.IsOpen(chapterKey))
    return nullptr;
  T_CHAP_HTML paragraphData;
  paragraphData.strClass = CssName(chapter.nCssK);
  std::unique_ptr<CXmlElements> paragraph(FragmentOf<CHtmlChap>(m_pFile, paragraphData));
  const CString path = SubChapterPath(parentPath, depth, chapter.nNumber);

  // Has to precede MakeTitle, which prints these counters. At depth 3, counters of 2,1,1,4,0,0
  // become 2,1,2,0,0,0: this level moves on and the deeper ones restart.
  ++m_nTitleCounter[depth - 1];
  for (int level = depth; level < 6; ++level) m_nTitleCounter[level] = 0;

  T_TITL_RPT title;
  if (m_pData->GetTitlData(chapter.nTitlK, title)) rpt::AppendChild(*paragraph, MakeTitle(path, depth, title));
  m_OpenChapters.Enter(chapterKey);
  AddChapterContent(*paragraph, chapter, depth, path);
  m_OpenChapters.Leave(chapterKey);
  return paragraph.release();
}

CXmlElements* CXslDocument::MakeTitle(CString path, int level, T_TITL_RPT& title) {
  UINT cssKey = title.nCssK;
  // A title without a style of its own takes the default for its level. This relies on the six
  // title slots following one another from DCSS_TITLE1.
  if (cssKey == 0 && level >= 1 && level <= 6) cssKey = m_pData->GetDefaultCssK(DCSS_TITLE1 + level - 1);

  CString number;
  switch (m_pData->GetTitleNumberStyle(level)) {
    case 0: {
      int numbers = 0;
      // Joins the counters down to the first zero. A top chapter gives "2." and keeps its dot,
      // while 2,1,3 gives "2.1.3." and loses the last one below.
      for (; numbers < 6 && m_nTitleCounter[numbers] != 0; ++numbers)
        number += Formatted("%d.", m_nTitleCounter[numbers]);
      if (numbers > 1 && number.Right(1) == ".") number = number.Left(number.GetLength() - 1);
      break;
    }
    case 1:
      // This style shows only the counter of the title's own level, so the third sub-chapter reads
      // "(3)" whatever its parents' numbers are.
      if (level >= 1 && level <= 6) number = Formatted("(%d)", m_nTitleCounter[level - 1]);
      break;
    default:
      break;
  }

  T_TITL_HTML data;
  data.nLevel = level;
  data.strClass = CssName(cssKey);
  data.strText = number + " " + m_Function.ValueSelect(path + "Title");
  // The anchor is the printed number itself, so it is empty when the style prints none.
  data.strAnchor = number;
  data.nPageBreak = title.nPageBreak;
  return FragmentOf<CHtmlTitle>(m_pFile, data);
}

// ---- paragraphs

CXmlElements* CXslDocument::MakeParagraph(CString path, T_PARA_RPT& paragraph) {
  // A node without a name: it groups the paragraph's contents, which are written straight into the
  // chapter's element. A disabled paragraph returns it empty.
  std::unique_ptr<CXmlElements> element(new CXmlElements(m_pFile));
  if (!paragraph.nEnable) return element.release();
  CString paragraphPath;
  // Unlike a chapter path, this one ends without a slash, so the parts added below start with one.
  paragraphPath.Format("%sParagraph[@ID=\"%d\"]", path, paragraph.nNumber);
  rpt::VisitContent(*m_pData, paragraph.arrContentK,
                    {[&](T_TEXT_RPT& text, int index) {
                       if (!text.nEnable) return;
                       T_TEXT_HTML data;
                       MakeTextHtml(text, paragraphPath, data, index, 0);
                       rpt::AppendChild(*element, FragmentOf<CHtmlText>(m_pFile, data));
                     },
                     [&](T_PICT_RPT& picture, int index) {
                       if (!picture.nEnable) return;
                       T_PICT_HTML data;
                       MakePictHtml(picture, paragraphPath, data, index, 0);
                       rpt::AppendChild(*element, FragmentOf<CHtmlPict>(m_pFile, data));
                     },
                     [&](T_TABLE_RPT& table, int index) {
                       if (!table.nEnable) return;
                       // Raised before AddTable, because the caption number is read while the
                       // table is filled. Each enabled table of a paragraph counts, with or
                       // without a caption.
                       ++m_nTableCounter;
                       AddTable(*element, table, paragraphPath + Formatted("/Table[@ID=\"%d\"]", index));
                     }});
  return element.release();
}

// A table of a paragraph: its caption paragraph, the table and a break.
void CXslDocument::AddTable(CXmlElements& element, const T_TABLE_RPT& table, const CString& tablePath) {
  T_TABLE_HTML data;
  FillTableHtml(table, tablePath, data);
  // Set only after FillTableHtml, which starts by initialising the record.
  data.nPageBreak = table.nPageBreak;
  CHtmlTable fragment(m_pFile);
  fragment.SetData(data);
  if (fragment.HasCaption()) rpt::AppendChild(element, fragment.MakeCaption());
  rpt::AppendChild(element, fragment.MakeElements());
  rpt::AppendChild(element, fragment.MakeBreak());
}

int CXslDocument::MakeTextHtml(const T_TEXT_RPT& text, const CString& parentPath, T_TEXT_HTML& out, int index,
                               int inCell) {
  out.Initialize();
  // A text in a table cell gets no class here; elsewhere a text without its own style takes the
  // default text style.
  if (!inCell) out.strClass = CssName(text.nCssK ? text.nCssK : m_pData->GetDefaultCssK(DCSS_TEXT));
  CString textPath;
  // Cell texts are addressed by position, as in Text[2], and other texts by their ID. Both formats
  // take the path and then the number, so one argument list serves either.
  textPath.Format(inCell ? "%s/Text[%d]" : "%s/Text[@ID=\"%d\"]", parentPath, index);
  // A text of its own takes precedence, and the character runs are used only when it is empty.
  if (!text.strText.IsEmpty()) {
    out.strText = m_Function.ValueSelect(textPath);
  } else {
    int runs = 0;
    for (UINT key : text.arrCharK) {
      T_CHAR_RPT character;
      if (!m_pData->GetCharData(key, character)) continue;
      // Counts only the runs whose data is found: if the second of three keys is missing, the
      // third run is addressed as Char 2.
      ++runs;
      T_CHAR_HTML run;
      const int slot = character.nKind == 1 ? DCSS_SUPERSCRIPT : (character.nKind == 2 ? DCSS_SUBSCRIPT : DCSS_CHARACTER);
      run.strClass = CssName(character.nCssK ? character.nCssK : m_pData->GetDefaultCssK(slot));
      // A literal run of kind 0 is placed in the stylesheet itself and escaped for that; the
      // others are selected from the data file. Literal runs still use up a number.
      if (character.nKind == 0 && character.nLiteral)
        run.strText = rpt::EscapeTemplateText(character.strText);
      else
        run.strText = m_Function.ValueSelect(textPath + Formatted("/Char[@ID=\"%d\"]", runs));
      out.arrChar.Add(run);
    }
  }
  out.nPageBreak = text.nPageBreak;
  out.nLinkKind = text.nLinkKind;
  out.strLinkTarget = text.strLinkTarget;
  out.strLinkText = text.strLinkText;
  return 1;
}

int CXslDocument::MakePictHtml(const T_PICT_RPT& picture, const CString& parentPath, T_PICT_HTML& out, int index,
                               int inCell) {
  out.Initialize();
  out.strClass = CssName(picture.nCssK);
  out.strPath = picture.strSource;
  out.strWidth = picture.strWidth;
  // Only captioned pictures outside table cells are numbered. The third one in the second enabled
  // chapter starts with "2.3. ", followed by the content of its Picture element.
  if (!inCell && !picture.strCaption.IsEmpty()) {
    ++m_nFigureCounter;
    CString caption;
    caption.Format("%d.%d. ", m_nTitleCounter[0], m_nFigureCounter);
    out.strCaption = caption + m_Function.ValueSelect(parentPath + Formatted("/Picture[@ID=\"%d\"]", index));
  }
  out.nPageBreak = picture.nPageBreak;
  return 1;
}

int CXslDocument::MakeTDHtml(const T_TD_RPT& cell, const CString& rowPath, T_TD_HTML& out, int index) {
  out.Initialize();
  out.strClass = CssName(cell.nCssK);
  const CString cellPath = rowPath + Formatted("/TD[%d]", index);
  T_PICT_RPT picture;
  // Key 0 means the cell has no picture. The fields are filled here without MakePictHtml, so a
  // cell picture has no caption and leaves the figure counter alone.
  if (cell.nPictK && m_pData->GetPictData(cell.nPictK, picture)) {
    out.Pict.strClass = CssName(picture.nCssK);
    out.Pict.strPath = picture.strSource;
    out.Pict.strWidth = picture.strWidth;
    out.Pict.nPageBreak = picture.nPageBreak;
  }
  int texts = 0;
  for (UINT key : cell.arrContentK) {
    T_TEXT_RPT text;
    if (!m_pData->GetTextData(key, text)) continue;
    T_TEXT_HTML data;
    // The position advances only for texts that were found, since the path counts elements and not
    // keys.
    MakeTextHtml(text, cellPath, data, ++texts, 1);
    out.arrText.Add(data);
  }
  out.nColSpan = cell.nColSpan;
  out.nRowSpan = cell.nRowSpan;
  out.strWidth = cell.strWidth;
  return 1;
}

int CXslDocument::MakeTRHtml(const T_TR_RPT& row, const CString& tablePath, T_TR_HTML& out, int index, int header) {
  out.Initialize();
  out.strClass = CssName(row.nCssK);
  // Header and body rows have different element names, and each kind is counted from 1. The third
  // cell of the second body row is thus addressed as TR[2]/TD[3] below the table.
  const CString rowPath = tablePath + Formatted(header ? "/TH[%d]" : "/TR[%d]", index);
  int cells = 0;
  for (UINT key : row.arrTDK) {
    T_TD_RPT cell;
    if (!m_pData->GetTDData(key, cell)) continue;
    T_TD_HTML data;
    MakeTDHtml(cell, rowPath, data, ++cells);
    out.arrTD.Add(data);
  }
  return 1;
}

int CXslDocument::MakeTableHtml(const T_TABLE_RPT& table, const CString& parentPath, T_TABLE_HTML& out, int number,
                                CString prefix) {
  CString tablePath;
  tablePath.Format("%s/Table[@ID=\"%s%d\"]", parentPath, prefix, number);
  FillTableHtml(table, tablePath, out);
  return 1;
}

void CXslDocument::FillTableHtml(const T_TABLE_RPT& table, const CString& tablePath, T_TABLE_HTML& out) {
  out.Initialize();
  out.strClass = CssName(table.nCssK ? table.nCssK : m_pData->GetDefaultCssK(DCSS_TABLE));
  T_CAPTION_RPT caption;
  if (m_pData->GetCaptionData(table.nCaptionK, caption)) {
    out.strCaptionClass = CssName(caption.nCssK);
    CString number;
    // Reads the counters without changing them, so the caller must have counted the table already.
    number.Format("%d.%d. ", m_nTitleCounter[0], m_nTableCounter);
    out.strCaption = number + m_Function.ValueSelect(tablePath + "/Caption");
  }
  for (UINT key : table.arrColCssK) {
    T_COL_HTML column;
    // A key without a style still adds a column with an empty class, so later columns keep their
    // position.
    column.strClass = CssName(key);
    out.arrCol.Add(column);
  }
  // The entries hold references, so the rows added in the loop go directly into `out`. Header and
  // body share one loop and differ only in the element name chosen by `header`.
  const struct {
    const RPT_KEY_LIST& keys;
    CArray<T_TR_HTML>& rows;
    int header;
  } parts[] = {{table.arrHeaderTRK, out.arrHeaderTR, 1}, {table.arrBodyTRK, out.arrBodyTR, 0}};
  for (const auto& part : parts) {
    // Starts again for each part, because TH and TR positions are counted separately.
    int rows = 0;
    for (UINT key : part.keys) {
      T_TR_RPT row;
      if (!m_pData->GetTRData(key, row)) continue;
      T_TR_HTML data;
      MakeTRHtml(row, tablePath, data, ++rows, part.header);
      part.rows.Add(data);
    }
  }
}

// ---- writing

int CXslDocument::WriteXSLInfo() {
  T_INFO_XSL info;
  m_pData->GetXslInfo(info);
  CString version, encoding, standalone, declaration;
  version.Format("version = '%.1f'", info.dVersion);
  encoding.Format("encoding = '%s'", rpt::EscapeXmlAttribute(info.strEncoding, '\''));
  standalone.Format("standalone = '%s'", info.nStandalone ? "yes" : "no");
  // XML prescribes this order of version, encoding and standalone. The declaration must also be
  // the first thing in the file, so nothing may be written before it.
  declaration.Format("<?xml %s %s %s ?>", version, encoding, standalone);
  m_pFile->Write_String(declaration);
  return 1;
}

// The stylesheet needs no processing instruction; it is the data file that names the stylesheet.
int CXslDocument::WritePI() { return 1; }

int CXslDocument::WriteDocument() { return WriteXSLInfo() && m_pRoot->WriteElements() ? 1 : 0; }

int CXslDocument::WriteElements() { return m_pRoot->WriteElements(); }

void CXslDocument::ClearTree() {
  for (CXmlElements* child : m_pRoot->m_arrChild) delete child;
  // The deleted children must leave the list, or the root's destructor would delete them again.
  m_pRoot->m_arrChild.RemoveAll();
}

CString CXslDocument::CssName(UINT key) {
  const auto name = m_CssNames.find(key);
  // An unknown key gives an empty name instead of an error, so callers can pass the key of a
  // missing style.
  return name == m_CssNames.end() ? CString() : name->second;
}
