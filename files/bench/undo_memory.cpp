// SPDX-License-Identifier: MIT
// What the way back costs in memory: the 50 MB import of the benchmarks,
// then 16 changes of one kind, each kept for undo. Prints the bytes the
// history holds (its copy of the Dictionary and every kept change), checks
// that 16 undos give back the Dictionary as it was after the import, and
// that 16 redos then give back the 16 changes, with what the history
// holds between the two.

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/bench/text_maker.h"
#include "engine/conversation.h"
#include "engine/undo_history.h"
#include "files/text_import.h"
#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"

namespace qwell {
namespace {

class TextInMemory final : public ReadableFile {
 public:
  explicit TextInMemory(const std::string& text) : text_(text) {}
  std::ptrdiff_t read(std::span<char> into) override {
    std::size_t n = std::min(into.size(), text_.size() - at_);
    std::memcpy(into.data(), text_.data() + at_, n);
    at_ += n;
    return std::ptrdiff_t(n);
  }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

std::string importText() {
  bench::TextMaker maker;
  std::string made;
  while (made.size() < (50u << 20)) {
    for (const std::string& line : maker.lines(10000)) made += line + "\r\n";
  }
  return made;
}

bool sameBytes(const Dictionary& a, const Dictionary& b) {
  if (a.wordCount() != b.wordCount()) return false;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    if (a.word(slot).bytes != b.word(slot).bytes || a.links(slot).bytes != b.links(slot).bytes)
      return false;
  }
  return true;
}

void measure(const char* kind, const std::string& text,
             const std::function<std::string(Dictionary&, int)>& change) {
  auto dictionary = Dictionary::create();
  UndoHistory history;
  history.start(*dictionary);
  TextInMemory file(text);
  importOpenedText(file, *dictionary);
  history.record(*dictionary, "Import");
  std::size_t afterImport = history.bytesHeld();
  auto imported = std::make_unique<Dictionary>(*dictionary);
  for (int i = 0; i < int(UndoHistory::MAX_STEPS); ++i) {
    history.record(*dictionary, change(*dictionary, i));
  }
  std::size_t held = history.bytesHeld();
  std::size_t steps = history.stepCount();
  auto changed = std::make_unique<Dictionary>(*dictionary);
  int undone = 0;
  while (undone < 16 && history.undo(*dictionary)) ++undone;
  bool backToImport = undone == 16 && sameBytes(*dictionary, *imported);
  std::size_t undoneHeld = history.bytesHeld();
  int redone = 0;
  while (redone < 16 && history.redo(*dictionary)) ++redone;
  std::printf(
      "%-34s words %4d  after import %8zu B  after 16 more %8zu B  steps kept %2zu  "
      "16 undos give back the import: %s  held then %8zu B  16 redos give back the "
      "changes: %s\n",
      kind, imported->wordCount(), afterImport, held, steps, backToImport ? "yes" : "NO",
      undoneHeld, redone == 16 && sameBytes(*dictionary, *changed) ? "yes" : "NO");
}

}  // namespace
}  // namespace qwell

int main() {
  using namespace qwell;
  std::string text = importText();
  // The same words as the import, so the lines are learned, not left out.
  bench::TextMaker typing;
  auto lines = typing.lines(16);
  measure("16 typed lines", text, [&](Dictionary& d, int i) {
    learnLine(d, lines[std::size_t(i)]);
    return std::string("Learning");
  });
  measure("16 corrections (new texts)", text, [](Dictionary& d, int i) {
    applySpellingCorrection(d, 1 + i * 50, "corrected" + std::string(1, char('a' + i)));
    return std::string("Correct Spelling");
  });
  measure("16 deletions of the last word", text, [](Dictionary& d, int) {
    deleteChosenWord(d, d.wordCount());
    return std::string("Delete Word");
  });
  measure("16 deletions of the first word", text, [](Dictionary& d, int) {
    deleteChosenWord(d, 1);
    return std::string("Delete Word");
  });
  measure("16 merges into the first word", text, [](Dictionary& d, int) {
    applySpellingCorrection(d, 2, std::string(d.wordText(1)));
    return std::string("Correct Spelling");
  });
  return 0;
}
