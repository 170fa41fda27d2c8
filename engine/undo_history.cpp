// SPDX-License-Identifier: MIT

#include "engine/undo_history.h"

#include <cstring>
#include <utility>

namespace qwell {

namespace {

constexpr std::size_t SLOT_BYTES = WORD_TEXT_SIZE + LINK_TABLE_SIZE;
constexpr std::size_t TABLE_AT = WORD_TEXT_SIZE;  // the table's first byte in a slot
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

// A slot's text and table as one block of 655 bytes.
struct SlotBytes {
  std::uint8_t bytes[SLOT_BYTES];

  SlotBytes() = default;
  SlotBytes(const Dictionary& dictionary, int slot) {
    std::memcpy(bytes, dictionary.word(slot).bytes.data(), WORD_TEXT_SIZE);
    std::memcpy(bytes + TABLE_AT, dictionary.links(slot).bytes.data(), LINK_TABLE_SIZE);
  }
  void storeIn(Dictionary& dictionary, int slot) const {
    WordText text;
    LinkTable table;
    std::memcpy(text.bytes.data(), bytes, WORD_TEXT_SIZE);
    std::memcpy(table.bytes.data(), bytes + TABLE_AT, LINK_TABLE_SIZE);
    dictionary.restoreSlot(slot, text, table);
  }
  int linkCount() const { return bytes[TABLE_AT]; }
  std::uint8_t* link(int j) { return bytes + TABLE_AT + 3 * j; }
  const std::uint8_t* link(int j) const { return bytes + TABLE_AT + 3 * j; }
};

bool sameSlot(const Dictionary& a, const Dictionary& b, int slot) {
  return a.word(slot).bytes == b.word(slot).bytes && a.links(slot).bytes == b.links(slot).bytes;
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
    if (before.bytes[at] == now.bytes[at]) {
      ++at;
      continue;
    }
    std::size_t end = at + 1, same = 0;
    for (std::size_t i = end; i < SLOT_BYTES && same <= JOIN_GAP; ++i) {
      if (before.bytes[i] == now.bytes[i]) {
        ++same;
      } else {
        same = 0;
        end = i + 1;
      }
    }
    bool zeros = true;
    for (std::size_t i = at; i < end && zeros; ++i) zeros = before.bytes[i] == 0;
    put16(out, at);
    put16(out, (end - at) | (zeros ? ZERO_RUN : 0));
    if (!zeros) out.insert(out.end(), before.bytes + at, before.bytes + end);
    at = end;
  }
  put16(out, END_OF_RUNS);
}

const std::uint8_t* applyRuns(const std::uint8_t* at, SlotBytes& bytes) {
  for (std::size_t offset = get16(at); offset != END_OF_RUNS; offset = get16(at)) {
    std::size_t length = get16(at);
    if (length & ZERO_RUN) {
      std::memset(bytes.bytes + offset, 0, length & ~ZERO_RUN);
    } else {
      std::memcpy(bytes.bytes + offset, at, length);
      at += length;
    }
  }
  return at;
}

// Link j of `base` as it was numbered before word k was taken out.
void renumberedBack(const SlotBytes& base, int j, int k, std::uint8_t* into) {
  unsigned successor = unsigned(base.link(j)[0]) << 8 | base.link(j)[1];
  if (successor >= unsigned(k)) ++successor;
  into[0] = std::uint8_t(successor >> 8);
  into[1] = std::uint8_t(successor);
  into[2] = base.link(j)[2];
}

// The steps that make the links of `old` from those of `base`; `guess` gets
// the slot they make, whose other bytes are the base's.
void putLinkSteps(std::vector<std::uint8_t>& out, const SlotBytes& old, const SlotBytes& base,
                  int k, SlotBytes& guess) {
  guess = base;
  const int n = old.linkCount(), m = base.linkCount();
  guess.bytes[TABLE_AT] = std::uint8_t(n);
  out.push_back(std::uint8_t(n));
  int j = 1, p = 1;
  while (j <= n) {
    // A run of links that only renumbering changed...
    int copied = 0;
    std::uint8_t link[3];
    while (j <= n && p <= m && copied < MAX_LINKS_A_STEP &&
           (renumberedBack(base, p, k, link), std::memcmp(link, old.link(j), 3) == 0)) {
      std::memcpy(guess.link(j), link, 3);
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
        renumberedBack(base, p, k, link);
        if (std::memcmp(link, old.link(j), 3) == 0) break;
        if (n - j <= m - p) ++p;
      }
      std::memcpy(guess.link(j), old.link(j), 3);
      out.insert(out.end(), old.link(j), old.link(j) + 3);
      ++j, ++given;
    }
    out[countAt] = std::uint8_t(LITERAL_LINKS | given);
  }
}

const std::uint8_t* applyLinkSteps(const std::uint8_t* at, const SlotBytes& base, int k,
                                   SlotBytes& guess) {
  guess = base;
  const int n = *at++;
  guess.bytes[TABLE_AT] = std::uint8_t(n);
  int j = 1, p = 1;
  while (j <= n) {
    std::uint8_t step = *at++;
    int count = step & MAX_LINKS_A_STEP;
    for (int i = 0; i < count; ++i, ++j) {
      if (step & LITERAL_LINKS) {
        std::memcpy(guess.link(j), at, 3);
        at += 3;
        if (p <= base.linkCount() && n - j <= base.linkCount() - p) ++p;
      } else {
        renumberedBack(base, p++, k, guess.link(j));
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
  redoSteps_.clear();
  stepBytes_ = 0;
  baseState_ = savedState_ = nextState_++;
}

std::size_t UndoHistory::bytesOf(const Step& step) {
  return step.runs.capacity() + sizeof(Step);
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
      SlotBytes guess;
      shifted.clear();
      put16(shifted, std::size_t(base));
      put16(shifted, std::size_t(removed));
      putLinkSteps(shifted, old, SlotBytes(dictionary, base), removed, guess);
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
  // A new change: what was undone can no longer be made again.
  for (const Step& undone : redoSteps_) stepBytes_ -= bytesOf(undone);
  redoSteps_.clear();
  stepBytes_ += bytesOf(step);
  steps_.push_back(std::move(step));
  letOldStepsGo();
  return true;
}

void UndoHistory::letOldStepsGo() {
  // The oldest changes go first, then the undone changes farthest from
  // being redone; the next undo and the next redo are always kept.
  auto over = [&] { return stepBytes_ > BYTE_BUDGET; };
  while (steps_.size() + redoSteps_.size() > MAX_STEPS || (steps_.size() > 1 && over())) {
    if (steps_.empty()) break;
    stepBytes_ -= bytesOf(steps_.front());
    baseState_ = steps_.front().stateAfter;
    steps_.pop_front();
  }
  while (redoSteps_.size() > 1 && over()) {
    stepBytes_ -= bytesOf(redoSteps_.front());
    redoSteps_.pop_front();
  }
}

std::string_view UndoHistory::nextName() const {
  return steps_.empty() ? std::string_view{} : std::string_view(steps_.back().name);
}

std::string_view UndoHistory::nextRedoName() const {
  return redoSteps_.empty() ? std::string_view{} : std::string_view(redoSteps_.back().name);
}

UndoHistory::Step UndoHistory::apply(Dictionary& dictionary, const Step& step) {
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
      at = applyLinkSteps(at, SlotBytes(*shadow_, base), removed, bytes);
    }
    at = applyRuns(at, bytes);
    restored.emplace_back(slot, bytes);
  }
  // The way back: the bytes as they are now, where they are about to change.
  Step back{step.name, std::int16_t(shadow_->wordCount()), step.stateAfter, step.stateBefore, {}};
  for (const auto& [slot, bytes] : restored) {
    SlotBytes now(*shadow_, slot);
    if (std::memcmp(now.bytes, bytes.bytes, SLOT_BYTES) == 0) continue;
    put16(back.runs, std::size_t(slot));
    back.runs.push_back(std::uint8_t(Mode::Runs));
    putRuns(back.runs, now, bytes);
  }
  back.runs.shrink_to_fit();
  for (const auto& [slot, bytes] : restored) {
    bytes.storeIn(*shadow_, slot);
    bytes.storeIn(dictionary, slot);
  }
  shadow_->setWordCount(step.wordCountBefore);
  dictionary.setWordCount(step.wordCountBefore);
  // The copy and the Dictionary are alike again.
  dictionary.forgetTouched();
  return back;
}

bool UndoHistory::takeBack(Dictionary& dictionary, std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty() || !shadow_) return false;
  Step back = apply(dictionary, from.back());
  stepBytes_ -= bytesOf(from.back());
  from.pop_back();
  stepBytes_ += bytesOf(back);
  to.push_back(std::move(back));
  letOldStepsGo();
  return true;
}

bool UndoHistory::undo(Dictionary& dictionary) {
  return takeBack(dictionary, steps_, redoSteps_);
}

bool UndoHistory::redo(Dictionary& dictionary) {
  return takeBack(dictionary, redoSteps_, steps_);
}

std::size_t UndoHistory::bytesHeld() const {
  return (shadow_ ? sizeof(Dictionary) : 0) + stepBytes_;
}

}  // namespace qwell
