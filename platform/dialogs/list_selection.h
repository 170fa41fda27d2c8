#pragma once
// SPDX-License-Identifier: MIT
// The items of a list box or of a combo box's list: the texts, the selected
// entry, and which entries are in view.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace qwell::platform {

class ListSelection {
 public:
  void setItems(std::vector<std::string> items);
  const std::vector<std::string>& items() const { return items_; }
  int count() const { return int(items_.size()); }

  int selected() const { return selected_; }
  // -1 or an index past the end selects nothing.
  void select(int index);
  const std::string* selectedText() const;

  int top() const { return top_; }
  // How many entries the control shows at once; the view follows the
  // selection.
  void setVisibleRows(int rows);
  int visibleRows() const { return rows_; }
  void scrollBy(int rows);

  // Up, Down, Home, End, PageUp and PageDown move the selection; a
  // character selects the next entry that begins with it, letter case
  // ignored. Returns whether the key was one of them.
  bool handleKey(const KeyEvent& key);

  // The entry shown on row `row` of the control, or -1.
  int entryAtRow(int row) const;

  // The first entry that begins with `prefix`, letter case ignored, or -1.
  int findPrefix(std::string_view prefix) const;

 private:
  void moveTo(int index);
  void keepInView();

  std::vector<std::string> items_;
  int selected_ = -1;
  int top_ = 0;
  int rows_ = 1;
};

}  // namespace qwell::platform
