/*
 * Holds constants only, with no behaviour. The enumerations are unscoped and have int as their
 * fixed underlying type, so a value converts to a plain number without a cast and its name is
 * visible globally wherever the header is included. The numbers are a contract with Word and must
 * not be renumbered or closed up, although several sets have gaps.
 */
#pragma once
// Word's own enumeration values, as its object model publishes them.  The
// writer interface takes these numbers in both writers: the Word writer
// passes them on to Word, the RTF writer maps each to its own records.

enum WdBreakType : int {
  // Numbering starts at 2, so a zeroed variable matches no break in this set.
  wdSectionBreakNextPage = 2,
  wdSectionBreakContinuous = 3,
  wdSectionBreakEvenPage = 4,
  wdSectionBreakOddPage = 5,
  wdLineBreak = 6,
  wdPageBreak = 7,
  wdColumnBreak = 8,
  wdLineBreakClearLeft = 9,
  wdLineBreakClearRight = 10,
  wdTextWrappingBreak = 11,
};

enum WdLineStyle : int {
  wdLineStyleNone = 0,
  wdLineStyleSingle = 1,
  wdLineStyleDot = 2,
  wdLineStyleDashSmallGap = 3,
  wdLineStyleDashLargeGap = 4,
  wdLineStyleDashDot = 5,
  wdLineStyleDashDotDot = 6,
  wdLineStyleDouble = 7,
  wdLineStyleTriple = 8,
  // From here to 17 the same three patterns repeat for small, medium and large gaps, so one gap
  // size up adds 3: thin-thick is 9, 12 and 15.
  wdLineStyleThinThickSmallGap = 9,
  wdLineStyleThickThinSmallGap = 10,
  wdLineStyleThinThickThinSmallGap = 11,
  wdLineStyleThinThickMedGap = 12,
  wdLineStyleThickThinMedGap = 13,
  wdLineStyleThinThickThinMedGap = 14,
  wdLineStyleThinThickLargeGap = 15,
  wdLineStyleThickThinLargeGap = 16,
  wdLineStyleThinThickThinLargeGap = 17,
  wdLineStyleSingleWavy = 18,
  wdLineStyleDoubleWavy = 19,
  wdLineStyleDashDotStroked = 20,
  wdLineStyleEmboss3D = 21,
  wdLineStyleEngrave3D = 22,
  wdLineStyleOutset = 23,
  wdLineStyleInset = 24,
};

// Eighths of a point.
enum WdLineWidth : int {
  // The names give hundredths of a point and the values are points times eight: 2.25 pt is 18,
  // 0.25 pt is 2.
  wdLineWidth025pt = 2,
  wdLineWidth050pt = 4,
  wdLineWidth075pt = 6,
  wdLineWidth100pt = 8,
  wdLineWidth150pt = 12,
  wdLineWidth225pt = 18,
  wdLineWidth300pt = 24,
  wdLineWidth450pt = 36,
  wdLineWidth600pt = 48,
};

enum WdColorIndex : int {
  wdByAuthor = -1,
  wdAuto = 0,
  // Shares 0 with wdAuto, so one switch cannot have a case for both; which one is meant depends on
  // the property being set.
  wdNoHighlight = 0,
  wdBlack = 1,
  wdBlue = 2,
  wdTurquoise = 3,
  wdBrightGreen = 4,
  wdPink = 5,
  wdRed = 6,
  wdYellow = 7,
  wdWhite = 8,
  wdDarkBlue = 9,
  wdTeal = 10,
  wdGreen = 11,
  wdViolet = 12,
  wdDarkRed = 13,
  wdDarkYellow = 14,
  wdGray50 = 15,
  wdGray25 = 16,
};

enum WdParagraphAlignment : int {
  wdAlignParagraphLeft = 0,
  wdAlignParagraphCenter = 1,
  wdAlignParagraphRight = 2,
  wdAlignParagraphJustify = 3,
  wdAlignParagraphDistribute = 4,
  wdAlignParagraphJustifyMed = 5,
  // 6 is skipped, so the values from here on are no longer positions in the list.
  wdAlignParagraphJustifyHi = 7,
  wdAlignParagraphJustifyLow = 8,
  wdAlignParagraphThaiJustify = 9,
};

enum WdCellVerticalAlignment : int {
  wdCellAlignVerticalTop = 0,
  wdCellAlignVerticalCenter = 1,
  // Bottom is 3, not 2; a table indexed by this value needs four slots for three names.
  wdCellAlignVerticalBottom = 3,
};

// Sparse, running up to 55 with holes between, so a lookup has to go by value and not by position.
enum WdUnderline : int {
  wdUnderlineNone = 0,
  wdUnderlineSingle = 1,
  wdUnderlineWords = 2,
  wdUnderlineDouble = 3,
  wdUnderlineDotted = 4,
  wdUnderlineThick = 6,
  wdUnderlineDash = 7,
  wdUnderlineDotDash = 9,
  wdUnderlineDotDotDash = 10,
  wdUnderlineWavy = 11,
  wdUnderlineDottedHeavy = 20,
  wdUnderlineDashHeavy = 23,
  wdUnderlineDotDashHeavy = 25,
  wdUnderlineDotDotDashHeavy = 26,
  wdUnderlineWavyHeavy = 27,
  wdUnderlineDashLong = 39,
  wdUnderlineWavyDouble = 43,
  wdUnderlineDashLongHeavy = 55,
};

// The values are negative and run without gaps from -1 to -8. A zero-based slot is -value - 1:
// wdBorderRight, -4, gives 3.
enum WdBorderType : int {
  wdBorderTop = -1,
  wdBorderLeft = -2,
  wdBorderBottom = -3,
  wdBorderRight = -4,
  wdBorderHorizontal = -5,
  wdBorderVertical = -6,
  wdBorderDiagonalDown = -7,
  wdBorderDiagonalUp = -8,
};

enum WdOrientation : int {
  wdOrientPortrait = 0,
  wdOrientLandscape = 1,
};

enum WdLineSpacing : int {
  wdLineSpaceSingle = 0,
  wdLineSpace1pt5 = 1,
  wdLineSpaceDouble = 2,
  // This and the next two take their amount from a separate line spacing value, while the three
  // above are complete in themselves.
  wdLineSpaceAtLeast = 3,
  wdLineSpaceExactly = 4,
  wdLineSpaceMultiple = 5,
};

enum WdTabAlignment : int {
  wdAlignTabLeft = 0,
  wdAlignTabCenter = 1,
  wdAlignTabRight = 2,
  wdAlignTabDecimal = 3,
  wdAlignTabBar = 4,
  // 5 is not used in this set; the list tab is 6.
  wdAlignTabList = 6,
};

enum WdTabLeader : int {
  wdTabLeaderSpaces = 0,
  wdTabLeaderDots = 1,
  wdTabLeaderDashes = 2,
  wdTabLeaderLines = 3,
  wdTabLeaderHeavy = 4,
  wdTabLeaderMiddleDot = 5,
};

enum WdListNumberStyle : int {
  wdListNumberStyleArabic = 0,
  wdListNumberStyleUppercaseRoman = 1,
  wdListNumberStyleLowercaseRoman = 2,
  wdListNumberStyleUppercaseLetter = 3,
  wdListNumberStyleLowercaseLetter = 4,
  wdListNumberStyleOrdinal = 5,
  wdListNumberStyleBullet = 23,
  // 255 fits an unsigned byte but not a signed one, which matters if the style is stored in a
  // narrow field.
  wdListNumberStyleNone = 255,
};

enum WdListLevelAlignment : int {
  wdListLevelAlignLeft = 0,
  wdListLevelAlignCenter = 1,
  wdListLevelAlignRight = 2,
};

// Consecutive up to wdStory, then with gaps, so counting upwards does not visit only valid units.
enum WdUnits : int {
  wdCharacter = 1,
  wdWord = 2,
  wdSentence = 3,
  wdParagraph = 4,
  wdLine = 5,
  wdStory = 6,
  wdColumn = 9,
  wdRow = 10,
  wdCell = 12,
  wdTable = 15,
};

enum WdMovementType : int {
  wdMove = 0,
  // Keeps the selection's anchor and moves its other end, where wdMove collapses it and moves the
  // insertion point.
  wdExtend = 1,
};

enum WdViewType : int {
  wdNormalView = 1,
  wdOutlineView = 2,
  wdPrintView = 3,
  wdPrintPreview = 4,
  wdMasterView = 5,
  wdWebView = 6,
};

enum WdSaveFormat : int {
  wdFormatDocument = 0,
  wdFormatTemplate = 1,
  wdFormatText = 2,
  wdFormatRTF = 6,
  wdFormatHTML = 8,
  // The format number in the Word 2007 generation table; the two older tables carry 0,
  // wdFormatDocument.
  wdFormatXMLDocument = 12,
};
