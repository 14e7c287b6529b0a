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

// --- Page set-up ---------------------------------------------------------
enum XlPageOrientation {
  xlPortrait = 1,
  xlLandscape = 2,
};

enum XlPaperSize {
  xlPaperLetter = 1,
  xlPaperLetterSmall = 2,
  xlPaperTabloid = 3,
  xlPaperLedger = 4,
  xlPaperLegal = 5,
  xlPaperStatement = 6,
  xlPaperExecutive = 7,
  xlPaperA3 = 8,
  xlPaperA4 = 9,
  xlPaperA4Small = 10,
  xlPaperA5 = 11,
  xlPaperB4 = 12,
  xlPaperB5 = 13,
  xlPaperFolio = 14,
  xlPaperQuarto = 15,
  xlPaper10x14 = 16,
  xlPaper11x17 = 17,
  xlPaperNote = 18,
  xlPaperEnvelope10 = 20,
  xlPaperEnvelopeDL = 27,
  xlPaperEnvelopeC5 = 28,
  xlPaperEnvelopeB5 = 34,
  xlPaperUser = 256,
};
