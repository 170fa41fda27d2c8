// SPDX-License-Identifier: MIT
// What showing a large help file costs in memory: a 16 MB file whose one
// topic is one long paragraph, and one of a million small topics, each shown
// by the help engine on the headless screen and then laid out again after a
// resize. The counters give the growth of the peak resident memory, and that
// growth over the file's size.
//   build/default/platform/help/bench/qwell_help_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/help/help_engine.h"
#include "platform/window/headless_backend.h"
#include "platform/window/window_system.h"

namespace {

namespace fs = std::filesystem;
using namespace qwell::platform;

constexpr std::size_t FILE_SIZE = 16u << 20;

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Written piece by piece, so that the text is never whole in memory here.
fs::path writeOneParagraphFile(const fs::path& folder) {
  fs::path path = folder / "big.hlp";
  std::ofstream out(path, std::ios::binary);
  const std::string head = ".contents 1 One long paragraph\n";
  out << head;
  std::string piece;
  for (int i = 0; piece.size() < 4096; ++i) piece += i % 7 == 0 ? "paragraphs " : "a word ";
  std::size_t written = head.size();
  while (written + piece.size() + 1 < FILE_SIZE) {
    out << piece;
    written += piece.size();
  }
  out << std::string(FILE_SIZE - written - 1, 'x') << '\n';
  return path;
}

fs::path writeManyTopicsFile(const fs::path& folder) {
  fs::path path = folder / "big.hlp";
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  for (std::uint32_t context = 1; written + 32 < FILE_SIZE; ++context) {
    std::string line =
        (context == 1 ? ".contents " : ".topic ") + std::to_string(context) + " T\nA line.\n";
    out << line;
    written += line.size();
  }
  return path;
}

void pump(WindowSystem& system) {
  MSG message;
  while (system.PeekMessage(message, {}, 0, 0, PM_REMOVE)) {
    system.TranslateMessage(message);
    system.DispatchMessage(message);
  }
}

void showFile(benchmark::State& state, fs::path (*write)(const fs::path&)) {
  std::string pattern = (fs::temp_directory_path() / "qwell-help-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  fs::path folder = pattern;
  write(folder);
  for (auto _ : state) {
    HeadlessBackend backend({80, 24});
    WindowSystem system(backend);
    HelpEngine engine(system);
    engine.setSearchFolders({folder});
    long before = peakKiB();
    bool shown = engine.winHelp(HWND{}, "big.hlp", HELP_INDEX, 0);
    pump(system);
    long whileShown = peakKiB();
    backend.pushResize(132, 43);
    pump(system);
    long afterResize = peakKiB();
    if (!shown) state.SkipWithError("the file was not shown");
    double fileMiB = double(FILE_SIZE) / (1 << 20);
    state.counters["shown_MiB"] = double(whileShown - before) / 1024;
    state.counters["resized_MiB"] = double(afterResize - before) / 1024;
    state.counters["factor"] = double(afterResize - before) / 1024 / fileMiB;
  }
  fs::remove_all(folder);
}

void BM_ShowOneParagraphOf16MB(benchmark::State& state) {
  showFile(state, writeOneParagraphFile);
}
void BM_ShowAMillionSmallTopicsOf16MB(benchmark::State& state) {
  showFile(state, writeManyTopicsFile);
}

// One iteration each, in a process of its own, since a peak never falls:
// run them one at a time with --benchmark_filter.
BENCHMARK(BM_ShowOneParagraphOf16MB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAMillionSmallTopicsOf16MB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
