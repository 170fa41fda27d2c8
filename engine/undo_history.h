#pragma once
// SPDX-License-Identifier: MIT
// The way back: each change to the Dictionary (a learned line, an import, a
// deleted word, ...) is kept as the old bytes of what it touched, so that
// it can be taken back, byte for byte, the last one first, and an undo
// can be taken back in turn (redo) until the next change.
//
//   UndoHistory history;
//   history.start(dictionary);          // nothing to take back yet
//   deleteTheWord(dictionary);
//   history.record(dictionary, "Delete Word");
//   history.undo(dictionary);           // the word is back
//   history.redo(dictionary);           // and gone again
//
// The history keeps a copy of the Dictionary as last recorded and compares
// the slots the Dictionary marks touched against it; of each change it
// keeps only the runs of bytes that differ.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary.h"

namespace qwell {

class UndoHistory {
 public:
  // At least this many changes can be taken back, one after the other
  // (undone and redone ones together)...
  static constexpr std::size_t MAX_STEPS = 16;
  // ...while their kept bytes stay within this; the copy to compare with
  // takes about 1 MB more. Beyond it the oldest changes are let go (the
  // newest is always kept).
  static constexpr std::size_t BYTE_BUDGET = 3 * 1024 * 1024;

  UndoHistory();
  ~UndoHistory();

  // The Dictionary as it is now is where the history begins: nothing to
  // take back, and nothing unsaved.
  void start(Dictionary& dictionary);
  bool started() const { return shadow_ != nullptr; }

  // Compares the Dictionary with its state at the last record; when
  // anything changed, keeps what it was under `name` ("Learning",
  // "Import", ...). Returns whether anything changed; a change lets go of
  // every undo that could have been redone. Only touched slots are
  // compared; their marks are cleared.
  bool record(Dictionary& dictionary, std::string_view name);

  bool canUndo() const { return !steps_.empty(); }
  // The name of the change that undo takes back next; empty when none.
  std::string_view nextName() const;
  // Takes back the last recorded change. Returns false when there is none.
  bool undo(Dictionary& dictionary);

  bool canRedo() const { return !redoSteps_.empty(); }
  // The name of the change that redo makes again next; empty when none.
  std::string_view nextRedoName() const;
  // Makes the last undone change again, byte for byte. Returns false when
  // there is none.
  bool redo(Dictionary& dictionary);

  // A save wrote the Dictionary as it is now (so did a successful open).
  void markSaved() { savedState_ = currentState(); }
  // Whether the Dictionary differs from what was last saved or opened, as
  // far as the history can tell: undoing back to that state clears it.
  bool hasUnsavedChanges() const { return currentState() != savedState_; }

  std::size_t stepCount() const { return steps_.size(); }
  // The bytes the history holds: its copy and every kept change.
  std::size_t bytesHeld() const;

 private:
  // What takes the Dictionary from the state `stateAfter` back to
  // `stateBefore`: an undo step takes back a change, a redo step an undo.
  struct Step {
    std::string name;
    std::int16_t wordCountBefore;
    std::uint64_t stateBefore;
    std::uint64_t stateAfter;
    // Runs of old bytes: slot (2 bytes), offset in the slot's 655 bytes
    // (2), length (2), then the bytes.
    std::vector<std::uint8_t> runs;
  };

  std::uint64_t currentState() const {
    return steps_.empty() ? baseState_ : steps_.back().stateAfter;
  }
  void letOldStepsGo();
  // Puts the bytes of `step` in the Dictionary and the copy, and returns
  // the step that takes that back again.
  Step apply(Dictionary& dictionary, const Step& step);
  // Applies the last step of `from` and keeps the way back last in `to`:
  // an undo from the changes to the undone ones, a redo the other way.
  bool takeBack(Dictionary& dictionary, std::deque<Step>& from, std::deque<Step>& to);
  static std::size_t bytesOf(const Step& step);

  std::unique_ptr<Dictionary> shadow_;
  std::deque<Step> steps_;
  // The undone changes, the next one to redo last.
  std::deque<Step> redoSteps_;
  std::size_t stepBytes_ = 0;
  // Every state the Dictionary has been recorded in has a number of its own.
  std::uint64_t nextState_ = 1;
  std::uint64_t baseState_ = 0;
  std::uint64_t savedState_ = 0;
};

}  // namespace qwell
