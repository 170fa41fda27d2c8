#pragma once
// SPDX-License-Identifier: MIT
// Writes a resource table as a C++ source file that defines
// qwell::qwellResources() (declared in resources/qwell_resources.h).

#include <string>
#include <string_view>

#include "platform/resource_types.h"
#include "resources/compiler/rc_lexer.h"

namespace qwell::rc {

// `scriptName` only goes into the file's opening comment.
std::string emitResourceSource(const platform::ResourceTable& table, std::string_view scriptName);

// Writes the script's named numbers as a C++ header of constants in
// namespace qwell (included as "resources/qwell_ids.h"): an int each, or a
// std::uint32_t for a number above the int's range.
std::string emitIdHeader(const std::vector<NamedNumber>& names, std::string_view scriptName);

// A C++ string literal holding exactly `text`'s bytes.
std::string cppStringLiteral(std::string_view text);

}  // namespace qwell::rc
