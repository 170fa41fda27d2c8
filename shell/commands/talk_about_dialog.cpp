// SPDX-License-Identifier: MIT

#include "shell/commands/talk_about_dialog.h"

#include <string>

#include "maintenance/delete_word.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/explain_dialog.h"
#include "shell/commands/messages/outcome_messages.h"

namespace qwell {

UserMessage noStepToExplain() {
  return tableMessage(MessageKey::NoStepToExplain);
}

void talkAboutWord(CommandContext& context) {
  if (vocabularyIsEmpty(context.dictionary)) {
    showMessage(context, emptyVocabularyMessage());
    return;
  }
  // The run's own random source and index; a context without them (a test
  // of another command) has nothing to talk with.
  if (context.random == nullptr || context.talkAbout == nullptr) return;
  platform::executeDialog(
      std::make_unique<TalkAboutDialog>(context, *context.random, *context.talkAbout));
}

TalkAboutDialog::TalkAboutDialog(CommandContext& context, RandomSource& random, TalkAbout& talk)
    : HelpDialog(context.windows, context.dialogParent, "TALK_ABOUT", context.help, HELP_FILE,
                 TALK_ABOUT_HELP_CONTEXT),
      context_(context),
      random_(random),
      talk_(talk),
      words_(std::make_unique<WordList>(buildWordList(context.dictionary))),
      wordsShown_(words_.get()) {
  platform::storeFieldText(reply_, sizeof reply_, TALK_ABOUT_HINT);
  word_ = bindComboBox(WORD_FIELD_ID, sizeof selection_);
  bindStatic(TALK_REPLY_ID, sizeof reply_);
  setTransferBuffer(
      {platform::comboBoxField(wordsShown_, selection_), platform::textField(reply_)});
}

bool TalkAboutDialog::sayIt() {
  transferFromControls();
  std::string text(platform::fieldText(selection_, sizeof selection_));
  int word = findWordIndex(context_.dictionary, text);
  if (word == 0) {
    // Over the dialog, which stays open for another word.
    showMessage(context_.windows, window(), unknownWordMessage(WordCommand::TalkAbout, text));
    return false;
  }
  ShortString reply =
      generateReplyAbout(context_.dictionary, talk_.predecessors, word, random_, &walk_);
  platform::storeFieldText(selection_, sizeof selection_, text);
  platform::storeFieldText(reply_, sizeof reply_, reply.view());
  transferToControls();
  refresh();
  return true;
}

void TalkAboutDialog::explainIt() {
  if (!walk_.made() && !sayIt()) return;
  // Only a damaged file leaves a word with no link in or out.
  if (walk_.steps().empty()) {
    showMessage(context_.windows, window(), noStepToExplain());
    return;
  }
  // The explanation is a dialog over this one.
  CommandContext over = context_;
  over.dialogParent = window();
  platform::executeDialog(std::make_unique<ExplainDialog>(over, walk_));
}

void TalkAboutDialog::onCommand(int id, int code) {
  // Enter in the word's field says it; OK and Esc close the dialog.
  bool enterInWord = id == platform::ID_OK && focused() == control(WORD_FIELD_ID);
  if (id == SAY_IT_ID || enterInWord) {
    sayIt();
    return;
  }
  if (id == EXPLAIN_IT_ID) {
    explainIt();
    return;
  }
  // The first-letter search: what is typed marks the first word that
  // begins with it, and Down takes that word into the field.
  if (id == WORD_FIELD_ID && code == platform::CBN_EDITCHANGE && word_ != nullptr) {
    word_->list().select(word_->list().findPrefix(word_->edit().text()));
  }
  HelpDialog::onCommand(id, code);
}

}  // namespace qwell
