#pragma once
// SPDX-License-Identifier: MIT
// What a command did to the Dictionary, as it tells the menu once it
// returns: the menu keeps the change for Undo and knows from it alone
// whether the Dictionary now matches its file.

#include <string>

namespace qwell {

struct DictionaryEffect {
  // The command may have changed the words or their links: the change is
  // kept for Undo, if there was one.
  bool changed = false;
  // What it changed the Dictionary by, for the Undo item: the word deleted
  // or corrected, the file imported or opened (without its folder).
  std::string subject{};
  // The Dictionary is now what a file holds (loaded from it, or saved to
  // it), or after New Dictionary holds nothing that could be lost: the
  // state it is in is the saved one.
  bool matchesFile = false;
  // The file it matches, with its folder; empty after New Dictionary.
  std::string file{};
};

}  // namespace qwell
