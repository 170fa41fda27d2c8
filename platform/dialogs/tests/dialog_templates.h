/*
 * Builds two dialog templates in memory, so tests can lay out dialogs without looking them up in
 * the resources. Each call returns a new copy that a test may change.
 */
#pragma once
// SPDX-License-Identifier: MIT
// Dialog templates shaped like the program's own, for tests.

#include "platform/resource_types.h"

namespace qwell::platform::testing {

// The combo box reaches from 20 to 143, past the dialog's height of 120, because a combo box's
// height in a template includes its open list.
inline DialogTemplate correctTemplate() {
  DialogTemplate t{"CORRECT", "BORDLG", "Correct Spelling", "Helv", 8, 191, 38,
                   158,       120,      0x80C800C0,         {}};
  t.controls = {
      {"COMBOBOX", "", 102, 12, 20, 134, 123, 0x50210802},
      {"EDIT", "", 103, 13, 63, 135, 12, 0x50810000},
      {"BorShade", "Select a Word to Correct", -1, 7, 6, 146, 33, 0x50008101},
      {"BorShade", "", -1, 0, 43, 160, 2, 0x50000002},
      {"BorBtn", "Button", 1, 11, 91, 36, 24, 0x50010000},
      {"BorBtn", "Button", 2, 52, 91, 36, 24, 0x50010000},
      {"BorShade", "Enter the correct spelling below", -1, 7, 48, 146, 33, 0x50008101},
      {"BorBtn", "", 998, 112, 91, 36, 24, 0x50010000},
  };
  return t;
}

// Here the combo box's height of 123 covers the list box below it, so the two rectangles overlap
// unless the closed height is used.
inline DialogTemplate fullListTemplate() {
  DialogTemplate t{"FULL", "BORDLG", "Full List", "Helv", 8, 86, 31, 152, 175, 0x80C800C0, {}};
  t.controls = {
      {"BorStatic", "Text", 100, 69, 5, 23, 8, 0x50000000},
      {"LISTBOX", "", 101, 10, 62, 79, 107, 0x50A00001},
      {"COMBOBOX", "", 102, 9, 30, 80, 123, 0x50210803},
      {"BorBtn", "", 1, 106, 145, 36, 24, 0x50010000},
      {"BorBtn", "", 998, 106, 117, 36, 24, 0x50010000},
      {"STATIC", "Number of words:", -1, 8, 5, 59, 8, 0x50020000},
  };
  return t;
}

}  // namespace qwell::platform::testing
