// SPDX-License-Identifier: MIT
// Drives a dialog with a combo box, an edit field and a list box by
// arbitrary keys, clicks and wheel turns, painting after each; what OK
// reads back must be NUL-terminated texts within their fields.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_core.h"

namespace {

using namespace qwell::platform;

// Builds a fixed dialog, binds four of its controls to local buffers and replays the input on it
// as byte pairs: the first byte of a pair picks the kind of event, the second its key or position.
// The view height and the theme come from the first two bytes, which are then replayed as an event
// too. The buffers go in through transferToControls() and come back through
// transferFromControls(), and a result outside its bounds aborts the run.
DialogTemplate fuzzTemplate() {
  DialogTemplate t{"FUZZ", "BORDLG", "Fuzz", "Helv", 8, 0, 0, 160, 120, 0x80C800C0, {}};
  t.controls = {
      {"COMBOBOX", "", 102, 12, 20, 134, 60, 0x50210802},
      {"EDIT", "", 103, 13, 40, 135, 12, 0x50810000},
      {"LISTBOX", "", 101, 10, 56, 80, 50, 0x50A00001},
      {"COMBOBOX", "", 104, 100, 56, 50, 40, 0x50210803},
      {"BorShade", "Frame", -1, 7, 6, 146, 33, 0x50008101},
      {"BorBtn", "", 1, 11, 91, 36, 24, 0x50010000},
      {"BorBtn", "", 2, 52, 91, 36, 24, 0x50010000},
  };
  return t;
}

constexpr Key KEYS[] = {Key::Char, Key::Enter,  Key::Tab,      Key::Backspace, Key::Escape,
                        Key::Up,   Key::Down,   Key::Left,     Key::Right,     Key::Home,
                        Key::End,  Key::PageUp, Key::PageDown, Key::Delete,    Key::F4};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"apple", "Banana", "cherry", std::string(60, 'x'), ""};
  std::vector<std::string>* list = &words;
  char selection[51] = "ch";
  char spelling[51] = "";
  char other[20] = "BAN";
  // Starts past the five words, so the final check also fails if the dialog leaves it unwritten.
  std::int16_t index = 7;
  DialogCore dialog(fuzzTemplate());
  dialog.bindComboBox(102, 51);
  dialog.bindEdit(103, 51);
  dialog.bindListBox(101);
  dialog.bindComboBox(104, 20);
  dialog.setTransferBuffer({comboBoxField(list, selection), textField(spelling),
                            listBoxField(list, index), comboBoxField(list, other)});
  dialog.transferToControls();
  CellGrid grid(Size{40, 1 + (size ? data[0] % 16 : 10)});
  dialog.setViewRows(grid.height());
  DialogLook look = DialogLook::from(Theme(size > 1 && data[1] & 1));
  // An odd last byte is ignored, and the loop stops once an event ends the dialog.
  for (std::size_t i = 0; i + 1 < size && !dialog.ended(); i += 2) {
    std::uint8_t a = data[i], b = data[i + 1];
    switch (a % 4) {
      case 0:
      case 1: {
        // b gives both key and character: 75 % 15 = 0 picks Key::Char, and 75 is then the letter
        // 'K'.
        KeyEvent key{KEYS[b % std::size(KEYS)], 0, bool(a & 4), bool(a & 8), bool(a & 16)};
        if (key.key == Key::Char) key.ch = char32_t(b);
        dialog.handleKey(key);
        break;
      }
      case 2:
        // b = 100 clicks column 100 % 41 = 18 of row 100 / 41 = 2; column 40 lies just right of
        // the 40-column grid.
        dialog.handleClick({b % 41, (b / 41) % 17}, a & 4);
        break;
      case 3:
        dialog.handleWheel({b % 41, (b / 41) % 17}, (a & 4) ? 3 : -3);
        break;
    }
    dialog.paint(grid, look);
    (void)dialog.caret();
  }
  dialog.handleKey(KeyEvent{Key::Enter, 0});
  dialog.transferFromControls();
  if (!std::memchr(selection, 0, sizeof selection) || !std::memchr(spelling, 0, sizeof spelling) ||
      !std::memchr(other, 0, sizeof other) || index < -1 || index >= int(words.size()))
    std::abort();
  return 0;
}
