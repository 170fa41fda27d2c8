#pragma once
// Every message box of the program: a caption, the text, and the buttons and
// icon of its style (16 stop and OK, 36 question with Yes and No, 64
// information and OK).

#include <string_view>

#include "platform/window/window_system.h"

namespace qwell {

inline constexpr unsigned STYLE_FAILURE = 16;
inline constexpr unsigned STYLE_QUESTION = 36;
inline constexpr unsigned STYLE_NOTICE = 64;
inline constexpr int ANSWER_YES = 6;

inline int showMessage(platform::WindowSystem& windows, platform::HWND owner, std::string_view text,
                       std::string_view caption, unsigned style) {
  return windows.MessageBox(owner, text, caption, style);
}

}  // namespace qwell
