#pragma once
// CMap: a hash map that iterates exactly like the classic class-library map.
//
// Keys fall into buckets by the classic HashKey functions (bucket count from
// InitHashTable, 17 by default); a new key goes to the head of its bucket, a
// key stored again keeps its place, and GetStartPosition/GetNextAssoc walk
// the buckets from 0 upwards, each chain from its head.  Key lists and CSS
// order of the written files depend on that order.  A side index keeps
// look-ups O(1) however few buckets the table has; small maps, whose chains
// are short anyway, search their chain and build no index, and the smallest
// compare the keys of their few entries in turn.  Entries live in blocks of
// slots (the block size of the constructor first, growing with the map), so
// many small maps cost few allocations.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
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
  explicit CMap(INT_PTR blockSize = 10) : m_blockSize(blockSize > 0 ? static_cast<size_t>(blockSize) : 1) {}
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  virtual ~CMap() { RemoveAll(); }

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_count); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_count == 0; }
  UINT GetHashTableSize() const { return m_hashTableSize; }

  // Sets the bucket count.  Entries already stored are placed again in their
  // current iteration order.  The bucket table itself is allocated with the
  // first entry, so an empty map costs no table.
  void InitHashTable(UINT hashSize, BOOL /*allocNow*/ = TRUE) {
    if (hashSize == 0) AfxThrowInvalidArgException();
    std::vector<Assoc*> order = InOrder();
    m_hashTableSize = hashSize;
    if (order.empty()) {
      m_buckets.clear();
      return;
    }
    m_buckets.assign(hashSize, nullptr);
    for (auto it = order.rbegin(); it != order.rend(); ++it) Link(*it, BucketOf((*it)->key));
  }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    UINT bucket;
    Assoc* assoc = Find(KEY(key), bucket);
    if (!assoc) return FALSE;
    value = assoc->value;
    return TRUE;
  }
  // Returns the value stored under key, adding a default one first.
  VALUE& operator[](ARG_KEY key) {
    KEY k(key);
    UINT bucket = kNoBucket;
    if (Assoc* found = Find(k, bucket)) return found->value;
    if (bucket == kNoBucket) bucket = BucketOf(k);
    if (m_buckets.empty()) m_buckets.assign(m_hashTableSize, nullptr);
    Assoc* assoc = NewAssoc(k);
    try {
      AddToIndex(assoc);
    } catch (...) {
      FreeAssoc(assoc);
      throw;
    }
    Link(assoc, bucket);
    ++m_count;
    return assoc->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
  BOOL RemoveKey(ARG_KEY key) {
    UINT bucket;
    Assoc* assoc = Find(KEY(key), bucket);
    if (!assoc) return FALSE;
    Unlink(assoc);
    if (m_indexed) m_index.erase(assoc->key);
    FreeAssoc(assoc);
    // A map emptied key by key gives its blocks back, as RemoveAll would.
    if (--m_count == 0) RemoveAll();
    return TRUE;
  }
  void RemoveAll() {
    // Entries that need no destructor are simply let go with their blocks.
    if constexpr (!std::is_trivially_destructible_v<Assoc>) {
      if (SlotsAreTheEntries()) {
        for (Slot* slot = m_blocks + 1; slot != m_nextSlot; ++slot) AssocIn(slot)->~Assoc();
      } else {
        for (Assoc* head : m_buckets)
          for (Assoc* a = head; a;) {
            Assoc* next = a->next;
            a->~Assoc();
            a = next;
          }
      }
    }
    FreeBlocks();
    m_index.clear();
    m_indexed = false;
    m_buckets.clear();
    m_count = 0;
  }

  POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    Assoc* assoc = reinterpret_cast<Assoc*>(position);
    if (!assoc) AfxThrowInvalidArgException();
    key = assoc->key;
    value = assoc->value;
    position = ToPosition(assoc->next ? assoc->next : FirstFrom(assoc->bucket + 1));
  }

  // Calls visit(key, value) for every entry in the order of the position
  // walk, without copying keys or values.
  template <class Visit>
  void ForEachInOrder(Visit&& visit) const {
    for (const Assoc* a = FirstFrom(0); a; a = a->next ? a->next : FirstFrom(a->bucket + 1))
      visit(static_cast<const KEY&>(a->key), static_cast<const VALUE&>(a->value));
  }
  // The same in no particular order, for callers that order the entries
  // themselves: a small map's entries are read straight from its block
  // instead of walking every bucket of its table.
  template <class Visit>
  void ForEachUnordered(Visit&& visit) const {
    if (SlotsAreTheEntries()) {
      for (Slot* slot = m_blocks + 1; slot != m_nextSlot; ++slot) {
        const Assoc* a = AssocIn(slot);
        visit(static_cast<const KEY&>(a->key), static_cast<const VALUE&>(a->value));
      }
    } else if (m_indexed) {
      for (const auto& entry : m_index)
        visit(static_cast<const KEY&>(entry.second->key), static_cast<const VALUE&>(entry.second->value));
    } else {
      ForEachInOrder(visit);
    }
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
  // Raw room for one entry.  Entries are carved out of blocks of slots, so a
  // map costs one allocation per block rather than one per entry; the first
  // slot of a block links it to the previous block, the slots of removed
  // entries are linked into a free list for reuse.
  struct Slot {
    alignas(Assoc) alignas(Slot*) unsigned char bytes[sizeof(Assoc) > sizeof(Slot*) ? sizeof(Assoc) : sizeof(Slot*)];
  };
  // Below this many entries a bucket chain is short enough to search; the
  // side index is built when the map grows past it.
  static constexpr size_t kUnindexedLimit = 16;
  // Blocks grow with the map up to this many slots.
  static constexpr size_t kLargestBlock = 1024;
  // Up to this many entries, held in one block, a look-up compares the keys
  // of the block in turn rather than hashing the key and dividing by the
  // bucket count.
  static constexpr size_t kScannedLimit = 4;
  // "No bucket computed yet", for Find's caller.
  static constexpr UINT kNoBucket = ~0u;

  static POSITION ToPosition(Assoc* assoc) { return reinterpret_cast<POSITION>(assoc); }
  static Slot*& LinkOf(Slot* slot) { return *std::launder(reinterpret_cast<Slot**>(slot->bytes)); }

  UINT BucketOf(const KEY& key) const {
    return HashKey<const KEY&>(key) % m_hashTableSize;
  }
  // Finds key's entry.  `bucket` receives the key's bucket when the search
  // computed it and is left alone otherwise, so an insert that follows a
  // miss does not hash the key twice.
  Assoc* Find(const KEY& key, UINT& bucket) const {
    if (m_indexed) return FindIndexed(key);
    if (m_buckets.empty()) return nullptr;
    if (m_count <= kScannedLimit && SlotsAreTheEntries()) {
      for (Slot* slot = m_blocks + 1; slot != m_nextSlot; ++slot)
        if (AssocIn(slot)->key == key) return AssocIn(slot);
      return nullptr;
    }
    bucket = BucketOf(key);
    for (Assoc* a = m_buckets[bucket]; a; a = a->next)
      if (a->key == key) return a;
    return nullptr;
  }
  // True when the entries are exactly the slots handed out from a single
  // block, none of them freed: slots are handed out in order and a freed
  // one goes to the free list, so then every slot up to the next free one
  // holds a live entry.
  bool SlotsAreTheEntries() const {
    return m_blocks && !m_freeSlots && !LinkOf(m_blocks) &&
           static_cast<size_t>(m_nextSlot - (m_blocks + 1)) == m_count;
  }
  static Assoc* AssocIn(Slot* slot) { return std::launder(reinterpret_cast<Assoc*>(slot->bytes)); }
  Assoc* FindIndexed(const KEY& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : it->second;
  }
  // Indexes a new entry, building the whole index once the map outgrows
  // chain searches; leaves the map unchanged when that fails.
  void AddToIndex(Assoc* assoc) {
    if (m_indexed) {
      m_index.emplace(assoc->key, assoc);
      return;
    }
    if (m_count + 1 <= kUnindexedLimit) return;
    std::unordered_map<KEY, Assoc*> index;
    index.reserve(m_count + 1);
    for (Assoc* a = FirstFrom(0); a; a = a->next ? a->next : FirstFrom(a->bucket + 1)) index.emplace(a->key, a);
    index.emplace(assoc->key, assoc);
    m_index.swap(index);
    m_indexed = true;
  }
  Assoc* NewAssoc(const KEY& key) {
    Slot* slot = TakeSlot();
    try {
      return ::new (static_cast<void*>(slot->bytes)) Assoc(key);
    } catch (...) {
      GiveBack(slot);
      throw;
    }
  }
  void FreeAssoc(Assoc* assoc) {
    assoc->~Assoc();
    GiveBack(reinterpret_cast<Slot*>(assoc));
  }
  Slot* TakeSlot() {
    if (m_freeSlots) {
      Slot* slot = m_freeSlots;
      m_freeSlots = LinkOf(slot);
      return slot;
    }
    if (m_nextSlot == m_blockEnd) {
      const size_t slots = m_blocks ? std::min(kLargestBlock, std::max(m_blockSize, m_count)) : m_blockSize;
      Slot* block = new Slot[slots + 1];
      ::new (static_cast<void*>(block->bytes)) Slot*(m_blocks);
      m_blocks = block;
      m_nextSlot = block + 1;
      m_blockEnd = block + 1 + slots;
    }
    return m_nextSlot++;
  }
  void GiveBack(Slot* slot) {
    ::new (static_cast<void*>(slot->bytes)) Slot*(m_freeSlots);
    m_freeSlots = slot;
  }
  void FreeBlocks() {
    while (m_blocks) {
      Slot* previous = LinkOf(m_blocks);
      delete[] m_blocks;
      m_blocks = previous;
    }
    m_freeSlots = m_nextSlot = m_blockEnd = nullptr;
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
  size_t m_blockSize;
  size_t m_count = 0;
  std::vector<Assoc*> m_buckets;
  bool m_indexed = false;
  std::unordered_map<KEY, Assoc*> m_index;
  Slot* m_blocks = nullptr;
  Slot* m_freeSlots = nullptr;
  Slot* m_nextSlot = nullptr;
  Slot* m_blockEnd = nullptr;
};

using CMapStringToString = CMap<CString, const char*, CString, const char*>;
using CMapStringToPtr = CMap<CString, const char*, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;
