#pragma once
// SPDX-License-Identifier: MIT
// What a command tells the user when it ends or asks: a message box's text,
// caption and style. The commands return these so the shell only shows them.

#include <string>

namespace qwell {

// Message box styles: a failure (stop icon, OK), a question (question icon,
// Yes and No), a completion notice (information icon, OK).
inline constexpr int STYLE_STOP = 16;
inline constexpr int STYLE_QUESTION = 36;
inline constexpr int STYLE_INFORMATION = 64;
// A question with Yes, No and Cancel.
inline constexpr int STYLE_QUESTION_CANCEL = 35;
// The answers of a question's Yes, No and Cancel buttons.
inline constexpr int ANSWER_YES = 6;
inline constexpr int ANSWER_NO = 7;
inline constexpr int ANSWER_CANCEL = 2;

struct UserMessage {
  std::string text;
  std::string caption;
  int style = STYLE_INFORMATION;

  friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

}  // namespace qwell
