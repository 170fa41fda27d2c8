// SPDX-License-Identifier: MIT

#include "shell/cli/program_entry.h"

#include <unistd.h>

#include <cstdio>

#include "shell/cli/error_output.h"
#include "shell/cli/plain_mode.h"

namespace qwell {

namespace {

int refuse(const std::string& why) {
  writeErrorLine(stderr, why);
  writeLines(stderr, usageText() + "Try 'qwell --help' for more.\n");
  return EXIT_USAGE;
}

int print(const std::string& text) {
  writeLines(stdout, text);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : EXIT_PLAIN_FAILURE;
}

}  // namespace

int runQwell(int argc, char** argv, const WindowedProgram& windowed,
             const TerminalCheck& whyNoWindow) {
  CommandLine commandLine = parseProgramArguments(argc, argv);
  switch (commandLine.action) {
    case CommandLine::Action::Refuse:
      return refuse(commandLine.error);
    case CommandLine::Action::ShowHelp:
      return print(helpText());
    case CommandLine::Action::ShowVersion:
      return print(versionText());
    case CommandLine::Action::Converse:
      break;
  }
  // A desktop window needs no terminal: the desktop starts it with none.
  if (!commandLine.window) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return runPlainMode(commandLine);
    if (std::optional<std::string> why = whyNoWindow ? whyNoWindow() : std::nullopt) {
      writeErrorLine(stderr, *why + ": the conversation goes on in plain lines");
      return runPlainMode(commandLine);
    }
  }
  // The window has Save Dictionary in its menu; a save of its own at the end
  // would write over a file without the question the menu asks.
  if (commandLine.saveFile) return refuse("--save works only in plain mode");
  // The window has Import, Statistics, Explain Last Reply, Talk About a Word
  // and Replies About What You Say in its menu.
  if (!commandLine.importFiles.empty() || commandLine.explain || commandLine.stats)
    return refuse("--import, --explain and --stats work only in plain mode");
  if (commandLine.aboutWord || commandLine.aboutWhatIsSaid)
    return refuse("--about and --about-what-is-said work only in plain mode");
  return windowed(commandLine);
}

}  // namespace qwell
