// SPDX-License-Identifier: MIT

#include "platform/dialogs/dialog_core.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "resources/qwell_ids.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

// The program's own dialogs, as the resource script has them.
const DialogTemplate& correctTemplate() {
  // The name must be one that the resources hold, since the result is dereferenced at once.
  return *qwellResources().findDialog("CORRECT_DIALOG");
}
const DialogTemplate& fullListTemplate() {
  return *qwellResources().findDialog("FULL_LIST");
}

// After the key come the character (0 here), shift, a flag that stays false, and alt. So
// key(Key::Tab, true) is Shift+Tab and key(Key::Down, false, true) is Alt+Down.
KeyEvent key(Key k, bool shift = false, bool alt = false) {
  return KeyEvent{k, 0, shift, false, alt};
}
// Going through unsigned char keeps a byte above 127 from being sign-extended where char is
// signed: 0xE9 stays 0xE9 instead of turning into 0xFFFFFFE9.
KeyEvent ch(char c) {
  return KeyEvent{Key::Char, char32_t(static_cast<unsigned char>(c))};
}
// Sends one key event per byte to whichever control has the focus at that moment, so a test moves
// the focus before it types into another field.
void type(DialogCore& d, std::string_view text) {
  for (char c : text) d.handleKey(ch(c));
}

// The arrays that the transfer reads and writes. Their size must equal the 51 given when the
// controls are bound (50 characters and the ending zero); AMismatchedTransferBufferIsRefused shows
// what a different size does.
struct CorrectData {
  std::vector<std::string>* words = nullptr;
  char selection[51] = "";
  char spelling[51] = "";
};

class CorrectDialogTest : public ::testing::Test {
 protected:
  // The order matters: the controls are bound first, the buffer then lists one field for each
  // bound control in the order of binding, and transferToControls comes last because it fills the
  // controls from those fields. `words` and `data` are declared before `dialog`, so they outlive
  // it.
  CorrectDialogTest() : dialog(correctTemplate()) {
    data.words = &words;
    combo = dialog.bindComboBox(WORD_FIELD_ID, 51);
    edit = dialog.bindEdit(SPELLING_FIELD_ID, 51);
    dialog.setTransferBuffer({comboBoxField(data.words, data.selection), textField(data.spelling)});
    dialog.transferToControls();
  }
  std::vector<std::string> words{"apple", "banana", "cherry"};
  CorrectData data;
  DialogCore dialog;
  ComboBoxControl* combo;
  EditControl* edit;
};

// One full round. The selection starts empty, so no entry is chosen and the first Down lands on
// index 0, the second on index 1. `data` is checked after Enter has ended the dialog, since OK is
// what reads the controls back.
TEST_F(CorrectDialogTest, OkReadsEveryBoundControlBack) {
  ASSERT_TRUE(dialog.transferIsValid());
  EXPECT_EQ(dialog.focused(), combo);  // the first control that takes the focus
  dialog.handleKey(key(Key::Down));    // shows the first entry
  EXPECT_EQ(combo->text(), "apple");
  dialog.handleKey(key(Key::Down));
  EXPECT_EQ(combo->text(), "banana");
  dialog.handleKey(key(Key::Tab));
  EXPECT_EQ(dialog.focused(), edit);
  type(dialog, "Banana");
  dialog.handleKey(key(Key::Enter));  // OK, the default button
  ASSERT_TRUE(dialog.ended());
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_STREQ(data.selection, "banana");
  EXPECT_STREQ(data.spelling, "Banana");
}

TEST_F(CorrectDialogTest, CancelAndEscReadNothing) {
  type(dialog, "typed");
  dialog.handleKey(key(Key::Escape));
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_STREQ(data.selection, "");

  // The first dialog has already ended, so the second way to cancel needs a new one. It shares the
  // same arrays, which must still be empty. Enter has to press the focused Cancel here and not the
  // default button, which would give 1.
  DialogCore other(correctTemplate());
  other.bindComboBox(WORD_FIELD_ID, 51);
  other.bindEdit(SPELLING_FIELD_ID, 51);
  other.setTransferBuffer({comboBoxField(data.words, data.selection), textField(data.spelling)});
  other.transferToControls();
  type(other, "typed");
  other.handleKey(key(Key::Tab));
  other.handleKey(key(Key::Tab));  // OK
  other.handleKey(key(Key::Tab));  // Cancel
  other.handleKey(key(Key::Enter));
  EXPECT_EQ(other.result(), 2);
  EXPECT_STREQ(data.selection, "");
}

// Each array holds 51 bytes, so 60 and 70 typed characters must both stop at 50 to leave room for
// the ending zero. A length of exactly 50 also shows that the field can be filled to its limit.
TEST_F(CorrectDialogTest, FieldsTakeAtMostFiftyCharacters) {
  type(dialog, std::string(60, 'x'));
  dialog.handleKey(key(Key::Tab));
  type(dialog, std::string(70, 'y'));
  dialog.handleKey(key(Key::Enter));
  EXPECT_EQ(std::strlen(data.selection), 50u);
  EXPECT_EQ(std::strlen(data.spelling), 50u);
}

TEST_F(CorrectDialogTest, EnterOnAFocusedButtonPressesThatButton) {
  std::vector<int> commands;
  struct Recording : DialogCore {
    using DialogCore::DialogCore;
    std::vector<int>* seen = nullptr;
    void onCommand(int id, int code) override {
      // The command is noted before it is passed on, so the base class still acts on it and the
      // dialog behaves as it normally would.
      if (id == ID_HELP) seen->push_back(id);
      DialogCore::onCommand(id, code);
    }
  } recording(correctTemplate());
  recording.seen = &commands;
  recording.handleKey(key(Key::Tab, true));  // back from the combo box: Help
  recording.handleKey(key(Key::Enter));
  // A character event with the character 0 must press nothing: the two entries expected below come
  // from Enter and Space.
  recording.handleKey(key(Key::Char));  // nothing
  recording.handleKey(ch(' '));         // Space presses it again
  EXPECT_EQ(commands, (std::vector<int>{ID_HELP, ID_HELP}));
  EXPECT_FALSE(recording.ended());  // Help leaves the dialog open
}

TEST_F(CorrectDialogTest, AltDownOpensTheListAndEnterOnlyClosesIt) {
  // While the list is open, Enter and Escape are used up by closing it and do not reach the
  // dialog's buttons. End moves to the last of the three entries, and the text follows at once,
  // before the list closes.
  dialog.handleKey(key(Key::Down, false, true));
  EXPECT_TRUE(combo->isOpen());
  dialog.handleKey(key(Key::End));
  EXPECT_EQ(combo->text(), "cherry");
  dialog.handleKey(key(Key::Enter));
  EXPECT_FALSE(combo->isOpen());
  EXPECT_FALSE(dialog.ended());
  dialog.handleKey(key(Key::Down, false, true));
  dialog.handleKey(key(Key::Escape));  // closes the list, not the dialog
  EXPECT_FALSE(combo->isOpen());
  EXPECT_FALSE(dialog.ended());
}

// With case ignored, both "Cat" (index 1) and "cattle" (index 2) begin with "CAT", and the lower
// index must win. The control takes over the spelling of the entry, which is why `current` reads
// "Cat" after OK.
TEST(DialogCore, AComboBoxSelectsItsFirstEntryBeginningWithTheText) {
  std::vector<std::string> words{"dog", "Cat", "cattle"};
  std::vector<std::string>* list = &words;
  char current[51] = "CAT";
  char count[6] = "3";
  std::int16_t highlighted = 1;
  std::vector<std::string> links{". (50%)", "cat (13%)", "dog (38%)"};
  std::vector<std::string>* linkList = &links;
  DialogCore dialog(fullListTemplate());
  StaticControl* countControl = dialog.bindStatic(COUNT_TEXT_ID, 6);
  ListBoxControl* box = dialog.bindListBox(LIST_BOX_ID);
  ComboBoxControl* combo = dialog.bindComboBox(WORD_COMBO_ID, 51);
  dialog.setTransferBuffer(
      {textField(count), listBoxField(linkList, highlighted), comboBoxField(list, current)});
  dialog.transferToControls();
  EXPECT_EQ(countControl->text(), "3");
  EXPECT_EQ(box->list().selected(), 1);
  EXPECT_EQ(combo->list().selected(), 1);
  EXPECT_EQ(combo->text(), "Cat");  // a drop-down list shows its entry

  // A highlight past the end selects nothing, and reads back as -1.
  highlighted = 7;
  // The field refers to `highlighted` itself, so a value set after setTransferBuffer is seen by
  // the next transfer. Three lines have the indexes 0 to 2, so 7 selects nothing, and Enter writes
  // -1 over it.
  dialog.transferToControls();
  EXPECT_EQ(box->list().selected(), -1);
  dialog.handleKey(key(Key::Enter));
  EXPECT_EQ(highlighted, -1);
  EXPECT_STREQ(current, "Cat");
}

TEST(DialogCore, TheDropDownListNotifiesSelectionChanges) {
  struct Watching : DialogCore {
    using DialogCore::DialogCore;
    std::vector<std::pair<int, int>> seen;
    void onCommand(int id, int code) override {
      // Commands from other controls are left out, so that the exact comparison at the end
      // concerns the combo box alone.
      if (id == WORD_COMBO_ID) seen.emplace_back(id, code);
      DialogCore::onCommand(id, code);
    }
  } dialog(fullListTemplate());
  std::vector<std::string> words{"ant", "bee", "cow"};
  std::vector<std::string>* list = &words;
  char current[51] = "ant";
  auto* combo = dialog.bindComboBox(WORD_COMBO_ID, 51);
  dialog.setTransferBuffer({comboBoxField(list, current)});
  dialog.transferToControls();
  dialog.setFocus(combo);
  // Down goes from "ant" to "bee", the letter jumps to "cow", and the last Down has nowhere to go.
  // Two changes must give exactly two notifications.
  dialog.handleKey(key(Key::Down));
  dialog.handleKey(ch('c'));
  dialog.handleKey(key(Key::Down));  // already the last: no change
  EXPECT_EQ(combo->text(), "cow");
  EXPECT_EQ(dialog.seen, (std::vector<std::pair<int, int>>{{WORD_COMBO_ID, CBN_SELCHANGE},
                                                           {WORD_COMBO_ID, CBN_SELCHANGE}}));
}

TEST(DialogCore, AMismatchedTransferBufferIsRefused) {
  // 10 bytes against the 51 that the edit field is bound with: the sizes must be equal, so the
  // transfer is refused.
  char small[10] = "";
  DialogCore dialog(correctTemplate());
  dialog.bindEdit(SPELLING_FIELD_ID, 51);
  dialog.setTransferBuffer({textField(small)});
  EXPECT_FALSE(dialog.transferIsValid());

  DialogCore missing(correctTemplate());
  // Asking for a list box under the id of another kind of control gives null, and the transfer is
  // then invalid even though no buffer was set.
  EXPECT_EQ(missing.bindListBox(SPELLING_FIELD_ID), nullptr);  // an edit field
  EXPECT_FALSE(missing.transferIsValid());
}

TEST(DialogCore, ClicksFocusAndPressControls) {
  DialogCore dialog(correctTemplate());
  std::vector<std::string> words{"one", "two"};
  std::vector<std::string>* list = &words;
  char selection[51] = "";
  char spelling[51] = "";
  auto* combo = dialog.bindComboBox(WORD_FIELD_ID, 51);
  auto* edit = dialog.bindEdit(SPELLING_FIELD_ID, 51);
  dialog.setTransferBuffer({comboBoxField(list, selection), textField(spelling)});
  dialog.transferToControls();
  dialog.handleClick({edit->rect().left + 1, edit->rect().top + edit->rect().height() / 2}, false);
  EXPECT_EQ(dialog.focused(), edit);
  // The combo box's arrow opens its list; a click on its frame does
  // nothing, on an entry takes it.
  dialog.handleClick({combo->rect().right - 1, combo->rect().top}, false);
  ASSERT_TRUE(combo->isOpen());
  // The open list begins one row below the field: top + 1 is its upper border, top + 2 holds "one"
  // and top + 3 holds "two".
  dialog.handleClick({combo->rect().left + 1, combo->rect().top + 1}, false);
  ASSERT_TRUE(combo->isOpen());
  dialog.handleClick({combo->rect().left + 1, combo->rect().top + 3}, false);
  EXPECT_FALSE(combo->isOpen());
  EXPECT_EQ(combo->text(), "two");
  const Control* ok = dialog.control(ID_OK);
  dialog.handleClick({ok->rect().left + 2, ok->rect().top + 1}, false);
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_STREQ(selection, "two");
}

TEST(DialogCore, ListBoxKeysClicksAndScrolling) {
  DialogCore dialog(fullListTemplate());
  std::vector<std::string> lines;
  // Adding 100 keeps the names equally long: "line100" to "line139" at the indexes 0 to 39.
  for (int i = 0; i < 40; ++i) lines.push_back("line" + std::to_string(100 + i));
  std::vector<std::string>* list = &lines;
  std::int16_t highlighted = 0;
  auto* box = dialog.bindListBox(LIST_BOX_ID);
  dialog.setTransferBuffer({listBoxField(list, highlighted)});
  dialog.transferToControls();
  dialog.setFocus(box);
  dialog.handleKey(key(Key::PageDown));
  // PageDown moves by one row less than the list shows, counted here from index 0.
  int page = box->list().visibleRows() - 1;
  EXPECT_EQ(box->list().selected(), page);
  dialog.handleKey(key(Key::End));
  EXPECT_EQ(box->list().selected(), 39);
  // The wheel scrolls without changing the selection.
  Point inside{box->rect().left + 2, box->rect().top + 2 - dialog.scroll()};
  // `inside` has the scroll taken off because clicks are given in rows of the view, while rect()
  // is in rows of the layout. A hundred steps up are far more than the 40 lines, so the list must
  // stop at 0.
  dialog.handleWheel(inside, -100);
  EXPECT_EQ(box->list().top(), 0);
  dialog.handleClick(inside, false);
  EXPECT_EQ(box->list().selected(), 1);  // row 1 inside the border
  dialog.handleKey(key(Key::Enter));
  EXPECT_EQ(highlighted, 1);
}

TEST(DialogCore, ATallDialogScrollsToTheFocus) {
  DialogCore dialog(fullListTemplate());  // 22 rows of layout
  dialog.setViewRows(10);
  const Control* ok = dialog.control(ID_OK);
  while (dialog.focused() != ok) dialog.handleKey(key(Key::Tab));
  // Layout rows less the scroll give rows of the ten-row view. `bottom` is exclusive, so 10 still
  // counts as inside. The last check, a scroll above 0, shows that the view did move.
  EXPECT_GE(ok->rect().top - dialog.scroll(), 0);
  EXPECT_LE(ok->rect().bottom - dialog.scroll(), 10);
  EXPECT_GT(dialog.scroll(), 0);
}

TEST(DialogCore, PaintShowsFacesTextAndTheOpenListApart) {
  DialogCore dialog(correctTemplate());
  std::vector<std::string> words{"alpha", "beta"};
  std::vector<std::string>* list = &words;
  char selection[51] = "";
  char spelling[51] = "";
  dialog.bindComboBox(WORD_FIELD_ID, 51);
  dialog.bindEdit(SPELLING_FIELD_ID, 51);
  dialog.setTransferBuffer({comboBoxField(list, selection), textField(spelling)});
  dialog.transferToControls();
  // Opening the list before painting gives the "beta" check its meaning: the entry is on show, yet
  // paint leaves it out of the dialog's own grid.
  dialog.handleKey(key(Key::Down, false, true));
  CellGrid grid(dialog.layoutSize());
  dialog.paint(grid, DialogLook::from(Theme(true)));
  auto rowText = [&](int y) {
    std::u32string s;
    for (int x = 0; x < grid.width(); ++x) s += grid.at(x, y).ch;
    return s;
  };
  std::u32string all;
  // The line break after each row keeps a search from matching text that runs from the end of one
  // row into the next.
  for (int y = 0; y < grid.height(); ++y) all += rowText(y) + U"\n";
  EXPECT_NE(all.find(U"Select a Word to Correct"), std::u32string::npos);
  EXPECT_EQ(all.find(U"\u00BBOK"), std::u32string::npos);  // only the focused button is marked
  EXPECT_NE(all.find(U"OK"), std::u32string::npos);
  EXPECT_NE(all.find(U"Cancel"), std::u32string::npos);
  EXPECT_NE(all.find(U"Help"), std::u32string::npos);
  EXPECT_EQ(all.find(U"beta"), std::u32string::npos) << "the open list is drawn apart";

  // The open list: framed, as tall as its entries, with a disabled scroll bar.
  auto box = dialog.openPopup();
  ASSERT_TRUE(box);
  CellGrid popup = dialog.paintPopup(DialogLook::from(Theme(true)));
  // Two entries and the borders above and below them make 4 rows.
  ASSERT_EQ(popup.height(), 4);
  EXPECT_EQ(popup.width(), box->width());
  auto popupRow = [&](int y) {
    std::u32string s;
    for (int x = 0; x < popup.width(); ++x) s += popup.at(x, y).ch;
    return s;
  };
  EXPECT_EQ(popupRow(0).front(), U'┌');
  EXPECT_EQ(popupRow(1).substr(0, 6), U"│alpha");
  EXPECT_EQ(popupRow(2).substr(0, 5), U"│beta");
  EXPECT_EQ(popupRow(3).back(), U'┘');
  // The last column is the border, so the scroll bar stands at width - 2, with its up arrow on the
  // row of the first entry.
  EXPECT_EQ(popupRow(1)[std::size_t(popup.width() - 2)], U'▲');
}

}  // namespace
}  // namespace qwell::platform
