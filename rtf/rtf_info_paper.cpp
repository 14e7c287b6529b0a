/*
 * Turns a page set-up record into the RTF words that lay out a document's pages. The setters
 * change parts of m_style and return the object so that calls chain; SetStyle replaces the whole
 * record, so it has to come before them. GetFormat leaves the record unchanged and looks the size
 * up through GetPaperSize, on which the rest depends: without a known size it returns an empty
 * string, with no margins or border either.
 */
#include "rtf/rtf_info_paper.h"

namespace {

constexpr int kA3Short = 16839;
constexpr int kA3Long = 23814;
constexpr int kA4Short = 11906;
constexpr int kA4Long = 16838;

// Distances of the page border from the page edge.
constexpr int kBorderSpaceTopBottom = 620;
constexpr int kBorderSpaceLeftRight = 560;

}  // namespace

CRtfInfoPaper::CRtfInfoPaper() = default;
CRtfInfoPaper::CRtfInfoPaper(const CRtfInfoPaper& other) = default;
CRtfInfoPaper& CRtfInfoPaper::operator=(const CRtfInfoPaper& other) = default;
CRtfInfoPaper::~CRtfInfoPaper() = default;

void CRtfInfoPaper::Initialize() { m_style = TRPT_PAPERSTYLE(); }

RPT_OBJECT CRtfInfoPaper::GetType() const { return RPT_OBJ_PAPER; }

// Takes a plain int, so a raw record value can be passed. An unknown kind leaves width and height
// as the caller set them.
bool CRtfInfoPaper::GetPaperSize(int paperSize, int& width, int& height) {
  switch (paperSize) {
    case RPT_PAPER_A3:
      width = kA3Short, height = kA3Long;
      return true;
    case RPT_PAPER_A3_LANDSCAPE:
      width = kA3Long, height = kA3Short;
      return true;
    case RPT_PAPER_A4:
      width = kA4Short, height = kA4Long;
      return true;
    case RPT_PAPER_A4_LANDSCAPE:
      width = kA4Long, height = kA4Short;
      return true;
    default:
      return false;
  }
}

CRtfInfoPaper& CRtfInfoPaper::SetStyle(const TRPT_PAPERSTYLE& style) {
  m_style = style;
  return *this;
}
CRtfInfoPaper& CRtfInfoPaper::SetPaperType(RPT_PAPER_SIZE size) {
  m_style.nPaperSize = size;
  return *this;
}
// Bits combine: top and left with 720 change those two margins and keep the other two.
CRtfInfoPaper& CRtfInfoPaper::SetMarginByTwip(RPT_RECT sides, int twips) {
  if (sides & RPT_RECT_TOP) m_style.nMarginTop = twips;
  if (sides & RPT_RECT_BOTTOM) m_style.nMarginBottom = twips;
  if (sides & RPT_RECT_LEFT) m_style.nMarginLeft = twips;
  if (sides & RPT_RECT_RIGHT) m_style.nMarginRight = twips;
  return *this;
}
CRtfInfoPaper& CRtfInfoPaper::SetBorder(bool border) {
  m_style.bPageBorder = border;
  return *this;
}
CRtfInfoPaper& CRtfInfoPaper::SetPageDashr(bool dash) {
  m_style.bPageDash = dash;
  return *this;
}

CString CRtfInfoPaper::GetFormat() const {
  int width = 0;
  int height = 0;
  if (!GetPaperSize(m_style.nPaperSize, width, height)) return CString();
  CString out;
  out.Format("\\paperw%d\\paperh%d", width, height);
  out.AppendFormat("\\margt%d\\margb%d\\margl%d\\margr%d", m_style.nMarginTop, m_style.nMarginBottom,
                   m_style.nMarginLeft, m_style.nMarginRight);
  // \sectd resets the section properties to their defaults, so the section words below have to
  // follow it.
  out += "\\sectd";
  if (m_style.bTitlePage) out += "\\titlepg";
  out.AppendFormat("\\headery%d\\footery%d", m_style.nHeaderY, m_style.nFooterY);
  // Orientation is derived from the size, not stored: A4 landscape has 16838 > 11906 and gets the
  // word.
  if (width > height) out += "\\lndscpsxn";
  if (m_style.bPageDash) out += "\\pgnid";
  if (m_style.bPageBorder) {
    out += "\\pgbrdropt32";
    const struct {
      const char* word;
      int space;
    } sides[] = {
        {"\\pgbrdrt", kBorderSpaceTopBottom},
        {"\\pgbrdrb", kBorderSpaceTopBottom},
        {"\\pgbrdrl", kBorderSpaceLeftRight},
        {"\\pgbrdrr", kBorderSpaceLeftRight},
    };
    for (const auto& side : sides) out.AppendFormat("%s\\brdrs\\brdrw%d\\brsp%d", side.word, 10, side.space);
  }
  out += '\n';
  return out;
}
