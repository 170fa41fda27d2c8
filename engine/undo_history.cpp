// SPDX-License-Identifier: MIT

#include "engine/undo_history.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace qwell {

namespace {

constexpr std::size_t SLOT_BYTES = WORD_TEXT_SIZE + LINK_TABLE_SIZE;
// Runs closer than this are kept as one: a run's header costs four bytes.
constexpr std::size_t JOIN_GAP = 4;
// Set in a run's length when its old bytes were all zero: no bytes follow.
constexpr std::size_t ZERO_RUN = 0x8000;
// Ends the runs of a slot.
constexpr std::size_t END_OF_RUNS = 0xFFFF;
// A link step of a shifted slot: so many links, copied (renumbered back)
// from the base table, or, with this bit, given as their bytes.
constexpr std::uint8_t LITERAL_LINKS = 0x80;
constexpr int MAX_LINKS_A_STEP = 0x7F;

// How a slot's old bytes are kept.
enum class Mode : std::uint8_t {
  // Runs of old bytes where they differ from the slot as it is now.
  Runs,
  // The slot moved when a word was taken out at index k: its old table is
  // the links of a table as it is now (its own, or the one a slot below),
  // renumbered back (k and above up by one), with the links that were
  // dropped put in again; then runs where the bytes still differ.
  Shifted,
};

// A slot's text and table; the runs read them as one block of 655 bytes.
struct SlotBytes {
  WordText text;
  LinkTable table;

  SlotBytes() = default;
  SlotBytes(const Dictionary& dictionary, int slot)
      : text(dictionary.word(slot)), table(dictionary.links(slot)) {}
  void storeIn(Dictionary& dictionary, int slot) const {
    dictionary.restoreSlot(slot, text, table);
  }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(this); }
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(this); }
};
static_assert(std::is_standard_layout_v<SlotBytes> && sizeof(SlotBytes) == SLOT_BYTES &&
              offsetof(SlotBytes, table) == WORD_TEXT_SIZE);

bool sameSlot(const Dictionary& a, const Dictionary& b, int slot) {
  return a.word(slot).bytes == b.word(slot).bytes && a.links(slot).bytes == b.links(slot).bytes;
}

// One link of a table: where it leads and how often.
struct Link {
  unsigned successor;
  int count;
  bool operator==(const Link&) const = default;
};

Link linkOf(const LinkTable& table, int j) {
  return {table.successor(j), table.count(j)};
}

void setLink(LinkTable& table, int j, Link link) {
  table.setSuccessor(j, link.successor);
  table.setCount(j, link.count);
}

void put16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}

std::size_t get16(const std::uint8_t*& at) {
  std::size_t value = std::size_t(at[0]) << 8 | at[1];
  at += 2;
  return value;
}

// Appends the runs where `now` differs from `before`, with the bytes of
// `before` (none for a run of zeros), and their end.
void putRuns(std::vector<std::uint8_t>& out, const SlotBytes& before, const SlotBytes& now) {
  std::size_t at = 0;
  while (at < SLOT_BYTES) {
    if (before.bytes()[at] == now.bytes()[at]) {
      ++at;
      continue;
    }
    std::size_t end = at + 1, same = 0;
    for (std::size_t i = end; i < SLOT_BYTES && same <= JOIN_GAP; ++i) {
      if (before.bytes()[i] == now.bytes()[i]) {
        ++same;
      } else {
        same = 0;
        end = i + 1;
      }
    }
    bool zeros = true;
    for (std::size_t i = at; i < end && zeros; ++i) zeros = before.bytes()[i] == 0;
    put16(out, at);
    put16(out, (end - at) | (zeros ? ZERO_RUN : 0));
    if (!zeros) out.insert(out.end(), before.bytes() + at, before.bytes() + end);
    at = end;
  }
  put16(out, END_OF_RUNS);
}

const std::uint8_t* applyRuns(const std::uint8_t* at, SlotBytes& bytes) {
  for (std::size_t offset = get16(at); offset != END_OF_RUNS; offset = get16(at)) {
    std::size_t length = get16(at);
    if (length & ZERO_RUN) {
      std::memset(bytes.bytes() + offset, 0, length & ~ZERO_RUN);
    } else {
      std::memcpy(bytes.bytes() + offset, at, length);
      at += length;
    }
  }
  return at;
}

// Link j of `base` as it was numbered before word k was taken out.
Link renumberedBack(const LinkTable& base, int j, int k) {
  Link link = linkOf(base, j);
  // A successor is 16 bits wide.
  if (link.successor >= unsigned(k)) link.successor = (link.successor + 1) & 0xFFFF;
  return link;
}

// A link given whole in a step: its successor (2 bytes), then its count.
void putLink(std::vector<std::uint8_t>& out, Link link) {
  put16(out, link.successor);
  out.push_back(std::uint8_t(link.count));
}

Link getLink(const std::uint8_t*& at) {
  unsigned successor = unsigned(get16(at));
  return {successor, *at++};
}

// The steps that make the links of `old` from those of `base`; `guess` gets
// the table they make, whose other bytes are the base's.
void putLinkSteps(std::vector<std::uint8_t>& out, const LinkTable& old, const LinkTable& base,
                  int k, LinkTable& guess) {
  guess = base;
  const int n = old.linkCount(), m = base.linkCount();
  guess.setLinkCount(n);
  out.push_back(std::uint8_t(n));
  int j = 1, p = 1;
  while (j <= n) {
    // A run of links that only renumbering changed...
    int copied = 0;
    while (j <= n && p <= m && copied < MAX_LINKS_A_STEP &&
           renumberedBack(base, p, k) == linkOf(old, j)) {
      setLink(guess, j, renumberedBack(base, p, k));
      ++j, ++p, ++copied;
    }
    if (copied > 0) {
      out.push_back(std::uint8_t(copied));
      continue;
    }
    // ...else links given whole: ones the change dropped (while more are
    // left here than there), or changed ones.
    int given = 0;
    std::size_t countAt = out.size();
    out.push_back(0);
    while (j <= n && given < MAX_LINKS_A_STEP) {
      if (p <= m) {
        if (renumberedBack(base, p, k) == linkOf(old, j)) break;
        if (n - j <= m - p) ++p;
      }
      setLink(guess, j, linkOf(old, j));
      putLink(out, linkOf(old, j));
      ++j, ++given;
    }
    out[countAt] = std::uint8_t(LITERAL_LINKS | given);
  }
}

const std::uint8_t* applyLinkSteps(const std::uint8_t* at, const LinkTable& base, int k,
                                   LinkTable& guess) {
  guess = base;
  const int n = *at++;
  guess.setLinkCount(n);
  int j = 1, p = 1;
  while (j <= n) {
    std::uint8_t step = *at++;
    int count = step & MAX_LINKS_A_STEP;
    for (int i = 0; i < count; ++i, ++j) {
      if (step & LITERAL_LINKS) {
        setLink(guess, j, getLink(at));
        if (p <= base.linkCount() && n - j <= base.linkCount() - p) ++p;
      } else {
        setLink(guess, j, renumberedBack(base, p++, k));
      }
    }
  }
  return at;
}

}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::start(Dictionary& dictionary) {
  dictionary.forgetTouched();
  shadow_ = std::make_unique<Dictionary>(dictionary);
  steps_.clear();
  stepBytes_ = 0;
  baseState_ = savedState_ = nextState_++;
}

bool UndoHistory::record(Dictionary& dictionary, std::string_view name) {
  if (!shadow_) return false;
  const Dictionary& before = *shadow_;
  Step step{std::string(name), std::int16_t(before.wordCount()), currentState(), 0, {}};
  // One word fewer: a word was taken out at the first slot whose text
  // changed, and the slots above it moved down one.
  int removed = 0;
  if (dictionary.wordCount() == before.wordCount() - 1) {
    removed = before.wordCount();
    for (int slot = 1; slot < before.wordCount(); ++slot) {
      if (before.word(slot).bytes != dictionary.word(slot).bytes) {
        removed = slot;
        break;
      }
    }
  }
  std::vector<std::uint8_t> plain, shifted;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    if (!dictionary.touched(slot) || sameSlot(dictionary, before, slot)) continue;
    SlotBytes old(before, slot), now(dictionary, slot);
    plain.clear();
    putRuns(plain, old, now);
    const std::vector<std::uint8_t>* kept = &plain;
    Mode mode = Mode::Runs;
    int base = slot < removed ? slot : slot - 1;
    if (removed != 0 && slot != removed) {
      SlotBytes from(dictionary, base), guess = from;
      shifted.clear();
      put16(shifted, std::size_t(base));
      put16(shifted, std::size_t(removed));
      putLinkSteps(shifted, old.table, from.table, removed, guess.table);
      putRuns(shifted, old, guess);
      if (shifted.size() < plain.size()) {
        kept = &shifted;
        mode = Mode::Shifted;
      }
    }
    put16(step.runs, std::size_t(slot));
    step.runs.push_back(std::uint8_t(mode));
    step.runs.insert(step.runs.end(), kept->begin(), kept->end());
    // Later slots read the copy only at their own slot, so this one may be
    // brought up to date now.
    shadow_->copySlotFrom(dictionary, slot);
  }
  dictionary.forgetTouched();
  if (step.runs.empty() && dictionary.wordCount() == before.wordCount()) return false;
  shadow_->setWordCount(dictionary.wordCount());
  step.runs.shrink_to_fit();
  step.stateAfter = nextState_++;
  stepBytes_ += step.runs.capacity() + sizeof(Step);
  steps_.push_back(std::move(step));
  letOldStepsGo();
  return true;
}

void UndoHistory::letOldStepsGo() {
  while (steps_.size() > MAX_STEPS || (steps_.size() > 1 && stepBytes_ > BYTE_BUDGET)) {
    stepBytes_ -= steps_.front().runs.capacity() + sizeof(Step);
    baseState_ = steps_.front().stateAfter;
    steps_.pop_front();
  }
}

std::string_view UndoHistory::nextName() const {
  return steps_.empty() ? std::string_view{} : std::string_view(steps_.back().name);
}

bool UndoHistory::undo(Dictionary& dictionary) {
  if (steps_.empty() || !shadow_) return false;
  const Step& step = steps_.back();
  // Every slot is made from the copy as it is now before any is written:
  // a moved slot is made from another.
  std::vector<std::pair<int, SlotBytes>> restored;
  const std::uint8_t* at = step.runs.data();
  const std::uint8_t* end = at + step.runs.size();
  while (at < end) {
    int slot = int(get16(at));
    Mode mode = Mode(*at++);
    SlotBytes bytes(*shadow_, slot);
    if (mode == Mode::Shifted) {
      int base = int(get16(at));
      int removed = int(get16(at));
      SlotBytes from(*shadow_, base);
      bytes = from;
      at = applyLinkSteps(at, from.table, removed, bytes.table);
    }
    at = applyRuns(at, bytes);
    restored.emplace_back(slot, bytes);
  }
  for (const auto& [slot, bytes] : restored) {
    bytes.storeIn(*shadow_, slot);
    bytes.storeIn(dictionary, slot);
  }
  shadow_->setWordCount(step.wordCountBefore);
  dictionary.setWordCount(step.wordCountBefore);
  // The copy and the Dictionary are alike again.
  dictionary.forgetTouched();
  stepBytes_ -= step.runs.capacity() + sizeof(Step);
  steps_.pop_back();
  return true;
}

std::size_t UndoHistory::bytesHeld() const {
  return (shadow_ ? sizeof(Dictionary) : 0) + stepBytes_;
}

}  // namespace qwell
