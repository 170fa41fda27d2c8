// SPDX-License-Identifier: MIT

#include "platform/window/input_router.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace qwell::platform {
namespace {

using std::chrono::milliseconds;

// Checks which presses DoubleClickRule reports as the second of a double click, from runs of
// presses with a receiver, a cell and a delay. Each run gets a new rule and a clock moved by hand,
// so the test does not wait and no press carries over to the next run.
struct Press {
  HWND receiver;
  Point cell;
  milliseconds after;  // since the press before
};

// Each row is a run of presses and which of them are the second of a
// double click.
TEST(DoubleClickRule, PairsTwoQuickPressesOnOneCellForOneReceiverOnly) {
  const HWND a{1}, b{2}, none{};
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<bool> doubles;
  };
  // The limit itself still counts: 500 ms pairs and 501 does not. A pair uses up both presses, so
  // four quick ones give false, true, false, true.
  const std::vector<Case> cases = {
      {"quick, on one cell", {{a, {3, 2}, {}}, {a, {3, 2}, milliseconds(200)}}, {false, true}},
      {"at the end of the interval",
       {{a, {3, 2}, {}}, {a, {3, 2}, milliseconds(500)}},
       {false, true}},
      {"too slow", {{a, {3, 2}, {}}, {a, {3, 2}, milliseconds(501)}}, {false, false}},
      {"quick, on two cells", {{a, {3, 2}, {}}, {a, {4, 2}, milliseconds(100)}}, {false, false}},
      {"quick, on two rows", {{a, {3, 2}, {}}, {a, {3, 3}, milliseconds(100)}}, {false, false}},
      {"quick, for two receivers",
       {{a, {3, 2}, {}}, {b, {3, 2}, milliseconds(100)}},
       {false, false}},
      {"presses for no receiver",
       {{none, {3, 2}, {}}, {none, {3, 2}, milliseconds(100)}},
       {false, false}},
      {"a third quick press starts again",
       {{a, {3, 2}, {}},
        {a, {3, 2}, milliseconds(100)},
        {a, {3, 2}, milliseconds(100)},
        {a, {3, 2}, milliseconds(100)}},
       {false, true, false, true}},
      {"a press on another cell between",
       {{a, {3, 2}, {}}, {a, {9, 2}, milliseconds(100)}, {a, {3, 2}, milliseconds(100)}},
       {false, false, false}},
  };
  for (const Case& c : cases) {
    // The first press comes at 1000 ms, so even a zero time stamp lies further back than the
    // interval of 500.
    auto now = std::chrono::steady_clock::time_point{} + milliseconds(1000);
    DoubleClickRule rule(milliseconds(500), [&] { return now; });
    std::vector<bool> doubles;
    for (const Press& press : c.presses) {
      // Moved before the press, because the rule reads the time through the lambda's reference to
      // now.
      now += press.after;
      doubles.push_back(rule.press(press.receiver, press.cell));
    }
    EXPECT_EQ(doubles, c.doubles) << c.name;
  }
}

}  // namespace
}  // namespace qwell::platform
