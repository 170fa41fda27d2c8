// SPDX-License-Identifier: MIT
// Random sequences of learning, deleting, correcting and filling the store,
// each kept for undo, with undos and redos among them: each undo and each
// redo gives back the state it goes to, and every invariant holds after
// each step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/invariants.h"
#include "engine/undo_history.h"
#include "files/dictionary_format.h"
#include "maintenance/fuzz/random_changes.h"

using qwell::fuzzing::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto dictionary = qwell::Dictionary::create();
  qwell::Dictionary& d = *dictionary;
  d.reset();
  qwell::UndoHistory history;
  history.start(d);
  // The saved form of each state the history can go back or forward to;
  // states[at] is the Dictionary now. The history may let old ones go
  // sooner, when their bytes pass its budget.
  std::vector<std::vector<char>> states = {qwell::encodeDictionary(d)};
  std::size_t at = 0;
  qwell::fuzzing::Input input(data, size);
  constexpr unsigned UNDO = qwell::fuzzing::CHANGE_KINDS, REDO = UNDO + 1;
  while (!input.empty()) {
    const char* step = "";
    unsigned kind = input.byte() % (REDO + 1);
    if (kind == UNDO) {
      step = "undoing";
      if (history.undo(d)) {
        if (at == 0) fail(step, "an undo past the first state");
        if (qwell::encodeDictionary(d) != states[--at]) fail(step, "not the state before");
      }
    } else if (kind == REDO) {
      step = "redoing";
      if (history.redo(d)) {
        if (at + 1 >= states.size()) fail(step, "a redo past the last state");
        if (qwell::encodeDictionary(d) != states[++at]) fail(step, "not the state undone");
      }
    } else {
      step = qwell::fuzzing::makeChange(d, input, kind);
    }
    if (auto broken = qwell::checkInvariants(d)) fail(step, *broken);
    // An undo or a redo leaves nothing to record.
    if (history.record(d, step)) {
      states.resize(at + 1);
      states.push_back(qwell::encodeDictionary(d));
      ++at;
      // The history keeps no more than this many steps.
      if (states.size() > qwell::UndoHistory::MAX_STEPS + 1) {
        states.erase(states.begin());
        --at;
      }
    }
  }
  return 0;
}
