/*
 * Tests the CQSort comparators and sorts, the splitting of a text into prefix and trailing number,
 * and the CSortStringArray sort. Comparators are checked on single pairs, then come the plain
 * sorts, then the sorts that move an index array along with the values, where each index must end
 * up beside the value it started with. The inputs lean on edges where a shortcut would show, such
 * as integer extremes, values above 32 bits, NaN and bytes above 0x7F.
 */
#include "utilities/qsort.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <limits>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "utilities/sort_string_array.h"

namespace {

std::vector<std::string> Texts(const CString* texts, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) out.emplace_back(texts[i].GetString());
  return out;
}

// Reduces an answer to -1, 0 or 1, so the tables do not depend on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(CQSortCompare, ThreeWayOnWholeValues) {
  // INT_MIN - INT_MAX overflows, so a comparator that subtracts would fail the first cases.
  int iMin = INT_MIN, iMax = INT_MAX;
  long lMin = std::numeric_limits<long>::min(), lMax = std::numeric_limits<long>::max();
  // Read as a signed int, uMax would be -1 and order before uOne.
  unsigned uOne = 1, uMax = 4294967295u;
  // The low 32 bits of lowHigh are 0 and those of lowOnly are all ones, so comparing the low
  // halves alone would reverse the result.
  __int64 lowHigh = 0x100000000LL, lowOnly = 0xFFFFFFFFLL;
  double d1 = 1.0, d2 = 2.0;
  CString a("a"), b("b"), upperB("B");
  struct Case {
    const char* what;
    int (*compare)(const void*, const void*);
    const void* a;
    const void* b;
    int sign;
  } cases[] = {
      {"int extremes", CQSort::CompareInt, &iMin, &iMax, -1},
      {"int extremes reversed", CQSort::CompareInt, &iMax, &iMin, 1},
      {"int equal", CQSort::CompareInt, &iMax, &iMax, 0},
      {"long extremes", CQSort::CompareLong, &lMin, &lMax, -1},
      {"uint as unsigned", CQSort::CompareUInt, &uMax, &uOne, 1},
      {"int64 above 32 bits", CQSort::CompareInt64, &lowHigh, &lowOnly, 1},
      {"double less", CQSort::CompareDbl, &d1, &d2, -1},
      {"double greater", CQSort::CompareDbl, &d2, &d1, 1},
      {"double equal", CQSort::CompareDbl, &d1, &d1, 0},
      {"string case-sensitive", CQSort::CompareStringA, &upperB, &a, -1},
      {"string order", CQSort::CompareStringA, &a, &b, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Sign(c.compare(c.a, c.b)), c.sign) << c.what;
}

// The answer is 1 whichever side holds the NaN, even for NaN against itself, so the comparator
// gives no consistent order once a NaN is present. QSortDbl must still put NaNs last, which a
// later test checks.
TEST(CQSortCompare, DoubleComparatorAnswersOneForAnyNaN) {
  double nan = std::nan(""), one = 1.0;
  EXPECT_EQ(CQSort::CompareDbl(&nan, &one), 1);
  EXPECT_EQ(CQSort::CompareDbl(&one, &nan), 1);
  EXPECT_EQ(CQSort::CompareDbl(&nan, &nan), 1);
}

TEST(CQSortCompare, DoubleRecordsOfBothIndexKinds) {
  T_INDEXSORT_DBL a{5, 1.5}, b{0, -2.0};
  T_INDEXSORT_UINTDBL c{7u, 1.5}, d{0u, 3.0};
  EXPECT_EQ(CQSort::CompareDblWithIndex(&a, &b), 1);
  EXPECT_EQ(CQSort::CompareDblWithIndex(&c, &d), -1);
  // The indexes 5 and 7 differ and the answer is still 0: they take no part. Passing one record of
  // each kind also needs the value at the same offset in both.
  EXPECT_EQ(CQSort::CompareDblWithIndex(&a, &c), 0);
}

// The fields are index, prefix, leading zeros and number. The prefix decides first, so A99 comes
// before B1, then the number, so A2 comes before A10, and then the zeros, so A7 comes before A07.
// The number -1 stands for a text without final digits and orders before 0.
TEST(CQSortCompare, StringNumRecordsByPrefixNumberThenZeros) {
  struct Case {
    T_INDEXSORT_UINTSTRINGNUM a, b;
    int sign;
  } cases[] = {
      {{0, "A", 0, 2}, {1, "A", 0, 10}, -1},
      {{0, "A", 1, 7}, {1, "A", 0, 7}, 1},
      {{0, "A", 0, 99}, {1, "B", 0, 1}, -1},
      {{0, "A", 0, -1}, {1, "A", 0, 0}, -1},
      {{0, "A", 2, 7}, {1, "A", 2, 7}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Sign(CQSort::CompareStringNumWithIndex(&c.a, &c.b)), c.sign);
}

TEST(CQSortPlain, NumbersAscending) {
  std::vector<int> ints{5, INT_MAX, -3, INT_MIN, 0, 5};
  CQSort::QSortInt(ints.data(), ints.size());
  EXPECT_EQ(ints, (std::vector<int>{INT_MIN, -3, 0, 5, 5, INT_MAX}));

  std::vector<long> longs{7, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), -7};
  CQSort::QSortLong(longs.data(), longs.size());
  EXPECT_EQ(longs, (std::vector<long>{std::numeric_limits<long>::min(), -7, 7, std::numeric_limits<long>::max()}));

  std::vector<unsigned> uints{4294967295u, 1u, 2147483648u, 0u};
  CQSort::QSortUInt(uints.data(), uints.size());
  EXPECT_EQ(uints, (std::vector<unsigned>{0u, 1u, 2147483648u, 4294967295u}));

  // The low halves 1 and 2 stand in the opposite order to the high halves 2 and 1, which shows
  // whether all 64 bits count.
  std::vector<__int64> big{0x200000001LL, 0x100000002LL, -0x100000000LL, 3};
  CQSort::QSortInt64(big.data(), big.size());
  EXPECT_EQ(big, (std::vector<__int64>{-0x100000000LL, 3, 0x100000002LL, 0x200000001LL}));

  std::vector<double> dbls{2.5, -1e300, 0.0, 1e-300, -0.5};
  CQSort::QSortDbl(dbls.data(), dbls.size());
  EXPECT_EQ(dbls, (std::vector<double>{-1e300, -0.5, 0.0, 1e-300, 2.5}));
}

TEST(CQSortPlain, Key20Serial12KeysDecideFirst) {
  // The key fills the low 20 bits and the serial the high 12, so plain unsigned order is wrong
  // here: packed(1, 1) is 1048577 and packed(2, 0) is 2, yet the first has the smaller key. The
  // serial decides between the two entries with key 5.
  auto packed = [](unsigned key, unsigned serial) { return (serial << 20) | key; };
  std::vector<unsigned> values{packed(5, 2), packed(2, 0), packed(5, 1), packed(1, 1), packed(0xFFFFF, 0)};
  CQSort::QSortKey20Serial12(values.data(), values.size());
  EXPECT_EQ(values, (std::vector<unsigned>{packed(1, 1), packed(2, 0), packed(5, 1), packed(5, 2), packed(0xFFFFF, 0)}));
}

TEST(CQSortPlain, NaNsGoLastAndNumbersStaySorted) {
  double nan = std::nan("");
  std::vector<double> values{3.0, nan, -1.0, nan, 2.0, 0.5};
  CQSort::QSortDbl(values.data(), values.size());
  EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 4), (std::vector<double>{-1.0, 0.5, 2.0, 3.0}));
  EXPECT_TRUE(std::isnan(values[4]) && std::isnan(values[5]));
}

TEST(CQSortPlain, DoubleArrayInPlace) {
  CArray<double, double&> values;
  for (double v : {3.0, -2.0, 1.0}) values.Add(v);
  CQSort::QSortDbl(values);
  ASSERT_EQ(values.GetSize(), 3);
  EXPECT_EQ(values[0], -2.0);
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values[2], 3.0);
  CArray<double, double&> empty;
  CQSort::QSortDbl(empty);
  EXPECT_EQ(empty.GetSize(), 0);
}

TEST(CQSortPlain, StringsCaseSensitiveAndIntact) {
  // Long texts do not fit the small-string buffer and short ones do: both
  // must survive the sort.
  std::string longText(100, 'z');
  // The two bytes above 0x7F must come last, which holds only if bytes compare as unsigned.
  CString texts[] = {"b", longText.c_str(), "B", "a", "", "\xB0\xA1"};
  CQSort::QSortString(texts, 6);
  EXPECT_EQ(Texts(texts, 6), (std::vector<std::string>{"", "B", "a", "b", longText, "\xB0\xA1"}));
}

TEST(CQSortPlain, ZeroCountLeavesNullPointersAlone) {
  CQSort::QSortInt(nullptr, 0);
  CQSort::QSortLong(nullptr, 0);
  CQSort::QSortUInt(nullptr, 0);
  CQSort::QSortInt64(nullptr, 0);
  CQSort::QSortDbl(nullptr, 0);
  CQSort::QSortString(nullptr, 0);
  CQSort::QSortKey20Serial12(nullptr, 0);
  CQSort::QSortIntWithIndex(nullptr, nullptr, 0);
  // The casts choose between the int and unsigned index overloads; a bare nullptr would fit both.
  CQSort::QSortDblWithIndex(static_cast<int*>(nullptr), nullptr, 0);
  CQSort::QSortDblWithIndex(static_cast<unsigned*>(nullptr), nullptr, 0);
  CQSort::QSortStringWithIndex(nullptr, nullptr, 0);
  CQSort::QSortStringNumWithIndex(nullptr, nullptr, 0);
}

TEST(CQSortIndex, IntValuesCarryTheirIndex) {
  int index[] = {0, 1, 2};
  int values[] = {30, 10, 20};
  CQSort::QSortIntWithIndex(index, values, 3);
  EXPECT_EQ(std::vector<int>(values, values + 3), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{1, 2, 0}));

  // The index entries are plain payload here: they need not be positions, and may be negative or
  // large.
  int ids[] = {-7, 42, 1000};
  int keys[] = {5, INT_MIN, INT_MAX};
  CQSort::QSortIntWithIndex(ids, keys, 3);
  EXPECT_EQ(std::vector<int>(keys, keys + 3), (std::vector<int>{INT_MIN, 5, INT_MAX}));
  EXPECT_EQ(std::vector<int>(ids, ids + 3), (std::vector<int>{42, -7, 1000}));
}

TEST(CQSortIndex, DoubleValuesCarryTheirIndexAndNaNsGoLast) {
  double nan = std::nan("");
  int index[] = {10, 11, 12, 13};
  double values[] = {2.5, nan, -1.0, 0.0};
  CQSort::QSortDblWithIndex(index, values, 4);
  EXPECT_EQ(std::vector<int>(index, index + 4), (std::vector<int>{12, 13, 10, 11}));
  EXPECT_EQ(std::vector<double>(values, values + 3), (std::vector<double>{-1.0, 0.0, 2.5}));
  EXPECT_TRUE(std::isnan(values[3]));

  unsigned uindex[] = {4000000000u, 1u, 2u};
  double uvalues[] = {1.0, 3.0, -3.0};
  CQSort::QSortDblWithIndex(uindex, uvalues, 3);
  EXPECT_EQ(std::vector<unsigned>(uindex, uindex + 3), (std::vector<unsigned>{2u, 4000000000u, 1u}));
  EXPECT_EQ(std::vector<double>(uvalues, uvalues + 3), (std::vector<double>{-3.0, 1.0, 3.0}));
}

TEST(CQSortIndex, StringsCarryTheirIndexCaseSensitive) {
  unsigned index[] = {9, 8, 7};
  CString texts[] = {"a", "B", "b"};
  CQSort::QSortStringWithIndex(index, texts, 3);
  EXPECT_EQ(Texts(texts, 3), (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_EQ(std::vector<unsigned>(index, index + 3), (std::vector<unsigned>{8, 9, 7}));
}

TEST(CQSortIndex, StringNumbersWithIdentityIndex) {
  unsigned index[] = {0, 1, 2};
  CString texts[] = {"a10", "a2", "b1"};
  CQSort::QSortStringNumWithIndex(index, texts, 3);
  // As text a10 would precede a2; split into the prefix a and the numbers 10 and 2, it follows.
  EXPECT_EQ(Texts(texts, 3), (std::vector<std::string>{"a2", "a10", "b1"}));
  EXPECT_EQ(std::vector<unsigned>(index, index + 3), (std::vector<unsigned>{1, 0, 2}));
}

TEST(CQSortIndex, StringNumbersTravelWithTheirRecordForAnyIndexArray) {
  // Not the identity: every text must still come out beside its own index.
  unsigned index[] = {3, 0, 2, 1};
  CString texts[] = {"A07", "A10", "A7", "A2"};
  CQSort::QSortStringNumWithIndex(index, texts, 4);
  EXPECT_EQ(Texts(texts, 4), (std::vector<std::string>{"A2", "A7", "A07", "A10"}));
  // A2 started beside 1, A7 beside 2, A07 beside 3 and A10 beside 0.
  EXPECT_EQ(std::vector<unsigned>(index, index + 4), (std::vector<unsigned>{1, 2, 3, 0}));
}

TEST(CQSortIndex, StringNumbersRefuseAnIndexOutOfRangeBeforeWriting) {
  // Three elements allow the entries 0 to 2, so the 3 is refused. Unlike the other index sorts,
  // this one takes only positions as entries, and it must check them before it changes either
  // array.
  unsigned index[] = {0, 3, 1};
  CString texts[] = {"c", "b", "a"};
  try {
    CQSort::QSortStringNumWithIndex(index, texts, 3);
    FAIL() << "no exception";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  EXPECT_EQ(Texts(texts, 3), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(std::vector<unsigned>(index, index + 3), (std::vector<unsigned>{0, 3, 1}));
}

// Only the last run of digits is split off: a0b1 keeps the prefix a0b. Zeros in front of the
// number are counted apart, so v0100 gives 1 and 100 while x1000 gives 0 and 1000. A run of
// nothing but zeros has the number 0, a text without final digits has -1, and a number too large
// for int becomes INT_MAX.
TEST(CQSortSeparate, TrailingDigitRun) {
  struct Case {
    const char* text;
    const char* prefix;
    int zeros;
    int number;
  } cases[] = {
      {"Item007", "Item", 2, 7},
      {"Item10", "Item", 0, 10},
      {"Item", "Item", 0, -1},
      {"000", "", 3, 0},
      {"", "", 0, -1},
      {"7", "", 0, 7},
      {"a0b1", "a0b", 0, 1},
      {"x1000", "x", 0, 1000},
      {"v0100", "v", 1, 100},
      {"big99999999999999", "big", 0, INT_MAX},
      {"n0000000000000000000001", "n", 21, 1},
      {"\xB0\xA1" "12", "\xB0\xA1", 0, 12},
  };
  for (const Case& c : cases) {
    // The outputs start with values no case expects, so one left unwritten shows up.
    CString prefix("unchanged?");
    int zeros = -5, number = -5;
    CQSort::SeparateStringNum(c.text, prefix, zeros, number);
    EXPECT_STREQ(prefix, c.prefix) << c.text;
    EXPECT_EQ(zeros, c.zeros) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
  // The text may also receive the prefix.
  CString same("Item007");
  int zeros = -5, number = -5;
  CQSort::SeparateStringNum(same, same, zeros, number);
  EXPECT_STREQ(same, "Item");
  EXPECT_EQ(zeros, 2);
  EXPECT_EQ(number, 7);
}

TEST(CQSortRandom, LargeArraysMatchAReferenceOrder) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
  std::vector<int> values(20000);
  for (int& v : values) v = anyInt(random) / 1000;  // with repeats
  std::vector<int> index(values.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i);
  std::vector<int> original = values;
  CQSort::QSortIntWithIndex(index.data(), values.data(), values.size());
  // Equal values may come out in either order, so no exact index is expected: each index must lead
  // back to its value in the original, and neighbours must not descend.
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(values[i], original[static_cast<size_t>(index[i])]);
    if (i > 0) {
      ASSERT_LE(values[i - 1], values[i]);
    }
  }
}

TEST(CSortStringArray, IgnoresCaseAndKeepsEqualStringsInOrder) {
  CSortStringArray array;
  // A case-sensitive sort would put ABC before Abc and abc; here the three must keep the order in
  // which they were added.
  for (const char* s : {"b", "B", "a", "Abc", "abc", "ABC", "_"}) array.Add(s);
  array.Sort();
  std::vector<std::string> got;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) got.emplace_back(array[i].GetString());
  // Letters fold to lower case, so '_' (0x5F) orders before every letter.
  EXPECT_EQ(got, (std::vector<std::string>{"_", "a", "Abc", "abc", "ABC", "b", "B"}));
}

TEST(CSortStringArray, ShortArraysUnchanged) {
  CSortStringArray empty;
  empty.Sort();
  EXPECT_EQ(empty.GetSize(), 0);
  CSortStringArray one;
  one.Add("Z");
  one.Sort();
  ASSERT_EQ(one.GetSize(), 1);
  EXPECT_STREQ(one[0], "Z");
}

}  // namespace
