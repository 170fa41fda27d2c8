// SPDX-License-Identifier: MIT

#include "shell/commands/progress_note.h"

#include "platform/dialogs/transfer_buffer.h"

namespace qwell {

namespace {

// About thirty drawings a second at most: enough to see it move, too few to
// slow the work down.
constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(33);
constexpr platform::COLORREF BAR_COLOUR = platform::RGB(0, 0, 128);

}  // namespace

// The text, its binding and the transfer buffer are all in place before create() makes the window,
// since the constructor does nothing more to the note afterwards.
ProgressNote::ProgressNote(CommandContext& context, std::string_view text)
    : context_(context), dialog_(context.windows, context.dialogParent, PROGRESS_NOTE_RESOURCE) {
  platform::storeFieldText(text_, sizeof text_, text);
  dialog_.bindStatic(PROGRESS_TEXT_ID, PROGRESS_TEXT_SIZE);
  dialog_.setTransferBuffer({platform::textField(text_)});
  dialog_.create();
}

// An interruption is kept once found: the input is not looked at again and each later call returns
// false, so the work cannot resume by asking twice.
bool ProgressNote::showProgress(std::uint64_t done, std::optional<std::uint64_t> total) {
  using Interruption = platform::WindowSystem::WorkInterruption;
  auto now = std::chrono::steady_clock::now();
  if (interruption_ == Interruption::None && now - lastLooked_ >= REDRAW_INTERVAL) {
    lastLooked_ = now;
    interruption_ = context_.windows.checkWorkInterruption(dialog_.window());
  }
  if (interruption_ != Interruption::None) return false;
  // With no window, no known total or a total of zero there is no bar to draw, but the work goes
  // on. The zero test also guards the division below.
  if (!isOpen() || !total || *total == 0) return true;
  // Capping `done` at the total keeps the share within 100: 50 of 200 gives 25, and 210 of 200
  // gives 100.
  int percent = int(std::min<std::uint64_t>(done, *total) * 100 / *total);
  if (percent == shownPercent_) return true;
  // The first bar and the full one skip the wait, so even quick work ends at 100. A share held
  // back here is not stored, so the next call tries it again.
  if (shownPercent_ >= 0 && percent < 100 && now - lastDrawn_ < REDRAW_INTERVAL) return true;
  shownPercent_ = percent;
  lastDrawn_ = now;
  drawBar();
  return true;
}

// The report holds a plain pointer to this note and must not be called after closeProgressNote.
ProgressReport ProgressNote::report() {
  return [this](std::uint64_t done, std::optional<std::uint64_t> total) {
    return showProgress(done, total);
  };
}

void ProgressNote::drawBar() {
  platform::Control* panel = dialog_.control(PROGRESS_PANEL_ID);
  if (!panel) return;
  const platform::CellRect& rect = panel->rect();
  // One cell stays free at each end of the panel: 42 cells leave 40, and half done fills 20 of
  // them with spaces in the bar's background colour.
  int width = rect.width() - 2;
  if (width <= 0) return;
  int filled = width * shownPercent_ / 100;
  platform::WindowSystem& windows = context_.windows;
  platform::HDC dc = windows.GetDC(dialog_.window());
  windows.SetBkColor(dc, BAR_COLOUR);
  windows.TextOut(dc, (rect.left + 1) * platform::WindowSystem::CELL_WIDTH,
                  rect.top * platform::WindowSystem::CELL_HEIGHT,
                  std::string(std::size_t(filled), ' '));
  windows.ReleaseDC(dialog_.window(), dc);
  windows.present();
}

std::unique_ptr<ProgressNote> openProgressNote(CommandContext& context, std::string_view text) {
  return std::make_unique<ProgressNote>(context, text);
}

// A null note is accepted. The window goes first, while the note that owns the dialog still
// exists, and the caller's pointer is empty afterwards.
void closeProgressNote(std::unique_ptr<ProgressNote>& note) {
  if (note) note->dialog_.destroy();
  note.reset();
}

}  // namespace qwell
