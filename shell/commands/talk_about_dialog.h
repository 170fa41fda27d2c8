#pragma once
// SPDX-License-Identifier: MIT
// The Talk About a Word command: a word chosen or typed as in Delete word
// (its first letters and Down take the first word that begins with them),
// "Say It" (or Enter in the word's field) shows a reply that passes through
// it (a new one each press), and
// "Explain" lays its walk open as Explain Last Reply does. Nothing is
// learned and the conversation is left as it is.

#include <memory>

#include "engine/reply_about.h"
#include "engine/reply_walk.h"
#include "engine/short_string.h"
#include "maintenance/word_list.h"
#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

// The hint shown until the first reply.
inline constexpr std::string_view TALK_ABOUT_HINT = "Choose a word, or type one, and press Say It.";

// Explain's answer for a word with no link in or out (only a damaged file
// has one): its reply is the word alone.
UserMessage noStepToExplain();

void talkAboutWord(CommandContext& context);

class TalkAboutDialog : public HelpDialog {
 public:
  TalkAboutDialog(CommandContext& context, RandomSource& random, TalkAbout& talk);

  void onCommand(int id, int code) override;

 private:
  // Makes a new reply about the word in the field and shows it; false
  // (after saying so) when the Dictionary does not know the word.
  bool sayIt();
  void explainIt();

  CommandContext& context_;
  RandomSource& random_;
  TalkAbout& talk_;
  platform::ComboBoxControl* word_ = nullptr;
  std::unique_ptr<WordList> words_;
  // The combo box's field names this pointer, read at each fill.
  WordList* wordsShown_ = nullptr;
  ReplyWalk walk_;
  char selection_[WORD_TEXT_SIZE] = "";
  char reply_[ShortString::CAPACITY + 1] = "";
};

}  // namespace qwell
