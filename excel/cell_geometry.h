#pragma once
// Arithmetic of placing objects over cells that needs no Excel: picture
// sizes given in millimetres and the rows a picture covers.

namespace rpt {

// Millimetres as points (72/25.4 per millimetre), rounded to float as the
// picture calls take them.
float MillimetresToPoints(float millimetres);

// The rows a picture `height` points high covers from a cell `cellHeight`
// points high: the integer part of height / cellHeight - 0.5, plus 1.  A
// cell without height (a hidden row) counts the picture as one row; the
// count stays within the int range.
int PictureRowCount(float height, double cellHeight);

}  // namespace rpt
