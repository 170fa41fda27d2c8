#pragma once
// SPDX-License-Identifier: MIT
// The Explain Last Reply command: the walk that made the last reply, one
// line a step, the chance of the whole reply, and beside them all the links
// of the word that the chosen step stood on, as the full list shows them
// (for a step backward, the words that have come before it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/predecessor_index.h"
#include "maintenance/word_list.h"
#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

inline constexpr std::size_t CHANCE_TEXT_SIZE = 64;

// Said instead of the dialog before any reply, or once the Dictionary has
// changed since the last one.
UserMessage nothingToExplain();

void explainLastReply(CommandContext& context);

class ExplainDialog : public HelpDialog {
 public:
  ExplainDialog(CommandContext& context, const ReplyWalk& walk);

  // A step chosen in the list shows its word's links beside it.
  void stepChosen(int code);
  void onCommand(int id, int code) override;

 private:
  void showLinksOfChosenStep();

  const Dictionary& dictionary_;
  const ReplyWalk& walk_;
  PredecessorIndex predecessors_;
  std::vector<std::string> steps_;
  std::unique_ptr<WordList> links_;
  WordList* linksShown_ = nullptr;
  std::vector<std::string>* stepsShown_ = nullptr;
  std::int16_t chosenStep_ = 0;
  std::int16_t chosenLink_ = -1;
  char chance_[CHANCE_TEXT_SIZE] = "";
};

}  // namespace qwell
