#pragma once
// SPDX-License-Identifier: MIT
// The small note without buttons shown while a file is read or written. The
// command that opens it works straight through without servicing window
// messages, so the note draws itself: once when it opens, and again as the
// work reports how far it has gone, as a bar along the top of its panel.
// At the same pace it looks at the input: Esc or a click on the note stops
// the work, and so does a request to close, which then ends the program as
// always once the command is over.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "platform/dialogs/dialog.h"
#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr std::string_view PROGRESS_NOTE_RESOURCE = "MESS_DIALOG";
inline constexpr std::size_t PROGRESS_TEXT_SIZE = 51;

class ProgressNote {
 public:
  ProgressNote(CommandContext& context, std::string_view text);
  ProgressNote(const ProgressNote&) = delete;
  ProgressNote& operator=(const ProgressNote&) = delete;

  // False when the window could not be made (the error box has been shown);
  // the work goes on without a note.
  bool isOpen() const { return bool(dialog_.window()); }
  // The share of the work shown by the bar, in per cent; -1 before any.
  int shownPercent() const { return shownPercent_; }

  // Shows how much of `total` is done, at most a few dozen times a second;
  // false once the work is to stop.
  bool showProgress(std::uint64_t done, std::optional<std::uint64_t> total);
  // A report for the file operations that read or write in pieces.
  ProgressReport report();
  // The work was stopped because the program is to end: the command shows
  // no outcome, so that the close goes ahead.
  bool closing() const { return interruption_ == platform::WindowSystem::WorkInterruption::Close; }

 private:
  friend void closeProgressNote(std::unique_ptr<ProgressNote>& note);
  void drawBar();

  CommandContext& context_;
  platform::Dialog dialog_;
  char text_[PROGRESS_TEXT_SIZE] = "";
  int shownPercent_ = -1;
  std::chrono::steady_clock::time_point lastDrawn_{};
  std::chrono::steady_clock::time_point lastLooked_{};
  platform::WindowSystem::WorkInterruption interruption_ =
      platform::WindowSystem::WorkInterruption::None;
};

// Creates the note, shows it with the text and returns at once.
std::unique_ptr<ProgressNote> openProgressNote(CommandContext& context, std::string_view text);
// Takes the note's window down.
void closeProgressNote(std::unique_ptr<ProgressNote>& note);

}  // namespace qwell
