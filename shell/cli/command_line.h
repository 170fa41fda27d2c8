#pragma once
// SPDX-License-Identifier: MIT
// What the program is asked to do on its command line:
//   qwell [--seed N] [--save FILE] [DICTIONARY]
//         [--import FILE]... [--explain] [--stats]
//         [--about WORD] [--about-what-is-said]
//   qwell --window [--scale N] [--seed N] [DICTIONARY]
//   qwell --help | --version

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qwell {

inline constexpr int EXIT_USAGE = 2;
inline constexpr int MAX_WINDOW_SCALE = 16;

struct CommandLine {
  enum class Action { Converse, ShowHelp, ShowVersion, Refuse };

  Action action = Action::Converse;
  std::optional<std::uint64_t> seed;          // replaces the time of day
  std::optional<std::string> saveFile;        // plain mode saves here at the end
  std::optional<std::string> dictionaryFile;  // opened once the store is made
  std::string error;                          // why it was refused, for Refuse
  std::vector<std::string> importFiles;       // plain mode learns these first
  bool explain = false;                       // plain mode explains each reply
  std::optional<std::string> aboutWord;       // plain mode's reply about it at the end
  bool aboutWhatIsSaid = false;               // plain mode's replies about what is said
  bool stats = false;                         // plain mode's figures at the end
  bool window = false;                        // in a desktop window of its own
  int scale = 0;                              // its pixels' size; 0: the largest that fits
};

// `arguments` are the words after the program's name. Options may come in
// any order, "--seed=N" and "--save=FILE" work too, and "--" ends the
// options so that a file name may start with "-".
CommandLine parseCommandLine(std::span<const char* const> arguments);
// The same for main()'s own argc and argv, the program's name left out.
CommandLine parseProgramArguments(int argc, char** argv);

// The one-line synopsis shown after a refusal.
std::string usageText();
// The synopsis with every option explained, for --help.
std::string helpText();
std::string versionText();

}  // namespace qwell
