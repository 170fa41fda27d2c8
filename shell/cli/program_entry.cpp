// SPDX-License-Identifier: MIT

#include "shell/cli/program_entry.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "shell/cli/plain_mode.h"

namespace qwell {

namespace {

int refuse(const std::string& why) {
  std::fprintf(stderr, "qwell: %s\n%sTry 'qwell --help' for more.\n", why.c_str(),
               usageText().c_str());
  return EXIT_USAGE;
}

int print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : EXIT_PLAIN_FAILURE;
}

}  // namespace

int runQwell(int argc, char** argv, const WindowedProgram& windowed) {
  std::vector<const char*> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine commandLine = parseCommandLine(arguments);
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
  if (commandLine.window) {
    if (commandLine.saveFile) return refuse("--save works only in plain mode");
    return windowed(commandLine);
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return runPlainMode(commandLine);
  // The window has Save Dictionary in its menu; a save of its own at the end
  // would write over a file without the question the menu asks.
  if (commandLine.saveFile) return refuse("--save works only in plain mode");
  return windowed(commandLine);
}

}  // namespace qwell
