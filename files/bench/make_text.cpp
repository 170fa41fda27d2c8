// SPDX-License-Identifier: MIT
// Writes made-up text that keeps learning to its end: words drawn from 3000
// with a Zipf-like spread, sentences of 5 to 20 words, lines of about 70
// characters ending in LF, most full stops inside a line. The same size
// always gives the same text.
//   qwell_make_text MEGABYTES > FILE

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/bench/text_maker.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  long megabytes = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc != 2 || *end != '\0' || megabytes <= 0 || megabytes > 4096) {
    std::fprintf(stderr, "usage: %s MEGABYTES (1 to 4096) > FILE\n", argv[0]);
    return 2;
  }
  const std::size_t size = std::size_t(megabytes) * 1000 * 1000;
  qwell::bench::TextMaker maker(3000, 1, 5, 20);
  std::string block;
  std::size_t written = 0;
  while (written < size) {
    block.clear();
    for (const std::string& line : maker.lines(1000)) {
      block += line;
      block += '\n';
    }
    if (block.size() > size - written) block.resize(size - written);
    if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) {
      std::perror("qwell_make_text");
      return 1;
    }
    written += block.size();
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
