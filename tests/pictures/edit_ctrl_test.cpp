// The edit control: each operation sends its message with its arguments to
// the window model, the model answers as a rich-edit control does, and the
// stream callbacks work on real buffers and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/image_codec.h"
#include "platform/metafile.h"
#include "rtf/rpt_edit_ctrl.h"
#include "rtf/rpt_image_format_getter.h"
#include "tests/pictures/picture_files.h"
#include "tests/support/libreoffice_harness.h"

using namespace pictures_test;

namespace {

// One observed message with its parameters as raw numbers. A pointer in `l` is kept as an address,
// so it can be compared later without reading what it pointed to.
struct Sent {
  UINT message;
  WPARAM w;
  LPARAM l;
};

// Registers itself as the message observer on construction and clears the observer on destruction.
// The slot holds one observer and is reset to null rather than to the previous one, so two of
// these must not overlap; keep the object's scope tight around the call being watched.
class Recorder : public rpt::MessageObserver {
 public:
  Recorder() { rpt::SetMessageObserver(this); }
  ~Recorder() override { rpt::SetMessageObserver(nullptr); }
  void OnMessage(HWND, UINT message, WPARAM w, LPARAM l) override { sent.push_back({message, w, l}); }
  std::vector<Sent> sent;
};

// Gives every test its own freshly created control. The assertion in SetUp is fatal, so a control
// that could not be created skips the test body instead of running it on a missing window. The
// multi-line style matters to the tests that count lines.
class EditCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RECT box{0, 0, 100, 100};
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, box, nullptr, 7));
  }
  CRptEditCtrl edit;
};

// Writes two lowercase digits per byte, so 0x0a becomes "0a". The bytes must stay unsigned: a
// negative signed char would be widened with its sign and print as more than two digits. `pair`
// has room for the two digits and the terminator.
std::string Hex(const std::vector<unsigned char>& bytes) {
  std::string hex;
  for (unsigned char b : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

// The cookie is the address of the local string, to which the callback appends chunk after chunk.
// That works because StreamOut has finished calling back by the time it returns.
std::string StreamedOut(CRptEditCtrl& edit) {
  CString out;
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(&out);
  stream.pfnCallback = xEditStreamOutCallback;
  edit.StreamOut(SF_RTF, stream);
  return std::string(out);
}

// Streams `text` in through the buffer callback.
void StreamIn(CRptEditCtrl& edit, const std::string& text, int format = SF_RTF) {
  // The callback eats its input in place, moving the unread rest to the front, so it needs a
  // writable copy and not the caller's string. It finds the end by the terminator, which is why a
  // zero is appended.
  std::vector<char> in(text.begin(), text.end());
  in.push_back('\0');
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(in.data());
  stream.pfnCallback = xEditStreamInCallback;
  edit.StreamIn(format, stream);
}

// A metafile picture at its goal size, and a PNG picture scaled to half of
// its goal size.
std::string WmfGroup() {
  // The goal of 1500 by 750 twips keeps the 2:1 shape of the 4 by 2 image. No scale is given, so
  // the picture should appear at exactly its goal size.
  const std::vector<BYTE> wmf = rpt::MakeBitmapWmf(rpt::MakeDib(TwoColourImage(4, 2)), 4, 2);
  return "{\\pict\\wmetafile8\\picw1500\\pich750\\picwgoal1500\\pichgoal750 \n" + Hex(wmf) + "}";
}
std::string PngGroup() {
  // At 15 twips a pixel, 200 by 100 pixels would come to 3000 by 1500, so the goal of 1500 by 750
  // cannot be recovered from the pixels alone. With the 50 percent scale the shown size is 750 by
  // 375, the numbers the LibreOffice test expects.
  return "{\\pict\\pngblip\\picw200\\pich100\\picscalex50\\picscaley50\\picwgoal1500\\pichgoal750 \n" +
         Hex(MakePng(200, 100)) + "}";
}

// Runs in two fonts, bold, italic, coloured and raised, and both pictures.
std::string FormattedRtf() {
  // The tests rely on the character positions this text produces: "plain " takes 0 to 5, "red bold
  // " 6 to 14, "high" 15 to 18, the two pictures 19 and 20, and " end" 21 to 24. The blank after a
  // control word is its delimiter and adds no character. Changing a word here shifts the positions
  // in the round-trip test.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset129 Batang;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 plain \\b\\f1\\fs28\\cf1 red bold \\b0"
         "\\i\\up6 high\\plain\\f0\\fs20 " +
         WmfGroup() + PngGroup() + " end}";
}

// Marks a wParam that cannot be predicted, such as the address of a structure the wrapper builds
// itself. kAnyL does the same for lParam. Both must be values that no case in the table expects
// for real.
constexpr WPARAM kAny = ~WPARAM(0);
constexpr LPARAM kAnyL = -12345;

}  // namespace

// All cases share one control, so what an earlier case does to its text, undo state or options is
// still there for the later ones. The checks therefore look at what was sent, not at the answers.
TEST_F(EditCtrlTest, EveryOperationSendsItsMessage) {
  CHARFORMAT cf;
  CHARFORMAT2 cf2;
  PARAFORMAT pf;
  PARAFORMAT2 pf2;
  CHARRANGE range{1, 2};
  FINDTEXTEX find;
  find.lpstrText = "x";
  PUNCTUATION punctuation;
  RECT rect{};
  char line[16];
  EDITSTREAM stream;  // no callback: the control streams nothing
  struct Case {
    const char* name;
    std::function<void()> call;
    UINT message;
    WPARAM w;
    LPARAM l;  // kAny / kAnyL: not checked
  };
  // The lambdas capture by reference, so the addresses they pass are the same ones written in the
  // expected lParam column. The locals above have to outlive the table for that comparison to mean
  // anything.
  const std::vector<Case> cases = {
      {"CanPaste", [&] { edit.CanPaste(5); }, EM_CANPASTE, 5, 0},
      {"CanUndo", [&] { edit.CanUndo(); }, EM_CANUNDO, 0, 0},
      {"Undo", [&] { edit.Undo(); }, EM_UNDO, 0, 0},
      {"CanRedo", [&] { edit.CanRedo(); }, EM_CANREDO, 0, 0},
      {"Redo", [&] { edit.Redo(); }, EM_REDO, 0, 0},
      {"EmptyUndoBuffer", [&] { edit.EmptyUndoBuffer(); }, EM_EMPTYUNDOBUFFER, 0, 0},
      {"StopGroupTyping", [&] { edit.StopGroupTyping(); }, EM_STOPGROUPTYPING, 0, 0},
      {"GetUndoName", [&] { edit.GetUndoName(); }, EM_GETUNDONAME, 0, 0},
      {"GetRedoName", [&] { edit.GetRedoName(); }, EM_GETREDONAME, 0, 0},
      {"SetUndoLimit", [&] { edit.SetUndoLimit(9); }, EM_SETUNDOLIMIT, 9, 0},
      {"Cut", [&] { edit.Cut(); }, WM_CUT, 0, 0},
      {"Copy", [&] { edit.Copy(); }, WM_COPY, 0, 0},
      {"Paste", [&] { edit.Paste(); }, WM_PASTE, 0, 0},
      {"Clear", [&] { edit.Clear(); }, WM_CLEAR, 0, 0},
      {"PasteSpecial", [&] { edit.PasteSpecial(3, 1); }, EM_PASTESPECIAL, 3, kAnyL},
      {"ReplaceSel", [&] { edit.ReplaceSel("", TRUE); }, EM_REPLACESEL, 1, kAnyL},
      {"GetSel", [&] { edit.GetSel(range); }, EM_EXGETSEL, 0, LPARAM(&range)},
      {"SetSel", [&] { edit.SetSel(range); }, EM_EXSETSEL, 0, LPARAM(&range)},
      {"GetSelText", [&] { edit.GetSelText(line); }, EM_GETSELTEXT, 0, LPARAM(line)},
      {"GetSelectionType", [&] { edit.GetSelectionType(); }, EM_SELECTIONTYPE, 0, 0},
      {"HideSelection", [&] { edit.HideSelection(TRUE, FALSE); }, EM_HIDESELECTION, 1, 0},
      {"GetTextLength", [&] { edit.GetTextLength(); }, WM_GETTEXTLENGTH, 0, 0},
      {"GetTextLengthEx", [&] { edit.GetTextLengthEx(GTL_NUMBYTES, 949); }, EM_GETTEXTLENGTHEX, kAny, 0},
      {"LimitText", [&] { edit.LimitText(77); }, EM_EXLIMITTEXT, 0, 77},
      {"GetLimitText", [&] { edit.GetLimitText(); }, EM_GETLIMITTEXT, 0, 0},
      {"GetLineCount", [&] { edit.GetLineCount(); }, EM_GETLINECOUNT, 0, 0},
      {"GetFirstVisibleLine", [&] { edit.GetFirstVisibleLine(); }, EM_GETFIRSTVISIBLELINE, 0, 0},
      {"LineIndex", [&] { edit.LineIndex(3); }, EM_LINEINDEX, 3, 0},
      {"LineLength", [&] { edit.LineLength(4); }, EM_LINELENGTH, 4, 0},
      {"LineFromChar", [&] { edit.LineFromChar(6); }, EM_EXLINEFROMCHAR, 0, 6},
      {"LineScroll", [&] { edit.LineScroll(2, 5); }, EM_LINESCROLL, 5, 2},
      {"GetLine", [&] { edit.GetLine(0, line, sizeof line); }, EM_GETLINE, 0, LPARAM(line)},
      {"CharFromPos", [&] { edit.CharFromPos(POINT{1, 1}); }, EM_CHARFROMPOS, 0, kAnyL},
      {"PosFromChar", [&] { edit.PosFromChar(2); }, EM_POSFROMCHAR, kAny, 2},
      {"GetCharPos", [&] { edit.GetCharPos(2); }, EM_POSFROMCHAR, kAny, 2},
      {"GetRect", [&] { edit.GetRect(&rect); }, EM_GETRECT, 0, LPARAM(&rect)},
      {"SetRect", [&] { edit.SetRect(&rect); }, EM_SETRECT, 0, LPARAM(&rect)},
      {"GetModify", [&] { edit.GetModify(); }, EM_GETMODIFY, 0, 0},
      {"SetModify", [&] { edit.SetModify(TRUE); }, EM_SETMODIFY, 1, 0},
      {"SetReadOnly", [&] { edit.SetReadOnly(FALSE); }, EM_SETREADONLY, 0, 0},
      {"GetOptions", [&] { edit.GetOptions(); }, EM_GETOPTIONS, 0, 0},
      {"SetOptions", [&] { edit.SetOptions(2, 0x40); }, EM_SETOPTIONS, 2, 0x40},
      {"GetEventMask", [&] { edit.GetEventMask(); }, EM_GETEVENTMASK, 0, 0},
      {"SetEventMask", [&] { edit.SetEventMask(0x11); }, EM_SETEVENTMASK, 0, 0x11},
      {"GetDefaultCharFormat", [&] { edit.GetDefaultCharFormat(cf); }, EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&cf)},
      {"GetSelectionCharFormat2", [&] { edit.GetSelectionCharFormat(cf2); }, EM_GETCHARFORMAT, SCF_SELECTION,
       LPARAM(&cf2)},
      {"SetDefaultCharFormat", [&] { edit.SetDefaultCharFormat(cf); }, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&cf)},
      {"SetSelectionCharFormat", [&] { edit.SetSelectionCharFormat(cf2); }, EM_SETCHARFORMAT, SCF_SELECTION,
       LPARAM(&cf2)},
      {"SetWordCharFormat", [&] { edit.SetWordCharFormat(cf); }, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD,
       LPARAM(&cf)},
      {"GetDefaultCharFormat2", [&] { edit.GetDefaultCharFormat(cf2); }, EM_GETCHARFORMAT, SCF_DEFAULT,
       LPARAM(&cf2)},
      {"GetSelectionCharFormat", [&] { edit.GetSelectionCharFormat(cf); }, EM_GETCHARFORMAT, SCF_SELECTION,
       LPARAM(&cf)},
      {"SetDefaultCharFormat2", [&] { edit.SetDefaultCharFormat(cf2); }, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&cf2)},
      {"SetSelectionCharFormat1", [&] { edit.SetSelectionCharFormat(cf); }, EM_SETCHARFORMAT, SCF_SELECTION,
       LPARAM(&cf)},
      {"SetWordCharFormat2", [&] { edit.SetWordCharFormat(cf2); }, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD,
       LPARAM(&cf2)},
      {"GetParaFormat", [&] { edit.GetParaFormat(pf); }, EM_GETPARAFORMAT, 0, LPARAM(&pf)},
      {"GetParaFormat2", [&] { edit.GetParaFormat(pf2); }, EM_GETPARAFORMAT, 0, LPARAM(&pf2)},
      {"SetParaFormat", [&] { edit.SetParaFormat(pf); }, EM_SETPARAFORMAT, 0, LPARAM(&pf)},
      {"SetParaFormat2", [&] { edit.SetParaFormat(pf2); }, EM_SETPARAFORMAT, 0, LPARAM(&pf2)},
      {"GetPunctuation", [&] { edit.GetPunctuation(1, &punctuation); }, EM_GETPUNCTUATION, 1, LPARAM(&punctuation)},
      {"SetPunctuation", [&] { edit.SetPunctuation(2, &punctuation); }, EM_SETPUNCTUATION, 2, LPARAM(&punctuation)},
      {"GetWordWrapMode", [&] { edit.GetWordWrapMode(); }, EM_GETWORDWRAPMODE, 0, 0},
      {"SetWordWrapMode", [&] { edit.SetWordWrapMode(3); }, EM_SETWORDWRAPMODE, 3, 0},
      {"GetTextMode", [&] { edit.GetTextMode(); }, EM_GETTEXTMODE, 0, 0},
      {"SetTextMode", [&] { edit.SetTextMode(1); }, EM_SETTEXTMODE, 1, 0},
      {"SetAutoURLDetect", [&] { edit.SetAutoURLDetect(TRUE); }, EM_AUTOURLDETECT, 1, 0},
      {"SetBackgroundColor", [&] { edit.SetBackgroundColor(FALSE, RGB(1, 2, 3)); }, EM_SETBKGNDCOLOR, 0,
       LPARAM(RGB(1, 2, 3))},
      {"FindText", [&] { edit.FindText(FR_DOWN, &find); }, EM_FINDTEXTEX, FR_DOWN, LPARAM(&find)},
      {"FindWordBreak", [&] { edit.FindWordBreak(WB_RIGHT, 4); }, EM_FINDWORDBREAK, WB_RIGHT, 4},
      {"FormatRange", [&] { edit.FormatRange(nullptr, FALSE); }, EM_FORMATRANGE, 0, 0},
      {"DisplayBand", [&] { edit.DisplayBand(&rect); }, EM_DISPLAYBAND, 0, LPARAM(&rect)},
      {"SetTargetDevice", [&] { edit.SetTargetDevice(HDC(nullptr), 1440); }, EM_SETTARGETDEVICE, 0, 1440},
      {"RequestResize", [&] { edit.RequestResize(); }, EM_REQUESTRESIZE, 0, 0},
      {"SetOLECallback", [&] { edit.SetOLECallback(nullptr); }, EM_SETOLECALLBACK, 0, 0},
      {"GetLineNoLength", [&] { edit.GetLine(2, line); }, EM_GETLINE, 2, LPARAM(line)},
      {"GetIRichEditOle", [&] { edit.GetIRichEditOle()->Release(); }, EM_GETOLEINTERFACE, 0, kAnyL},
      {"StreamIn", [&] { edit.StreamIn(SF_TEXT, stream); }, EM_STREAMIN, SF_TEXT, LPARAM(&stream)},
      {"StreamOut", [&] { edit.StreamOut(SF_RTF, stream); }, EM_STREAMOUT, SF_RTF, LPARAM(&stream)},
  };
  for (const Case& c : cases) {
    // A new recorder per case starts with an empty list, and it is gone before the next case
    // installs its own.
    Recorder recorder;
    c.call();
    // Must be fatal, because the lines below index the first entry. It also catches a wrapper that
    // sends a helper message besides its own.
    ASSERT_EQ(recorder.sent.size(), 1u) << c.name;
    EXPECT_EQ(recorder.sent[0].message, c.message) << c.name;
    if (c.w != kAny) {
      EXPECT_EQ(recorder.sent[0].w, c.w) << c.name;
    }
    if (c.l != kAnyL) {
      EXPECT_EQ(recorder.sent[0].l, c.l) << c.name;
    }
  }
  // The structure sizes are set before the message goes.
  EXPECT_EQ(cf.cbSize, sizeof(CHARFORMAT));
  EXPECT_EQ(cf2.cbSize, sizeof(CHARFORMAT2));
  EXPECT_EQ(pf2.cbSize, sizeof(PARAFORMAT2));
}

// Covers the wrappers that build a structure or need more than one message. GetSelText first asks
// for the selection and then for the text, and GetTextRange first asks for the text length, so the
// order of messages is part of what is checked.
TEST_F(EditCtrlTest, CompoundOperationsSendTheirMessagesAndStructures) {
  // Gives the ranges below real text to work on: 1-3 is "bc" and 2-4 is "cd", the end being
  // exclusive.
  edit.ReplaceSel("abcdef");
  struct Seen {
    UINT message;
    WPARAM w;
    std::string detail;  // the structure behind lParam, read as it is sent
  };
  // Like Recorder, but it turns the structure behind a parameter into text while the message is
  // being sent. A structure that lives on the wrapper's stack is gone once the call returns, so
  // reading it afterwards would read dead memory.
  class Peeker : public rpt::MessageObserver {
   public:
    Peeker() { rpt::SetMessageObserver(this); }
    ~Peeker() override { rpt::SetMessageObserver(nullptr); }
    // The message decides what the parameter points to, so a cast is valid only under its own
    // message test. Messages without a branch leave the detail empty.
    void OnMessage(HWND, UINT message, WPARAM w, LPARAM l) override {
      std::string detail;
      auto range = [](const CHARRANGE& r) { return std::to_string(r.cpMin) + "-" + std::to_string(r.cpMax); };
      if (message == EM_EXSETSEL) detail = range(*reinterpret_cast<CHARRANGE*>(l));
      if (message == EM_GETTEXTRANGE) detail = range(reinterpret_cast<TEXTRANGEA*>(l)->chrg);
      if (message == EM_PASTESPECIAL) {
        auto* special = reinterpret_cast<REPASTESPECIAL*>(l);
        detail = std::to_string(special->dwAspect) + "/" + std::to_string(special->dwParam);
      }
      if (message == EM_GETTEXTLENGTHEX) {
        auto* request = reinterpret_cast<GETTEXTLENGTHEX*>(w);
        detail = std::to_string(request->flags) + "/" + std::to_string(request->codepage);
      }
      // For this message the first word of the line buffer carries its capacity on the way in, and
      // the answer then overwrites it. It has to be read here, before the control fills the
      // buffer. The copy avoids reading a WORD through a char buffer that may not be aligned for
      // it.
      if (message == EM_GETLINE) {
        WORD room;
        std::memcpy(&room, reinterpret_cast<void*>(l), sizeof room);
        detail = std::to_string(room);
      }
      // For EM_GETTEXTLENGTHEX wParam is the address of the request, which a table cannot name. It
      // is recorded as 0 and the request's contents go into the detail instead.
      seen.push_back({message, message == EM_GETTEXTLENGTHEX ? 0 : w, detail});
    }
    std::vector<Seen> seen;
  };
  char line[16];
  char metafile = 0;
  long start = 0, end = 0;
  CString text;
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<Seen> expected;
  };
  // The order counts: SetSel(2, 4) comes first so that GetSel can read back 2 and 4, and
  // GetTextRange runs after GetSelText so that `text` ends up as "bc". These results are checked
  // after the loop. In "16/949", 16 is the value of GTL_NUMBYTES.
  const std::vector<Case> cases = {
      {"SetSel", [&] { edit.SetSel(2, 4); }, {{EM_EXSETSEL, 0, "2-4"}}},
      {"GetSel", [&] { edit.GetSel(start, end); }, {{EM_EXGETSEL, 0, ""}}},
      {"GetSelText", [&] { text = edit.GetSelText(); }, {{EM_EXGETSEL, 0, ""}, {EM_GETSELTEXT, 0, ""}}},
      {"GetTextRange", [&] { edit.GetTextRange(1, 3, text); }, {{WM_GETTEXTLENGTH, 0, ""}, {EM_GETTEXTRANGE, 0, "1-3"}}},
      {"GetTextLengthEx", [&] { edit.GetTextLengthEx(GTL_NUMBYTES, 949); }, {{EM_GETTEXTLENGTHEX, 0, "16/949"}}},
      {"GetLine", [&] { edit.GetLine(0, line, sizeof line); }, {{EM_GETLINE, 0, "16"}}},
      {"PasteSpecial", [&] { edit.PasteSpecial(8, 4, &metafile); },
       {{EM_PASTESPECIAL, 8, "4/" + std::to_string(reinterpret_cast<DWORD_PTR>(&metafile))}}},
  };
  for (const Case& c : cases) {
    Peeker peeker;
    c.call();
    // Fatal, since the loop below indexes both lists by the expected count.
    ASSERT_EQ(peeker.seen.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(peeker.seen[i].message, c.expected[i].message) << c.name << " " << i;
      EXPECT_EQ(peeker.seen[i].w, c.expected[i].w) << c.name << " " << i;
      EXPECT_EQ(peeker.seen[i].detail, c.expected[i].detail) << c.name << " " << i;
    }
  }
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  EXPECT_EQ(std::string(text), "bc");  // the text range 1-3

  // Selecting everything first makes the replacement cover the whole text, so the checks that
  // follow do not depend on what the paste above left behind.
  edit.SetSel(0, -1);
  edit.ReplaceSel("abcdef");
  edit.SetSel(2, 4);
  EXPECT_EQ(std::string(edit.GetSelText()), "cd");

  // Stream picks the message by the archive's direction and always streams
  // RTF, with the selection flag when asked.
  TempDir dir;
  std::string path = dir.Path() + "/part.rtf";
  // The storing pass has to come first, as it creates the file that the loading pass opens. The
  // same flag is handed to Stream as its selection argument, so the selection is written, while
  // the load runs without the flag and replaces the whole text.
  for (bool storing : {true, false}) {
    CFile file(path.c_str(), storing ? CFile::modeCreate | CFile::modeWrite : CFile::modeRead);
    // Declared after the file so that it is destroyed before it, while the file is still open to
    // take buffered data.
    CArchive archive(&file, storing ? CArchive::store : CArchive::load);
    Peeker peeker;
    edit.Stream(archive, storing);
    ASSERT_EQ(peeker.seen.size(), 1u);
    EXPECT_EQ(peeker.seen[0].message, storing ? EM_STREAMOUT : EM_STREAMIN);
    EXPECT_EQ(peeker.seen[0].w, storing ? WPARAM(SF_RTF | SFF_SELECTION) : WPARAM(SF_RTF));
  }
  // The selection "cd" went out and came back as the whole text.
  edit.GetTextRange(0, -1, text);
  EXPECT_EQ(std::string(text), "cd");

  // The answers are passed on as the control gives them: both messages
  // answer 0 on success.
  EXPECT_FALSE(edit.SetAutoURLDetect(TRUE));
  EXPECT_TRUE(edit.SetTextMode(1));  // refused: the control holds text
  // With the text gone the reason for the refusal is gone too, and the same call now answers 0.
  edit.SetSel(0, -1);
  edit.Clear();
  EXPECT_FALSE(edit.SetTextMode(1));
}

TEST_F(EditCtrlTest, ModelAnswersTextSelectionAndLines) {
  // Positions used below: "alpha" 0 to 4, blank 5, "beta" 6 to 9, the paragraph end 10, "gamma" 11
  // to 15. That gives 16 characters, with the second line starting at 11.
  edit.ReplaceSel("alpha beta\rgamma", TRUE);
  EXPECT_EQ(edit.GetTextLength(), 16);
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_EQ(edit.LineIndex(1), 11);
  // The argument is a character position, not a line number: 12 lies inside "gamma", so the answer
  // is that line's 5 characters.
  EXPECT_EQ(edit.LineLength(12), 5);
  EXPECT_EQ(edit.LineFromChar(3), 0);
  char line[32];
  int n = edit.GetLine(1, line, sizeof line);
  // The string is built from the returned count, so the check does not depend on a terminator in
  // the buffer.
  EXPECT_EQ(std::string(line, size_t(n)), "gamma");

  edit.SetSel(6, 10);
  EXPECT_EQ(std::string(edit.GetSelText()), "beta");
  EXPECT_EQ(edit.GetSelectionType(), SEL_TEXT | SEL_MULTICHAR);
  CString text;
  // -1 means the end, and a range past the end is clamped before sizing.
  EXPECT_EQ(edit.GetTextRange(11, -1, text), 5);
  EXPECT_EQ(std::string(text), "gamma");
  EXPECT_EQ(edit.GetTextRange(14, 1000000, text), 2);
  EXPECT_EQ(std::string(text), "ma");

  FINDTEXTEX find;
  // From 0 to -1 searches the whole text. The capitals match "gamma" at 11 until FR_MATCHCASE is
  // added, and then the answer is -1.
  find.chrg = CHARRANGE{0, -1};
  find.lpstrText = "GAMMA";
  EXPECT_EQ(edit.FindText(FR_DOWN, &find), 11);
  EXPECT_EQ(edit.FindText(FR_DOWN | FR_MATCHCASE, &find), -1);
  // Moving right from 0 passes "alpha" and the blank after it and stops at 6, where the next word
  // starts.
  EXPECT_EQ(edit.FindWordBreak(WB_MOVEWORDRIGHT, 0), 6u);

  // The selection is still 6 to 10 from the SetSel above, because reading ranges and searching do
  // not move it. The replacement has the same length, so 6 to 10 can be read again after both undo
  // and redo.
  edit.ReplaceSel("BETA", TRUE);
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_EQ(edit.GetUndoName(), UID_TYPING);
  edit.Undo();
  EXPECT_EQ(edit.GetTextRange(6, 10, text), 4);
  EXPECT_EQ(std::string(text), "beta");
  EXPECT_TRUE(edit.CanRedo());
  edit.Redo();
  edit.GetTextRange(6, 10, text);
  EXPECT_EQ(std::string(text), "BETA");

  edit.LimitText(5);
  edit.SetSel(0, -1);
  // Ten digits go in over the full selection, and the limit of 5 keeps the first five.
  edit.ReplaceSel("0123456789");
  EXPECT_EQ(edit.GetTextLength(), 5);
  EXPECT_TRUE(edit.GetModify());
  edit.LimitText(0);  // the control's maximum, 64K
  EXPECT_EQ(edit.GetLimitText(), 65536);
}

// A format that sets one effect and names no other field.
CHARFORMAT2 EffectOnly(DWORD effect) {
  CHARFORMAT2 format;
  // For bold, italic and underline the CFM_ mask bit and the CFE_ effect bit have the same value,
  // so one argument can serve as both. An effect whose two bits differ would not work here.
  format.dwMask = effect;
  format.dwEffects = effect;
  return format;
}

// Only the fields a mask names change, per run of text; the answer's mask
// names the fields that hold for the whole selection, and the default
// format answers with every field.
TEST_F(EditCtrlTest, CharacterFormatsFollowTheirMaskPerRun) {
  CHARFORMAT2 defaults;
  // The answer covers as many fields as the structure has: the long form gives CFM_ALL2 and the
  // short form below gives CFM_ALL. The default height of 200 is in twips, twenty to a point, so
  // it means 10 points.
  EXPECT_EQ(edit.GetDefaultCharFormat(defaults), CFM_ALL2);
  EXPECT_STREQ(defaults.szFaceName, "Arial");
  EXPECT_EQ(defaults.yHeight, 200);
  CHARFORMAT shortDefaults;
  EXPECT_EQ(edit.GetDefaultCharFormat(shortDefaults), CFM_ALL);

  edit.ReplaceSel("plain bold");
  edit.SetSel(6, 10);
  CHARFORMAT2 bold = EffectOnly(CFE_BOLD);
  std::strcpy(bold.szFaceName, "Ignored");  // not in the mask
  ASSERT_TRUE(edit.SetSelectionCharFormat(bold));
  CHARFORMAT2 got;
  EXPECT_EQ(edit.GetSelectionCharFormat(got) & (CFM_BOLD | CFM_FACE | CFM_SIZE), CFM_BOLD | CFM_FACE | CFM_SIZE);
  EXPECT_TRUE(got.dwEffects & CFE_BOLD);
  // The mask named the bold effect and no weight, yet the weight reads back as bold: the control
  // keeps the two in step.
  EXPECT_EQ(got.wWeight, FW_BOLD);
  EXPECT_STREQ(got.szFaceName, "Arial");  // face and height kept
  EXPECT_EQ(got.yHeight, 200);

  CHARFORMAT size;
  size.dwMask = CFM_SIZE | CFM_FACE;
  size.yHeight = 240;
  std::strcpy(size.szFaceName, "Batang");
  // Covers "plain" without the blank after it, so position 5 keeps the default font. The short
  // structure is used on purpose next to the long one, as both go through the same message.
  edit.SetSel(0, 5);
  ASSERT_TRUE(edit.SetSelectionCharFormat(size));
  // Across both runs: face and size differ, bold differs, italics agree.
  edit.SetSel(0, -1);
  const DWORD mask = edit.GetSelectionCharFormat(got);
  EXPECT_EQ(mask & (CFM_BOLD | CFM_FACE | CFM_SIZE), 0u);
  EXPECT_EQ(mask & CFM_ITALIC, CFM_ITALIC);
  // A single character inside the first run, so the answer cannot mix two formats. Bold must still
  // be off here, since the change named only size and face.
  edit.SetSel(2, 3);
  edit.GetSelectionCharFormat(got);
  EXPECT_STREQ(got.szFaceName, "Batang");
  EXPECT_EQ(got.yHeight, 240);
  EXPECT_FALSE(got.dwEffects & CFE_BOLD);

  // An empty selection sets the format of the text typed next; the word
  // form takes the word at the caret.
  edit.SetSel(10, 10);
  CHARFORMAT2 italic = EffectOnly(CFE_ITALIC);
  edit.SetSelectionCharFormat(italic);
  edit.ReplaceSel("!");
  edit.SetSel(10, 11);
  edit.GetSelectionCharFormat(got);
  // The typed character is italic from the pending format and bold from the run before the caret:
  // the pending change adds to the inherited format instead of replacing it.
  EXPECT_TRUE(got.dwEffects & CFE_ITALIC);
  EXPECT_TRUE(got.dwEffects & CFE_BOLD);
  edit.SetSel(1, 1);
  CHARFORMAT2 underline = EffectOnly(CFE_UNDERLINE);
  edit.SetWordCharFormat(underline);
  // The caret at 1 is in "plain", which spans 0 to 4. Probing both ends, the blank at 5 and a
  // letter of the next word shows that the word form stops before the blank.
  for (const auto& [at, underlined] : {std::pair{0, true}, {4, true}, {5, false}, {7, false}}) {
    edit.SetSel(at, at + 1);
    edit.GetSelectionCharFormat(got);
    EXPECT_EQ((got.dwEffects & CFE_UNDERLINE) != 0, underlined) << at;
  }

  PARAFORMAT2 para;
  para.wAlignment = 3;
  para.dySpaceBefore = 120;
  ASSERT_TRUE(edit.SetParaFormat(para));
  // A second structure is used for reading, so the values can only have come from the control.
  PARAFORMAT2 back;
  edit.GetParaFormat(back);
  EXPECT_EQ(back.wAlignment, 3);
  EXPECT_EQ(back.dySpaceBefore, 120);
}

// CR LF and a lone LF are one paragraph end, whichever way the text comes
// in; a lone CR is one too.
TEST_F(EditCtrlTest, LineEndsCountAlikeOnEveryRoad) {
  // The lengths count a paragraph end as one character, however it was written: "a", "bb", "ccc"
  // and two ends make 8. An end also opens a new line, so two ends alone give three empty lines,
  // and a trailing one leaves an empty last line.
  const struct {
    const char* text;
    int length;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nbb\r\nccc", 8, {"a", "bb", "ccc"}},
      {"one\ntwo", 7, {"one", "two"}},
      {"x\ry", 3, {"x", "y"}},
      {"\r\n\r\n", 2, {"", "", ""}},
      {"end\r", 4, {"end", ""}},
  };
  // The ways text can get in. Each one replaces the whole content, which is what lets a single
  // control serve every pairing of case and road.
  const struct {
    const char* name;
    std::function<void(CRptEditCtrl&, const char*)> fill;
  } roads[] = {
      {"WM_SETTEXT", [](CRptEditCtrl& e, const char* text) { e.SendMessage(WM_SETTEXT, 0, LPARAM(text)); }},
      {"ReplaceSel",
       [](CRptEditCtrl& e, const char* text) {
         // ReplaceSel changes just the selection, so without this the text of the previous case
         // would stay and spoil the counts.
         e.SetSel(0, -1);
         e.ReplaceSel(text);
       }},
      {"StreamIn", [](CRptEditCtrl& e, const char* text) { StreamIn(e, text, SF_TEXT); }},
  };
  for (const auto& c : cases) {
    for (const auto& road : roads) {
      road.fill(edit, c.text);
      EXPECT_EQ(edit.GetTextLength(), c.length) << road.name << " " << c.text;
      ASSERT_EQ(edit.GetLineCount(), int(c.lines.size())) << road.name << " " << c.text;
      for (size_t i = 0; i < c.lines.size(); ++i) {
        char line[32];
        const int n = edit.GetLine(int(i), line, sizeof line);
        EXPECT_EQ(std::string(line, size_t(n)), c.lines[i]) << road.name << " " << c.text << " " << i;
      }
    }
  }
}

// The text limit holds for typing and WM_SETTEXT; plain text streams in
// whole.
TEST_F(EditCtrlTest, PlainTextStreamsInPastTheTextLimit) {
  // 40003 characters in all, well past the 32767 the control accepts by default. The streamed
  // length must be the full 40003, while both other ways are cut to 32767.
  std::string text(40000, 'x');
  text += "end";
  StreamIn(edit, text, SF_TEXT);
  EXPECT_EQ(edit.GetTextLength(), long(text.size()));
  edit.SendMessage(WM_SETTEXT, 0, LPARAM(text.c_str()));
  EXPECT_EQ(edit.GetTextLength(), 32767);
  // Everything is selected so that the new text takes the place of the old. The result then shows
  // the limit being applied to this insertion.
  edit.SetSel(0, -1);
  edit.ReplaceSel(text.c_str());
  EXPECT_EQ(edit.GetTextLength(), 32767);
}

// The callbacks are called directly here, as the control would call them: the return value is 0 on
// success, and the last argument receives the byte count of that call alone.
TEST(EditStreamCallbacks, BufferStringAndFile) {
  // Streaming "{\rtf1}" in empties the buffer and ends with a call that
  // reports 0.
  char text[] = "{\\rtf1}";
  // Four bytes at a time for the seven characters of the text: the first call takes 4 and leaves
  // "f1}", the second takes 3, and the third finds nothing. A count of 0 with a result of 0 is how
  // the end of the input is told apart from an error.
  BYTE buffer[4];
  // Starts at a value no callback reports, so a callback that forgot to set it would be noticed.
  LONG done = -1;
  EXPECT_EQ(xEditStreamInCallback(DWORD_PTR(text), buffer, 4, &done), 0u);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(std::string(text), "f1}");
  EXPECT_EQ(xEditStreamInCallback(DWORD_PTR(text), buffer, 4, &done), 0u);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(xEditStreamInCallback(DWORD_PTR(text), buffer, 4, &done), 0u);
  EXPECT_EQ(done, 0);

  CString out;
  // No terminator follows the digits, so the callback has to go by the count it is given.
  BYTE bytes[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  xEditStreamOutCallback(DWORD_PTR(&out), bytes, 10, &done);
  xEditStreamOutCallback(DWORD_PTR(&out), bytes, 5, &done);
  EXPECT_EQ(out.GetLength(), 15);
  EXPECT_EQ(done, 5);

  TempDir dir;
  std::string path = dir.Path() + "/stream.rtf";
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
  EXPECT_EQ(xEditStreamOutCFileCallback(DWORD_PTR(&file), bytes, 10, &done), 0u);
  EXPECT_EQ(xEditStreamOutCFileCallback(DWORD_PTR(&file), bytes, 3, &done), 0u);
  // The two writes leave the position at 13, the end of the file. Reading from there would report
  // 0 bytes.
  file.SeekToBegin();
  BYTE back[32];
  EXPECT_EQ(xEditStreamInCFileCallback(DWORD_PTR(&file), back, 32, &done), 0u);
  EXPECT_EQ(done, 13);
  EXPECT_EQ(xEditStreamInCFileCallback(DWORD_PTR(&file), back, 32, &done), 0u);
  EXPECT_EQ(done, 0);
  file.Close();
  // A closed file raises inside the callback: it answers 1 and reports 0.
  EXPECT_EQ(xEditStreamOutCFileCallback(DWORD_PTR(&file), bytes, 3, &done), 1u);
  EXPECT_EQ(done, 0);
}

TEST_F(EditCtrlTest, StreamsRtfThroughCallbacksAndArchives) {
  // An array and not a pointer to a literal, because the input callback modifies what it reads.
  // The text mixes a hex-coded byte, escaped braces and a paragraph mark, which come in as byte
  // E9, plain braces and a single CR.
  char in[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Caf\\'e9 \\{x\\}\\par line two}";
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(in);
  stream.pfnCallback = xEditStreamInCallback;
  edit.StreamIn(SF_RTF, stream);
  CString text;
  edit.GetTextRange(0, -1, text);
  EXPECT_EQ(std::string(text), "Caf\xe9 {x}\rline two");

  CString rtf;
  EDITSTREAM out;
  out.dwCookie = DWORD_PTR(&rtf);
  out.pfnCallback = xEditStreamOutCallback;
  edit.StreamOut(SF_RTF, out);
  // The special characters must be escaped again on the way out. The line feed after the paragraph
  // mark belongs to the RTF layout and is not part of the text.
  EXPECT_NE(std::string(rtf).find("Caf\\'e9 \\{x\\}\\par\nline two"), std::string::npos) << std::string(rtf);

  // Through an archive on a file, and back into a second control.
  TempDir dir;
  std::string path = dir.Path() + "/saved.rtf";
  {
    // The block ends the archive and then the file before the same path is opened for reading
    // below.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    edit.Stream(archive, FALSE);
  }
  CRptEditCtrl second;
  RECT box{0, 0, 1, 1};
  ASSERT_TRUE(second.Create(WS_CHILD, box, nullptr, 2));
  {
    CFile file(path.c_str(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    second.Stream(archive, FALSE);
  }
  second.GetTextRange(0, -1, text);
  EXPECT_EQ(std::string(text), "Caf\xe9 {x}\rline two");

  // A failing file surfaces as a file exception with the cause.
  CFile closed;
  // The file was never opened, so the write behind the archive raises.
  CArchive broken(&closed, CArchive::store);
  // These exceptions are allocated on the heap and caught by pointer, so the test keeps the
  // pointer, checks it for null and then frees it through Delete.
  CFileException* raised = nullptr;
  try {
    edit.Stream(broken, FALSE);
  } catch (CFileException* e) {
    raised = e;
  }
  ASSERT_NE(raised, nullptr);
  EXPECT_NE(raised->m_cause, CFileException::none);
  raised->Delete();

  // A file that fails without naming a cause still fails the stream.
  struct CauselessFile : CFile {
    void Write(const void*, UINT) override { throw new CFileException(CFileException::none); }
  } causeless;
  CArchive failing(&causeless, CArchive::store);
  raised = nullptr;
  try {
    edit.Stream(failing, FALSE);
  } catch (CFileException* e) {
    raised = e;
  }
  ASSERT_NE(raised, nullptr);
  // The missing cause is replaced by the generic one, so a caller that looks at the cause cannot
  // mistake the failure for success.
  EXPECT_EQ(raised->m_cause, CFileException::genericException);
  raised->Delete();
}

TEST_F(EditCtrlTest, EmbeddedPictureStreamsOutAsAPictureGroupAndBackIn) {
  edit.ReplaceSel("AB");
  // An empty selection between the two letters, so the bitmap is inserted there and nothing is
  // replaced.
  edit.SetSel(1, 1);
  IRichEditOle* ole = edit.GetIRichEditOle();
  ASSERT_NE(ole, nullptr);
  HBITMAP bitmap = rpt::CreateBitmapHandle(TwoColourImage(6, 4));
  CRptImageFormatGetter::GetInstance().InsertBitmap(ole, bitmap);
  // The test still owns the handle after the insertion and frees it at once. The object has to
  // stream out below without it.
  DeleteObject(bitmap);
  EXPECT_EQ(ole->GetObjectCount(), 1);
  ole->Release();
  // The object counts as one character, so "AB" has become three. Selecting 1 to 2 then covers the
  // object and no text.
  EXPECT_EQ(edit.GetTextLength(), 3);
  edit.SetSel(1, 2);
  EXPECT_EQ(edit.GetSelectionType(), SEL_OBJECT);

  CString out;
  EDITSTREAM back;
  back.dwCookie = DWORD_PTR(&out);
  back.pfnCallback = xEditStreamOutCallback;
  edit.StreamOut(SF_RTF, back);
  std::string streamed(out);
  // The goal is 15 twips per pixel, 1440 twips to the inch at 96 pixels: 6 by 4 becomes 90 by 60.
  // The leading "A" pins the group's place in the text. `pict` is the index of that "A", so
  // searching from `pict + 2` skips the group's own opening brace; a search that finds no further
  // brace gives the largest index and passes too.
  size_t pict = streamed.find("A{\\pict\\pngblip\\picw6\\pich4\\picwgoal90\\pichgoal60 \n");
  ASSERT_NE(pict, std::string::npos) << streamed;
  // No group opens between the picture's start and its data's end.
  EXPECT_GT(streamed.find('{', pict + 2), streamed.find('}', pict));
  EXPECT_NE(streamed.find("}B"), std::string::npos);

  // The picture comes back in as an object of the same size.
  CRptEditCtrl second;
  RECT box{0, 0, 1, 1};
  ASSERT_TRUE(second.Create(WS_CHILD, box, nullptr, 3));
  std::vector<char> in(streamed.begin(), streamed.end());
  in.push_back('\0');
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(in.data());
  stream.pfnCallback = xEditStreamInCallback;
  second.StreamIn(SF_RTF, stream);
  EXPECT_EQ(second.GetTextLength(), 3);
  CString again;
  back.dwCookie = DWORD_PTR(&again);
  second.StreamOut(SF_RTF, back);
  // Comparing the whole output covers the picture's bytes and size as well as the text around it,
  // which the length alone would not show.
  EXPECT_EQ(std::string(again), streamed);
}

TEST(EditCtrlWindow, CreationAndWindowState) {
  RECT box{0, 0, 1, 1};
  CRptEditCtrl first;
  ASSERT_TRUE(first.CreateEx(0, WS_CHILD, box, nullptr, 1));
  EXPECT_EQ(first.GetExStyle(), 0u);
  CRptEditCtrl second;
  ASSERT_TRUE(second.CreateEx(0x200, WS_CHILD, box, nullptr, 2));
  EXPECT_EQ(second.GetExStyle(), 0x200u);
  // The control library is loaded once per process.
  EXPECT_EQ(rpt::RichEditLibraryLoads(), 1);
  // The runtime class has to name the derived class while its chain still leads to CWnd.
  EXPECT_TRUE(first.IsKindOf(&CWnd::classCWnd));
  EXPECT_STREQ(first.GetRuntimeClass()->m_lpszClassName, "CRptEditCtrl");
  first.DisableControl();
  EXPECT_FALSE(first.IsWindowEnabled());
  first.EnableControl();
  EXPECT_TRUE(first.IsWindowEnabled());
  // A window that was never created answers nothing.
  CRptEditCtrl none;
  // There is no window to send to, so the wrappers must fall back to 0 and null instead of relying
  // on an answer.
  EXPECT_EQ(none.GetTextLength(), 0);
  EXPECT_EQ(none.GetIRichEditOle(), nullptr);
}

TEST_F(EditCtrlTest, ShapePicturesComeInOnceAndOtherDestinationsAreSkipped) {
  std::vector<unsigned char> png = MakePng(2, 2);
  std::string hex;
  for (unsigned char b : png) {
    char pair[3];
    // Capital digits here, unlike the helper at the top, so the reader is tried with both cases of
    // hex.
    std::snprintf(pair, sizeof pair, "%02X", b);
    hex += pair;
  }
  // The same picture is offered twice, once in the modern group and once as a fallback, and just
  // one may become an object. The first code point is followed by "?" as its one replacement
  // character, the default count; after the count is set to 0 the second has none, so "y" must
  // survive. The last escape is the byte 41, "A".
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\*\\generator x;}"
                    "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv 1}}}\\pngblip\\picw2\\pich2 " +
                    hex + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}\\u8364?x\\uc0\\u945 y\\'41}";
  std::vector<char> in(rtf.begin(), rtf.end());
  in.push_back('\0');
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(in.data());
  stream.pfnCallback = xEditStreamInCallback;
  edit.StreamIn(SF_RTF, stream);
  IRichEditOle* ole = edit.GetIRichEditOle();
  EXPECT_EQ(ole->GetObjectCount(), 1);
  ole->Release();
  CString text;
  // Groups nested far deeper than any document still read as text.
  CRptEditCtrl deep;
  RECT box{0, 0, 1, 1};
  ASSERT_TRUE(deep.Create(WS_CHILD, box, nullptr, 5));
  // A reader that called itself for every group could run out of stack at 100000 levels. The "y"
  // after the closing braces shows that the levels are also counted back down correctly.
  StreamIn(deep, "{\\rtf1" + std::string(100000, '{') + "\\b x" + std::string(100000, '}') + "y}");
  deep.GetTextRange(0, -1, text);
  EXPECT_EQ(std::string(text), "xy");
  // Starts at 1 to leave out the picture, which holds position 0.
  edit.GetTextRange(1, -1, text);
  // U+20AC and U+03B1 in the ANSI code page (949 by default), the
  // replacement characters skipped.
  EXPECT_EQ(std::string(text).substr(std::string(text).size() - 2), "yA");
  EXPECT_EQ(std::string(text).find('?'), std::string::npos);
}

// Formats, a metafile picture and a scaled picture with its goal size go
// out and come back in unchanged.
TEST_F(EditCtrlTest, FormatsAndPicturesRoundTripThroughRtf) {
  StreamIn(edit, FormattedRtf());
  IRichEditOle* ole = edit.GetIRichEditOle();
  EXPECT_EQ(ole->GetObjectCount(), 2);
  ole->Release();

  // One probe position inside each text run of FormattedRtf. Heights are in twips while the RTF
  // sizes are half-points, a factor of 10: 20 becomes 200 and 28 becomes 280. By the same factor
  // the raise of 6 becomes an offset of 60.
  const struct {
    long at;
    const char* face;
    LONG height;
    DWORD effects;  // of bold, italic
    // The marker 1 is also the number of a nearly black red, so no run in the table may use that
    // as its real colour.
    COLORREF color;  // 1 for automatic
    LONG offset;
  } runs[] = {
      {0, "Arial", 200, 0, 1, 0},
      {7, "Batang", 280, CFE_BOLD, RGB(255, 0, 0), 0},
      {15, "Batang", 280, CFE_ITALIC, RGB(255, 0, 0), 60},  // 6 half-points up
      {22, "Arial", 200, 0, 1, 0},
  };
  auto check = [&](CRptEditCtrl& control, const char* road) {
    for (const auto& run : runs) {
      // One character at a time, so the answer describes a single run and has no mixed fields.
      control.SetSel(run.at, run.at + 1);
      CHARFORMAT2 got;
      control.GetSelectionCharFormat(got);
      EXPECT_STREQ(got.szFaceName, run.face) << road << " " << run.at;
      EXPECT_EQ(got.yHeight, run.height) << road << " " << run.at;
      EXPECT_EQ(got.dwEffects & (CFE_BOLD | CFE_ITALIC), run.effects) << road << " " << run.at;
      if (run.color == 1) {
        EXPECT_TRUE(got.dwEffects & CFE_AUTOCOLOR) << road << " " << run.at;
      } else {
        EXPECT_EQ(got.crTextColor, run.color) << road << " " << run.at;
      }
      EXPECT_EQ(got.yOffset, run.offset) << road << " " << run.at;
    }
  };
  check(edit, "read");
  CString text;
  edit.GetTextRange(0, -1, text);
  // The three blanks after "high" are the two pictures, which read as a blank each, and the real
  // blank before "end".
  EXPECT_EQ(std::string(text), "plain red bold high   end");

  const std::string streamed = StreamedOut(edit);
  // The data lines are cut where the writer likes; the groups hold the same
  // words and bytes.
  auto joined = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
  };
  EXPECT_NE(joined(streamed).find(joined(WmfGroup())), std::string::npos) << streamed.substr(0, 400);
  EXPECT_NE(joined(streamed).find(joined(PngGroup())), std::string::npos);
  EXPECT_NE(streamed.find("\\fcharset129 Batang;"), std::string::npos);

  CRptEditCtrl second;
  RECT box{0, 0, 1, 1};
  ASSERT_TRUE(second.Create(WS_CHILD, box, nullptr, 4));
  StreamIn(second, streamed);
  check(second, "again");
  // A second trip must give the very same text, so repeated saving does not drift.
  EXPECT_EQ(StreamedOut(second), streamed);
}

// LibreOffice reads what the control streams out: the runs' fonts, weight,
// slant and colour, and both pictures at their goal size and scale.
rpt_test::LibreOfficeDocument g_controlDocument("edit_control", [] {
  CRptEditCtrl edit;
  RECT box{0, 0, 1, 1};
  // The lambda returns a string, and the fatal test assertions work only in functions that return
  // nothing. A failed creation therefore shows up as an empty document.
  if (!edit.Create(WS_CHILD, box, nullptr, 6)) return std::string();
  StreamIn(edit, FormattedRtf());
  return StreamedOut(edit);
});

TEST(EditCtrlLibreOffice, ReadsTheStreamedFormatsAndPictures) {
  RPT_LIBREOFFICE_DOCUMENT(odt, g_controlDocument);
  // The span is looked up by its text, which includes the blank that ends the run.
  EXPECT_EQ(odt->SpanProperty("red bold ", "fo:font-weight"), "bold");
  EXPECT_EQ(odt->SpanProperty("red bold ", "fo:color"), "#ff0000");
  EXPECT_EQ(odt->SpanProperty("red bold ", "style:font-name"), "Batang");
  EXPECT_EQ(odt->SpanProperty("red bold ", "fo:font-size"), "14pt");
  EXPECT_EQ(odt->SpanProperty("high", "fo:font-style"), "italic");
  EXPECT_EQ(odt->Count("//draw:frame[draw:image]"), 2);
  // Turns a length such as "1.0417in" into twips: the number parse stops at the unit, and inches
  // are multiplied by 1440. Any other unit is taken as centimetres, so 2.646cm gives about 1500 as
  // well. The frame number is an XPath position and starts at 1.
  auto twips = [&](int frame, const char* side) {
    const std::string length = odt->String("(//draw:frame[draw:image])[" + std::to_string(frame) + "]/@svg:" + side);
    const double value = std::atof(length.c_str());
    return length.find("in") != std::string::npos ? value * 1440 : value / 2.54 * 1440;
  };
  // The tolerance of 15 twips, about a hundredth of an inch, absorbs the rounding of lengths
  // written with few decimals.
  EXPECT_NEAR(twips(1, "width"), 1500, 15);
  EXPECT_NEAR(twips(1, "height"), 750, 15);
  EXPECT_NEAR(twips(2, "width"), 750, 15);  // half of the goal
  EXPECT_NEAR(twips(2, "height"), 375, 15);
}
