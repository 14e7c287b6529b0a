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
