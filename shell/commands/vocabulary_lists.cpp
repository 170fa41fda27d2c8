// SPDX-License-Identifier: MIT

#include "shell/commands/vocabulary_lists.h"

#include <string>

#include "maintenance/link_lines.h"
#include "platform/dialogs/control.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/word_list_dialog.h"

namespace qwell {

namespace {

// Shows the vocabulary in two dialogs that leave the Dictionary alone. The brief list fills a
// local struct for one run, while the full list works on the FullListData of the context, so its
// highlight carries over from run to run. Choosing another word there pulls the controls into that
// data, rebuilds the link lines and pushes the data out again.
constexpr std::size_t COUNT_TEXT_SIZE = 6;

template <std::size_t N>
void storeCount(char (&countText)[N], int wordCount) {
  platform::storeFieldText(countText, N, std::to_string(wordCount));
}

}  // namespace

void showBriefList(CommandContext& context) {
  BriefListData data;
  runWordListDialog(context, [&](WordList& words) {
    auto dialog = commandDialog(context, "DICTIONARY", BRIEF_LIST_HELP_CONTEXT);
    data.words = &words;
    storeCount(data.countText, context.dictionary.wordCount());
    // The list opens with its first word highlighted.
    data.highlighted = 0;
    dialog->bindStatic(COUNT_TEXT_ID, COUNT_TEXT_SIZE);
    dialog->bindListBox(LIST_BOX_ID);
    dialog->setTransferBuffer({platform::textField(data.countText),
                               platform::listBoxField(data.words, data.highlighted)});
    return dialog;
  });
}

void showFullList(CommandContext& context) {
  runWordListDialog(
      context, [&](WordList& words) { return std::make_unique<FullListDialog>(context, words); });
}

FullListDialog::FullListDialog(CommandContext& context, WordList& words)
    : HelpDialog(context.windows, context.dialogParent, "FULL_LIST", context.help, HELP_FILE,
                 FULL_LIST_HELP_CONTEXT),
      dictionary_(context.dictionary),
      data_(context.fullList) {
  data_.links = nullptr;
  data_.words = &words;
  storeCount(data_.countText, dictionary_.wordCount());
  // When no word has a text there is no first word: the current word is
  // then the empty text.
  platform::storeFieldText(data_.currentWord, sizeof data_.currentWord,
                           words.empty() ? std::string_view("") : std::string_view(words[0]));
  // Reads currentWord, so it has to come after the first word is stored.
  buildLinkLines();
  bindStatic(COUNT_TEXT_ID, COUNT_TEXT_SIZE);
  bindListBox(LIST_BOX_ID);
  bindComboBox(WORD_COMBO_ID, sizeof data_.currentWord);
  // `highlighted` is not reset here, unlike in the brief list: a kept 1 opens the list on its
  // second line.
  setTransferBuffer({platform::textField(data_.countText),
                     platform::listBoxField(data_.links, data_.highlighted),
                     platform::comboBoxField(data_.words, data_.currentWord)});
}

FullListDialog::~FullListDialog() {
  // The data belongs to the context and outlives this dialog, so it must not keep pointers to
  // lists that are about to go.
  data_.links = nullptr;
  data_.words = nullptr;
  links_.reset();
}

void FullListDialog::buildLinkLines() {
  // The assignment frees the previous lines, and data_.links points at freed memory until it is
  // set again below; no transfer may come in between.
  links_ = std::make_unique<WordList>(qwell::buildLinkLines(
      dictionary_, platform::fieldText(data_.currentWord, sizeof data_.currentWord)));
  data_.links = links_.get();
}

void FullListDialog::currentWordChanged(int code) {
  if (code != platform::CBN_SELCHANGE && code != platform::CBN_DBLCLK) return;
  // The order matters: the new choice must reach currentWord before the lines are built from it,
  // and the controls show the old lines until the transfer back.
  transferFromControls();
  buildLinkLines();
  transferToControls();
  refresh();
}

void FullListDialog::onCommand(int id, int code) {
  if (id == WORD_COMBO_ID) {
    currentWordChanged(code);
    return;
  }
  HelpDialog::onCommand(id, code);
}

}  // namespace qwell
