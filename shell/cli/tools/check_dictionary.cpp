// SPDX-License-Identifier: MIT
// Loads a dictionary file and checks every promise of the word store.
// Usage: qwell_check_dictionary FILE...; prints the word count of each,
// exits 1 at the first file that will not load or breaks an invariant.

#include <cstdio>
#include <memory>

#include "engine/invariants.h"
#include "files/dictionary_load.h"
#include "shell/commands/messages/outcome_messages.h"

int main(int argc, char** argv) {
  using namespace qwell;
  for (int i = 1; i < argc; ++i) {
    auto dictionary = Dictionary::create();
    LoadOutcome outcome = loadDictionaryFile(systemFileSystem(), argv[i], *dictionary);
    if (!outcome.loaded()) {
      std::fprintf(stderr, "%s: %s\n", argv[i], messageFor(outcome).text.c_str());
      return 1;
    }
    if (auto broken = checkInvariants(*dictionary)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], broken->c_str());
      return 1;
    }
    std::printf("%s: %d words, invariants hold\n", argv[i], dictionary->wordCount());
  }
  return argc > 1 ? 0 : 2;
}
