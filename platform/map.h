#pragma once
// CMap: a hash map that iterates exactly like the classic class-library map.
//
// Keys fall into buckets by the classic HashKey functions (bucket count from
// InitHashTable, 17 by default); a new key goes to the head of its bucket, a
// key stored again keeps its place, and GetStartPosition/GetNextAssoc walk
// the buckets from 0 upwards, each chain from its head.  Key lists and CSS
// order of the written files depend on that order.  A side index keeps
// look-ups O(1) however few buckets the table has.
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/cstring.h"
#include "platform/exceptions.h"
#include "platform/types.h"

namespace rpt::detail {

// The class library's hash of 32-bit integer keys (a Park-Miller step).
inline UINT HashLong(std::int32_t value) {
  std::int32_t quot = value / 127773;
  std::int32_t rem = value % 127773;
  std::int32_t h = 16807 * rem - 2836 * quot;
  if (h < 0) h += 2147483647;
  return static_cast<UINT>(h);
}

inline UINT HashString(const char* key) {
  UINT hash = 0;
  // Characters are signed here, as in the classic function.
  for (; key && *key; ++key) hash = (hash << 5) + hash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key)));
  return hash;
}

}  // namespace rpt::detail

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  if constexpr (std::is_same_v<K, CString>) {
    return rpt::detail::HashString(key.GetString());
  } else if constexpr (std::is_same_v<K, const char*> || std::is_same_v<K, char*>) {
    return rpt::detail::HashString(key);
  } else if constexpr (std::is_pointer_v<K>) {
    // A pointer is truncated to its low 32 bits, as a 32-bit long would be.
    return rpt::detail::HashLong(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(key)));
  } else if constexpr (std::is_integral_v<K> && sizeof(K) == 8) {
    auto bits = static_cast<std::uint64_t>(key);
    return rpt::detail::HashLong(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))) ^
           rpt::detail::HashLong(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
  } else {
    return rpt::detail::HashLong(static_cast<std::int32_t>(key));
  }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
 public:
  explicit CMap(INT_PTR /*blockSize*/ = 10) {}
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  virtual ~CMap() { RemoveAll(); }

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_index.empty(); }
  UINT GetHashTableSize() const { return m_hashTableSize; }

  // Sets the bucket count.  Entries already stored are placed again in their
  // current iteration order.
  void InitHashTable(UINT hashSize, BOOL /*allocNow*/ = TRUE) {
    if (hashSize == 0) AfxThrowInvalidArgException();
    std::vector<Assoc*> order = InOrder();
    m_hashTableSize = hashSize;
    m_buckets.assign(hashSize, nullptr);
    for (auto it = order.rbegin(); it != order.rend(); ++it) Link(*it, BucketOf((*it)->key));
  }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    value = it->second->value;
    return TRUE;
  }
  // Returns the value stored under key, adding a default one first.
  VALUE& operator[](ARG_KEY key) {
    KEY k(key);
    auto it = m_index.find(k);
    if (it != m_index.end()) return it->second->value;
    if (m_buckets.empty()) m_buckets.assign(m_hashTableSize, nullptr);
    auto assoc = std::make_unique<Assoc>(k);
    Assoc* raw = assoc.get();
    Link(raw, BucketOf(raw->key));
    m_index.emplace(std::move(k), raw);
    assoc.release();
    return raw->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
  BOOL RemoveKey(ARG_KEY key) {
    auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    Assoc* assoc = it->second;
    Unlink(assoc);
    m_index.erase(it);
    delete assoc;
    return TRUE;
  }
  void RemoveAll() {
    for (auto& entry : m_index) delete entry.second;
    m_index.clear();
    m_buckets.clear();
  }

  POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    Assoc* assoc = reinterpret_cast<Assoc*>(position);
    if (!assoc) AfxThrowInvalidArgException();
    key = assoc->key;
    value = assoc->value;
    position = ToPosition(assoc->next ? assoc->next : FirstFrom(assoc->bucket + 1));
  }

 private:
  struct Assoc {
    explicit Assoc(const KEY& k) : key(k), value() {}
    KEY key;
    VALUE value;
    Assoc* next = nullptr;
    Assoc* prev = nullptr;
    UINT bucket = 0;
  };

  static POSITION ToPosition(Assoc* assoc) { return reinterpret_cast<POSITION>(assoc); }

  UINT BucketOf(const KEY& key) const {
    return HashKey<const KEY&>(key) % m_hashTableSize;
  }
  Assoc* FirstFrom(UINT bucket) const {
    for (UINT b = bucket; b < m_buckets.size(); ++b)
      if (m_buckets[b]) return m_buckets[b];
    return nullptr;
  }
  void Link(Assoc* assoc, UINT bucket) {
    assoc->bucket = bucket;
    assoc->prev = nullptr;
    assoc->next = m_buckets[bucket];
    if (assoc->next) assoc->next->prev = assoc;
    m_buckets[bucket] = assoc;
  }
  void Unlink(Assoc* assoc) {
    if (assoc->prev)
      assoc->prev->next = assoc->next;
    else
      m_buckets[assoc->bucket] = assoc->next;
    if (assoc->next) assoc->next->prev = assoc->prev;
  }
  std::vector<Assoc*> InOrder() const {
    std::vector<Assoc*> order;
    for (Assoc* a = FirstFrom(0); a; a = a->next ? a->next : FirstFrom(a->bucket + 1)) order.push_back(a);
    return order;
  }

  UINT m_hashTableSize = 17;
  std::vector<Assoc*> m_buckets;
  std::unordered_map<KEY, Assoc*> m_index;
};

using CMapStringToString = CMap<CString, const char*, CString, const char*>;
using CMapStringToPtr = CMap<CString, const char*, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
