// SPDX-License-Identifier: MIT

#include "platform/help/help_on_help.h"

namespace qwell::platform {

// Supplies the built-in topics as one string in the help file format, which the browser parses
// when it is constructed. The view refers to a string literal, so it stays valid for the whole run
// of the program.
std::string_view helpOnHelpText() {
  // A link is written {text|number}, the number being the one after .contents or .topic: topic 1
  // leads to 2 and 3, and both lead back to 1. Renumbering a topic means changing the links to it
  // too.
  return R"(.contents 1 How to Use Help
The help window shows one topic at a time. It stands beside the window you are working in, and both stay usable: press F6 or click into a window to move between them.

= Following links
Words shown underlined are links to other topics. Press Tab to move to the next link and Shift+Tab to move to the one before; the link you are on is highlighted. Press Enter to go to its topic, or click the link with the mouse.

= Moving about
- {Keys of the help window|2}
- {The buttons at the top|3}

= Leaving help
Press Esc or choose Close to close the help window. Closing the program closes it too.

.topic 2 Keys of the help window
- Up and Down scroll one line, Page Up and Page Down one page, Home and End go to the start and the end of the topic; the mouse wheel scrolls too.
- Tab and Shift+Tab move between the links; Enter follows the highlighted link.
- Backspace goes back to the topic shown before.
- C shows the contents of the help file.
- F6 moves to the window you were working in; F6 there, or a click, brings you back.
- Esc closes the help window.

Back to {How to Use Help|1}.

.topic 3 The buttons at the top
- Contents shows the first topic of the help file, with links to all the others.
- Back returns to the topic you saw before this one, as far back as you like.
- Close closes the help window.

Back to {How to Use Help|1}.
)";
}

}  // namespace qwell::platform
