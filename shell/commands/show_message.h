#pragma once
// SPDX-License-Identifier: MIT
// Every message box of the program: a caption, the text, and the buttons and
// icon of its style (STYLE_STOP, STYLE_QUESTION, STYLE_INFORMATION).

#include <string_view>

#include "engine/user_message.h"
#include "platform/window/window_system.h"

namespace qwell {

inline int showMessage(platform::WindowSystem& windows, platform::HWND owner, std::string_view text,
                       std::string_view caption, int style) {
  return windows.MessageBox(owner, text, caption, platform::UINT(style));
}

inline int showMessage(platform::WindowSystem& windows, platform::HWND owner,
                       const UserMessage& message) {
  return showMessage(windows, owner, message.text, message.caption, message.style);
}

}  // namespace qwell
