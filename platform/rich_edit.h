/*
 * Declares what a caller and the rich-edit control exchange: message numbers, the flags that go
 * with them, the structures passed by pointer and the COM interfaces for embedded objects. A
 * caller fills a structure, sets its size and mask members where it has them, and sends it with
 * the matching message; the mask tells which members count. Character formats have a short form,
 * CHARFORMATA, and a long one, CHARFORMAT2A, with CFM_ALL and CFM_ALL2 as their full masks.
 * LoadRichEditLibrary has to run before a window of the control's class can be created.
 */
#pragma once
// The rich-edit control: its messages and structures, and an in-memory
// model of the control registered as window class "RichEdit60W".  The model
// keeps the text as bytes of the ANSI code page (positions count bytes),
// one position per embedded object, each position with its character
// format, paragraphs ending in a carriage return (CR LF and LF come in as
// one).
#include "platform/ole.h"
#include "platform/wnd.h"

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETRECT = 0x00B2;
constexpr UINT EM_SETRECT = 0x00B3;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_GETLINE = 0x00C4;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_POSFROMCHAR = 0x00D6;
constexpr UINT EM_CHARFROMPOS = 0x00D7;
// From here on the numbers lie above WM_USER, where a window class gives them its own meaning;
// sent to another kind of window they would mean something else.
constexpr UINT EM_CANPASTE = WM_USER + 50;
constexpr UINT EM_DISPLAYBAND = WM_USER + 51;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_FINDTEXT = WM_USER + 56;
constexpr UINT EM_FORMATRANGE = WM_USER + 57;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_HIDESELECTION = WM_USER + 63;
constexpr UINT EM_PASTESPECIAL = WM_USER + 64;
constexpr UINT EM_REQUESTRESIZE = WM_USER + 65;
constexpr UINT EM_SELECTIONTYPE = WM_USER + 66;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETOLECALLBACK = WM_USER + 70;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_SETTARGETDEVICE = WM_USER + 72;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
constexpr UINT EM_FINDWORDBREAK = WM_USER + 76;
constexpr UINT EM_SETOPTIONS = WM_USER + 77;
constexpr UINT EM_GETOPTIONS = WM_USER + 78;
constexpr UINT EM_FINDTEXTEX = WM_USER + 79;
constexpr UINT EM_SETUNDOLIMIT = WM_USER + 82;
constexpr UINT EM_REDO = WM_USER + 84;
constexpr UINT EM_CANREDO = WM_USER + 85;
constexpr UINT EM_GETUNDONAME = WM_USER + 86;
constexpr UINT EM_GETREDONAME = WM_USER + 87;
constexpr UINT EM_STOPGROUPTYPING = WM_USER + 88;
constexpr UINT EM_SETTEXTMODE = WM_USER + 89;
constexpr UINT EM_GETTEXTMODE = WM_USER + 90;
constexpr UINT EM_AUTOURLDETECT = WM_USER + 91;
constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
constexpr UINT EM_SETPUNCTUATION = WM_USER + 100;
constexpr UINT EM_GETPUNCTUATION = WM_USER + 101;
constexpr UINT EM_SETWORDWRAPMODE = WM_USER + 102;
constexpr UINT EM_GETWORDWRAPMODE = WM_USER + 103;

// Character format masks (dwMask) and effects (dwEffects).
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_LINK = 0x00000020;
constexpr DWORD CFM_SMALLCAPS = 0x00000040;
constexpr DWORD CFM_ALLCAPS = 0x00000080;
constexpr DWORD CFM_HIDDEN = 0x00000100;
constexpr DWORD CFM_OUTLINE = 0x00000200;
constexpr DWORD CFM_SHADOW = 0x00000400;
constexpr DWORD CFM_EMBOSS = 0x00000800;
constexpr DWORD CFM_IMPRINT = 0x00001000;
constexpr DWORD CFM_DISABLED = 0x00002000;
constexpr DWORD CFM_REVISED = 0x00004000;
constexpr DWORD CFM_REVAUTHOR = 0x00008000;
constexpr DWORD CFE_SUBSCRIPT = 0x00010000;
constexpr DWORD CFE_SUPERSCRIPT = 0x00020000;
// Subscript and superscript share one two-bit mask, 0x00030000, so a masked change that turns one
// on also clears the other.
constexpr DWORD CFM_SUBSCRIPT = CFE_SUBSCRIPT | CFE_SUPERSCRIPT;
constexpr DWORD CFM_SUPERSCRIPT = CFM_SUBSCRIPT;
constexpr DWORD CFM_ANIMATION = 0x00040000;
constexpr DWORD CFM_STYLE = 0x00080000;
constexpr DWORD CFM_KERNING = 0x00100000;
constexpr DWORD CFM_SPACING = 0x00200000;
constexpr DWORD CFM_WEIGHT = 0x00400000;
constexpr DWORD CFM_UNDERLINETYPE = 0x00800000;
constexpr DWORD CFM_LCID = 0x02000000;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_STRIKEOUT = CFM_STRIKEOUT;
constexpr DWORD CFE_PROTECTED = CFM_PROTECTED;
constexpr DWORD CFE_LINK = CFM_LINK;
// An automatic-colour effect has the same bit as the mask of its colour: CFM_BACKCOLOR in dwMask
// covers both crBackColor and this effect, and while the effect is set the colour value does not
// count.
constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
// CFM_COLOR stands among the effects because its bit doubles as CFE_AUTOCOLOR. Code that handles
// plain on-off effects has to leave it out and treat it together with crTextColor.
constexpr DWORD CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK;
// The members a CHARFORMATA can carry; the bits missing here belong to members that exist in the
// long form alone.
constexpr DWORD CFM_ALL = CFM_EFFECTS | CFM_SIZE | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
constexpr DWORD CFM_EFFECTS2 = CFM_EFFECTS | CFM_DISABLED | CFM_SMALLCAPS | CFM_ALLCAPS | CFM_HIDDEN | CFM_OUTLINE |
                               CFM_SHADOW | CFM_EMBOSS | CFM_IMPRINT | CFM_REVISED | CFM_SUBSCRIPT | CFM_BACKCOLOR;
constexpr DWORD CFM_ALL2 = CFM_ALL | CFM_EFFECTS2 | CFM_BACKCOLOR | CFM_LCID | CFM_UNDERLINETYPE | CFM_WEIGHT |
                           CFM_REVAUTHOR | CFM_SPACING | CFM_KERNING | CFM_STYLE | CFM_ANIMATION;
constexpr WORD FW_NORMAL = 400;
constexpr WORD FW_BOLD = 700;

// Zero, so it cannot be tested as a bit: it is what is left when no other SCF_ flag is set.
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_WORD = 0x0002;
constexpr WPARAM SCF_ALL = 0x0004;
constexpr UINT SF_TEXT = 0x0001;
constexpr UINT SF_RTF = 0x0002;
// Combined with SF_TEXT or SF_RTF to stream the selection instead of the whole text.
constexpr UINT SFF_SELECTION = 0x8000;
constexpr WORD SEL_EMPTY = 0x0000;
constexpr WORD SEL_TEXT = 0x0001;
constexpr WORD SEL_OBJECT = 0x0002;
// Added to SEL_TEXT rather than replacing it, so a selection of several characters gives 0x0005.
constexpr WORD SEL_MULTICHAR = 0x0004;
constexpr WORD SEL_MULTIOBJECT = 0x0008;
constexpr DWORD FR_DOWN = 0x00000001;
constexpr DWORD FR_WHOLEWORD = 0x00000002;
constexpr DWORD FR_MATCHCASE = 0x00000004;
constexpr int WB_LEFT = 0;
constexpr int WB_RIGHT = 1;
constexpr int WB_MOVEWORDLEFT = 4;
constexpr int WB_MOVEWORDRIGHT = 5;
constexpr DWORD REO_RESIZABLE = 0x00000001;
constexpr DWORD REO_BELOWBASELINE = 0x00000002;
constexpr LONG REO_CP_SELECTION = -1;
constexpr DWORD GTL_DEFAULT = 0;
constexpr DWORD GTL_NUMBYTES = 16;
constexpr int UID_UNKNOWN = 0;
constexpr int UID_TYPING = 1;
constexpr int UID_DELETE = 2;
constexpr int UID_PASTE = 5;

// A half-open range: cpMin is the first position and cpMax the one after the last, so 2 and 5
// cover three positions and equal values cover none. By Win32 convention 0 and -1 mean the whole
// text.
struct RPT_API CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};
struct RPT_API TEXTRANGEA {
  CHARRANGE chrg;
  // The caller's buffer, which needs room for cpMax - cpMin bytes and a terminating zero.
  LPSTR lpstrText = nullptr;
};
using TEXTRANGE = TEXTRANGEA;
struct RPT_API CHARFORMATA {
  // Win32 tells the short form from the long one by this size, so it has to match the structure
  // really passed.
  UINT cbSize = sizeof(CHARFORMATA);
  DWORD dwMask = 0;
  // A bit here counts when its mask bit is set as well: mask set and effect clear turns the effect
  // off, mask clear leaves it as it was.
  DWORD dwEffects = 0;
  // In twips, a twentieth of a point: 12 points are 240. yOffset uses the same unit, positive
  // above the baseline and negative below it.
  LONG yHeight = 0;
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  // Room for 31 bytes and the terminator. Code that reads it should bound the length by the array,
  // since a caller can fill all 32.
  char szFaceName[32] = {};
};
struct RPT_API CHARFORMAT2A : CHARFORMATA {
  // The inherited initialiser of cbSize gives the size of the short form, so a long format needs
  // cbSize set to sizeof(CHARFORMAT2A) before its extra members are taken into account.
  CHARFORMAT2A();
  WORD wWeight = 0;
  SHORT sSpacing = 0;
  COLORREF crBackColor = 0;
  LCID lcid = 0;
  DWORD dwReserved = 0;
  SHORT sStyle = 0;
  WORD wKerning = 0;
  BYTE bUnderlineType = 0;
  BYTE bAnimation = 0;
  BYTE bRevAuthor = 0;
  BYTE bReserved1 = 0;
};
using CHARFORMAT = CHARFORMATA;
using CHARFORMAT2 = CHARFORMAT2A;
struct RPT_API PARAFORMAT {
  UINT cbSize = sizeof(PARAFORMAT);
  DWORD dwMask = 0;
  WORD wNumbering = 0;
  WORD wEffects = 0;
  LONG dxStartIndent = 0;
  LONG dxRightIndent = 0;
  // Indent of the second and later lines relative to the first, so a negative value makes them
  // start further left.
  LONG dxOffset = 0;
  WORD wAlignment = 0;
  // Number of entries of rgxTabs in use, at most 32.
  SHORT cTabCount = 0;
  LONG rgxTabs[32] = {};
};
struct RPT_API PARAFORMAT2 : PARAFORMAT {
  // As with CHARFORMAT2A, the inherited cbSize initialiser measures the base structure, while the
  // long form is recognised by its own size.
  PARAFORMAT2();
  LONG dySpaceBefore = 0;
  LONG dySpaceAfter = 0;
  LONG dyLineSpacing = 0;
  SHORT sStyle = 0;
  BYTE bLineSpacingRule = 0;
  BYTE bOutlineLevel = 0;
  WORD wShadingWeight = 0;
  WORD wShadingStyle = 0;
  WORD wNumberingStart = 0;
  WORD wNumberingStyle = 0;
  WORD wNumberingTab = 0;
  WORD wBorderSpace = 0;
  WORD wBorderWidth = 0;
  WORD wBorders = 0;
};
struct RPT_API FINDTEXTEXA {
  // The range to search goes in here; the range of the match comes back in chrgText, so the two
  // must not be mixed up when a search is continued.
  CHARRANGE chrg;
  LPCSTR lpstrText = nullptr;
  CHARRANGE chrgText;
};
using FINDTEXTEX = FINDTEXTEXA;
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done);
// The callback is called repeatedly to supply or take a block, reporting the bytes handled through
// done. A nonzero return stops the transfer and ends up in dwError; when streaming in, zero bytes
// done marks the end.
struct RPT_API EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};
struct RPT_API GETTEXTLENGTHEX {
  DWORD flags = 0;
  UINT codepage = 0;
};
struct RPT_API REPASTESPECIAL {
  DWORD dwAspect = 0;
  DWORD_PTR dwParam = 0;
};
struct RPT_API PUNCTUATION {
  UINT iSize = 0;
  LPSTR szPunctuation = nullptr;
};
struct HDC__;
using HDC = HDC__*;
// hdc is drawn on and hdcTarget is measured against, so lines break as on the target device. Both
// rectangles are in twips, and chrg tells which part of the text to lay out.
struct RPT_API FORMATRANGE {
  HDC hdc = nullptr;
  HDC hdcTarget = nullptr;
  RECT rc;
  RECT rcPage;
  CHARRANGE chrg;
};
using POINTL = POINT;
struct RPT_API REOBJECT {
  DWORD cbStruct = sizeof(REOBJECT);
  // The object's position in the text, or REO_CP_SELECTION to put it in place of the selection.
  LONG cp = 0;
  CLSID clsid;
  // Plain pointers without ownership of their own: copying or destroying a REOBJECT changes no
  // reference count, so whoever receives a counted pointer here has to release it.
  IOleObject* poleobj = nullptr;
  IStorage* pstg = nullptr;
  IOleClientSite* polesite = nullptr;
  SIZE sizel;
  DWORD dvaspect = 0;
  DWORD dwFlags = 0;
  DWORD dwUser = 0;
};

// The OLE side of the control: its client site and the embedded objects.
struct RPT_API IRichEditOle : public IUnknown {
  virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
  virtual LONG GetObjectCount() = 0;
  virtual HRESULT InsertObject(REOBJECT* object) = 0;
  // The object at index `index` (its interface gets a reference when asked).
  virtual HRESULT GetObject(LONG index, REOBJECT* object, DWORD flags) = 0;
};
// Passed as the flags of GetObject to ask for poleobj; the caller then owns a reference and must
// Release it.
constexpr DWORD REO_GETOBJ_POLEOBJ = 0x00000001;
// Adds no method to IUnknown, so an implementation supplies reference counting and QueryInterface
// and nothing more.
struct RPT_API IRichEditOleCallback : public IUnknown {};

namespace rpt {

// Registers the model's window class; the first call in the process does
// the work and later calls only answer true.
RPT_API bool LoadRichEditLibrary();
// How many times the class was actually registered (1 once loaded).
RPT_API int RichEditLibraryLoads();

}  // namespace rpt
