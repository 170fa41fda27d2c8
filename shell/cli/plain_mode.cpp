#include "shell/cli/plain_mode.h"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <string>

#include "engine/conversation.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/import_left_out.h"
#include "files/opened_file.h"
#include "files/text_import.h"
#include "maintenance/dictionary_statistics.h"
#include "maintenance/reply_explanation.h"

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

// Learns each --import file as the Import command does. A file that cannot
// be read is reported on `errors`; returns whether every file was read.
bool importFiles(const CommandLine& commandLine, Console& console, FileSystem& fileSystem,
                 Dictionary& dictionary, LearningTally& learned, std::FILE* errors) {
  bool allRead = true;
  for (const std::string& path : commandLine.importFiles) {
    OpenedFile opened = openFileToRead(fileSystem, path);
    LearningTally imported;
    UserMessage done = opened.failure ? *opened.failure
                                      : importOpenedText(*opened.file, dictionary, {}, &imported);
    learned += imported;
    if (done.style == STYLE_STOP) {
      std::fprintf(errors, "qwell: %s: %s (%s)\n", done.caption.c_str(), done.text.c_str(),
                   path.c_str());
      allRead = false;
      continue;
    }
    writeMessageLine(console, done);
    if (auto notice = leftOutNotice(imported)) writeMessageLine(console, *notice);
  }
  return allRead;
}

// After each reply, one line a step of its walk.
void writeExplanation(Console& console, const Dictionary& dictionary, const ReplyWalk& walk) {
  for (const WalkStep& step : walk.steps()) {
    console.writeText("  ");
    console.writeText(explainStep(dictionary, step));
    console.writeText(LINE_END);
  }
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
  LearningTally learned;
  bool importsRead = importFiles(commandLine, console, fileSystem, *dictionary, learned, errors);

  ReplyWalk walk;
  ConversationHooks hooks;
  hooks.typedTally = &learned;
  if (commandLine.explain) {
    hooks.walk = &walk;
    hooks.afterReply = [&] { writeExplanation(console, *dictionary, walk); };
  }
  runConversation(console, *dictionary, random, hooks);

  int status = importsRead ? 0 : EXIT_PLAIN_FAILURE;
  if (commandLine.stats) {
    for (const std::string& line : statisticsLines(gatherStatistics(*dictionary), learned)) {
      std::fprintf(errors, "%s\n", line.c_str());
    }
  }
  if (console.inputFailed()) {
    std::fprintf(errors, "qwell: cannot read standard input: the conversation ends here\n");
    status = EXIT_PLAIN_FAILURE;
  }
  // A file that could not be learned leaves a Dictionary the user did not
  // ask for: it is not saved.
  if (commandLine.saveFile && importsRead) {
    SavePlan plan = planDictionarySave(fileSystem, *commandLine.saveFile);
    UserMessage saved = saveDictionaryFile(fileSystem, plan.fileName, *dictionary);
    if (saved.style == STYLE_STOP) {
      std::fprintf(errors, "qwell: %s: %s (%s)\n", saved.caption.c_str(), saved.text.c_str(),
                   plan.fileName.c_str());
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
  PlainConsole console({readStandardInput, writeStandardOutput, localeUsesUtf8()});
  return runPlainSession(commandLine, console, systemFileSystem(), stderr);
}

}  // namespace qwell
