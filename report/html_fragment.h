#pragma once
// The HTML fragments of the stylesheet that hold text: line breaks,
// headings, chapter paragraphs, index entries, text paragraphs with their
// character runs, and the cover.  Each fragment holds one HTML record and
// builds a new element subtree from it, which the caller owns; the elements
// write through the stylesheet's text writer.
#include "platform/cstring.h"
#include "report/html_records.h"
#include "report/xml_element.h"
#include "utilities/telbar_file_base.h"

class CHtml {
 public:
  explicit CHtml(CTelbarFileBase* writer);
  virtual ~CHtml();

  // "\n<br></br>"
  CXmlElements* MakeBreak();

 protected:
  CTelbarFileBase* m_pFile;  // borrowed
};

class CHtmlTitle : public CHtml {
 public:
  explicit CHtmlTitle(CTelbarFileBase* writer);
  ~CHtmlTitle() override;

  void SetData(T_TITL_HTML& data);
  // "h1" to "h6" by the level (clamped), the anchor before the text.
  CXmlElements* MakeElements();

 private:
  T_TITL_HTML m_Data;
};

class CHtmlChap : public CHtml {
 public:
  explicit CHtmlChap(CTelbarFileBase* writer);
  ~CHtmlChap() override;

  void SetData(T_CHAP_HTML& data);
  // A "p" to which the chapter template appends the chapter's content.
  CXmlElements* MakeElements();

 private:
  T_CHAP_HTML m_Data;
};

class CHtmlIndex : public CHtml {
 public:
  explicit CHtmlIndex(CTelbarFileBase* writer);
  ~CHtmlIndex() override;

  void SetData(T_INDX_HTML& data);
  // A "p" holding a link to the heading anchor of the entry's name.
  CXmlElements* MakeElements();

 private:
  T_INDX_HTML m_Data;
};

class CHtmlChar : public CHtml {
 public:
  explicit CHtmlChar(CTelbarFileBase* writer);
  ~CHtmlChar() override;

  // A "SPAN" that continues the line of the text before it.
  CXmlElements* MakeElements();

  CString m_strClass;
  CString m_strText;  // markup
};

class CHtmlText : public CHtml {
 public:
  explicit CHtmlText(CTelbarFileBase* writer);
  ~CHtmlText() override;

  void SetData(T_TEXT_HTML& data);
  // A "p" with the text in its link form, then one "SPAN" per run.
  CXmlElements* MakeElements();

  // One "SPAN" element per run, appended to `parent`.
  static void AppendRuns(CTelbarFileBase* writer, const CArray<T_CHAR_HTML>& runs, CXmlElements& parent);

 private:
  T_TEXT_HTML m_Data;
};

class CHtmlCover : public CHtml {
 public:
  explicit CHtmlCover(CTelbarFileBase* writer);
  ~CHtmlCover() override;

  void SetData(T_COVER_HTML& data);
  // The four text paragraphs, a rule when `withRule` is non-zero, and the
  // cover picture paragraph, under an element without tags.
  CXmlElements* MakeElements(int withRule);

 private:
  T_COVER_HTML m_Data;
};
