/*
 * Checks the telbar writer by letting it write into a real text-mode file and comparing the exact
 * bytes that reach the disk. The fixture ties one writer to one open file. A test sends its values
 * through the Write methods, then Written closes the file and reads it back, so it has to be the
 * last step on that file. The table of doubles uses a fresh file for each value instead. The
 * remaining tests cover a writer's state: what a copy shares, what happens with no file set, and
 * how a derived writer takes part.
 */
#include "utilities/telbar_file_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/file.h"
#include "tests/utilities/temp_folder.h"

namespace {

using rpt::test::ReadAll;
using rpt::test::TempFolder;

// Writes through a text-mode file and answers the bytes on disk.
class TelbarFileBaseTest : public ::testing::Test {
 protected:
  // A failed open ends the set-up here, before the writer is handed a file that cannot take its
  // output.
  void SetUp() override {
    ASSERT_TRUE(m_file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    m_writer.SetFile(&m_file);
  }
  void TearDown() override {
    if (m_file.IsOpen()) m_file.Close();
  }
  // Closing first pushes buffered output to disk, so the read sees all of it. Nothing can be
  // written afterwards, and TearDown tests IsOpen so that the file is not closed a second time.
  std::string Written() {
    m_file.Close();
    return ReadAll(m_path);
  }

  // The order of these members matters: m_path is built from m_folder, so the folder has to be
  // declared before it. Destruction runs backwards, so the writer and the file go before the
  // folder does.
  TempFolder m_folder;
  std::string m_path = m_folder.Path("out.txt");
  CStdioFile m_file;
  CTelbarFileBase m_writer;
};

TEST_F(TelbarFileBaseTest, WritesStringsIntegersLineEndsAndCommas) {
  // The percent signs must come out untouched, which shows that the text is not used as a format
  // string. The line feed becomes CR LF on disk because the file is in text mode.
  EXPECT_EQ(m_writer.Write_String("a\nb %d %%"), 1);
  m_writer.Write_NextLine();
  m_writer.Write_Comma();
  EXPECT_EQ(m_writer.Write_Int(42), 1);
  m_writer.Write_Comma();
  EXPECT_EQ(m_writer.Write_Int(-123456789), 1);
  m_writer.Write_NextLine();
  // Integers are right-aligned in eight columns: 42 gets six leading spaces. The width is only a
  // minimum, so the ten characters of -123456789 appear in full.
  EXPECT_EQ(Written(), "a\r\nb %d %%\r\n,      42,-123456789\r\n");
}

// Every band boundary of Write_Double, taken at the bound and at the next
// double towards zero, plus the other values that matter.
TEST(TelbarFileBase, DoublesTakeTheFormatOfTheirBand) {
  // The band follows from the value before rounding, so the printed text can look as if it
  // belonged to the next band. For example 99999999.9999999 takes six decimals and prints as
  // 100000000.000000. Trailing spaces are part of the expected text, and a field width pads but
  // does not cut: -0.0 takes the band of 0.0 and fills 17 characters because of its sign.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {-1000000000000000.0, "-1.000000e+15   "},  // "%-16e"
      {-999999999999999.9, "-1000000000000000"},  // "%-15.f"
      {-5e14, "-500000000000000"},
      {-100000000000000.0, "-100000000000000"},
      {-99999999999999.98, "-100000000000000"},  // "%-16.f"
      {-5e13, "-50000000000000 "},
      {-10000000000000.0, "-10000000000000 "},
      {-9999999999999.998, "-10000000000000.0"},  // "%-15.1f"
      {-5e12, "-5000000000000.0"},
      {-1000000000000.0, "-1000000000000.0"},
      {-999999999999.9999, "-1000000000000.00"},  // "%-15.2f"
      {-100000000000.0, "-100000000000.00"},
      {-99999999999.99998, "-100000000000.000"},  // "%-15.3f"
      {-10000000000.0, "-10000000000.000"},
      {-9999999999.999998, "-10000000000.0000"},  // "%-15.4f"
      {-999999999.9999999, "-1000000000.0000"},
      {-999999999.9999998, "-1000000000.00000"},  // "%-15.5f"
      {-99999999.9999999, "-100000000.00000"},
      {-99999999.99999988, "-100000000.000000"},  // "%-15.6f"
      {-9999999.9999999, "-10000000.000000"},
      {-9999999.999999898, "-9999999.9999999"},  // "%-15.7f"
      {-999999.9999999, "-999999.9999999"},
      {-999999.9999998999, "-999999.99999990"},  // "%-15.8f"
      {-99999.9999999, "-99999.99999990"},
      {-99999.99999989998, "-99999.999999900"},  // "%-15.9f"
      {-9999.9999999, "-9999.999999900"},
      {-9999.999999899997, "-9999.9999999000"},  // "%-15.10f"
      {-999.9999999, "-999.9999999000"},
      {-999.9999998999999, "-999.99999990000"},  // "%-15.11f"
      {-99.9999999, "-99.99999990000"},
      {-99.99999989999999, "-99.999999900000"},  // "%-15.12f"
      {-9.9999999, "-9.999999900000"},
      {-9.999999899999999, "-9.9999999000000"},  // "%-15.13f"
      {-5.0, "-5.0000000000000"},
      {-5e-324, "-0.0000000000000"},
      {0.0, "0.00000000000000"},  // "%-16.14f"
      {-0.0, "-0.00000000000000"},
      {9.999999899999999, "9.99999990000000"},
      {9.9999999, "9.9999999000000 "},  // "%-16.13f"
      {9.99999995, "9.9999999500000 "},
      {99.99999989999999, "99.9999999000000"},
      {99.9999999, "99.999999900000 "},  // "%-16.12f"
      {999.9999998999999, "999.999999900000"},
      {999.9999999, "999.99999990000 "},  // "%-16.11f"
      {9999.999999899997, "9999.99999990000"},
      {9999.9999999, "9999.9999999000 "},  // "%-16.10f"
      {99999.99999989998, "99999.9999999000"},
      {99999.9999999, "99999.999999900 "},  // "%-16.9f"
      {999999.9999998999, "999999.999999900"},
      {999999.9999999, "999999.99999990 "},  // "%-16.8f"
      {9999999.999999898, "9999999.99999990"},
      {9999999.9999999, "9999999.9999999 "},  // "%-16.7f"
      {99999999.99999988, "99999999.9999999"},
      {99999999.9999999, "100000000.000000"},  // "%-16.6f"
      {999999999.9999998, "1000000000.000000"},
      {999999999.9999999, "1000000000.00000"},  // "%-16.5f"
      {9999999999.999998, "10000000000.00000"},
      {10000000000.0, "10000000000.0000"},  // "%-16.4f"
      {99999999999.99998, "100000000000.0000"},
      {100000000000.0, "100000000000.000"},  // "%-16.3f"
      {999999999999.9999, "1000000000000.000"},
      {1000000000000.0, "1000000000000.00"},  // "%-16.2f"
      {9999999999999.998, "10000000000000.00"},
      {10000000000000.0, "10000000000000.0"},  // "%-16.1f"
      {99999999999999.98, "100000000000000.0"},
      {100000000000000.0, "100000000000000 "},  // "%-16.f"
      {1e15, "1000000000000000"},
      {9999999999999998.0, "9999999999999998"},
      {1e16, "1.000000e+16    "},  // "%-16e"
      {std::numeric_limits<double>::infinity(), "inf             "},
      {-std::numeric_limits<double>::infinity(), "-inf            "},
      {std::nan(""), "nan             "},
  };
  // A new file for each value means the whole content is that one number, padding included.
  for (const Case& c : cases) {
    TempFolder folder;
    std::string path = folder.Path("double.txt");
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    CTelbarFileBase writer;
    writer.SetFile(&file);
    EXPECT_EQ(writer.Write_Double(c.value), 1);
    file.Close();
    EXPECT_EQ(ReadAll(path), c.text) << "value " << c.value;
  }
}

// The copy constructor and the assignment are chained, so the name and the file have to survive
// both. "two" landing behind "one," shows that both writers append to one open file at one
// position.
TEST_F(TelbarFileBaseTest, ACopySharesTheFileAndTheName) {
  m_writer.Set_FileName("report.xml");
  CTelbarFileBase copy(m_writer);
  CTelbarFileBase assigned;
  assigned = copy;
  EXPECT_STREQ(assigned.Get_FileName(), "report.xml");
  m_writer.Write_String("one,");
  assigned.Write_String("two");
  EXPECT_EQ(Written(), "one,two");
}

// Without a file the value writers answer 0 where they otherwise answer 1, and the name is an
// empty string rather than null. Setting a null file leads to the same state.
TEST(TelbarFileBase, WritersWithoutAFileDoNothing) {
  CTelbarFileBase writer;
  EXPECT_STREQ(writer.Get_FileName(), "");
  EXPECT_EQ(writer.Write_String("x"), 0);
  EXPECT_EQ(writer.Write_Int(1), 0);
  EXPECT_EQ(writer.Write_Double(1.0), 0);
  writer.Write_NextLine();
  writer.Write_Comma();
  writer.SetFile(nullptr);
  EXPECT_EQ(writer.Write_String("x"), 0);
}

// A derived writer changes one kind of value without changing the others.
TEST_F(TelbarFileBaseTest, OverridingOneWriterLeavesTheOthers) {
  struct Quoting : CTelbarFileBase {
    // The qualified call is needed: an unqualified Write_String would call this override again
    // without end.
    int Write_String(CString text) override { return CTelbarFileBase::Write_String("'" + text + "'"); }
  } quoting;
  quoting.SetFile(&m_file);
  quoting.Write_String("a");
  quoting.Write_Int(7);
  CTelbarFileBase* base = &quoting;
  // The call through a base pointer still adds quotes, so Write_String is dispatched virtually.
  // The 7 stays unquoted, so Write_Int does not pass through the override.
  base->Write_String("b");
  EXPECT_EQ(Written(), "'a'       7'b'");
}

}  // namespace
