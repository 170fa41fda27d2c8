#pragma once
// SPDX-License-Identifier: MIT
// Where the horizontal lines of a dialog go in cells. A line the template
// puts in a gap between texts, frames and controls may round into a row
// that one of them takes; it then moves to the row above or below when
// that is free and lies within the same frames, or is left out: the edge
// or text it met already divides the dialog there.

#include <memory>
#include <vector>

#include "platform/dialogs/control.h"

namespace qwell::platform {

void placeHorizontalRules(const std::vector<std::unique_ptr<Control>>& controls);

}  // namespace qwell::platform
