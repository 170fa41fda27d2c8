#include "shell/help_link.h"

namespace qwell {

void winHelp(platform::HWND, std::string_view, unsigned, std::uint32_t) {}

}  // namespace qwell
