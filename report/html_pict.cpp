#include "report/html_pict.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "report/html_markup.h"
#include "report/rpt_util.h"

namespace {

// "\xB1\xD7\xB8\xB2 " is the caption word for a figure in code page 949.
const char kFigureWord[] = "\xB1\xD7\xB8\xB2 ";

// A text counts as a percentage when its first "%" has at least two
// characters before it: "50%" and "100%" are percentages, "5%" is not.
bool IsPercentage(const CString& text) { return text.Find('%') >= 2; }

// The number before the "%" of a percentage; 0 for a text that is no
// decimal number (or a negative or endless one), so such a percentage
// sizes nothing and its text is written as given.
double PercentOf(const CString& text) {
  const CString number = text.Left(text.Find('%'));
  char* end = nullptr;
  const double value = std::strtod(number, &end);
  if (end != number.GetString() + number.GetLength() || !std::isfinite(value) || value < 0) return 0;
  return value;
}

struct Dimension {
  const CString& text;
  bool isPercent;
  double percent;
};

Dimension DimensionOf(const CString& text) {
  const bool isPercent = IsPercentage(text);
  return Dimension{text, isPercent, isPercent ? PercentOf(text) : 0};
}

// The attribute value of one dimension, empty when none is written.  With
// the file's size known, a dimension takes its own percentage, else the
// other's, else the file's size; a size of 0 (or one too large to write)
// falls back to the dimension's own text.
CString DimensionValue(int natural, const Dimension& own, const Dimension& other) {
  if (natural > 0) {
    const double percent = own.isPercent ? own.percent : (other.isPercent ? other.percent : 100.0);
    const double scaled = natural * percent / 100.0;
    if (scaled < 2147483647.0) {
      const int pixels = static_cast<int>(scaled);  // truncated toward zero
      if (pixels != 0) {
        CString value;
        value.Format("%d", pixels);
        return value;
      }
    }
  }
  return own.text;
}

}  // namespace

CHtmlPict::CHtmlPict(CTelbarFileBase* writer) : CHtml(writer) {}
CHtmlPict::~CHtmlPict() = default;

void CHtmlPict::SetData(T_PICT_HTML& data) { m_Data = data; }

void CHtmlPict::AddSizeAttributes(const T_PICT_HTML& picture, RPT_ATTR_LIST& attributes) {
  int width = 0, height = 0;
  CString path = picture.strPath;
  if (!CRptUtil::GetPictSize(path, width, height)) width = height = 0;
  const Dimension widthText = DimensionOf(picture.strWidth);
  const Dimension heightText = DimensionOf(picture.strHeight);
  const CString widthValue = DimensionValue(width, widthText, heightText);
  const CString heightValue = DimensionValue(height, heightText, widthText);
  if (!widthValue.IsEmpty()) rpt::AddAttribute(attributes, "width", rpt::EscapeTemplateAttribute(widthValue));
  if (!heightValue.IsEmpty()) rpt::AddAttribute(attributes, "height", rpt::EscapeTemplateAttribute(heightValue));
}

CXmlElements* CHtmlPict::MakeElements() {
  T_ELEMS_XML element = rpt::NamedElement("p");
  if (m_Data.nPageBreak) rpt::AddAttribute(element.arrAttr, "style", rpt::kPageBreakStyle);
  if (!m_Data.strClass.IsEmpty()) {
    rpt::AddAttribute(element.arrAttr, "class", rpt::EscapeTemplateAttribute(m_Data.strClass));
    T_ELEM_XML image = rpt::NamedLeaf("img");
    AddSizeAttributes(m_Data, image.arrAttr);
    rpt::AddAttribute(image.arrAttr, "src", rpt::EscapeTemplateAttribute(m_Data.strPath));
    element.arrElem.Add(image);
  }
  if (!m_Data.strCaption.IsEmpty()) {
    T_ELEM_XML caption = rpt::NamedLeaf("p");
    rpt::AddAttribute(caption.arrAttr, "class", "PicCaption");
    rpt::AddAttribute(caption.arrAttr, "align", "center");
    caption.strContent = kFigureWord + m_Data.strCaption;
    element.arrElem.Add(caption);
  }
  return rpt::NewNode(m_pFile, element);
}
