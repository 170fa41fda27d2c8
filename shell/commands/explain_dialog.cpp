// SPDX-License-Identifier: MIT

#include "shell/commands/explain_dialog.h"

#include "maintenance/link_lines.h"
#include "maintenance/reply_explanation.h"
#include "platform/dialogs/control.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

UserMessage nothingToExplain() {
  return tableMessage(MessageKey::NothingToExplain);
}

void explainLastReply(CommandContext& context) {
  // The null test must come first. Ruling out a walk without steps also matters to the dialog,
  // whose showLinksOfChosenStep reads a step unconditionally.
  if (context.learning == nullptr || !context.learning->lastReply.made() ||
      context.learning->lastReply.steps().empty()) {
    showMessage(context, nothingToExplain());
    return;
  }
  platform::executeDialog(std::make_unique<ExplainDialog>(context, context.learning->lastReply));
}

ExplainDialog::ExplainDialog(CommandContext& context, const ReplyWalk& walk)
    : HelpDialog(context.windows, context.dialogParent, "EXPLAIN_REPLY", context.help, HELP_FILE,
                 EXPLAIN_HELP_CONTEXT),
      dictionary_(context.dictionary),
      walk_(walk) {
  for (const WalkStep& step : walk_.steps()) steps_.push_back(explainStep(dictionary_, step));
  stepsShown_ = &steps_;
  // The fixed words take 26 of the 64 characters, leaving 38 for the odds and any terminator.
  platform::storeFieldText(chance_, sizeof chance_,
                           "The chance of this reply: " + oddsText(replyOdds(walk_)));
  showLinksOfChosenStep();
  bindStatic(CHANCE_TEXT_ID, CHANCE_TEXT_SIZE);
  bindListBox(STEP_LIST_ID);
  bindListBox(STEP_LINKS_ID);
  // The fields follow the order of the bind calls above: chance, steps, links. Keep the two in
  // step.
  setTransferBuffer({platform::textField(chance_), platform::listBoxField(stepsShown_, chosenStep_),
                     platform::listBoxField(linksShown_, chosenLink_)});
}

void ExplainDialog::showLinksOfChosenStep() {
  // No selection (-1) or an index past the end falls back to the first step: with three steps,
  // both -1 and 3 give 0.
  std::size_t step = chosenStep_ >= 0 && std::size_t(chosenStep_) < walk_.steps().size()
                         ? std::size_t(chosenStep_)
                         : 0;
  const WalkStep& shown = walk_.steps()[step];
  // A step back from a word shows what came before that word.
  links_ = std::make_unique<WordList>(
      shown.direction == WalkDirection::Backward
          ? buildPredecessorLines(dictionary_, predecessors_, shown.from)
          : buildLinkLines(dictionary_, dictionary_.wordText(shown.from)));
  // Assigning links_ freed the old list, so the raw pointer must be set again, and the old
  // highlight no longer applies.
  linksShown_ = links_.get();
  chosenLink_ = -1;
}

void ExplainDialog::stepChosen(int code) {
  if (code != platform::LBN_SELCHANGE && code != platform::LBN_DBLCLK) return;
  // The order matters: fetch the new chosenStep_, rebuild the links for it, then send them to the
  // controls. Without the fetch, the previous step's links would be shown again.
  transferFromControls();
  showLinksOfChosenStep();
  transferToControls();
  refresh();
}

void ExplainDialog::onCommand(int id, int code) {
  if (id == STEP_LIST_ID) {
    stepChosen(code);
    return;
  }
  HelpDialog::onCommand(id, code);
}

}  // namespace qwell
