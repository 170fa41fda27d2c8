// SPDX-License-Identifier: MIT

#include "platform/dialogs/rule_rows.h"

#include "platform/dialogs/input_controls.h"
#include "platform/dialogs/static_controls.h"

namespace qwell::platform {

namespace {

// Checks each horizontal line of a dialog against the other controls and settles its final row.
// placeHorizontalRules asks rowIsTaken about the line's own row and, when that is in use, about
// its neighbours, while sameFrames turns down a row across a frame's edge. The outcome is stored
// in the ShadeControl itself, whose paint reads it later. Lines do not count as obstacles to each
// other, so the order of the controls makes no difference.
bool overlaps(int left, int right, const CellRect& r) {
  return left < r.right && r.left < right;
}

// A panel of a single row has no inside, so it cannot separate two rows.
bool isFrame(const ShadeControl& shade) {
  return !shade.isLine() && shade.rect().height() >= 2;
}

// Whether anything but `rule` uses cells of `row` under the rule.
bool rowIsTaken(const std::vector<std::unique_ptr<Control>>& controls, const Control& rule,
                int row) {
  int left = rule.rect().left, right = rule.rect().right;
  for (const auto& c : controls) {
    if (c.get() == &rule) continue;
    // A combo box takes the row of its field; its list opens over the rest.
    CellRect r = c->rect();
    if (dynamic_cast<const ComboBoxControl*>(c.get())) r.bottom = r.top + 1;
    if (!overlaps(left, right, r) || row < r.top || row >= r.bottom) continue;
    if (auto* shade = dynamic_cast<const ShadeControl*>(c.get())) {
      if (shade->isLine()) continue;
      // Of a panel with top 2 and bottom 7, rows 2 and 6 are taken and rows 3 to 5 are free,
      // because bottom is exclusive.
      if (row == r.top || row == r.bottom - 1) return true;  // an edge
      continue;                                              // inside a panel
    }
    if (auto* text = dynamic_cast<const StaticControl*>(c.get())) {
      // Only rows that hold wrapped text count: two lines in a control four rows high leave its
      // last two rows free.
      int lines = int(wrapText(text->text(), r.width()).size());
      if (row - r.top < lines) return true;
      continue;
    }
    return true;  // buttons, fields, lists, pictures
  }
  return false;
}

// Whether `a` and `b` lie inside the same frames.
bool sameFrames(const std::vector<std::unique_ptr<Control>>& controls, const Control& rule, int a,
                int b) {
  for (const auto& c : controls) {
    auto* shade = dynamic_cast<const ShadeControl*>(c.get());
    if (!shade || !isFrame(*shade) || !overlaps(rule.rect().left, rule.rect().right, c->rect()))
      continue;
    const CellRect& r = c->rect();
    // An edge counts as outside. A line that rounded onto a frame's top edge at row 2 may
    // therefore move out to row 1 but not in to row 3.
    bool insideA = a > r.top && a < r.bottom - 1;
    bool insideB = b > r.top && b < r.bottom - 1;
    if (insideA != insideB) return false;
  }
  return true;
}

}  // namespace

void placeHorizontalRules(const std::vector<std::unique_ptr<Control>>& controls) {
  for (const auto& c : controls) {
    auto* rule = dynamic_cast<ShadeControl*>(c.get());
    if (!rule || rule->shape() != ShadeControl::Shape::HorizontalLine) continue;
    int row = rule->line();
    if (!rowIsTaken(controls, *rule, row)) continue;
    bool moved = false;
    // The row above wins when both are free.
    for (int candidate : {row - 1, row + 1}) {
      if (candidate < 0 || rowIsTaken(controls, *rule, candidate) ||
          !sameFrames(controls, *rule, row, candidate))
        continue;
      rule->setLine(candidate, true);
      moved = true;
      break;
    }
    // The row is kept and only the drawing is switched off.
    if (!moved) rule->setLine(row, false);
  }
}

}  // namespace qwell::platform
