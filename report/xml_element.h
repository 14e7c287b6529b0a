#pragma once
// The writers of the element tree.  CXmlElement writes one leaf element;
// CXmlElements is a node of the tree and writes itself and everything below
// it.  Start tag, content and end tag each go to the text writer as one
// string, byte for byte as the records hold them: whoever fills a record
// escapes what needs escaping (see report/xml_escape.h), because the
// stylesheet builders place ready-made markup in contents.
#include "platform/array.h"
#include "platform/types.h"
#include "report/xml_records.h"
#include "utilities/telbar_file_base.h"

class RPT_API CXmlElement {
 public:
  explicit CXmlElement(CTelbarFileBase* writer);
  // The copy writes the same element through the same text writer.
  CXmlElement(CXmlElement& other);
  CXmlElement& operator=(CXmlElement& other);
  virtual ~CXmlElement();

  void SetElement(T_ELEM_XML& element);
  int WriteStartTag();
  int WriteContent();
  int WriteEndTag();
  int WriteElement();

 private:
  CTelbarFileBase* m_pFile;  // borrowed
  T_ELEM_XML m_Element;
};

class RPT_API CXmlElements {
 public:
  explicit CXmlElements(CTelbarFileBase* writer);
  CXmlElements(const CXmlElements&) = delete;
  CXmlElements& operator=(const CXmlElements&) = delete;
  // Deletes the whole subtree.
  virtual ~CXmlElements();

  // Replaces the node's own record; the child nodes stay.
  void SetElements(T_ELEMS_XML& element);
  int WriteStartTag();
  int WriteContent();
  int WriteEndTag();
  int WriteElements();

  // The child nodes, owned from the moment they are appended.
  CArray<CXmlElements*, CXmlElements*> m_arrChild;

 private:
  int WriteHead();

  CTelbarFileBase* m_pFile;  // borrowed; the same for every node of a tree
  T_ELEMS_XML m_Elements;
};

namespace rpt {

// Appends `child` to `parent`, which owns it from then on; should the
// append fail, the child is deleted instead of lost.
void AppendChild(CXmlElements& parent, CXmlElements* child);

}  // namespace rpt
