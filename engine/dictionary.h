#pragma once
// SPDX-License-Identifier: MIT
// The Dictionary: everything QWELL has learned. Its byte layout is the one
// truth; these accessors are the only place that does byte arithmetic on
// it, but for the link searches of engine/scan/, which findLink and
// drawnLink hand the table's bytes to. Code elsewhere may copy, compare
// and diff whole texts and tables as bytes (the undo history does), never
// knowing their fields.

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "engine/scan/byte_scan.h"
#include "engine/word_key.h"

namespace qwell {

inline constexpr int MAX_WORD_INDEX = 1500;
inline constexpr int SLOT_COUNT = MAX_WORD_INDEX + 1;
inline constexpr int WORD_TEXT_SIZE = 51;
inline constexpr int MAX_WORD_LENGTH = WORD_TEXT_SIZE - 1;
inline constexpr int LINK_TABLE_SIZE = 604;
inline constexpr int MAX_LINKS = 200;
inline constexpr int MAX_LINK_COUNT = 255;
inline constexpr unsigned MAX_TOTAL = MAX_LINKS * MAX_LINK_COUNT;  // 51000

// The boundary word starts and ends every sentence.
inline constexpr int BOUNDARY_WORD = 0;
inline constexpr std::string_view BOUNDARY_TEXT = ".";

using WordIndex = std::int16_t;

// A NUL-terminated text of at most 50 characters in a fixed 51-byte buffer.
// Like LinkTable it has no member initializer, so that the Dictionary's slots
// are left as their allocation made them; one made elsewhere is made with {}.
struct WordText {
  std::array<char, WORD_TEXT_SIZE> bytes;

  std::string_view text() const { return {bytes.data(), ::strnlen(bytes.data(), MAX_WORD_LENGTH)}; }
  // Stores at most the first 50 characters; a NUL inside ends the text.
  void assign(std::string_view text);
  void clear() { bytes[0] = '\0'; }
  // Whether a NUL ends the text within the 51 bytes.
  bool terminated() const { return std::memchr(bytes.data(), '\0', bytes.size()) != nullptr; }
  // Whether the text is exactly `text` (of at most 50 characters, no NUL).
  bool holds(std::string_view text) const {
    return std::memcmp(bytes.data(), text.data(), text.size()) == 0 && bytes[text.size()] == '\0';
  }
};

// The successor links of one word: 604 bytes, big-endian 16-bit fields.
// Byte 0 is the link count, bytes 1-2 the total, and link j (1..200) sits at
// bytes 3j (successor high), 3j+1 (successor low), 3j+2 (count). Byte 603
// belongs to no field and is never touched.
struct LinkTable {
  std::array<std::uint8_t, LINK_TABLE_SIZE> bytes;

  int linkCount() const { return bytes[0]; }
  unsigned total() const { return unsigned(bytes[1]) << 8 | bytes[2]; }
  unsigned successor(int j) const { return unsigned(bytes[3 * j]) << 8 | bytes[3 * j + 1]; }
  int count(int j) const { return bytes[3 * j + 2]; }

  void setLinkCount(int n) { bytes[0] = std::uint8_t(n); }
  void setTotal(unsigned total) {
    bytes[1] = std::uint8_t(total >> 8);
    bytes[2] = std::uint8_t(total);
  }
  void setSuccessor(int j, unsigned successor) {
    bytes[3 * j] = std::uint8_t(successor >> 8);
    bytes[3 * j + 1] = std::uint8_t(successor);
  }
  void setCount(int j, int count) { bytes[3 * j + 2] = std::uint8_t(count); }

  // An empty table has bytes 0, 1 and 2 zero; the bytes after them keep
  // whatever they held.
  void makeEmpty() { bytes[0] = bytes[1] = bytes[2] = 0; }
  bool isEmpty() const { return bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0; }
  // The first link j in 1..n whose successor is `successor`, or 0.
  int findLink(unsigned successor) const { return scan::findLinkTo(bytes, linkCount(), successor); }
  // The link that a draw in 1..total picks, the links earlier in the table
  // taking the lower values; 0 when the counts add up to less.
  int drawnLink(unsigned draw) const { return scan::findDrawnLink(bytes, linkCount(), draw); }

  // Copies every field of `other`; byte 603 stays as it is.
  void assignFields(const LinkTable& other) {
    std::memcpy(bytes.data(), other.bytes.data(), usedSizeFor(MAX_LINKS));
  }

  // The bytes that carry meaning: the header and links 1..n. A dictionary
  // file holds each table as these bytes.
  static constexpr std::size_t usedSizeFor(int linkCount) { return 3 + 3 * std::size_t(linkCount); }
  std::size_t usedSize() const { return usedSizeFor(linkCount()); }
  std::span<const std::uint8_t> usedBytes() const { return {bytes.data(), usedSize()}; }
  // Takes the header and links from bytes laid out as usedBytes() gives
  // them; the bytes after them keep what they held.
  void assignUsedBytes(std::span<const char> used) {
    std::memcpy(bytes.data(), used.data(), used.size());
  }
};

// 1501 word slots and the word count. Slot 0 is the boundary word; the words
// are slots 1..wordCount. One Dictionary lives for the whole run; it is big
// (about 1 MB), so it is made only by create(), once, and passed by reference.
//
// Word texts change only through the member functions, so the lookup index
// behind findWord stays right: it always gives the lowest matching slot.
class Dictionary {
 public:
  // The allocated, empty state: wordCount 0, word 0 is ".", every table empty.
  static std::unique_ptr<Dictionary> create() {
    return std::unique_ptr<Dictionary>(new Dictionary);
  }
  Dictionary(const Dictionary&) = default;
  Dictionary& operator=(const Dictionary&) = default;

  // A Dictionary's storage comes zeroed from the system, as fresh pages that
  // cost nothing until they are written. All zeros is the empty slot (an
  // empty text, an empty table), so the empty Dictionary is made by writing
  // word 0 alone, and a run that learns little never touches most of its
  // megabyte. Every Dictionary, copies too, lives in such storage. The build
  // keeps GCC from taking the zeros as undefined (-fno-lifetime-dse).
  static void* operator new(std::size_t size);
  static void operator delete(void* storage) noexcept;

  int wordCount() const { return wordCount_; }
  void setWordCount(int count);

  std::string_view wordText(int slot) const { return words_[slot].text(); }
  const WordText& word(int slot) const { return words_[slot]; }
  void setWordText(int slot, std::string_view text);

  // Writing through this marks the slot touched.
  LinkTable& links(int slot) {
    touch(slot);
    return links_[slot];
  }
  const LinkTable& links(int slot) const { return links_[slot]; }

  // The lowest index in 1..wordCount whose text equals `text` byte for byte,
  // or 0 when there is none. The boundary word is never found.
  int findWord(std::string_view text) const;
  // The same for a text of at most 50 characters and no NUL whose key is
  // made already.
  int findWord(const WordKey& key, std::string_view text) const {
    if (indexStale_) rebuildIndex();
    for (std::size_t cell = firstCell(key);; cell = (cell + 1) % INDEX_SIZE) {
      const IndexCell& at = index_[cell];
      if (at.head == key.head && ((at.rest ^ key.rest) & KEY_PART) == 0) {
        // Only a long word has bytes that the cell does not hold.
        const int slot = int(at.rest >> SLOT_SHIFT);
        if (text.size() <= KEY_BYTES ||
            scan::sameBytes(words_[slot].bytes.data() + KEY_BYTES, text.data() + KEY_BYTES,
                            text.size() - KEY_BYTES)) {
          return slot;
        }
      } else if (at.rest >> SLOT_SHIFT == 0) {
        return 0;
      }
    }
  }

  // Starts fetching what findWord reads first for the key, for a word a
  // little ahead of the one being looked up.
  void prefetchWord(const WordKey& key) const { __builtin_prefetch(&index_[firstCell(key)]); }

  // Stores a new word in slot wordCount + 1 (whose table is empty by the
  // invariants) and returns its index; returns 0 when all 1500 slots are used.
  int appendWord(std::string_view text);

  // Copies all 51 + 604 bytes of slot `from` over slot `to`.
  void copySlot(int from, int to);
  // Puts all 51 + 604 bytes of a slot back as they were kept.
  void restoreSlot(int slot, const WordText& text, const LinkTable& table);
  // Copies all 51 + 604 bytes of a slot of another Dictionary over this one's.
  void copySlotFrom(const Dictionary& other, int slot) {
    restoreSlot(slot, other.words_[slot], other.links_[slot]);
  }
  // Empty text and empty table, as every slot above wordCount is held.
  void clearSlot(int slot);
  // Every slot cleared, word 0's text ".", wordCount 0; every slot touched.
  // Only the slots ever written need clearing: the others still hold zeros.
  void reset();

  // Whether the slot may have been written since the last forgetTouched():
  // every way of writing a slot marks it (reading through a non-const
  // reference marks it too).
  bool touched(int slot) const { return (touched_[std::size_t(slot) / 64] >> (slot % 64)) & 1; }
  void forgetTouched() { touched_.fill(0); }

  // A set of slots, a bit for each.
  using SlotSet = std::array<std::uint64_t, (SLOT_COUNT + 63) / 64>;
  static void addSlot(SlotSet& slots, int slot) {
    slots[std::size_t(slot) / 64] |= std::uint64_t(1) << (slot % 64);
  }

  // The link tables as threads that count links write them, while the
  // thread that owns the Dictionary goes on finding and adding words:
  // writing through this marks nothing, so that those threads share no
  // field with it. The tables of slots 1..wordCount only, and of the
  // boundary word. Once they are done, the owner marks the slots they
  // wrote with markTablesWritten.
  LinkTable* tablesForCounting() { return links_.data(); }
  void markTablesWritten(const SlotSet& slots);

  // Moves on whenever the Dictionary may have changed (every write marks a
  // slot touched, and the word count), so what is made from it can tell
  // when to be made again. forgetTouched() leaves it as it is.
  std::uint64_t changes() const {
    if (changedSinceCounted_) {
      ++changes_;
      changedSinceCounted_ = false;
    }
    return changes_;
  }

 private:
  Dictionary();

  void markIndexStale() { indexStale_ = true; }
  void markTouched(int slot) {
    touched_[std::size_t(slot) / 64] |= std::uint64_t(1) << (slot % 64);
    // A plain store: writes stay as cheap as they were; changes() counts.
    changedSinceCounted_ = true;
  }
  void touch(int slot) {
    markTouched(slot);
    if (slot > highestWritten_) highestWritten_ = std::int16_t(slot);
  }
  void rebuildIndex() const;
  void indexInsert(int slot) const;

  // Open addressing over the words, a cell for each: its key and its slot,
  // so that a word of up to twelve characters is found with the cell alone.
  // Twice the number of slots rounded up to a power of two keeps probes
  // short.
  struct IndexCell {
    std::uint64_t head;
    // The key's rest, and the slot in the top 16 bits (0: the cell is free).
    std::uint64_t rest;
  };
  static constexpr int SLOT_SHIFT = 48;
  static constexpr std::uint64_t KEY_PART = (std::uint64_t(1) << 40) - 1;
  // A length of 255, longer than any word, so that a free cell matches no key.
  static constexpr std::uint64_t FREE_REST = std::uint64_t(0xFF) << 32;
  static constexpr IndexCell FREE_CELL = {0, FREE_REST};
  static constexpr int INDEX_BITS = 12;
  static constexpr std::size_t INDEX_SIZE = std::size_t(1) << INDEX_BITS;
  static std::size_t firstCell(const WordKey& key) { return key.hash() >> (64 - INDEX_BITS); }

  // The small members first, on the page that word 0 is written to anyway.
  std::int16_t wordCount_ = 0;
  // Slots above it have not been written since the allocation.
  std::int16_t highestWritten_ = BOUNDARY_WORD;
  mutable bool indexStale_ = true;
  SlotSet touched_{};
  mutable std::uint64_t changes_ = 0;
  mutable bool changedSinceCounted_ = false;
  std::array<WordText, SLOT_COUNT> words_;
  std::array<LinkTable, SLOT_COUNT> links_;
  // Read only once rebuilt, so it needs nothing from the allocation.
  mutable std::array<IndexCell, INDEX_SIZE> index_;
};

}  // namespace qwell
