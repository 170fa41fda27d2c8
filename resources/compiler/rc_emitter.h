#pragma once
// SPDX-License-Identifier: MIT
// Writes a resource table as a C++ source file that defines
// qwell::qwellResources() (declared in resources/qwell_resources.h).

#include <string>
#include <string_view>

#include "platform/resource_types.h"

namespace qwell::rc {

// `scriptName` only goes into the file's opening comment.
std::string emitResourceSource(const platform::ResourceTable& table, std::string_view scriptName);

// A C++ string literal holding exactly `text`'s bytes.
std::string cppStringLiteral(std::string_view text);

}  // namespace qwell::rc
