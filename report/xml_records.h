#pragma once
// The element records from which both report documents are built in
// memory: one attribute, a leaf element, and an element that may have leaf
// children (its children with children of their own hang below the
// CXmlElements node that carries it).
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

struct RPT_API T_ATTR_XML {
  T_ATTR_XML();
  T_ATTR_XML(const T_ATTR_XML& other);
  T_ATTR_XML(T_ATTR_XML&& other);
  T_ATTR_XML& operator=(const T_ATTR_XML& other);
  T_ATTR_XML& operator=(T_ATTR_XML&& other);
  ~T_ATTR_XML();
  void Initialize();

  CString strName;
  CString strValue;
};

using RPT_ATTR_LIST = CArray<T_ATTR_XML, T_ATTR_XML&>;

// A leaf element.  By default its start tag begins a new line and its end
// tag stays on the line of its content.
struct RPT_API T_ELEM_XML {
  T_ELEM_XML();
  T_ELEM_XML(T_ELEM_XML& other);
  // The array of leaf children copies its elements from const sources.
  T_ELEM_XML(const T_ELEM_XML& other);
  T_ELEM_XML& operator=(T_ELEM_XML& other);
  T_ELEM_XML& operator=(const T_ELEM_XML& other);
  ~T_ELEM_XML();
  void Initialize();

  int nLineBreakStart;  // non-zero: "\n" before the start tag
  int nLineBreakEnd;    // non-zero: "\n" before the end tag
  CString strName;      // written as it stands, namespace prefix included
  CString strContent;
  RPT_ATTR_LIST arrAttr;
};

// An element that may have leaf children.  By default it closes on a line
// of its own, but only when it has a child.
struct RPT_API T_ELEMS_XML {
  T_ELEMS_XML();
  T_ELEMS_XML(T_ELEMS_XML& other);
  T_ELEMS_XML& operator=(T_ELEMS_XML& other);
  ~T_ELEMS_XML();
  void Initialize();

  int nLineBreakStart;
  int nLineBreakEnd;
  CString strName;
  CString strContent;  // written only when there are no leaf children
  RPT_ATTR_LIST arrAttr;
  CArray<T_ELEM_XML, T_ELEM_XML&> arrElem;
};
