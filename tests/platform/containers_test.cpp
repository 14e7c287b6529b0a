// CArray checked access and editing; CMap iteration in the classic order
// (checked against an independent model of the classic hash table) with
// look-ups that stay fast however few buckets the table has.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/array.h"
#include "platform/map.h"
#include "tests/platform/scoped_code_page.h"

namespace {

// ------------------------------------------------------------------ CArray

// Runs `action` and reports whether it threw CInvalidArgException*; the
// exception is released as every catcher must.
bool ThrowsInvalidArg(const std::function<void()>& action) {
  // Catches CInvalidArgException* alone; an exception of another type passes through to the test,
  // so a false result means that the action threw nothing.
  try {
    action();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// Reads through begin and end instead of the checked accessors, so element comparisons do not lean
// on GetAt or operator[], and std::vector brings ordered equality.
std::vector<int> Elements(const CArray<int, int>& a) { return std::vector<int>(a.begin(), a.end()); }

// Returning a named local by value needs CArray to be movable or copyable, even where the copy is
// elided.
CArray<int, int> Make(std::initializer_list<int> values) {
  CArray<int, int> a;
  for (int v : values) a.Add(v);
  return a;
}

TEST(CArray, BadIndexThrowsInvalidArgException) {
  CArray<int, int> a = Make({1, 2, 3});
  // The const reference selects the const overload of operator[], which has its own row beside the
  // writable one.
  const CArray<int, int>& ca = a;
  const struct {
    const char* name;
    std::function<void()> action;
  } cases[] = {
      {"GetAt(-1)", [&] { ca.GetAt(-1); }},
      {"GetAt(size)", [&] { ca.GetAt(3); }},
      {"ElementAt(size)", [&] { a.ElementAt(3); }},
      {"operator[](size)", [&] { a[3] = 0; }},
      {"const operator[](-1)", [&] { (void)ca[-1]; }},
      {"SetAt(size)", [&] { a.SetAt(3, 9); }},
      {"SetAtGrow(-1)", [&] { a.SetAtGrow(-1, 9); }},
      {"RemoveAt past the end", [&] { a.RemoveAt(2, 2); }},
      {"RemoveAt(-1)", [&] { a.RemoveAt(-1); }},
      {"InsertAt(-1)", [&] { a.InsertAt(-1, 9); }},
      {"InsertAt(nullptr array)", [&] { a.InsertAt(0, static_cast<const CArray<int, int>*>(nullptr)); }},
      {"SetSize(-1)", [&] { a.SetSize(-1); }},
  };
  // The rows run in turn on one shared array, so an edit left behind by a refused call would show
  // in the check after the loop. RemoveAt(2, 2) starts at a valid index but would end at 4, beyond
  // size 3; it must be refused whole, not remove the one element it could reach.
  for (const auto& c : cases) EXPECT_TRUE(ThrowsInvalidArg(c.action)) << c.name;
  EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 3})) << "a refused call changes nothing";
  // Index 2 is the last valid one for size 3. This shows that the helper can also answer false, so
  // the rows above are not passing by default.
  EXPECT_FALSE(ThrowsInvalidArg([&] { a.GetAt(2); }));
}

// Inserting past the end fills the gap with zeros: InsertAt(5, 7) on three elements zeroes 3 and 4
// and ends at size 6. An array inserted into itself gives its contents from before the call: 1,
// then 1 2 3, then the shifted 2 3. Append returns the index of the first appended element, which
// is the old size, 3.
TEST(CArray, EditingKeepsElements) {
  const struct {
    const char* name;
    std::function<void(CArray<int, int>&)> edit;
    std::vector<int> expected;
  } cases[] = {
      {"SetSize grows", [](auto& a) { a.SetSize(5); }, {1, 2, 3, 0, 0}},
      {"SetSize shrinks", [](auto& a) { a.SetSize(2); }, {1, 2}},
      {"InsertAt repeated", [](auto& a) { a.InsertAt(1, 9, 2); }, {1, 9, 9, 2, 3}},
      {"InsertAt end", [](auto& a) { a.InsertAt(3, 4); }, {1, 2, 3, 4}},
      {"InsertAt beyond grows", [](auto& a) { a.InsertAt(5, 7); }, {1, 2, 3, 0, 0, 7}},
      {"InsertAt array", [](auto& a) { CArray<int, int> b = Make({8, 9}); a.InsertAt(1, &b); }, {1, 8, 9, 2, 3}},
      {"InsertAt itself", [](auto& a) { a.InsertAt(1, &a); }, {1, 1, 2, 3, 2, 3}},
      {"RemoveAt one", [](auto& a) { a.RemoveAt(0); }, {2, 3}},
      {"RemoveAt two", [](auto& a) { a.RemoveAt(1, 2); }, {1}},
      {"Append", [](auto& a) { CArray<int, int> b = Make({4, 5}); EXPECT_EQ(a.Append(b), 3); }, {1, 2, 3, 4, 5}},
      {"Append itself", [](auto& a) { EXPECT_EQ(a.Append(a), 3); }, {1, 2, 3, 1, 2, 3}},
      {"SetAtGrow", [](auto& a) { a.SetAtGrow(4, 5); }, {1, 2, 3, 0, 5}},
      {"SetAtGrow from itself", [](auto& a) { a.SetAtGrow(1000, a[2]); a.SetSize(4); }, {1, 2, 3, 0}},
      {"Copy", [](auto& a) { CArray<int, int> b = Make({6}); a.Copy(b); }, {6}},
      {"RemoveAll", [](auto& a) { a.RemoveAll(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh array for each row keeps one edit from feeding into the next.
    CArray<int, int> a = Make({1, 2, 3});
    c.edit(a);
    EXPECT_EQ(Elements(a), c.expected);
    // The cast to signed comes before the subtraction, so the empty array of the RemoveAll row
    // expects -1 and not a huge unsigned number.
    EXPECT_EQ(a.GetUpperBound(), static_cast<INT_PTR>(c.expected.size()) - 1);
  }
}

TEST(CArray, StringElementsSurviveGrowingFromThemselves) {
  CStringArray a;
  a.Add("first");
  a.Add(CString("second"));
  // Size goes from 2 to 501; indexes 2 to 499 are filled with empty strings.
  a.SetAtGrow(500, a[0]);  // the source element moves while the array grows
  // Another self-sourced write: inserting at 0 shifts "second" from index 1 to 2 and puts "first"
  // in index 1. If the argument were read from its old place after the shift, a[0] would come out
  // as "first".
  a.InsertAt(0, a[1]);
  // An ASSERT, because the reads below use indexes up to 501 and mean nothing at another size.
  ASSERT_EQ(a.GetSize(), 502);
  EXPECT_EQ(a[0], "second");
  EXPECT_EQ(a[1], "first");
  EXPECT_EQ(a[501], "first");
  // The gap that was 2 to 499 now spans 3 to 500, so 300 lies inside it.
  EXPECT_TRUE(a[300].IsEmpty());
}

// -------------------------------------------------------------------- CMap

// The classic hash of an integer key, computed here from its definition in
// 64-bit arithmetic: h = 16807 * (k mod 127773) - 2836 * (k div 127773), plus
// 2^31 - 1 when negative, on the key taken as a signed 32-bit long.
UINT ClassicIntegerHash(UINT key) {
  // The 32-bit cast makes keys from 0x80000000 up negative: 0xFFFFFFFF becomes -1. Division then
  // truncates towards zero, giving remainder -1 and quotient 0, so h is -16807 and the result
  // 2147466840.
  std::int64_t k = static_cast<std::int32_t>(key);
  std::int64_t h = 16807 * (k % 127773) - 2836 * (k / 127773);
  // One addition is enough: the lowest h is 16807 * -127772 = -2147464004, still above
  // -2147483647. Key 127773 gives -2836 and so 2147480811.
  if (h < 0) h += 2147483647;
  return static_cast<UINT>(h);
}

// The classic string hash: h = h * 33 + c over the (signed) characters.
UINT ClassicStringHash(const std::string& key) {
  UINT h = 0;
  // The signed char cast fixes the sign of bytes from 0x80 up whatever plain char is on the
  // platform: 0xC1 adds -63, wrapping modulo 2^32. For "pi", 112 * 33 + 105 = 3801, which is
  // bucket 10 of 17. The empty string hashes to 0.
  for (char c : key) h = h * 33 + static_cast<UINT>(static_cast<int>(static_cast<signed char>(c)));
  return h;
}

// A model of the classic table: buckets 0..n-1 visited in turn, each chain
// from its head, a new key pushed at the head, a stored key left in place.
template <class Key>
class ClassicTableModel {
 public:
  // The bucket count must not be zero, since Chain takes the hash modulo it, and it stays fixed
  // for the life of the model.
  ClassicTableModel(UINT buckets, std::function<UINT(const Key&)> hash) : m_chains(buckets), m_hash(hash) {}
  void Set(const Key& key) {
    // Returning before the push is what leaves a stored key in its place.
    if (m_where.count(key)) return;
    auto& chain = Chain(key);
    chain.push_front(key);
    // Keeps the list iterator so that Remove need not search the chain. It stays valid because
    // std::list does not move its nodes when others are added or erased.
    m_where.emplace(key, chain.begin());
  }
  void Remove(const Key& key) {
    auto it = m_where.find(key);
    if (it == m_where.end()) return;
    // The chain node goes first, while the entry that holds its iterator still exists.
    Chain(key).erase(it->second);
    m_where.erase(it);
  }
  std::vector<Key> Order() const {
    std::vector<Key> order;
    for (const auto& chain : m_chains) order.insert(order.end(), chain.begin(), chain.end());
    return order;
  }

 private:
  std::list<Key>& Chain(const Key& key) { return m_chains[m_hash(key) % m_chains.size()]; }
  // A copied model would hold iterators into the lists of its source, so tests hand the model on
  // by reference.
  std::vector<std::list<Key>> m_chains;
  std::unordered_map<Key, typename std::list<Key>::iterator> m_where;
  std::function<UINT(const Key&)> m_hash;
};

template <class MAP, class KEY, class VALUE>
std::vector<KEY> Keys(const MAP& map) {
  std::vector<KEY> keys;
  KEY key{};
  VALUE value{};
  // GetNextAssoc moves pos on by itself and leaves it null after the last entry, so the loop has
  // no step of its own; an empty map starts at null.
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

using UIntMap = CMap<UINT, UINT, int, int>;
std::vector<UINT> UIntKeys(const UIntMap& map) { return Keys<UIntMap, UINT, int>(map); }

TEST(CMap, KeysOneTo42ComeOutInTheClassicOrder) {
  UIntMap map;
  // For these small keys the hash is 16807 * k, and 16807 mod 17 is 11, so key k lands in bucket
  // 11k mod 17. Keys 17 and 34 share bucket 0 and 14 and 31 share bucket 1; the later key is at
  // the head, hence 34, 17, 31, 14 at the start of the pinned list.
  ClassicTableModel<UINT> model(17, ClassicIntegerHash);
  for (UINT k = 1; k <= 42; ++k) {
    map[k] = static_cast<int>(k) * 10;
    model.Set(k);
  }
  const std::vector<UINT> pinned = {34, 17, 31, 14, 28, 11, 42, 25, 8,  39, 22, 5,  36, 19,
                                    2,  33, 16, 30, 13, 27, 10, 41, 24, 7,  38, 21, 4,  35,
                                    18, 1,  32, 15, 29, 12, 26, 9,  40, 23, 6,  37, 20, 3};
  // Checks the model against literal numbers first, because later tests use it as their only
  // source of the expected order.
  EXPECT_EQ(model.Order(), pinned) << "the model itself";
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  EXPECT_EQ(map.GetCount(), 42);
  EXPECT_EQ(UIntKeys(map), pinned);

  // Storing a key again keeps its place and replaces its value.
  map[5] = -5;
  map.SetAt(34, -34);
  EXPECT_EQ(UIntKeys(map), pinned);
  int value = 0;
  ASSERT_TRUE(map.Lookup(5, value));
  EXPECT_EQ(value, -5);
  ASSERT_TRUE(map.Lookup(42, value));
  EXPECT_EQ(value, 420);
  EXPECT_FALSE(map.Lookup(43, value));
}

TEST(CMap, FollowsTheClassicTableThroughChanges) {
  // These keys sit on the edges of the hash: zero, the divisor 127773 and its successor, the
  // largest signed value, and three values that turn negative as 32-bit integers.
  const std::vector<UINT> wide = {0u, 127773u, 127774u, 2147483647u, 0x80000000u, 3000000000u, 0xFFFFFFFFu};
  const struct {
    const char* name;
    UINT buckets;
    std::function<void(UIntMap&, ClassicTableModel<UINT>&)> run;
  } cases[] = {
      {"RemoveKey of every third key", 17,
       [](UIntMap& map, ClassicTableModel<UINT>& model) {
         for (UINT k = 1; k <= 42; ++k) map[k] = 1, model.Set(k);
         // Removes the 14 multiples of 3 up to 42, which leaves 28; the second RemoveKey(3) must
         // then report that nothing was found.
         for (UINT k = 3; k <= 42; k += 3) {
           EXPECT_TRUE(map.RemoveKey(k));
           model.Remove(k);
         }
         EXPECT_FALSE(map.RemoveKey(3));
         EXPECT_EQ(map.GetCount(), 28);
       }},
      {"a removed key comes back at the head of its chain", 17,
       [](UIntMap& map, ClassicTableModel<UINT>& model) {
         for (UINT k = 1; k <= 60; ++k) map[k] = 1, model.Set(k);
         // Keys 1, 18, 35 and 52 all fall in bucket 11, chained as 52, 35, 18, 1. With three
         // removed and 18 then 1 stored again, the chain must read 1, 18, 52.
         for (UINT k : {1u, 18u, 35u}) map.RemoveKey(k), model.Remove(k);
         for (UINT k : {18u, 1u}) map[k] = 2, model.Set(k);
       }},
      {"RemoveAll then reuse", 17,
       [](UIntMap& map, ClassicTableModel<UINT>& model) {
         // The model is not told of these keys, since RemoveAll must leave no trace of them in the
         // later order.
         for (UINT k = 100; k < 140; ++k) map[k] = 1;
         map.RemoveAll();
         EXPECT_TRUE(map.IsEmpty());
         EXPECT_EQ(map.GetStartPosition(), nullptr);
         EXPECT_EQ(map.GetHashTableSize(), 17u);
         // Stored in descending order, so the smallest key of each chain ends at its head, the
         // reverse of an ascending fill.
         for (UINT k = 42; k >= 1; --k) map[k] = 1, model.Set(k);
       }},
      {"InitHashTable(11)", 11,
       [](UIntMap& map, ClassicTableModel<UINT>& model) {
         map.InitHashTable(11);
         for (UINT k = 1; k <= 42; ++k) map[k] = 1, model.Set(k);
       }},
      {"InitHashTable(53)", 53,
       [](UIntMap& map, ClassicTableModel<UINT>& model) {
         map.InitHashTable(53);
         for (UINT k = 1; k <= 200; k += 3) map[k] = 1, model.Set(k);
       }},
      {"InitHashTable(101)", 101,
       [](UIntMap& map, ClassicTableModel<UINT>& model) {
         map.InitHashTable(101);
         // k is a signed int because the steps of 7 go from 3 to -4; an unsigned counter would
         // wrap to a huge value there and the loop would go on.
         for (int k = 500; k >= 1; k -= 7) map[k] = 1, model.Set(static_cast<UINT>(k));
       }},
      {"keys beyond the signed range", 17,
       [&](UIntMap& map, ClassicTableModel<UINT>& model) {
         for (UINT k : wide) map[k] = 1, model.Set(k);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UIntMap map;
    ClassicTableModel<UINT> model(c.buckets, ClassicIntegerHash);
    c.run(map, model);
    EXPECT_EQ(map.GetHashTableSize(), c.buckets);
    EXPECT_EQ(UIntKeys(map), model.Order());
  }
  UIntMap map;
  EXPECT_TRUE(ThrowsInvalidArg([&] { map.InitHashTable(0); }));
}

TEST(CMap, StringKeysUseTheClassicStringHash) {
  ScopedCodePage cp(949);
  // 24 keys in 17 buckets must share some chains. The Korean byte strings make the sign of
  // characters matter to the hash, and the empty key covers hash 0.
  const std::vector<std::string> keys = {"alpha", "beta", "gamma", "delta", "Body", "TD.left", "\xC7\xD1\xB1\xDB",
                                         "\xC1\xDE", "x", "", "epsilon", "zeta", "eta", "theta", "iota",
                                         "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigma"};
  CMap<CString, const char*, int, int> map;
  // Filled with the same keys in the same sequence, so both map types must match the one model.
  CMapStringToString names;
  ClassicTableModel<std::string> model(17, ClassicStringHash);
  for (size_t i = 0; i < keys.size(); ++i) {
    map[keys[i].c_str()] = static_cast<int>(i);
    names.SetAt(keys[i].c_str(), CString(keys[i].c_str()) + "!");
    model.Set(keys[i]);
  }
  map["beta"] = 99;  // stored again: keeps its place
  std::vector<std::string> got;
  for (const CString& k : Keys<decltype(map), CString, int>(map)) got.push_back(k.GetString());
  EXPECT_EQ(got, model.Order());
  got.clear();
  for (const CString& k : Keys<CMapStringToString, CString, CString>(names)) got.push_back(k.GetString());
  EXPECT_EQ(got, model.Order());

  int value = 0;
  ASSERT_TRUE(map.Lookup("beta", value));
  EXPECT_EQ(value, 99);
  CString text;
  ASSERT_TRUE(names.Lookup("\xC1\xDE", text));
  EXPECT_EQ(text, "\xC1\xDE!");
  EXPECT_FALSE(names.Lookup("ALPHA", text)) << "keys are case-sensitive";
}

// Small maps are searched and walked through their block of slots, larger
// ones through their buckets or index; whichever road a map takes, look-ups
// and both entry walks must agree with the position walk and a plain model.
TEST(CMap, EveryWalkAndLookUpAgreesThroughSmallAndLargeStates) {
  using TextMap = CMap<UINT, UINT, CString, CString&>;
  const struct {
    const char* name;
    std::function<void(TextMap&, std::map<UINT, std::string>&)> run;
  } cases[] = {
      {"empty", [](TextMap&, std::map<UINT, std::string>&) {}},
      {"three keys (searched in the block)",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         for (UINT k : {7u, 3u, 90u}) map[k] = "v", model[k] = "v";
       }},
      {"ten keys fill one block",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         // The temporary string lives to the end of its assignment expression, long enough for the
         // map's CString to take the text.
         for (UINT k = 0; k < 10; ++k) map[k] = std::to_string(k).c_str(), model[k] = std::to_string(k);
       }},
      {"eleven keys take a second block",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         for (UINT k = 0; k < 11; ++k) map[k * 5] = "x", model[k * 5] = "x";
       }},
      {"forty keys are indexed",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         for (UINT k = 40; k > 0; --k) map[k] = "y", model[k] = "y";
       }},
      {"a removed key leaves a free slot, then is stored again",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         // Leaves keys 3 and 9: 2 is removed before 9 is stored, and 1 after it.
         for (UINT k = 1; k <= 3; ++k) map[k] = "a", model[k] = "a";
         map.RemoveKey(2), model.erase(2);
         map[9] = "b", model[9] = "b";
         map.RemoveKey(1), model.erase(1);
       }},
      {"emptied key by key, then filled again",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         // These four keys never enter the model, as they are all removed again before 20 to 22
         // are stored.
         for (UINT k = 1; k <= 4; ++k) map[k] = "c";
         for (UINT k = 1; k <= 4; ++k) map.RemoveKey(k);
         for (UINT k = 20; k <= 22; ++k) map[k] = "d", model[k] = "d";
       }},
      {"a value stored twice keeps one entry",
       [](TextMap& map, std::map<UINT, std::string>& model) {
         map[4] = "first";
         map[4] = "second", model[4] = "second";
         map[0xFFFFFFFFu] = "top", model[0xFFFFFFFFu] = "top";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextMap map;
    // Set before the first key is stored, and the same for each row, so the rows differ only in
    // their keys and history.
    map.InitHashTable(101);
    std::map<UINT, std::string> model;
    c.run(map, model);

    std::vector<std::pair<UINT, std::string>> positions;
    UINT key = 0;
    CString value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
      map.GetNextAssoc(pos, key, value);
      positions.emplace_back(key, value.GetString());
    }
    std::vector<std::pair<UINT, std::string>> inOrder;
    // Compared as a sequence, so this walk must match the position walk in order as well as in
    // content.
    map.ForEachInOrder([&](const UINT& k, const CString& v) { inOrder.emplace_back(k, v.GetString()); });
    EXPECT_EQ(inOrder, positions);

    std::map<UINT, std::string> unordered;
    map.ForEachUnordered([&](const UINT& k, const CString& v) {
      // A plain emplace would silently drop a repeated key; testing its result exposes an entry
      // visited twice.
      EXPECT_TRUE(unordered.emplace(k, v.GetString()).second) << "key " << k << " visited twice";
    });
    EXPECT_EQ(unordered, model);
    const std::map<UINT, std::string> walked(positions.begin(), positions.end());
    EXPECT_EQ(walked, model);
    EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(model.size()));

    // The range mixes hits with misses. The key 0xFFFFFFFF lies outside it and is covered by the
    // walks above.
    for (UINT probe = 0; probe <= 100; ++probe) {
      CString found;
      const bool present = model.count(probe) != 0;
      EXPECT_EQ(map.Lookup(probe, found) != FALSE, present) << "key " << probe;
      if (present) {
        // Kept behind the presence check because operator[] on the model would insert an absent
        // key and spoil later comparisons.
        EXPECT_EQ(found, model[probe].c_str());
      }
    }
  }
}

TEST(CMap, HundredThousandKeysInSeventeenBucketsStayFast) {
  const UINT count = 100000;
  UIntMap map;
  const auto start = std::chrono::steady_clock::now();
  for (UINT k = 0; k < count; ++k) map[k * 7] = static_cast<int>(k);
  int value = 0;
  for (UINT k = 0; k < count; ++k) {
    ASSERT_TRUE(map.Lookup(k * 7, value));
    ASSERT_EQ(value, static_cast<int>(k));
    // k * 7 + 1 is never a multiple of 7, so each of these look-ups is a miss, which in a plain
    // chain would mean walking to its end.
    ASSERT_FALSE(map.Lookup(k * 7 + 1, value));
  }
  for (UINT k = 0; k < count; k += 2) ASSERT_TRUE(map.RemoveKey(k * 7));
  // The clock stops before the model is built, so only the map's own work counts towards the
  // limit.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Chained look-ups would walk thousands of entries per call; with the side
  // index all of this takes a fraction of a second even when sanitised.
  EXPECT_LT(seconds, 10.0);

  // The order must still be that of 17 long chains, about 5900 keys each before the removals,
  // however the look-ups are sped up. Removing every even k leaves 50000 keys.
  ClassicTableModel<UINT> model(17, ClassicIntegerHash);
  for (UINT k = 0; k < count; ++k) model.Set(k * 7);
  for (UINT k = 0; k < count; k += 2) model.Remove(k * 7);
  EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(count / 2));
  EXPECT_EQ(UIntKeys(map), model.Order());
}

}  // namespace
