/*
 * Turns report records, looked up by key through m_pData, into a tree of XML elements. Nodes come
 * from NewNode, are filled through rpt::AppendChild and are mostly returned as raw pointers
 * released from a unique_ptr, so the receiver owns them. Control runs from MakeChapter through
 * MakeChapterHead to MakeParagraph, which spreads its content over MakeText, MakePicture and
 * MakeTable; tables go on through MakeTR and MakeTD. A missing cover table, index entry or chapter
 * gives an empty node, while other missing records are skipped.
 */
#include "report/struct_to_element.h"

#include <memory>
#include <vector>

#include "report/xml_escape.h"

namespace {

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

}  // namespace

CStructToElement::CStructToElement(CTelbarFileBase* writer, CReportData* data) : m_pFile(writer), m_pData(data) {}

CStructToElement::~CStructToElement() = default;

// A node from the defaults: the name, the host's text as content and, in
// the second form, an ID attribute.
CXmlElements* CStructToElement::NewNode(const CString& name, const CString& hostText) {
  // Escaping happens here, so callers pass the raw record text; text escaped beforehand would be
  // escaped twice.
  T_ELEMS_XML element;
  element.strName = name;
  element.strContent = rpt::EscapeXmlText(hostText);
  auto node = std::make_unique<CXmlElements>(m_pFile);
  node->SetElements(element);
  return node.release();
}

CXmlElements* CStructToElement::NewNode(const CString& name, const CString& id, const CString& hostText) {
  T_ELEMS_XML element;
  element.strName = name;
  element.strContent = rpt::EscapeXmlText(hostText);
  T_ATTR_XML attribute;
  attribute.strName = "ID";
  // The apostrophe is the quote the ID is escaped for, so this value needs the attribute escaping
  // and not the text one used for the content.
  attribute.strValue = rpt::EscapeXmlAttribute(id, '\'');
  element.arrAttr.Add(attribute);
  auto node = std::make_unique<CXmlElements>(m_pFile);
  node->SetElements(element);
  return node.release();
}

CXmlElements* CStructToElement::MakeCoverTable(CString prefix, UINT key, int position, CString idPrefix) {
  T_TABLE_RPT table;
  // An empty node instead of null lets the caller use the result without a check.
  if (!m_pData->GetTableData(key, table)) return new CXmlElements(m_pFile);
  return MakeTable(prefix, table, position, idPrefix);
}

CXmlElements* CStructToElement::MakeIndex(CString /*prefix*/, UINT key) {
  T_INDX_RPT entry;
  if (!m_pData->GetIndxData(key, entry)) return new CXmlElements(m_pFile);
  return NewNode("Index", entry.strID, entry.strText);
}

// A chapter with its title and paragraphs, without its sub-chapters; null
// when the key names no chapter or a chapter being built around it.
std::unique_ptr<CXmlElements> CStructToElement::MakeChapterHead(const CString& prefix, UINT key, T_CHAP_RPT& chapter) {
  // IsOpen only tests the key; marking it open is left to MakeChapter, once the head is built.
  if (!m_pData->GetChapData(key, chapter) || m_OpenChapters.IsOpen(key)) return nullptr;
  CString name("Chapter");
  // Level 3 gives "Chapter3", while level 1 or below stays "Chapter"; the prefix is not used for
  // this name.
  if (chapter.nLevel > 1) name += Number(chapter.nLevel);
  std::unique_ptr<CXmlElements> node(NewNode(name, Number(chapter.nNumber), CString()));
  T_TITL_RPT title;
  if (m_pData->GetTitlData(chapter.nTitlK, title)) rpt::AppendChild(*node, NewNode(prefix + "Title", title.strText));
  for (UINT paraKey : chapter.arrParaK) {
    T_PARA_RPT paragraph;
    if (m_pData->GetParaData(paraKey, paragraph)) rpt::AppendChild(*node, MakeParagraph(prefix, paragraph));
  }
  return node;
}

// Sub-chapters are followed with a work list of their own, so the depth of
// the nesting is not limited by the stack; a missing sub-chapter, or one
// that would contain itself, becomes an empty node.
CXmlElements* CStructToElement::MakeChapter(CString prefix, UINT key) {
  struct Open {
    UINT key;
    T_CHAP_RPT chapter;
    std::unique_ptr<CXmlElements> node;
    INT_PTR next = 0;
  };
  // Holds the chain from the root chapter down to the one being filled. The entries live on the
  // heap, so a reference to one stays valid when the vector grows.
  std::vector<std::unique_ptr<Open>> path;
  auto open = [&](UINT chapterKey) {
    auto entry = std::make_unique<Open>();
    entry->key = chapterKey;
    entry->node = MakeChapterHead(prefix, chapterKey, entry->chapter);
    // A refused chapter was neither entered nor pushed, so there is nothing to undo.
    if (!entry->node) return false;
    m_OpenChapters.Enter(chapterKey);
    path.push_back(std::move(entry));
    return true;
  };
  try {
    if (!open(key)) return new CXmlElements(m_pFile);
    for (;;) {
      Open& top = *path.back();
      if (top.next < top.chapter.arrSubChapK.GetSize()) {
        // The index moves on before the descent, so when the sub-chapter is done its parent
        // continues with the next one.
        const UINT subKey = top.chapter.arrSubChapK[top.next++];
        if (!open(subKey)) rpt::AppendChild(*top.node, new CXmlElements(m_pFile));
        continue;
      }
      // The node is moved out first because pop_back destroys the entry that top refers to.
      // Leaving the key lets the same chapter appear again in a sibling branch; only nesting
      // inside itself is refused.
      std::unique_ptr<CXmlElements> done = std::move(top.node);
      m_OpenChapters.Leave(top.key);
      path.pop_back();
      if (path.empty()) return done.release();
      rpt::AppendChild(*path.back()->node, done.release());
    }
  } catch (...) {
    // m_OpenChapters outlives this call, so keys left in it would make later calls treat these
    // chapters as open. Leaving a key twice does no harm.
    for (const auto& entry : path) m_OpenChapters.Leave(entry->key);
    throw;
  }
}

CXmlElements* CStructToElement::MakeParagraph(CString prefix, T_PARA_RPT& paragraph) {
  std::unique_ptr<CXmlElements> node(NewNode(prefix + "Paragraph", Number(paragraph.nNumber), CString()));
  // Tables in a paragraph get an empty ID prefix, so their ID is the bare index.
  rpt::VisitContent(*m_pData, paragraph.arrContentK,
                    {[&](T_TEXT_RPT& text, int index) { rpt::AppendChild(*node, MakeText(prefix, text, index)); },
                     [&](T_PICT_RPT& picture, int index) {
                       rpt::AppendChild(*node, MakePicture(prefix, picture, index));
                     },
                     [&](T_TABLE_RPT& table, int index) {
                       rpt::AppendChild(*node, MakeTable(prefix, table, index, CString()));
                     }});
  return node.release();
}

CXmlElements* CStructToElement::MakeText(CString prefix, T_TEXT_RPT& text, int position) {
  std::unique_ptr<CXmlElements> node(NewNode(prefix + "Text", Number(position), text.strText));
  // Counts only the records found: with the second of three keys missing, the IDs are 1 and 2,
  // without a gap.
  int characters = 0;
  for (UINT key : text.arrCharK) {
    T_CHAR_RPT character;
    if (m_pData->GetCharData(key, character))
      rpt::AppendChild(*node, NewNode(prefix + "Char", Number(++characters), character.strText));
  }
  return node.release();
}

CXmlElements* CStructToElement::MakePicture(CString prefix, T_PICT_RPT& picture, int position) {
  return NewNode(prefix + "Picture", Number(position), picture.strCaption);
}

CXmlElements* CStructToElement::MakeTable(CString prefix, T_TABLE_RPT& table, int position, CString idPrefix) {
  // An idPrefix of "A" and position 2 give the ID "A2".
  std::unique_ptr<CXmlElements> node(NewNode(prefix + "Table", idPrefix + Number(position), CString()));
  T_CAPTION_RPT caption;
  if (m_pData->GetCaptionData(table.nCaptionK, caption))
    rpt::AppendChild(*node, NewNode(prefix + "Caption", caption.strText));
  // Header rows come before body rows whatever their keys, and the last argument of MakeTR tells
  // them apart.
  for (UINT key : table.arrHeaderTRK) {
    T_TR_RPT row;
    if (m_pData->GetTRData(key, row)) rpt::AppendChild(*node, MakeTR(prefix, row, 1));
  }
  for (UINT key : table.arrBodyTRK) {
    T_TR_RPT row;
    if (m_pData->GetTRData(key, row)) rpt::AppendChild(*node, MakeTR(prefix, row, 0));
  }
  return node.release();
}

// The element name marks the row: the cells of a header row are TD
// elements inside TH.
CXmlElements* CStructToElement::MakeTR(CString prefix, T_TR_RPT& row, int header) {
  std::unique_ptr<CXmlElements> node(NewNode(prefix + (header ? "TH" : "TR"), CString()));
  for (UINT key : row.arrTDK) {
    T_TD_RPT cell;
    if (m_pData->GetTDData(key, cell)) rpt::AppendChild(*node, MakeTD(prefix, cell));
  }
  return node.release();
}

CXmlElements* CStructToElement::MakeTD(CString prefix, T_TD_RPT& cell) {
  std::unique_ptr<CXmlElements> node(NewNode(prefix + "TD", CString()));
  T_PICT_RPT picture;
  // A cell has a single picture key, so the ID is always 1, and the picture precedes the texts.
  if (m_pData->GetPictData(cell.nPictK, picture)) rpt::AppendChild(*node, MakePicture(prefix, picture, 1));
  int texts = 0;
  for (UINT key : cell.arrContentK) {
    T_TEXT_RPT text;
    if (m_pData->GetTextData(key, text)) rpt::AppendChild(*node, MakeText(prefix, text, ++texts));
  }
  return node.release();
}
