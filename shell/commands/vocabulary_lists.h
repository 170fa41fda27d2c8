#pragma once
// SPDX-License-Identifier: MIT
// The two vocabulary lists: the brief list of all words, and the full list
// of one chosen word's successors with their shares in per cent. Both only
// show; neither changes the Dictionary.

#include <cstdint>
#include <memory>

#include "maintenance/word_list.h"
#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

struct BriefListData {
  char countText[6] = "";
  WordList* words = nullptr;
  std::int16_t highlighted = 0;
};

void showBriefList(CommandContext& context);
void showFullList(CommandContext& context);

// The full list's dialog over `words`: made with its lists in the run's
// FullListData, which it lets go of when it goes.
class FullListDialog : public HelpDialog {
 public:
  FullListDialog(CommandContext& context, WordList& words);
  ~FullListDialog() override;

  // A new choice in the word list shows that word's links.
  void currentWordChanged(int code);
  // Replaces the link lines by those of the current word.
  void buildLinkLines();

  void onCommand(int id, int code) override;

 private:
  const Dictionary& dictionary_;
  FullListData& data_;
  std::unique_ptr<WordList> links_;
};

}  // namespace qwell
