// SPDX-License-Identifier: MIT

#include "platform/help/help_browser.h"

#include <algorithm>

#include "platform/help/help_on_help.h"

namespace qwell::platform {

// Keeps one topic laid out as a page, with its scroll row, focused link and history. Showing a
// topic, following a link and going back all end in open(), which finds the topic, lays it out and
// resets scroll and focus. The topic pointer points into either the loaded file or the built-in
// one, so replacing the file must drop a topic that came from it.
HelpBrowser::HelpBrowser() : builtin_(parseHelpFile(helpOnHelpText()).file) {}

void HelpBrowser::setFile(std::shared_ptr<const HelpFile> file) {
  if (file == file_) return;
  file_ = std::move(file);
  // Places in another file mean nothing now.
  std::erase_if(history_, [](const Place& p) { return !p.builtin; });
  if (!showingBuiltin_) {
    topic_ = nullptr;
    page_ = HelpPage();
  }
}

void HelpBrowser::setView(int width, int rows) {
  width = std::max(8, width);
  rows = std::max(1, rows);
  if (width == width_ && rows == rows_) return;
  bool widthChanged = width != width_;
  width_ = width;
  rows_ = rows;
  // Only the width changes the lines.
  if (topic_ && widthChanged) layOut();
  // Runs after the layout, because maxScroll() depends on the new line count as well as on the
  // rows.
  scroll_ = std::clamp(scroll_, 0, maxScroll());
}

void HelpBrowser::layOut() {
  // The old page goes first: a page may be as large as the file.
  page_ = HelpPage();
  page_ = HelpPage(*topic_, width_);
}

int HelpBrowser::maxScroll() const {
  return std::max(0, int(page_.lines().size()) - rows_);
}

bool HelpBrowser::open(bool builtin, std::uint32_t context, bool remember) {
  const HelpFile* source = builtin ? &builtin_ : file_.get();
  const HelpTopic* target = source ? source->findTopic(context) : nullptr;
  if (!target) return false;
  // Must come before the assignments below: it saves the source, context and scroll row of the
  // topic being left.
  if (remember && topic_) history_.push_back({showingBuiltin_, topic_->context, scroll_});
  showingBuiltin_ = builtin;
  topic_ = target;
  layOut();
  scroll_ = 0;
  focus_ = -1;
  return true;
}

bool HelpBrowser::show(std::uint32_t context) {
  return open(false, context, true);
}

bool HelpBrowser::showContents() {
  if (file_) return open(false, file_->contentsContext, true);
  showHelpOnHelp();
  return true;
}

void HelpBrowser::showHelpOnHelp() {
  open(true, builtin_.contentsContext, true);
}

bool HelpBrowser::back() {
  // Entries whose topic is no longer found are dropped until one opens. Passing false for remember
  // keeps going back from adding history of its own.
  while (!history_.empty()) {
    Place place = history_.back();
    history_.pop_back();
    if (open(place.builtin, place.context, false)) {
      scroll_ = std::clamp(place.scroll, 0, maxScroll());
      return true;
    }
  }
  return false;
}

void HelpBrowser::scrollBy(int rows) {
  scrollTo(scroll_ + rows);
}

void HelpBrowser::scrollTo(int row) {
  scroll_ = std::clamp(row, 0, maxScroll());
}

void HelpBrowser::keepFocusInView() {
  if (focus_ < 0) return;
  int line = page_.links()[std::size_t(focus_)].line;
  if (line < scroll_) scroll_ = line;
  if (line >= scroll_ + rows_) scroll_ = line - rows_ + 1;
  scroll_ = std::clamp(scroll_, 0, maxScroll());
}

void HelpBrowser::nextLink() {
  int n = int(page_.links().size());
  if (n == 0) return;
  focus_ = focus_ < 0 ? 0 : (focus_ + 1) % n;
  keepFocusInView();
}

void HelpBrowser::previousLink() {
  int n = int(page_.links().size());
  if (n == 0) return;
  focus_ = focus_ <= 0 ? n - 1 : focus_ - 1;
  keepFocusInView();
}

bool HelpBrowser::follow(int link) {
  if (link < 0 || link >= int(page_.links().size())) return false;
  // Context numbers belong to one file, so the target is sought in the source now showing.
  return open(showingBuiltin_, page_.links()[std::size_t(link)].target, true);
}

bool HelpBrowser::followFocused() {
  return follow(focus_);
}

bool HelpBrowser::clickAt(int row, int column) {
  return follow(page_.linkAt(scroll_ + row, column));
}

}  // namespace qwell::platform
