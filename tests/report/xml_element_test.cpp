/*
 * Checks the two classes that turn element records into text: CXmlElement for a leaf and
 * CXmlElements for a node with leaves and child nodes. A record is filled, handed over with
 * SetElement or SetElements, and then written. RecordingWriter keeps each written string apart, so
 * the expectations show how the output is divided as well as what it says. The remaining tests
 * cover deep copies of the records and the release of a whole tree through its root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/xml_element.h"
#include "tests/report/report_test_support.h"

namespace {

using report_test::RecordingWriter;
using Strings = std::vector<std::string>;

T_ATTR_XML Attr(const char* name, const char* value) {
  T_ATTR_XML attribute;
  attribute.strName = name;
  attribute.strValue = value;
  return attribute;
}

// The node comes from the heap and the caller must attach it to a parent's m_arrChild, whose
// destructor then deletes it. A node that is never attached has to be deleted by hand.
CXmlElements* Node(CTelbarFileBase* writer, const char* name, const char* content, int breakStart = 1,
                   int breakEnd = 1, std::vector<T_ATTR_XML> attributes = {}) {
  T_ELEMS_XML element;
  element.strName = name;
  element.strContent = content;
  element.nLineBreakStart = breakStart;
  element.nLineBreakEnd = breakEnd;
  for (T_ATTR_XML& attribute : attributes) element.arrAttr.Add(attribute);
  auto* node = new CXmlElements(writer);
  node->SetElements(element);
  return node;
}

// The start flag is not a parameter and keeps the record's default of 1, so a leaf begins on a new
// line unless the test clears the flag. The end flag is 0 here, so the end tag stays beside the
// content.
T_ELEM_XML Leaf(const char* name, const char* content, int breakEnd = 0) {
  T_ELEM_XML leaf;
  leaf.strName = name;
  leaf.strContent = content;
  leaf.nLineBreakEnd = breakEnd;
  return leaf;
}

TEST(XmlElements, WritesTheTreeAsOneStringPerTag) {
  RecordingWriter writer;
  CXmlElements paragraph(&writer);
  T_ELEMS_XML element;
  element.strName = "p";
  element.strContent = "x";
  T_ATTR_XML attribute = Attr("class", "Text");
  element.arrAttr.Add(attribute);
  paragraph.SetElements(element);
  // Both flags are 0, so the child runs on directly after the parent's text, while the parent's
  // own end tag moves to a new line because it now has a child.
  paragraph.m_arrChild.Add(Node(&writer, "SPAN", "2", 0, 0, {Attr("class", "SuperScript")}));
  EXPECT_EQ(paragraph.WriteElements(), 1);
  EXPECT_EQ(writer.strings,
            (Strings{"\n<p class='Text'>", "x", "<SPAN class='SuperScript'>", "2", "</SPAN>", "\n</p>"}));

  RecordingWriter leafWriter;
  CXmlElement title(&leafWriter);
  T_ELEM_XML leaf = Leaf("Title", "Report");
  title.SetElement(leaf);
  EXPECT_EQ(title.WriteElement(), 1);
  EXPECT_EQ(leafWriter.strings, (Strings{"\n<Title>", "Report", "</Title>"}));
}

TEST(XmlElements, LineBreaksAndNamelessNodes) {
  struct Case {
    const char* what;
    int breakStart, breakEnd;
    bool withLeaf, withChild;
    const char* name;
    // An empty string in these lists is the child k's empty content, which is still written as a
    // string of its own.
    Strings expected;
  };
  const Case cases[] = {
      {"childless node ignores its end flag", 1, 1, false, false, "e", {"\n<e>", "c", "</e>"}},
      {"leaf child: end on its own line", 1, 1, true, false, "e", {"\n<e>", "\n<l>", "v", "</l>", "\n</e>"}},
      {"child node: end on its own line", 1, 1, false, true, "e", {"\n<e>", "c", "\n<k>", "", "</k>", "\n</e>"}},
      {"end flag off", 0, 0, true, false, "e", {"<e>", "\n<l>", "v", "</l>", "</e>"}},
      {"no name: content and children only", 1, 1, true, true, "", {"\n<l>", "v", "</l>", "\n<k>", "", "</k>"}},
      {"no name, no leaves: content", 1, 1, false, false, "", {"c"}},
  };
  for (const Case& c : cases) {
    RecordingWriter writer;
    T_ELEMS_XML element;
    element.strName = c.name;
    // With a leaf the expected strings lack "c"; with just a child node they keep it, ahead of the
    // child.
    element.strContent = "c";  // never written beside leaf children
    element.nLineBreakStart = c.breakStart;
    element.nLineBreakEnd = c.breakEnd;
    T_ELEM_XML leaf = Leaf("l", "v");
    if (c.withLeaf) element.arrElem.Add(leaf);
    CXmlElements node(&writer);
    node.SetElements(element);
    if (c.withChild) node.m_arrChild.Add(Node(&writer, "k", ""));
    EXPECT_EQ(node.WriteElements(), 1);
    EXPECT_EQ(writer.strings, c.expected) << c.what;
  }

  // A leaf's own end flag puts its end tag on a new line.
  RecordingWriter writer;
  CXmlElement leaf(&writer);
  // The end flag is 1 and takes effect although a leaf has nothing below it, unlike a childless
  // node, which ignores its flag.
  T_ELEM_XML record = Leaf("l", "v", 1);
  record.nLineBreakStart = 0;
  T_ATTR_XML a = Attr("a", "1"), b = Attr("b", "2"), c = Attr("c", "3");
  record.arrAttr.Add(a);
  record.arrAttr.Add(b);
  record.arrAttr.Add(c);
  leaf.SetElement(record);
  leaf.WriteElement();
  EXPECT_EQ(writer.strings, (Strings{"<l a='1' b='2' c='3'>", "v", "\n</l>"}));
}

TEST(XmlElements, ContentIsWrittenAsItStands) {
  RecordingWriter writer;
  CXmlElement element(&writer);
  T_ELEM_XML record = Leaf("td", "<A name='x'></A>text");
  element.SetElement(record);
  element.WriteElement();
  // Entry 0 is the start tag and entry 1 the content. Nothing is escaped at this level, so a
  // caller holding plain text must escape it before filling the record.
  EXPECT_EQ(writer.strings[1], "<A name='x'></A>text");
}

TEST(XmlElements, RecordAssignmentIsADeepCopy) {
  T_ELEMS_XML source;
  source.strName = "s";
  source.nLineBreakStart = 0;
  source.nLineBreakEnd = 0;
  T_ATTR_XML a = Attr("a", "1"), b = Attr("b", "2");
  source.arrAttr.Add(a);
  source.arrAttr.Add(b);
  T_ELEM_XML first = Leaf("x", "1"), second = Leaf("y", "2");
  // The attribute goes in before the leaf is added, so that the copy has a list inside a list to
  // carry over.
  first.arrAttr.Add(a);
  source.arrElem.Add(first);
  source.arrElem.Add(second);

  T_ELEMS_XML target;
  T_ATTR_XML old = Attr("old", "0");
  // Old entries in the target would raise the sizes checked below from 2 to 3 if assignment
  // appended instead of replacing.
  target.arrAttr.Add(old);
  T_ELEM_XML stale = Leaf("stale", "");
  target.arrElem.Add(stale);
  target = source;
  // The source is changed at each depth: a leaf's name, a leaf's attribute list and the outer
  // list. A copy sharing storage at one of these depths would change with it.
  source.arrElem[0].strName = "changed";
  source.arrElem[0].arrAttr.RemoveAll();
  source.arrAttr.RemoveAll();

  EXPECT_EQ(target.nLineBreakStart, 0);
  EXPECT_EQ(target.nLineBreakEnd, 0);
  ASSERT_EQ(target.arrAttr.GetSize(), 2);
  EXPECT_STREQ(target.arrAttr[0].strName, "a");
  EXPECT_STREQ(target.arrAttr[1].strName, "b");
  ASSERT_EQ(target.arrElem.GetSize(), 2);
  EXPECT_STREQ(target.arrElem[0].strName, "x");
  EXPECT_EQ(target.arrElem[0].arrAttr.GetSize(), 1);
  EXPECT_STREQ(target.arrElem[1].strName, "y");

  T_ELEMS_XML copy(target);
  EXPECT_EQ(copy.arrElem.GetSize(), 2);
  // Resetting the target also shows that a copy-constructed record does not depend on the record
  // it came from.
  target.Initialize();
  EXPECT_EQ(target.nLineBreakEnd, 1);
  EXPECT_TRUE(target.arrElem.IsEmpty());
  EXPECT_EQ(copy.arrElem.GetSize(), 2);
}

TEST(XmlElements, ACopiedLeafWriterUsesTheSameTextWriter) {
  RecordingWriter writer;
  CXmlElement original(&writer);
  T_ELEM_XML record = Leaf("n", "v");
  original.SetElement(record);
  CXmlElement copy(original);
  copy.WriteElement();
  original.WriteElement();
  EXPECT_EQ(writer.strings, (Strings{"\n<n>", "v", "</n>", "\n<n>", "v", "</n>"}));
}

// Counts how many nodes are destroyed.
class CountedNode : public CXmlElements {
 public:
  // The counter belongs to the test and is only pointed to, so it has to outlive the nodes.
  CountedNode(CTelbarFileBase* writer, int* deleted) : CXmlElements(writer), deleted_(deleted) {}
  // The tree deletes its children as CXmlElements pointers, so this runs for them only because the
  // base destructor is virtual.
  ~CountedNode() override { ++*deleted_; }

 private:
  int* deleted_;
};

TEST(XmlElements, DeletingTheRootDeletesEveryNodeOnce) {
  RecordingWriter writer;
  int deleted = 0;
  auto* root = new CountedNode(&writer, &deleted);
  auto* middle = new CountedNode(&writer, &deleted);
  middle->m_arrChild.Add(new CountedNode(&writer, &deleted));
  // A null entry among the children is allowed, and the release must pass over it without counting
  // or failing.
  middle->m_arrChild.Add(nullptr);
  root->m_arrChild.Add(middle);
  root->m_arrChild.Add(new CountedNode(&writer, &deleted));
  delete root;
  // The root, the middle node and one child under each of them make 4; a node deleted twice would
  // raise the number.
  EXPECT_EQ(deleted, 4);

  // A very deep chain is written and released without running out of stack
  // in the release.
  deleted = 0;
  auto* top = new CountedNode(&writer, &deleted);
  CXmlElements* tail = top;
  for (int i = 0; i < 200000; ++i) {
    auto* next = new CountedNode(&writer, &deleted);
    // Each new node becomes the single child of the last one, so the chain is as deep as it has
    // nodes. Releasing it with one nested destructor call per level could exhaust the stack.
    tail->m_arrChild.Add(next);
    tail = next;
  }
  delete top;
  // The top node and the 200,000 linked below it.
  EXPECT_EQ(deleted, 200001);
}

}  // namespace
