#include "engine/undo_history.h"

#include <cstring>

namespace qwell {

namespace {

constexpr std::size_t SLOT_BYTES = WORD_TEXT_SIZE + LINK_TABLE_SIZE;
// Runs closer than this are kept as one: a run's header costs six bytes.
constexpr std::size_t JOIN_GAP = 6;
// Set in a run's length when its old bytes were all zero (a slot not used
// before): no bytes follow then.
constexpr std::size_t ZERO_RUN = 0x8000;

// A slot's text and table as one block of 655 bytes.
struct SlotBytes {
  std::uint8_t bytes[SLOT_BYTES];

  SlotBytes(const Dictionary& dictionary, int slot) {
    std::memcpy(bytes, dictionary.word(slot).bytes.data(), WORD_TEXT_SIZE);
    std::memcpy(bytes + WORD_TEXT_SIZE, dictionary.links(slot).bytes.data(), LINK_TABLE_SIZE);
  }
  void storeIn(Dictionary& dictionary, int slot) const {
    WordText text;
    LinkTable table;
    std::memcpy(text.bytes.data(), bytes, WORD_TEXT_SIZE);
    std::memcpy(table.bytes.data(), bytes + WORD_TEXT_SIZE, LINK_TABLE_SIZE);
    dictionary.restoreSlot(slot, text, table);
  }
};

bool sameSlot(const Dictionary& a, const Dictionary& b, int slot) {
  return a.word(slot).bytes == b.word(slot).bytes && a.links(slot).bytes == b.links(slot).bytes;
}

void put16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}

std::size_t get16(const std::uint8_t* at) {
  return std::size_t(at[0]) << 8 | at[1];
}

// Appends the runs where `now` differs from `before`, with the bytes of
// `before` (none for a run of zeros).
void keepRuns(std::vector<std::uint8_t>& runs, int slot, const SlotBytes& before,
              const SlotBytes& now) {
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
    put16(runs, std::size_t(slot));
    put16(runs, at);
    put16(runs, (end - at) | (zeros ? ZERO_RUN : 0));
    if (!zeros) runs.insert(runs.end(), before.bytes + at, before.bytes + end);
    at = end;
  }
}

}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::start(const Dictionary& dictionary) {
  shadow_ = std::make_unique<Dictionary>(dictionary);
  steps_.clear();
  stepBytes_ = 0;
  baseState_ = savedState_ = nextState_++;
}

bool UndoHistory::record(const Dictionary& dictionary, std::string_view name) {
  if (!shadow_) return false;
  Step step{std::string(name), std::int16_t(shadow_->wordCount()), currentState(), 0, {}};
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    if (sameSlot(dictionary, *shadow_, slot)) continue;
    keepRuns(step.runs, slot, SlotBytes(*shadow_, slot), SlotBytes(dictionary, slot));
    shadow_->copySlotFrom(dictionary, slot);
  }
  if (step.runs.empty() && dictionary.wordCount() == shadow_->wordCount()) return false;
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
  const std::uint8_t* at = step.runs.data();
  const std::uint8_t* end = at + step.runs.size();
  while (at < end) {
    int slot = int(get16(at));
    SlotBytes bytes(*shadow_, slot);
    // The runs of one slot follow each other.
    while (at < end && int(get16(at)) == slot) {
      std::size_t offset = get16(at + 2), length = get16(at + 4);
      if (length & ZERO_RUN) {
        std::memset(bytes.bytes + offset, 0, length & ~ZERO_RUN);
        at += 6;
      } else {
        std::memcpy(bytes.bytes + offset, at + 6, length);
        at += 6 + length;
      }
    }
    bytes.storeIn(*shadow_, slot);
    bytes.storeIn(dictionary, slot);
  }
  shadow_->setWordCount(step.wordCountBefore);
  dictionary.setWordCount(step.wordCountBefore);
  stepBytes_ -= step.runs.capacity() + sizeof(Step);
  steps_.pop_back();
  return true;
}

std::size_t UndoHistory::bytesHeld() const {
  return (shadow_ ? sizeof(Dictionary) : 0) + stepBytes_;
}

}  // namespace qwell
