// CMSWord: the operations of headers and footers, and of styles and lists.  They are not
// yet connected to Word: each one sends nothing and answers the failure
// value, so a host that calls them gets no half-written result.
#include "writers/ms_word.h"

void CMSWord::WriteHeader(CString, CString) {}                                       // not yet connected
void CMSWord::WriteHeader() {}                                                       // not yet connected
void CMSWord::WriteHeader_CH() {}                                                    // not yet connected
void CMSWord::HeaderFooterSet(int) {}                                                // not yet connected
void CMSWord::WritePageNumber() {}                                                   // not yet connected
CString CMSWord::GetBaseStyleName(CString) { return CString(); }                     // not yet connected
void CMSWord::AddStyle(CString) {}                                                   // not yet connected
void CMSWord::AddStyle2(CString) {}                                                  // not yet connected
void CMSWord::ApplyStyle(CString) {}                                                 // not yet connected
void CMSWord::SetStyle_Font(CString, CString, float, int, int, long) {}              // not yet connected
void CMSWord::SetStyle_FontByColorValue(CString, CString, float, int, int, long) {}  // not yet connected
void CMSWord::SetStyle_FontScript(CString, int, int) {}                              // not yet connected
void CMSWord::SetStyle_FontUnderLine(CString, long, long) {}                         // not yet connected
void CMSWord::SetStyle_FontStrikeThrough(CString, int) {}                            // not yet connected
void CMSWord::SetStyle_FontNameForLanguage(CString, CString, CString) {}             // not yet connected
void CMSWord::SetStyle_ParaFormat(CString, long, long, int) {}                       // not yet connected
void CMSWord::SetStyle_ParaFormatIndent(CString, float, float, float) {}             // not yet connected
void CMSWord::SetStyle_ParaFormatLineSpace(CString, long, float, float, float) {}    // not yet connected
void CMSWord::SetStyle_ParaFormatTapStop(CString, D_WDTABSTOP_INFO*, int) {}         // not yet connected
int CMSWord::IsExistStyleList(CString) { return 0; }                                 // not yet connected
void CMSWord::SetListGallery(CListLevelArray&) {}                                    // not yet connected
void CMSWord::SetDefaultTabStop(double) {}                                           // not yet connected
int CMSWord::SetListLevel(int) { return 0; }                                         // not yet connected
