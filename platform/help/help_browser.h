#pragma once
// SPDX-License-Identifier: MIT
// What the help viewer shows and where it has been: the topic laid out at
// the viewer's width, the link that has the focus, the scroll position,
// the way back, and the engine's own topics on using help.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/help/help_page.h"
#include "platform/helpfile/help_file.h"

namespace qwell::platform {

class HelpBrowser {
 public:
  HelpBrowser();

  // The help file whose topics are shown; null for none.
  void setFile(std::shared_ptr<const HelpFile> file);
  const HelpFile* file() const { return file_.get(); }
  // The rows and columns of text in view.
  void setView(int width, int rows);

  // Shows a topic of the file; false (and nothing changes) when there is
  // no such topic. The topic shown before is kept for Back.
  bool show(std::uint32_t context);
  // The file's contents topic, or help on help when there is no file.
  bool showContents();
  // The engine's own topic on how to use help.
  void showHelpOnHelp();
  // Goes back to the topic shown before, where it was scrolled to.
  bool back();
  bool canGoBack() const { return !history_.empty(); }

  const HelpTopic* topic() const { return topic_; }
  const HelpPage& page() const { return page_; }
  int scroll() const { return scroll_; }
  void scrollBy(int rows);
  void scrollTo(int row);

  // Tab and Shift+Tab: the next or previous link, scrolled into view.
  void nextLink();
  void previousLink();
  int focusedLink() const { return focus_; }
  // Enter: follows the focused link.
  bool followFocused();
  // A click at a row and column of the view: follows the link there.
  bool clickAt(int row, int column);

 private:
  struct Place {
    bool builtin;
    std::uint32_t context;
    int scroll;
  };
  bool open(bool builtin, std::uint32_t context, bool remember);
  bool follow(int link);
  void layOut();
  void keepFocusInView();
  int maxScroll() const;

  std::shared_ptr<const HelpFile> file_;
  HelpFile builtin_;
  bool showingBuiltin_ = false;
  const HelpTopic* topic_ = nullptr;
  HelpPage page_;
  int width_ = 60;
  int rows_ = 20;
  int scroll_ = 0;
  int focus_ = -1;
  std::vector<Place> history_;
};

}  // namespace qwell::platform
