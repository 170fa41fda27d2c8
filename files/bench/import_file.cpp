// SPDX-License-Identifier: MIT
// Imports a text file into a fresh Dictionary and prints how fast it went:
//   qwell_import_file FILE

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "files/file_system.h"
#include "files/text_import.h"

// Takes the file's size from stat before the clock starts, then times opening and importing
// together and divides the one by the other. Making the Dictionary is not timed. It exits with 0
// after a full import, 2 on wrong usage and 1 on any other failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  struct stat info;
  if (::stat(argv[1], &info) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  auto dictionary = qwell::Dictionary::create();
  auto started = std::chrono::steady_clock::now();
  qwell::OpenedFile opened = qwell::openFileToRead(qwell::systemFileSystem(), argv[1]);
  if (opened.failure) {
    std::fprintf(stderr, "%s: %s\n", argv[1],
                 qwell::reasonSentence(opened.failure, qwell::FileAction::Read).c_str());
    return 1;
  }
  qwell::ImportOutcome done = qwell::importOpenedText(*opened.file, *dictionary);
  bool imported = done.end == qwell::ImportEnd::Imported;
  std::string end =
      imported ? "imported" : qwell::reasonSentence(done.reason, qwell::FileAction::Read);
  std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
  // Megabytes of a million bytes: a file of 52,428,800 bytes counts as 52.4 MB. An import that
  // ended early is still reported, with its reason in the brackets.
  double megabytes = double(info.st_size) / 1e6;
  std::printf("qwell import: %.1f MB in %.3f s = %.1f MB/s, %d words (%s)\n", megabytes,
              seconds.count(), megabytes / seconds.count(), dictionary->wordCount(), end.c_str());
  return imported ? 0 : 1;
}
