#pragma once
// SPDX-License-Identifier: MIT
// Every message box of the program: a caption, the text, and the buttons and
// icon of its style (STYLE_STOP, STYLE_QUESTION, STYLE_INFORMATION,
// STYLE_QUESTION_CANCEL), as the message table has them.

#include <string_view>

#include "platform/window/window_system.h"
#include "shell/commands/messages/message_table.h"

namespace qwell {

// The message table names its styles without the window layer (plain mode
// has none); these are the window layer's values.
static_assert(STYLE_STOP == int(platform::MB_OK | platform::MB_ICONSTOP));
static_assert(STYLE_QUESTION == int(platform::MB_YESNO | platform::MB_ICONQUESTION));
static_assert(STYLE_INFORMATION == int(platform::MB_OK | platform::MB_ICONINFORMATION));
static_assert(STYLE_QUESTION_CANCEL == int(platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION));

inline int showMessage(platform::WindowSystem& windows, platform::HWND owner, std::string_view text,
                       std::string_view caption, int style) {
  return windows.MessageBox(owner, text, caption, platform::UINT(style));
}

inline int showMessage(platform::WindowSystem& windows, platform::HWND owner,
                       const UserMessage& message) {
  return showMessage(windows, owner, message.text, message.caption, message.style);
}

}  // namespace qwell
