#pragma once
// Values of Excel's own enumerations that the facade's interface takes; they
// reach Excel unchanged.
enum XlWindowState {
  xlMaximized = -4137,
  xlMinimized = -4140,
  xlNormal = -4143,
};

enum XlCalculation {
  xlCalculationAutomatic = -4105,
  xlCalculationManual = -4135,
  xlCalculationSemiautomatic = 2,
};

enum XlSheetVisibility {
  xlSheetHidden = 0,
  xlSheetVisible = -1,
  xlSheetVeryHidden = 2,
};

// Chart types (XlChartType); the fixed underlying type lets any value Excel
// knows pass through.
enum XlChartType : int {
  xlLine = 4,
  xlPie = 5,
  xlColumnClustered = 51,
  xlBarClustered = 57,
  xlLineMarkers = 65,
  xlXYScatterSmooth = 72,
  xlXYScatterLines = 74,
  xlXYScatter = -4169,
};
