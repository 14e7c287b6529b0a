/*
 * Pins the exact RTF of fields, footnotes, headers and footers. Each object is set up through its
 * setters and read through GetFormat, and the string is compared character by character. Some
 * objects write just one half of a group, so that other content can be placed between two of them;
 * such halves are balanced only when joined in the right order. The syntax checker therefore runs
 * on complete fragments, on joined halves, or with the number of groups left open.
 */
#include "rtf/rtf_info_field.h"

#include <functional>

#include <gtest/gtest.h>

#include "rtf/rtf_info_font.h"
#include "rtf/rtf_info_footnote.h"
#include "rtf/rtf_info_head_foot.h"
#include "rtf/rtf_info_para.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/support/rtf_checker.h"

namespace {

struct FieldCase {
  const char* name;
  std::function<void(CRtfInfoField&)> setUp;
  const char* expected;
};

TEST(RtfInfoField, GoldenFragments) {
  const FieldCase cases[] = {
      {"instruction", [](CRtfInfoField&) {}, "{\\field{\\fldinst{}}}\n"},
      {"page", [](CRtfInfoField& f) { f.SetType(FILED_TYPE_PAGE); }, "{\\field{\\fldinst{PAGE}}}\n"},
      {"page with font words",
       [](CRtfInfoField& f) {
         CRtfInfoFont run;
         // A continued run writes its control words without braces, so they land in the same group
         // as PAGE and apply to it. The run is gone before GetFormat is called further down, so
         // the field must have taken its text by then.
         f.SetType(FILED_TYPE_PAGE).AddItem(run.SetContinue(true));
       },
       "{\\field{\\fldinst{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1\nPAGE}}}\n"},
      {"page count", [](CRtfInfoField& f) { f.SetType(FILED_TYPE_NUMPAGES); }, "{\\field{\\fldinst{NUMPAGES}}}\n"},
      {"kind 3", [](CRtfInfoField& f) { f.SetType(static_cast<FILED_TYPE>(3)); }, "{\\field{\\fldinst{}}}\n"},
      {"bookmark start", [](CRtfInfoField& f) { f.SetBkmkStart("_Toc001002003"); },
       "{\\*\\bkmkstart _Toc001002003}\n"},
      {"bookmark end", [](CRtfInfoField& f) { f.SetBkmkEnd("b"); }, "{\\*\\bkmkend b}\n"},
      {"contents start", [](CRtfInfoField& f) { f.SetTOCStart(9000); },
       "{\\field\\fldedit{\\*\\fldinst {\\rtlch TOC \\\\o \\\\h \\\\z \\\\u }}{\\fldrslt\\widctlpar\\tqr\\tldot\\tx9000\n"},
      {"contents end with page break", [](CRtfInfoField& f) { f.SetTOCEnd(true); }, "}}\n{\\page \\par}\n"},
      {"contents end", [](CRtfInfoField& f) { f.SetTOCEnd(false); }, "}}\n"},
      {"entry start", [](CRtfInfoField& f) { f.SetTOCItemStart("n", true); },
       "{\\field\\fldedit {\\*\\fldinst {\\rtlch HYPERLINK \\\\l n}}{\\fldrslt {\\rtlch\\ltrch\n"},
      {"entry end with page reference", [](CRtfInfoField& f) { f.SetTOCItemEnd("n"); },
       "}{\\rtlch \\tab }{\\field{\\*\\fldinst {\\rtlch PAGEREF n}}}}}\\par\n"},
      {"entry end without page reference",
       [](CRtfInfoField& f) { f.SetTOCItemStart("n", false).SetTOCItemEnd("n"); }, "}{\\rtlch \\tab }}}\\par\n"},
      // Names cannot open or close groups.
      {"escaped bookmark name", [](CRtfInfoField& f) { f.SetBkmkStart("a{b}\\c"); },
       "{\\*\\bkmkstart a\\{b\\}\\\\c}\n"},
      {"escaped entry page reference", [](CRtfInfoField& f) { f.SetTOCItemEnd("}"); },
       "}{\\rtlch \\tab }{\\field{\\*\\fldinst {\\rtlch PAGEREF \\}}}}}}\\par\n"},
      {"Korean bookmark name", [](CRtfInfoField& f) { f.SetBkmkEnd("\xb0\xa1"); }, "{\\*\\bkmkend \\u44032 ?}\n"},
  };
  for (const FieldCase& c : cases) {
    CRtfInfoField field;
    c.setUp(field);
    EXPECT_STREQ(field.GetFormat(), c.expected) << c.name;
    // The parts of a table of contents open or close groups; they are
    // checked together below.
    const std::string name = c.name;
    // The case name decides whether the checker runs: a new case with "contents" or "entry" in its
    // name is skipped here.
    if (name.find("contents") == std::string::npos && name.find("entry") == std::string::npos) {
      EXPECT_EQ(rpt_test::CheckRtf(c.expected), "") << c.name;
    }
  }
}

// A double-byte character whose trail byte is a backslash or a brace is one
// character of the name, not an escape.
TEST(RtfInfoField, DoubleByteBookmarkNames) {
  // 0x5C is a backslash and 0x7B an opening brace. Escaping byte by byte would put a backslash
  // between the two halves of the character; decoded as a pair, 0x83 0x5C in code page 932 is
  // U+30BD, written as 12477.
  const struct {
    UINT codePage;
    const char* name;
    const char* expected;
  } cases[] = {
      {932, "\x83\x5C", "{\\*\\bkmkend \\u12477 ?}\n"},
      {936, "\x81\x7B", "{\\*\\bkmkend \\u20100 ?}\n"},
      {950, "\xA5\x5C", "{\\*\\bkmkend \\u21151 ?}\n"},
  };
  for (const auto& c : cases) {
    // Declared first, so the code page is in force both when the name is set and when it is
    // formatted.
    ScopedCodePage codePage(c.codePage);
    CRtfInfoField field;
    field.SetBkmkEnd(c.name);
    EXPECT_STREQ(field.GetFormat(), c.expected) << c.codePage;
  }
}

TEST(RtfInfoField, TableOfContentsEntryIsBalanced) {
  // Four separate objects, as a document would write them around its headings. The end object has
  // not seen the start's settings: it needs the name again and writes the page reference by
  // default.
  CRtfInfoField start, end, tocStart, tocEnd;
  tocStart.SetTOCStart(9000);
  start.SetTOCItemStart("x{", true);
  end.SetTOCItemEnd("x{");
  tocEnd.SetTOCEnd(true);
  // The contents start leaves 2 groups open and the entry start 3 more. The entry end closes 3 and
  // the contents end 2, which brings the depth back to 0. An unescaped brace from the name would
  // upset this count.
  const std::string rtf = std::string(tocStart.GetFormat()) + start.GetFormat().GetString() + "Heading" +
                          end.GetFormat().GetString() + tocEnd.GetFormat().GetString();
  EXPECT_EQ(rpt_test::CheckRtf(rtf), "");
}

TEST(RtfInfoField, BookmarkKeys) {
  // Each number is padded to at least three digits but not cut: 1000, 0, 5 gives 1000, 000, 005.
  EXPECT_STREQ(CRtfInfoField::GetBkmkKey(1, 2, 3), "_Toc001002003");
  EXPECT_STREQ(CRtfInfoField::GetBkmkKey(1000, 0, 5), "_Toc1000000005");
}

TEST(RtfInfoField, InitializeRestoresDefaults) {
  CRtfInfoField field;
  // Sets a name and turns the page reference off. After Initialize, PAGEREF is back with no name
  // behind it, so both settings were undone.
  field.SetTOCItemStart("n", false);
  field.Initialize();
  field.SetType(FILED_TYPE_TOC_ITEM_END);
  EXPECT_STREQ(field.GetFormat(), "}{\\rtlch \\tab }{\\field{\\*\\fldinst {\\rtlch PAGEREF }}}}}\\par\n");
}

TEST(RtfInfoFootnote, WholeAndHalves) {
  CRtfInfoFootnote note;
  CRtfInfoPara para;
  note.AddItem(para);
  EXPECT_STREQ(note.GetFormat(), "{\\ftnbj\\chftn{\\footnote{\\chftn}\\fi0 \\li0 \\ri0 \\ql}}\n");
  // True for a complete note as well, so it does not tell a half from a whole.
  EXPECT_TRUE(note.IsOnlyBeginOrEnd());
  note.SetBeginOnly(true);
  // The paragraph added above is not written in the begin half; content belongs between the
  // halves. Two groups stay open, and the end half closes both.
  EXPECT_STREQ(note.GetFormat(), "{\\ftnbj\\chftn{\\footnote{\\chftn}");
  note.SetEndOnly(true);
  EXPECT_STREQ(note.GetFormat(), "}}\n");
  note.Initialize();  // content gone, the half flag stays
  note.SetEndOnly(false);
  EXPECT_STREQ(note.GetFormat(), "{\\ftnbj\\chftn{\\footnote{\\chftn}}}\n");
  EXPECT_EQ(rpt_test::CheckRtf(note.GetFormat().GetString()), "");
}

struct HeadFootCase {
  const char* name;
  std::function<void(CRtfInfoHeadFoot&)> setUp;
  const char* expected;
  int depth;  // the group depth the fragment leaves open
};

TEST(RtfInfoHeadFoot, GoldenFragments) {
  const HeadFootCase cases[] = {
      {"header", [](CRtfInfoHeadFoot& h) { h.AddItem(CString("x")); }, "{\\headerx\\par}\n", 0},
      {"footer, any non-zero type", [](CRtfInfoHeadFoot& h) { h.SetType(static_cast<RPT_HEADFOOT_TYPE>(7)).AddItem(CString("x")); },
       "{\\footerx}\n", 0},
      {"centred page number", [](CRtfInfoHeadFoot& h) { h.SetType(RPT_FOOTER).SetPageNumber(true); },
       "{\\footer{\\qc{\\field{\\fldinst{PAGE}}}\\par}}\n", 0},
      {"right page number", [](CRtfInfoHeadFoot& h) { h.SetPageNumber(true).SetAlignH(RPT_ALIGN_H_RIGHT); },
       "{\\header{\\qr{\\field{\\fldinst{PAGE}}}\\par}\\par}\n", 0},
      {"page number, unknown alignment",
       [](CRtfInfoHeadFoot& h) { h.SetPageNumber(true).SetAlignH(RPT_ALIGN_H_JUSTIFY); },
       "{\\header{{\\field{\\fldinst{PAGE}}}\\par}\\par}\n", 0},
      {"begin only, no page number",
       [](CRtfInfoHeadFoot& h) { h.SetPageNumber(true).SetBeginOnly(true).AddItem(CString("x")); }, "{\\headerx", 1},
      {"end-only footer", [](CRtfInfoHeadFoot& h) { h.SetType(RPT_FOOTER).SetEndOnly(true).AddItem(CString("x")); },
       "x}\n", -1},
      {"end-only header", [](CRtfInfoHeadFoot& h) { h.SetPageNumber(true).SetEndOnly(true); }, "\\par}\n", -1},
  };
  for (const HeadFootCase& c : cases) {
    CRtfInfoHeadFoot hf;
    c.setUp(hf);
    EXPECT_STREQ(hf.GetFormat(), c.expected) << c.name;
    // A depth of -1 marks an end half, which closes a group it never opened and cannot pass the
    // checker alone.
    if (c.depth >= 0) {
      EXPECT_EQ(rpt_test::CheckRtf(hf.GetFormat().GetString(), {false, c.depth}), "") << c.name;
    }
  }
  CRtfInfoHeadFoot hf;
  // Moves each setting away from its default first. In contrast to the footnote, Initialize also
  // clears the begin-only flag: the result is a whole, empty header.
  hf.SetType(RPT_FOOTER).SetPageNumber(true).SetAlignH(RPT_ALIGN_H_LEFT).SetBeginOnly(true).AddItem(CString("x"));
  hf.Initialize();
  EXPECT_STREQ(hf.GetFormat(), "{\\header\\par}\n");
}

}  // namespace
