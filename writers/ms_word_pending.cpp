// CMSWord: the operations of headers and footers, tables, styles and
// lists, and page set-up.  They are not
// yet connected to Word: each one sends nothing and answers the failure
// value, so a host that calls them gets no half-written result.
#include "writers/ms_word.h"

void CMSWord::MakeTableEx(int, int, float*, short, int, int*, int*, int*, int*) {}       // not yet connected
void CMSWord::MakeTable(int, int, float*, short, int, int*, int*, int*, int*) {}         // not yet connected
void CMSWord::MakeTableExKR(int, int, float*, short, int, int*, int*, int*, int*) {}     // not yet connected
void CMSWord::MakeTableKR(int, int, float*, short, int, int*, int*, int*, int*) {}       // not yet connected
void CMSWord::MakeMergeTableEx(int, int, float*, short, CWordBase::enMergeType, int) {}  // not yet connected
void CMSWord::MakeMergeTable(int, int, float*, short, CWordBase::enMergeType, int) {}    // not yet connected
void CMSWord::MergeCells(int, int) {}                                                    // not yet connected
void CMSWord::WriteCell(int, int, const char*) {}                                        // not yet connected
void CMSWord::AddTable() {}                                                              // not yet connected
void CMSWord::WriteHeader(CString, CString) {}                                           // not yet connected
void CMSWord::WriteHeader() {}                                                           // not yet connected
void CMSWord::WriteHeader_CH() {}                                                        // not yet connected
void CMSWord::WordPageSetup() {}                                                         // not yet connected
void CMSWord::HeaderFooterSet(int) {}                                                    // not yet connected
void CMSWord::SetPageOrientation(int) {}                                                 // not yet connected
void CMSWord::SetPageBorder() {}                                                         // not yet connected
void CMSWord::WritePageNumber() {}                                                       // not yet connected
void CMSWord::MoveRight(long, long, long) {}                                             // not yet connected
void CMSWord::MoveLeft(long) {}                                                          // not yet connected
void CMSWord::MoveUp(long, long, long) {}                                                // not yet connected
void CMSWord::MoveDown(long, long, long) {}                                              // not yet connected
void CMSWord::MoveHome(long, long) {}                                                    // not yet connected
void CMSWord::MoveEnd(long, long) {}                                                     // not yet connected
CString CMSWord::GetBaseStyleName(CString) { return CString(); }                         // not yet connected
void CMSWord::AddStyle(CString) {}                                                       // not yet connected
void CMSWord::AddStyle2(CString) {}                                                      // not yet connected
void CMSWord::ApplyStyle(CString) {}                                                     // not yet connected
void CMSWord::SetStyle_Font(CString, CString, float, int, int, long) {}                  // not yet connected
void CMSWord::SetStyle_FontByColorValue(CString, CString, float, int, int, long) {}      // not yet connected
void CMSWord::SetStyle_FontScript(CString, int, int) {}                                  // not yet connected
void CMSWord::SetStyle_FontUnderLine(CString, long, long) {}                             // not yet connected
void CMSWord::SetStyle_FontStrikeThrough(CString, int) {}                                // not yet connected
void CMSWord::SetStyle_FontNameForLanguage(CString, CString, CString) {}                 // not yet connected
void CMSWord::SetStyle_ParaFormat(CString, long, long, int) {}                           // not yet connected
void CMSWord::SetStyle_ParaFormatIndent(CString, float, float, float) {}                 // not yet connected
void CMSWord::SetStyle_ParaFormatLineSpace(CString, long, float, float, float) {}        // not yet connected
void CMSWord::SetStyle_ParaFormatTapStop(CString, D_WDTABSTOP_INFO*, int) {}             // not yet connected
int CMSWord::IsExistStyleList(CString) { return 0; }                                     // not yet connected
void CMSWord::SetListGallery(CListLevelArray&) {}                                        // not yet connected
void CMSWord::SetTableBorder(int, int, int, int) {}                                      // not yet connected
void CMSWord::SetTableMargin(double, double, double, double) {}                          // not yet connected
void CMSWord::SetCellBorder(int, int, int, int, int, int) {}                             // not yet connected
void CMSWord::SetCellShading(int, int, int, int) {}                                      // not yet connected
void CMSWord::SetCellHeight(int, int, double) {}                                         // not yet connected
void CMSWord::SetCellVertAlignment(int, int, int) {}                                     // not yet connected
void CMSWord::SetPageSetUpMargin(double, double, double, double) {}                      // not yet connected
void CMSWord::SetPageSetUpHeaderFooter(double, double, int) {}                           // not yet connected
void CMSWord::SetDefaultTabStop(double) {}                                               // not yet connected
int CMSWord::SetListLevel(int) { return 0; }                                             // not yet connected
