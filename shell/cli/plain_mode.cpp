// SPDX-License-Identifier: MIT

#include "shell/cli/plain_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <memory>
#include <string>

#include "engine/conversation.h"
#include "engine/reply_about.h"
#include "files/dictionary_file_name.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/opened_file.h"
#include "files/pending_temporary.h"
#include "files/recovery_file.h"
#include "files/recovery_folder.h"
#include "files/recovery_signals.h"
#include "files/text_import.h"
#include "maintenance/delete_word.h"
#include "maintenance/dictionary_statistics.h"
#include "maintenance/reply_explanation.h"
#include "maintenance/word_list.h"
#include "shell/cli/error_output.h"
#include "shell/commands/messages/outcome_messages.h"

namespace qwell {

namespace {

// A message of the table becomes one line: its caption, then its text.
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

// A failure the user must not miss, on standard error: its caption and
// first line with the name it concerns, then each further line (a reason).
void reportFailure(std::FILE* errors, const UserMessage& message, std::string_view name) {
  std::string_view text = message.text;
  std::size_t lineEnd = text.find('\n');
  writeErrorLine(errors, message.caption + ": " + std::string(text.substr(0, lineEnd)) + " (" +
                             std::string(name) + ")");
  while (lineEnd != std::string_view::npos) {
    text.remove_prefix(lineEnd + 1);
    lineEnd = text.find('\n');
    writeErrorLine(errors, text.substr(0, lineEnd));
  }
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
    if (opened.failure) {
      reportFailure(errors, openFailureMessage(opened.failure), path);
      allRead = false;
      continue;
    }
    LearningTally imported;
    // A signal that comes meanwhile ends the import between two pieces,
    // with the Dictionary whole.
    RecoveryHold hold;
    ImportOutcome done = importOpenedText(*opened.file, dictionary, {}, &imported);
    learned += imported;
    if (done.end == ImportEnd::ReadFailed) {
      reportFailure(errors, messageFor(done), path);
      allRead = false;
      continue;
    }
    writeMessageLine(console, messageFor(done));
    if (auto notice = leftOutMessage(imported)) writeMessageLine(console, *notice);
  }
  return allRead;
}

// After each reply, one line a step of its walk.
void writeExplanation(Console& console, const Dictionary& dictionary, const ReplyWalk& walk) {
  for (const WalkStep& step : walk.steps()) {
    console.writeText("  ");
    console.writeWords(explainStep(dictionary, step));
    console.writeText(LINE_END);
  }
}

// --about: one reply through the word once the input is over, explained
// like the others. Returns false, having said why on `errors`, when the
// Dictionary does not know the word.
bool writeReplyAbout(const CommandLine& commandLine, PlainConsole& console, Dictionary& dictionary,
                     RandomSource& random, TalkAbout& talk, std::FILE* errors) {
  if (vocabularyIsEmpty(dictionary)) {
    UserMessage refusal = emptyVocabularyMessage();
    writeErrorLine(errors, refusal.caption + ": " + refusal.text);
    return false;
  }
  std::string word = console.asTyped(*commandLine.aboutWord);
  int index = findWordIndex(dictionary, word);
  if (index == 0) {
    // Said as it was given, in the locale's characters, lower-cased as the
    // lookup lower-cases it.
    std::string given = *commandLine.aboutWord;
    lowerCaseAsciiLetters(given);
    UserMessage unknown = unknownWordMessage(WordCommand::TalkAbout, given);
    writeErrorLine(errors, unknown.caption + ": " + unknown.text);
    return false;
  }
  ReplyWalk walk;
  ShortString reply = generateReplyAbout(dictionary, talk.predecessors, index, random, &walk);
  // The last prompt's row is still open.
  console.writeText(LINE_END);
  console.writeText(REPLY_PROMPT);
  console.writeWords(reply);
  console.writeText(LINE_END);
  if (commandLine.explain) writeExplanation(console, dictionary, walk);
  return true;
}

// A save that failed leaves the learning in a recovery file, as a signal
// would.
void keepLearningOfFailedSave(std::FILE* errors) {
  RecoveryOutcome outcome = writeRecoveryFile();
  if (outcome == RecoveryOutcome::Written)
    writeErrorLine(errors, std::string(RECOVERY_KEPT) + recoveryFilePath());
  else if (outcome == RecoveryOutcome::Failed)
    writeErrorLine(errors, RECOVERY_LOST);
}

// `qwell F --save F` where F is not there yet: the run that makes the
// dictionary. A missing file holds nothing that the save could lose.
bool isFirstRun(const CommandLine& commandLine, FileSystem& fileSystem) {
  const std::string& named = *commandLine.dictionaryFile;
  return commandLine.saveFile && dictionaryFileName(*commandLine.saveFile) == named &&
         fileSystem.factsOf(named).kind == FileKind::Missing;
}

}  // namespace

int runPlainSession(const CommandLine& commandLine, PlainConsole& console, FileSystem& fileSystem,
                    std::FILE* errors, const std::optional<std::string>& stateFolder) {
  // A save name that names no file is refused before any input is taken, so
  // that nothing is learned in vain.
  if (commandLine.saveFile) {
    if (auto refusal = planDictionarySave(fileSystem, *commandLine.saveFile).refusal) {
      reportFailure(errors, messageFor(*refusal), *commandLine.saveFile);
      return EXIT_PLAIN_FAILURE;
    }
  }
  auto dictionary = Dictionary::create();
  SeededRandom random;
  writeBanner(console);
  allocateDictionary(console, *dictionary, random, commandLine.seed);
  prepareRecovery(*dictionary, stateFolder);
  // What earlier runs left is tidied here too; only the window offers it.
  if (stateFolder) tidyRecoveryFolder(fileSystem, *stateFolder, std::int64_t(std::time(nullptr)));
  int status = 0;
  // A named file that did not load is never replaced by what this run
  // learns without it.
  bool loadRefused = false;
  // The store is empty, so the load asks nothing.
  if (commandLine.dictionaryFile) {
    RecoveryHold hold;
    LoadOutcome loaded = loadDictionaryFile(fileSystem, *commandLine.dictionaryFile, *dictionary);
    if (loaded.loaded()) setRecoveryName(*commandLine.dictionaryFile);
    // What the file holds is no unsaved change.
    dictionary->forgetTouched();
    writeMessageLine(console, messageFor(loaded));
    if (!loaded.loaded() && !isFirstRun(commandLine, fileSystem)) {
      reportFailure(errors, messageFor(loaded), *commandLine.dictionaryFile);
      loadRefused = true;
      status = EXIT_PLAIN_FAILURE;
    }
  }
  // From here on, whatever the Dictionary is told is what a signal keeps.
  dictionary->forgetTouched();
  LearningTally learned;
  bool importsRead = importFiles(commandLine, console, fileSystem, *dictionary, learned, errors);

  ReplyWalk walk;
  TalkAbout talk;
  talk.whatIsSaid = commandLine.aboutWhatIsSaid;
  ConversationHooks hooks;
  hooks.typedTally = &learned;
  hooks.talkAbout = &talk;
  hooks.beforeLearning = beginDictionaryChange;
  hooks.afterLearning = [](std::string_view) { endDictionaryChange(); };
  if (commandLine.explain) {
    hooks.walk = &walk;
    hooks.afterReply = [&] { writeExplanation(console, *dictionary, walk); };
  }
  runConversation(console, *dictionary, random, hooks);
  if (commandLine.aboutWord &&
      !writeReplyAbout(commandLine, console, *dictionary, random, talk, errors)) {
    status = EXIT_PLAIN_FAILURE;
  }

  if (!importsRead) status = EXIT_PLAIN_FAILURE;
  if (commandLine.stats) {
    for (const std::string& line : statisticsLines(gatherStatistics(*dictionary), learned))
      writeLines(errors, line);
  }
  if (console.inputFailed()) {
    writeErrorLine(errors, "cannot read standard input: the conversation ends here");
    status = EXIT_PLAIN_FAILURE;
  }
  if (commandLine.saveFile && loadRefused) {
    writeErrorLine(errors,
                   "nothing was saved, since " + *commandLine.dictionaryFile + " did not load");
  } else if (commandLine.saveFile && !importsRead) {
    // A file that could not be learned leaves a Dictionary the user did not
    // ask for: it is not saved.
    writeErrorLine(errors, "nothing was saved, since an imported file could not be read");
  } else if (commandLine.saveFile) {
    // Asked again: the name may have become a folder or a device meanwhile.
    SavePlan plan = planDictionarySave(fileSystem, *commandLine.saveFile);
    SaveOutcome saved =
        plan.refusal ? *plan.refusal : saveDictionaryFile(fileSystem, plan.fileName, *dictionary);
    if (plan.refusal) {
      reportFailure(errors, messageFor(saved), *commandLine.saveFile);
      status = EXIT_PLAIN_FAILURE;
    } else if (!saved.saved()) {
      reportFailure(errors, messageFor(saved), plan.fileName);
      keepLearningOfFailedSave(errors);
      status = EXIT_PLAIN_FAILURE;
    } else {
      setRecoveryNeeded(false);
      dictionary->forgetTouched();
      // The last prompt's row is still open.
      console.writeText(LINE_END);
      writeMessageLine(console, messageFor(saved));
    }
  }
  writeRelease(console);
  forgetRecovery();
  dictionary.reset();
  if (!console.flush()) {
    writeErrorLine(errors,
                   "standard output could not be written: the output was cut there, but the "
                   "whole input was read and learned");
    status = EXIT_PLAIN_FAILURE;
  }
  return status;
}

int runPlainMode(const CommandLine& commandLine) {
  // A save cut short by a signal leaves no temporary file.
  removePendingTemporaryOnSignals();
  keepUnsavedChangesOnSignals();
  // A closed output is met as a failed write, so that the input is still
  // learned and saved.
  std::signal(SIGPIPE, SIG_IGN);
  // On a terminal (one that cannot hold the window) the prompt shows while
  // QWELL waits, and a line the terminal echoes is not written twice.
  bool onTerminal = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
  termios mode{};
  bool echoes = onTerminal && ::tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
  PlainConsole console(
      {readStandardInput, writeStandardOutput, localeUsesUtf8(), onTerminal, echoes});
  return runPlainSession(commandLine, console, systemFileSystem(), stderr, recoveryFolder());
}

}  // namespace qwell
