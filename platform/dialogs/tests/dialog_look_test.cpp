// SPDX-License-Identifier: MIT
// Fields must show as fields, and the focus must show, on every kind of
// terminal: 16 colours, 8 colours and none at all.

#include <gtest/gtest.h>

#include "platform/dialogs/dialog_core.h"
#include "platform/terminal/color_mapping.h"
#include "resources/qwell_ids.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

struct TerminalKind {
  const char* name;
  bool noColor;
  int colors;
};

constexpr TerminalKind KINDS[] = {
    {"16 colours", false, 16},
    {"8 colours", false, 8},
    {"no colour", true, 0},
};

class FieldsShow : public ::testing::TestWithParam<TerminalKind> {
 protected:
  explicit FieldsShow() : dialog(*qwellResources().findDialog("CORRECT_DIALOG")) {}
  CellGrid paint() {
    CellGrid grid(dialog.layoutSize());
    dialog.paint(grid, DialogLook::from(Theme(GetParam().noColor)));
    return grid;
  }
  TerminalStyle shown(const CellGrid& grid, Point at) const {
    return terminalStyle(grid.at(at.x, at.y), GetParam().colors);
  }
  // A cell inside the control, and the dialog's body beside it.
  void expectStandsOut(const CellGrid& grid, const Control& c, const char* what) const {
    Point inside{c.rect().left + 1, c.rect().top};
    Point beside{c.rect().left - 1, c.rect().top};
    ASSERT_EQ(grid.at(beside.x, beside.y).ch, U' ');
    EXPECT_NE(shown(grid, inside), shown(grid, beside)) << what;
  }
  DialogCore dialog;
};

TEST_P(FieldsShow, TheEditFieldAndTheComboBoxStandOutFromTheDialog) {
  Control* combo = dialog.control(WORD_FIELD_ID);
  Control* edit = dialog.control(SPELLING_FIELD_ID);
  ASSERT_TRUE(combo && edit);
  // The combo box has the focus first; the edit field shows as a field.
  expectStandsOut(paint(), *edit, "edit field without the focus");
  expectStandsOut(paint(), *combo, "combo box with the focus");
  dialog.setFocus(edit);
  expectStandsOut(paint(), *combo, "combo box without the focus");
}

TEST_P(FieldsShow, TheFocusedButtonDiffersFromTheOthers) {
  Control* ok = dialog.control(ID_OK);
  Control* cancel = dialog.control(ID_CANCEL);
  ASSERT_TRUE(ok && cancel);
  dialog.setFocus(cancel);
  CellGrid grid = paint();
  Point inOk{ok->rect().left + 1, ok->rect().top + 1};
  Point inCancel{cancel->rect().left + 1, cancel->rect().top + 1};
  EXPECT_NE(shown(grid, inOk), shown(grid, inCancel));
}

INSTANTIATE_TEST_SUITE_P(Terminals, FieldsShow, ::testing::ValuesIn(KINDS), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return "t" + name;
});

}  // namespace
}  // namespace qwell::platform
