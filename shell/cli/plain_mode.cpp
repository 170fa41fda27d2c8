#include "shell/cli/plain_mode.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <string>

#include "engine/conversation.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/pending_temporary.h"

namespace qwell {

namespace {

// A message box becomes one line: its caption, then its text.
void writeMessageLine(Console& console, const UserMessage& message) {
  console.writeText(message.caption);
  console.writeText(": ");
  console.writeText(message.text);
  console.writeText(LINE_END);
}

void writeRelease(Console& console) {
  console.writeText(LINE_END);
  console.writeText(LINE_END);
  console.writeText("Deallocating dictionary memory.");
  console.writeText(LINE_END);
}

bool localeUsesUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::ptrdiff_t readStandardInput(std::span<char> into) {
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, into.data(), into.size());
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool writeStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(std::size_t(put));
  }
  return true;
}

}  // namespace

int runPlainSession(const CommandLine& commandLine, PlainConsole& console, FileSystem& fileSystem,
                    std::FILE* errors) {
  auto dictionary = std::make_unique<Dictionary>();
  SeededRandom random;
  writeBanner(console);
  allocateDictionary(console, *dictionary, random, commandLine.seed);
  // The store is empty, so the load asks nothing.
  if (commandLine.dictionaryFile) {
    writeMessageLine(console,
                     loadDictionaryFile(fileSystem, *commandLine.dictionaryFile, *dictionary));
  }
  runConversation(console, *dictionary, random);

  int status = 0;
  if (console.inputFailed()) {
    std::fprintf(errors, "qwell: cannot read standard input: the conversation ends here\n");
    status = EXIT_PLAIN_FAILURE;
  }
  if (commandLine.saveFile) {
    SavePlan plan = planDictionarySave(fileSystem, *commandLine.saveFile);
    UserMessage saved = saveDictionaryFile(fileSystem, plan.fileName, *dictionary);
    if (saved.style == STYLE_STOP) {
      // The failure with the file's name, then the reason on its own line.
      std::string_view text = saved.text;
      std::size_t lineEnd = std::min(text.find('\n'), text.size());
      std::fprintf(errors, "qwell: %s: %.*s (%s)\n", saved.caption.c_str(), int(lineEnd),
                   text.data(), plan.fileName.c_str());
      if (lineEnd < text.size())
        std::fprintf(errors, "qwell: %s\n", std::string(text.substr(lineEnd + 1)).c_str());
      status = EXIT_PLAIN_FAILURE;
    } else {
      // The last prompt's row is still open.
      console.writeText(LINE_END);
      writeMessageLine(console, saved);
    }
  }
  writeRelease(console);
  dictionary.reset();
  if (!console.flush()) {
    std::fprintf(errors, "qwell: cannot write standard output\n");
    status = EXIT_PLAIN_FAILURE;
  }
  return status;
}

int runPlainMode(const CommandLine& commandLine) {
  // A save cut short by a signal leaves no temporary file.
  removePendingTemporaryOnSignals();
  PlainConsole console({readStandardInput, writeStandardOutput, localeUsesUtf8()});
  return runPlainSession(commandLine, console, systemFileSystem(), stderr);
}

}  // namespace qwell
