// SPDX-License-Identifier: MIT

#include "shell/cli/command_line.h"

#include <charconv>
#include <string_view>
#include <vector>

#ifndef QWELL_VERSION
// Used only when the build does not define QWELL_VERSION itself. A replacement must be a string
// literal too, since versionText() joins it to the literals beside it.
#define QWELL_VERSION "1.0"
#endif

namespace qwell {

namespace {

// Starts from a fresh CommandLine, so whatever was read before the refusal is dropped and only the
// action and the error are set.
CommandLine refuse(std::string error) {
  CommandLine refused;
  refused.action = CommandLine::Action::Refuse;
  refused.error = std::move(error);
  return refused;
}

// A whole number of decimal digits only: no sign, no blanks, no overflow.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  // The empty test comes first because front() needs at least one character.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character that is no digit, so "12x" is caught
  // only by comparing the end. 18446744073709551616, one past the largest value, is caught by the
  // error code.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// One pass from left to right that returns at the first word it must refuse, so the error names
// the earliest problem. Only the rule that ties --scale to --window waits for the end.
CommandLine parseCommandLine(std::span<const char* const> arguments) {
  CommandLine parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view word = arguments[i] != nullptr ? arguments[i] : "";
    // A lone "-" is too short to be an option and counts as a file name, as does every word after
    // "--".
    bool isOption = !optionsEnded && word.size() > 1 && word.front() == '-';
    if (!isOption) {
      if (parsed.dictionaryFile) return refuse("only one dictionary file can be opened");
      parsed.dictionaryFile = std::string(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once with a fresh result: "--help --bogus" shows the help, while "--bogus --help"
    // is refused.
    if (word == "--help" || word == "--version") {
      CommandLine shown;
      shown.action =
          word == "--help" ? CommandLine::Action::ShowHelp : CommandLine::Action::ShowVersion;
      return shown;
    }
    // Flags are compared as whole words, so "--stats=1" does not match here and is refused below
    // as unknown.
    if (word == "--explain" || word == "--stats") {
      (word == "--explain" ? parsed.explain : parsed.stats) = true;
      continue;
    }
    if (word == "--window") {
      parsed.window = true;
      continue;
    }
    if (word == "--about-what-is-said") {
      parsed.aboutWhatIsSaid = true;
      continue;
    }

    // Only the first '=' splits: "--save=a=b.dic" names the file "a=b.dic". Without one, find()
    // gives npos and the name is the whole word.
    std::string_view name = word.substr(0, word.find('='));
    if (name != "--seed" && name != "--save" && name != "--import" && name != "--scale" &&
        name != "--about") {
      return refuse("unknown option '" + std::string(word) + "'");
    }
    // Optional, so that an empty value, as in "--about=", differs from a missing one.
    std::optional<std::string_view> value;
    if (name.size() < word.size()) {
      value = word.substr(name.size() + 1);
    } else if (i + 1 < arguments.size() && arguments[i + 1] != nullptr) {
      // The next word is taken whatever it looks like: "--save --stats" names a file "--stats".
      // Advancing i keeps the loop from reading it again.
      value = arguments[++i];
    }
    if (!value) return refuse("option '" + std::string(name) + "' needs a value");
    if (name == "--seed") {
      parsed.seed = parseSeed(*value);
      if (!parsed.seed) {
        return refuse("'" + std::string(*value) + "' is not a whole number from 0 to " +
                      std::to_string(UINT64_MAX));
      }
    } else if (name == "--scale") {
      std::optional<std::uint64_t> scale = parseSeed(*value);
      // The range is tested before the narrowing to int; otherwise 4294967297 could pass as 1.
      // Refusing 0 keeps it free to mean that no scale was given.
      if (!scale || *scale < 1 || *scale > MAX_WINDOW_SCALE)
        return refuse("'" + std::string(*value) + "' is not a scale from 1 to " +
                      std::to_string(MAX_WINDOW_SCALE));
      parsed.scale = int(*scale);
    } else if (name == "--about") {
      // An empty word is a word too: one learned from a line of digits.
      parsed.aboutWord = std::string(*value);
    } else {
      if (value->empty()) return refuse("option '" + std::string(name) + "' needs a file name");
      if (name == "--save") {
        parsed.saveFile = std::string(*value);
      } else {
        // Imports add up in the order given, whereas a repeated --save replaces the earlier name.
        parsed.importFiles.emplace_back(*value);
      }
    }
  }
  // Checked after the loop because --window may follow --scale.
  if (parsed.scale && !parsed.window) return refuse("--scale works only with --window");
  return parsed;
}

CommandLine parseProgramArguments(int argc, char** argv) {
  // With an argc of 0 there is no program name to skip, and the range is empty. The vector may end
  // with this call, since the result holds its own copies of the texts.
  std::vector<const char*> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return parseCommandLine(arguments);
}

std::string usageText() {
  return "usage: qwell [--seed N] [--save FILE] [DICTIONARY]\n"
         "             [--import FILE]... [--explain] [--stats]\n"
         "             [--about WORD] [--about-what-is-said]\n"
         "       qwell --window [--scale N] [--seed N] [DICTIONARY]\n"
         "       qwell --help | --version\n";
}

// Begins with usageText(), so the synopsis is written once. The scale's upper limit is spelled out
// in the text and must follow MAX_WINDOW_SCALE if that changes.
std::string helpText() {
  return usageText() +
         "\n"
         "QWELL learns which word follows which from every line it is told, and\n"
         "answers each line with a sentence of its own.\n"
         "\n"
         "  DICTIONARY     open this dictionary file (.dic) at start-up\n"
         "  --seed N       seed the random source with N instead of the time of day,\n"
         "                 so that a conversation can be replayed\n"
         "  --save FILE    in plain mode, save the dictionary when the input ends\n"
         "                 (the name before its first '.', then .dic)\n"
         "  --import FILE  in plain mode, learn this text file before the conversation,\n"
         "                 as Import Text File does; may be given more than once\n"
         "  --explain      in plain mode, after each reply one line a step of its walk:\n"
         "                 '  FROM -> TO  COUNT/TOTAL  PERCENT%' ('<-' for a step back\n"
         "                 to the word before, in a reply about a word)\n"
         "  --about WORD   in plain mode, when the input ends, one reply that passes\n"
         "                 through WORD, as Talk About a Word says it\n"
         "  --about-what-is-said\n"
         "                 in plain mode, reply to each line about its rarest known word,\n"
         "                 as Replies About What You Say does\n"
         "  --stats        in plain mode, when the input ends, write the Dictionary's\n"
         "                 figures and what its limits left out to standard error\n"
         "  --window       open in a desktop window of its own instead of the terminal\n"
         "  --scale N      draw the desktop window's pixels N times as large (1 to 16;\n"
         "                 the largest that fits the screen unless given)\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n"
         "\n"
         "When standard input or output is not a terminal, QWELL reads one line at\n"
         "a time from standard input and writes the conversation to standard output.\n";
}

std::string versionText() {
  return "qwell " QWELL_VERSION "\n";
}

}  // namespace qwell
