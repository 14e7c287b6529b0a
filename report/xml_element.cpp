/*
 * Serialises an element tree as tagged text through a borrowed text writer. A node's record gives
 * its tags, attributes and content, and m_arrChild holds the nodes below it. WriteElements visits
 * a node's head first, then its child nodes, then its end tag, while leaf elements are written on
 * the way through a temporary CXmlElement. Both the walk and the destructor keep their own work
 * list instead of recursing. A write method that returns 0 stops the walk.
 */
#include "report/xml_element.h"

#include <memory>

#include <vector>

namespace {

// "<name a='1' b='2'>", after a line feed when asked.
CString StartTag(int lineBreak, const CString& name, const RPT_ATTR_LIST& attributes) {
  CString tag(lineBreak ? "\n<" : "<");
  tag += name;
  for (const T_ATTR_XML& attribute : attributes) {
    tag += ' ';
    tag += attribute.strName;
    tag += "='";
    tag += attribute.strValue;
    tag += '\'';
  }
  tag += '>';
  return tag;
}

CString EndTag(bool lineBreak, const CString& name) {
  CString tag(lineBreak ? "\n</" : "</");
  tag += name;
  tag += '>';
  return tag;
}

int WriteStart(CTelbarFileBase* file, int lineBreak, const CString& name, const RPT_ATTR_LIST& attributes) {
  // A node without a name writes no tags, so its children appear directly inside the parent. The
  // stylesheet builder uses such nodes as plain groups and as empty results.
  if (name.IsEmpty()) return 1;
  file->Write_String(StartTag(lineBreak, name, attributes));
  return 1;
}

int WriteEnd(CTelbarFileBase* file, bool lineBreak, const CString& name) {
  if (name.IsEmpty()) return 1;
  file->Write_String(EndTag(lineBreak, name));
  return 1;
}

}  // namespace

// ---- CXmlElement

CXmlElement::CXmlElement(CTelbarFileBase* writer) : m_pFile(writer) {}
CXmlElement::CXmlElement(CXmlElement& other) : m_pFile(other.m_pFile), m_Element(other.m_Element) {}
CXmlElement::~CXmlElement() = default;

CXmlElement& CXmlElement::operator=(CXmlElement& other) {
  m_pFile = other.m_pFile;
  m_Element = other.m_Element;
  return *this;
}

void CXmlElement::SetElement(T_ELEM_XML& element) { m_Element = element; }

int CXmlElement::WriteStartTag() {
  return WriteStart(m_pFile, m_Element.nLineBreakStart, m_Element.strName, m_Element.arrAttr);
}

int CXmlElement::WriteContent() {
  m_pFile->Write_String(m_Element.strContent);
  return 1;
}

int CXmlElement::WriteEndTag() { return WriteEnd(m_pFile, m_Element.nLineBreakEnd != 0, m_Element.strName); }

int CXmlElement::WriteElement() {
  if (!WriteStartTag()) return 0;
  if (!WriteContent()) return 0;
  return WriteEndTag() ? 1 : 0;
}

// ---- CXmlElements

CXmlElements::CXmlElements(CTelbarFileBase* writer) : m_pFile(writer) {}

// The subtree is released without recursion, so a deep tree cannot
// exhaust the stack: each node hands its children to one work list.
CXmlElements::~CXmlElements() {
  std::vector<CXmlElements*> pending;
  auto adopt = [&pending](CArray<CXmlElements*, CXmlElements*>& children) {
    for (CXmlElements* child : children)
      if (child) pending.push_back(child);
    // Emptied because the node is deleted later: its own destructor must find no children here, or
    // they would be freed twice.
    children.RemoveAll();
  };
  adopt(m_arrChild);
  while (!pending.empty()) {
    CXmlElements* node = pending.back();
    pending.pop_back();
    adopt(node->m_arrChild);
    delete node;
  }
}

void CXmlElements::SetElements(T_ELEMS_XML& element) { m_Elements = element; }

int CXmlElements::WriteStartTag() {
  return WriteStart(m_pFile, m_Elements.nLineBreakStart, m_Elements.strName, m_Elements.arrAttr);
}

int CXmlElements::WriteContent() {
  m_pFile->Write_String(m_Elements.strContent);
  return 1;
}

int CXmlElements::WriteEndTag() {
  // An element holding only text closes right behind it, since a line feed there would become part
  // of the text.
  const bool hasChildren = !m_Elements.arrElem.IsEmpty() || !m_arrChild.IsEmpty();
  return WriteEnd(m_pFile, m_Elements.nLineBreakEnd != 0 && hasChildren, m_Elements.strName);
}

// The node's start tag and what stands before its child nodes.
int CXmlElements::WriteHead() {
  if (!WriteStartTag()) return 0;
  // Leaf children replace strContent, whereas child nodes do not: a node with text and child nodes
  // writes the text first.
  if (m_Elements.arrElem.IsEmpty()) return WriteContent();
  CXmlElement leaf(m_pFile);
  for (T_ELEM_XML& element : m_Elements.arrElem) {
    leaf.SetElement(element);
    if (!leaf.WriteElement()) return 0;
  }
  return 1;
}

// Depth first with a work list of its own, so the depth of a tree is not
// limited by the stack.
int CXmlElements::WriteElements() {
  struct Visit {
    CXmlElements* node;
    INT_PTR next;  // the next child to write
  };
  std::vector<Visit> path;
  if (!WriteHead()) return 0;
  path.push_back({this, 0});
  while (!path.empty()) {
    Visit& visit = path.back();
    if (visit.next < visit.node->m_arrChild.GetSize()) {
      // next is advanced before the push_back below, which may move the vector's storage and leave
      // `visit` dangling.
      CXmlElements* child = visit.node->m_arrChild[visit.next++];
      if (!child) continue;
      if (!child->WriteHead()) return 0;
      path.push_back({child, 0});
    } else {
      // The pointer is saved first, because pop_back destroys the Visit that `visit` refers to.
      CXmlElements* done = visit.node;
      path.pop_back();
      if (!done->WriteEndTag()) return 0;
    }
  }
  return 1;
}

namespace rpt {

void AppendChild(CXmlElements& parent, CXmlElements* child) {
  // Holds the child while Add may throw; release then hands it to the parent.
  std::unique_ptr<CXmlElements> owned(child);
  parent.m_arrChild.Add(owned.get());
  owned.release();
}

}  // namespace rpt
