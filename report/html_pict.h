#pragma once
// The picture paragraph of the stylesheet: an image sized from the
// picture file and the record's width and height texts, and its numbered
// caption.
#include "platform/cstring.h"
#include "report/html_fragment.h"
#include "report/html_records.h"
#include "report/xml_records.h"

class CHtmlPict : public CHtml {
 public:
  explicit CHtmlPict(CTelbarFileBase* writer);
  ~CHtmlPict() override;

  void SetData(T_PICT_HTML& data);
  // A "p" with the image (only with a class name) and the caption
  // paragraph (only with a caption).
  CXmlElements* MakeElements();

  // The "width" and "height" attributes of the picture's image.  With the
  // file's size W x H known: two percentage texts ("50%") scale their own
  // dimensions, one scales both, and without any the image gets W x H.
  // Without a known size the texts are written as given.
  static void AddSizeAttributes(const T_PICT_HTML& picture, RPT_ATTR_LIST& attributes);

 private:
  T_PICT_HTML m_Data;
};
