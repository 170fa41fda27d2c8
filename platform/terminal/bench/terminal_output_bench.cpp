// SPDX-License-Identifier: MIT
// Bytes the terminal backend sends for the two things a conversation draws
// most: one typed character (its cell and the caret's move) and one reply
// line (a whole row). Output goes to a memory file as an xterm-256color
// terminal; the counter "bytes" is per drawing.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/terminal/terminal_backend.h"

using namespace qwell::platform;

namespace {

struct MemoryTerminal {
  explicit MemoryTerminal(Size size)
      : fd(memfd_create("qwell-terminal-bench", 0)),
        file(fdopen(fd, "w+")),
        backend(std::make_unique<TerminalBackend>(file, nullptr, "xterm-256color", size)),
        grid(size) {
    // The conversation window: white on black text with some history.
    for (int y = 0; y < size.height - 1; ++y) put(0, y, "YOU  : hello there, how are you today?");
    backend->present(grid, {true, {7, size.height - 1}});
  }
  ~MemoryTerminal() {
    backend.reset();
    std::fclose(file);
  }
  void put(int x, int y, std::string_view text) {
    for (char c : text) grid.put(x++, y, Cell{char32_t(c), Color::White, Color::Black});
  }
  long written() {
    std::fflush(file);
    return long(lseek(fd, 0, SEEK_CUR));
  }

  int fd;
  std::FILE* file;
  std::unique_ptr<TerminalBackend> backend;
  CellGrid grid;
};

void TypedCharacter(benchmark::State& state) {
  Size size{int(state.range(0)), int(state.range(1))};
  MemoryTerminal terminal(size);
  int row = size.height - 1;
  int column = 7;
  long before = terminal.written();
  std::int64_t drawings = 0;
  for (auto _ : state) {
    terminal.grid.put(column, row, Cell{char32_t('a' + column % 26), Color::White, Color::Black});
    ++column;
    if (column == 79) {  // a new line: clear it, as the text window scrolls
      state.PauseTiming();
      column = 7;
      for (int x = 7; x < 79; ++x)
        terminal.grid.put(x, row, Cell{U' ', Color::White, Color::Black});
      terminal.backend->present(terminal.grid, {true, {column, row}});
      before = terminal.written();
      drawings = 0;
      state.ResumeTiming();
      continue;
    }
    terminal.backend->present(terminal.grid, {true, {column, row}});
    ++drawings;
    state.counters["bytes"] = double(terminal.written() - before) / double(drawings);
  }
}

void ReplyLine(benchmark::State& state) {
  Size size{int(state.range(0)), int(state.range(1))};
  MemoryTerminal terminal(size);
  int row = size.height - 1;
  long before = terminal.written();
  std::int64_t drawings = 0;
  const std::string replies[2] = {
      "QWELL: The cat sat on the mat and looked at the dog for a while.",
      "QWELL: Where does the road go when nobody walks on it any more?"};
  for (auto _ : state) {
    terminal.put(0, row, replies[drawings % 2]);
    terminal.backend->present(terminal.grid, {true, {0, row}});
    ++drawings;
    state.counters["bytes"] = double(terminal.written() - before) / double(drawings);
  }
}

}  // namespace

BENCHMARK(TypedCharacter)->Args({80, 24})->Args({200, 60});
BENCHMARK(ReplyLine)->Args({80, 24})->Args({200, 60});
BENCHMARK_MAIN();
