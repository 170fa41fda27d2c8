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
// A link step of a shifted slot: so many links, copied (renumbered) from
// the base table, or, with this bit, given as their bytes; or, as 0, one
// link of the base table passed over.
constexpr std::uint8_t LITERAL_LINKS = 0x80;
constexpr std::uint8_t SKIP_LINK = 0;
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
  // The way back to a word taken out at k (a redo): the old table is the
  // links of a table as it is now (its own, or the one a slot above),
  // renumbered forward (above k down by one), without the links to k; then
  // runs where the bytes still differ.
  ShiftedForward,
};

// Which way the links of a moved slot are renumbered.
enum class Shift { Back, Forward };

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

// Link j of `base` as it was numbered before word k was taken out (Back),
// or as it is numbered after (Forward).
void renumbered(const SlotBytes& base, int j, int k, Shift shift, std::uint8_t* into) {
  unsigned successor = unsigned(base.link(j)[0]) << 8 | base.link(j)[1];
  if (shift == Shift::Back && successor >= unsigned(k)) ++successor;
  if (shift == Shift::Forward && successor > unsigned(k)) --successor;
  into[0] = std::uint8_t(successor >> 8);
  into[1] = std::uint8_t(successor);
  into[2] = base.link(j)[2];
}

// The steps that make the links of `old` from those of `base`; `guess` gets
// the slot they make, whose other bytes are the base's.
void putLinkSteps(std::vector<std::uint8_t>& out, const SlotBytes& old, const SlotBytes& base,
                  int k, Shift shift, SlotBytes& guess) {
  guess = base;
  const int n = old.linkCount(), m = base.linkCount();
  guess.bytes[TABLE_AT] = std::uint8_t(n);
  out.push_back(std::uint8_t(n));
  int j = 1, p = 1;
  auto same = [&](int baseLink, int oldLink, std::uint8_t* link) {
    renumbered(base, baseLink, k, shift, link);
    return std::memcmp(link, old.link(oldLink), 3) == 0;
  };
  while (j <= n) {
    // A run of links that only renumbering changed...
    int copied = 0;
    std::uint8_t link[3];
    while (j <= n && p <= m && copied < MAX_LINKS_A_STEP && same(p, j, link)) {
      std::memcpy(guess.link(j), link, 3);
      ++j, ++p, ++copied;
    }
    if (copied > 0) {
      out.push_back(std::uint8_t(copied));
      continue;
    }
    // ...or a link here that the old table does not have (one to k)...
    if (p + 1 <= m && same(p + 1, j, link)) {
      out.push_back(SKIP_LINK);
      ++p;
      continue;
    }
    // ...else links given whole: ones the change dropped (while more are
    // left here than there), or changed ones.
    int given = 0;
    std::size_t countAt = out.size();
    out.push_back(0);
    while (j <= n && given < MAX_LINKS_A_STEP) {
      if (p <= m) {
        if (same(p, j, link)) break;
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
                                   Shift shift, SlotBytes& guess) {
  guess = base;
  const int n = *at++;
  guess.bytes[TABLE_AT] = std::uint8_t(n);
  int j = 1, p = 1;
  while (j <= n) {
    std::uint8_t step = *at++;
    if (step == SKIP_LINK) {
      ++p;
      continue;
    }
    int count = step & MAX_LINKS_A_STEP;
    for (int i = 0; i < count; ++i, ++j) {
      if (step & LITERAL_LINKS) {
        std::memcpy(guess.link(j), at, 3);
        at += 3;
        if (p <= base.linkCount() && n - j <= base.linkCount() - p) ++p;
      } else {
        renumbered(base, p++, k, shift, guess.link(j));
      }
    }
  }
  return at;
}

// Where a word was taken out between two states of the Dictionary: the
// first slot from 1 on, of the changed `slots` (in order), whose text is
// not the same in both (`textDiffers(i)` for slots[i]), else `last`.
template <typename TextDiffers>
int removedSlot(const std::vector<int>& slots, TextDiffers textDiffers, int last) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] >= 1 && textDiffers(i)) return slots[i];
  return last;
}

// Keeps how slot `slot` of the old state (`old`) is made again from the
// state the step will be applied in (`now`, whose slots are the bases):
// runs of old bytes, or, where a word was taken out at `removed` between
// the two (`shift` Back: the old state has it; Forward: `now` has it),
// link steps from a moved slot and then runs, whichever is smaller.
void putSlot(std::vector<std::uint8_t>& out, int slot, const SlotBytes& old, const Dictionary& now,
             int removed, Shift shift, std::vector<std::uint8_t>& plain,
             std::vector<std::uint8_t>& shifted) {
  plain.clear();
  putRuns(plain, old, SlotBytes(now, slot));
  const std::vector<std::uint8_t>* kept = &plain;
  Mode mode = Mode::Runs;
  bool back = shift == Shift::Back;
  int base = slot < removed ? slot : back ? slot - 1 : slot + 1;
  if (removed != 0 && (back ? slot != removed : base < SLOT_COUNT)) {
    SlotBytes guess;
    shifted.clear();
    put16(shifted, std::size_t(base));
    put16(shifted, std::size_t(removed));
    putLinkSteps(shifted, old, SlotBytes(now, base), removed, shift, guess);
    putRuns(shifted, old, guess);
    if (shifted.size() < plain.size()) {
      kept = &shifted;
      mode = back ? Mode::Shifted : Mode::ShiftedForward;
    }
  }
  put16(out, std::size_t(slot));
  out.push_back(std::uint8_t(mode));
  out.insert(out.end(), kept->begin(), kept->end());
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
  std::vector<int> changed;
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    if (dictionary.touched(slot) && !sameSlot(dictionary, before, slot)) changed.push_back(slot);
  // One word fewer: a word was taken out at the first slot whose text
  // changed, and the slots above it moved down one.
  int removed = 0;
  if (dictionary.wordCount() == before.wordCount() - 1) {
    auto textDiffers = [&](std::size_t i) {
      return before.word(changed[i]).bytes != dictionary.word(changed[i]).bytes;
    };
    removed = removedSlot(changed, textDiffers, before.wordCount());
  }
  std::vector<std::uint8_t> plain, shifted;
  for (int slot : changed) {
    putSlot(step.runs, slot, SlotBytes(before, slot), dictionary, removed, Shift::Back, plain,
            shifted);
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
  std::vector<int> slots;
  std::vector<SlotBytes> made, old;
  const std::uint8_t* at = step.runs.data();
  const std::uint8_t* end = at + step.runs.size();
  while (at < end) {
    int slot = int(get16(at));
    Mode mode = Mode(*at++);
    SlotBytes bytes(*shadow_, slot);
    if (mode != Mode::Runs) {
      int base = int(get16(at));
      int removed = int(get16(at));
      Shift shift = mode == Mode::Shifted ? Shift::Back : Shift::Forward;
      at = applyLinkSteps(at, SlotBytes(*shadow_, base), removed, shift, bytes);
    }
    at = applyRuns(at, bytes);
    slots.push_back(slot);
    made.push_back(bytes);
    old.emplace_back(*shadow_, slot);
  }
  const int oldCount = shadow_->wordCount(), newCount = step.wordCountBefore;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    made[i].storeIn(*shadow_, slots[i]);
    made[i].storeIn(dictionary, slots[i]);
  }
  shadow_->setWordCount(std::int16_t(newCount));
  dictionary.setWordCount(std::int16_t(newCount));
  // The copy and the Dictionary are alike again.
  dictionary.forgetTouched();

  // The way back: the bytes as they were, kept as a change is kept. A word
  // taken out on the way back (an undone deletion) or put in (a redone one)
  // moves the slots above it.
  Step back{step.name, std::int16_t(oldCount), step.stateAfter, step.stateBefore, {}};
  auto textDiffers = [&](std::size_t i) {
    return std::memcmp(old[i].bytes, made[i].bytes, WORD_TEXT_SIZE) != 0;
  };
  int removed = 0;
  Shift shift = Shift::Back;
  if (oldCount == newCount + 1) {
    removed = removedSlot(slots, textDiffers, oldCount);
  } else if (oldCount == newCount - 1) {
    removed = removedSlot(slots, textDiffers, newCount);
    shift = Shift::Forward;
  }
  std::vector<std::uint8_t> plain, shifted;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (std::memcmp(old[i].bytes, made[i].bytes, SLOT_BYTES) == 0) continue;
    putSlot(back.runs, slots[i], old[i], *shadow_, removed, shift, plain, shifted);
  }
  back.runs.shrink_to_fit();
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
