// SPDX-License-Identifier: MIT
// The walk alone: the time of REPLIES replies made in process from a saved
// dictionary, seeded as `qwell --seed 1` is, so that they are the replies
// plain mode gives to as many empty lines. Prints the median of ROUNDS
// rounds in microseconds.
//   qwell_reply_walks DICTIONARY REPLIES ROUNDS

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/reply_generator.h"
#include "files/dictionary_load.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::atoi(argv[2]) <= 0 || std::atoi(argv[3]) <= 0) {
    std::fprintf(stderr, "usage: %s DICTIONARY REPLIES ROUNDS\n", argv[0]);
    return 2;
  }
  const int replies = std::atoi(argv[2]), rounds = std::atoi(argv[3]);
  auto dictionary = qwell::Dictionary::create();
  qwell::LoadOutcome loaded =
      qwell::loadDictionaryFile(qwell::systemFileSystem(), argv[1], *dictionary);
  if (!loaded.loaded()) {
    std::fprintf(stderr, "%s: not loaded (%s)\n", argv[1],
                 loaded.end == qwell::LoadEnd::NotADictionary
                     ? "not a dictionary file"
                     : qwell::reasonSentence(loaded.reason, qwell::FileAction::Read).c_str());
    return 1;
  }
  std::vector<double> micros;
  std::size_t characters = 0;
  for (int round = 0; round < rounds; ++round) {
    qwell::SeededRandom random(1);
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < replies; ++i)
      characters += qwell::generateReply(*dictionary, random).size();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started;
    micros.push_back(took.count());
  }
  std::nth_element(micros.begin(), micros.begin() + rounds / 2, micros.end());
  std::printf("%.1f %zu\n", micros[std::size_t(rounds / 2)], characters / std::size_t(rounds));
  return 0;
}
