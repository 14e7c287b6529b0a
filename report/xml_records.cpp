/*
 * Gives the element records value semantics: a copied record holds its own strings, attributes and
 * leaf elements. The copy constructors first build an empty record and then assign, and assignment
 * resets the target before it appends copies of the source's lists. Initialize thus serves
 * construction, reuse and assignment alike.
 */
#include "report/xml_records.h"

namespace {

// Appends a copy of each source element, so the target owns its own.
template <class LIST>
void AppendCopies(LIST& target, const LIST& source) {
  for (const auto& element : source) {
    // The lists' Add takes a non-const reference, so a const source element needs this named copy.
    auto copy = element;
    target.Add(copy);
  }
}

}  // namespace

// ---- T_ATTR_XML

T_ATTR_XML::T_ATTR_XML() = default;
T_ATTR_XML::T_ATTR_XML(const T_ATTR_XML& other) = default;
// Copies instead of moving, so the source record keeps its name and value.
T_ATTR_XML::T_ATTR_XML(T_ATTR_XML&& other) : strName(other.strName), strValue(other.strValue) {}
T_ATTR_XML& T_ATTR_XML::operator=(const T_ATTR_XML& other) = default;
T_ATTR_XML& T_ATTR_XML::operator=(T_ATTR_XML&& other) {
  strName = other.strName;
  strValue = other.strValue;
  return *this;
}
T_ATTR_XML::~T_ATTR_XML() = default;

void T_ATTR_XML::Initialize() {
  strName.Empty();
  strValue.Empty();
}

// ---- T_ELEM_XML

T_ELEM_XML::T_ELEM_XML() { Initialize(); }
T_ELEM_XML::T_ELEM_XML(T_ELEM_XML& other) : T_ELEM_XML() { *this = other; }
T_ELEM_XML::T_ELEM_XML(const T_ELEM_XML& other) : T_ELEM_XML() { *this = other; }
T_ELEM_XML& T_ELEM_XML::operator=(T_ELEM_XML& other) { return *this = static_cast<const T_ELEM_XML&>(other); }
T_ELEM_XML::~T_ELEM_XML() = default;

T_ELEM_XML& T_ELEM_XML::operator=(const T_ELEM_XML& other) {
  // Without this test, assigning a record to itself would clear it in Initialize before anything
  // is copied.
  if (this == &other) return *this;
  // Empties the attribute list, since AppendCopies only adds to what is there.
  Initialize();
  nLineBreakStart = other.nLineBreakStart;
  nLineBreakEnd = other.nLineBreakEnd;
  strName = other.strName;
  strContent = other.strContent;
  AppendCopies(arrAttr, other.arrAttr);
  return *this;
}

void T_ELEM_XML::Initialize() {
  nLineBreakStart = 1;
  nLineBreakEnd = 0;
  strName.Empty();
  strContent.Empty();
  arrAttr.RemoveAll();
}

// ---- T_ELEMS_XML

T_ELEMS_XML::T_ELEMS_XML() { Initialize(); }
T_ELEMS_XML::T_ELEMS_XML(T_ELEMS_XML& other) : T_ELEMS_XML() { *this = other; }
T_ELEMS_XML::~T_ELEMS_XML() = default;

T_ELEMS_XML& T_ELEMS_XML::operator=(T_ELEMS_XML& other) {
  if (this == &other) return *this;
  Initialize();
  nLineBreakStart = other.nLineBreakStart;
  nLineBreakEnd = other.nLineBreakEnd;
  strName = other.strName;
  strContent = other.strContent;
  AppendCopies(arrAttr, other.arrAttr);
  AppendCopies(arrElem, other.arrElem);
  return *this;
}

void T_ELEMS_XML::Initialize() {
  // The closing break defaults to 1 here but to 0 for a leaf, which normally holds only text.
  nLineBreakStart = 1;
  nLineBreakEnd = 1;
  strName.Empty();
  strContent.Empty();
  arrAttr.RemoveAll();
  arrElem.RemoveAll();
}
