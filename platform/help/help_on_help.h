#pragma once
// SPDX-License-Identifier: MIT
// The help engine's own topics: how to use the help window. They need no
// help file.

#include <string_view>

namespace qwell::platform {

// The topics in the help file format.
std::string_view helpOnHelpText();

}  // namespace qwell::platform
