#include "report/html_pict.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "report/html_markup.h"
#include "report/rpt_util.h"

namespace {

// "\xB1\xD7\xB8\xB2 " is the caption word for a figure in code page 949.
const char kFigureWord[] = "\xB1\xD7\xB8\xB2 ";

// The number of a percentage text: a decimal number directly followed by
// its first "%".  Texts such as "120", "%" or "abc%" are no percentage.
bool ParsePercentage(const CString& text, double& percent) {
  const int sign = text.Find('%');
  if (sign < 1) return false;
  const CString number = text.Left(sign);
  char* end = nullptr;
  const double value = std::strtod(number, &end);
  if (end != number.GetString() + number.GetLength() || !std::isfinite(value) || value < 0) return false;
  percent = value;
  return true;
}

// One dimension: its own percentage, else (when empty) the other's
// percentage or the natural size; an explicit number text keeps its text.
struct Dimension {
  const CString& text;
  bool isPercent;
  double percent;
};

// The attribute value of one dimension, empty when none is written.
CString DimensionValue(int natural, const Dimension& own, const Dimension& other) {
  if (natural > 0) {
    double scaled = -1;
    if (own.isPercent)
      scaled = natural * own.percent / 100.0;
    else if (own.text.IsEmpty())
      scaled = other.isPercent ? natural * other.percent / 100.0 : (other.text.IsEmpty() ? natural : -1);
    if (scaled >= 0 && scaled < 2147483647.0) {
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
  Dimension widthText{picture.strWidth, false, 0};
  Dimension heightText{picture.strHeight, false, 0};
  widthText.isPercent = ParsePercentage(widthText.text, widthText.percent);
  heightText.isPercent = ParsePercentage(heightText.text, heightText.percent);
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
