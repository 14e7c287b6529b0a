/*
 * Converts millimetres to points and counts the rows a picture spans, with range checks ahead of
 * each narrowing cast.
 */
#include "excel/cell_geometry.h"

#include <cmath>
#include <limits>

namespace rpt {
namespace {

constexpr double kPointsPerMM = 72.0 / 25.4;
// One below the largest int, so the + 1 after the cast cannot overflow.
constexpr double kMostRows = 2147483646.0;

}  // namespace

float MillimetresToPoints(float millimetres) {
  double points = static_cast<double>(millimetres) * kPointsPerMM;
  // Beyond the float range the size is infinite, which the callers refuse.
  if (std::fabs(points) > std::numeric_limits<float>::max())
    return points > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(points);
}

int PictureRowCount(float height, double cellHeight) {
  // The negated test also catches NaN.
  if (!(cellHeight > 0) || !std::isfinite(cellHeight)) return 1;
  // Height 50 over cells of 15 gives 2.83, so 3 rows; height 53 gives 3.03, so 4.
  double rows = static_cast<double>(height) / cellHeight - 0.5;
  if (std::isnan(rows)) return 1;
  if (rows > kMostRows) rows = kMostRows;
  if (rows < -kMostRows) rows = -kMostRows;
  return static_cast<int>(rows) + 1;
}

}  // namespace rpt
