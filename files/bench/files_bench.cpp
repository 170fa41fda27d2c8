// SPDX-License-Identifier: MIT
// Importing made-up text, and writing and reading a full dictionary.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bench/text_maker.h"
#include "engine/learner.h"
#include "files/dictionary_format.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/text_import.h"

namespace qwell {
namespace {

// Times five jobs with Google Benchmark: importing text, encoding and reading a dictionary in
// memory, and saving and loading it on disk. importText and fullDictionary make the input outside
// the timed loops, and the disk jobs put their file in the folder temporaryFolder gives. All but
// the import run twice, with 20 and with MAX_LINKS links a word, passed through state.range(0).
constexpr std::size_t IMPORT_TEXT_SIZE = 50u << 20;

// Made once per process: 50 MB of lines ending in CR LF.
const std::string& importText() {
  static const std::string text = [] {
    bench::TextMaker maker;
    std::string made;
    made.reserve(IMPORT_TEXT_SIZE + 4096);
    // The size is checked only between batches of 10000 lines, so the text may end above 50 * 2^20
    // bytes; the throughput is reckoned from its real size.
    while (made.size() < IMPORT_TEXT_SIZE) {
      for (const std::string& line : maker.lines(10000)) {
        made += line;
        made += "\r\n";
      }
    }
    return made;
  }();
  return text;
}

// Hands out the text piece by piece, and returns 0 once at_ has reached the end. It keeps only a
// reference, so the string must outlive it.
class TextInMemory final : public ReadableFile {
 public:
  explicit TextInMemory(const std::string& text) : text_(text) {}
  std::ptrdiff_t read(std::span<char> into) override {
    std::size_t n = std::min(into.size(), text_.size() - at_);
    std::copy_n(text_.data() + at_, n, into.data());
    at_ += n;
    return std::ptrdiff_t(n);
  }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

void BM_ImportText(benchmark::State& state) {
  const std::string& text = importText();
  auto dictionary = Dictionary::create();
  for (auto _ : state) {
    state.PauseTiming();
    dictionary->reset();
    // Each pass needs a new reader, since one that has been read through would give no more bytes.
    TextInMemory file(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(importOpenedText(file, *dictionary));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["words"] = dictionary->wordCount();
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1500 words of 20 to 50 characters, each with `links` links (the boundary
// word with 200): about 140 KB on disk with 20 links, 980 KB, the largest
// file there can be, with 200.
std::unique_ptr<Dictionary> fullDictionary(int linksPerWord) {
  auto dictionary = Dictionary::create();
  for (int i = 1; i <= MAX_WORD_INDEX; ++i) {
    std::string text = "word" + std::to_string(i);
    // With MAX_LINKS links every text is filled up to MAX_WORD_LENGTH, for the largest file;
    // otherwise word 1 becomes "word1" and 16 + 1 x's, 22 characters.
    text +=
        std::string(linksPerWord == MAX_LINKS ? MAX_WORD_LENGTH - text.size() : 16 + i % 31, 'x');
    dictionary->appendWord(text);
  }
  for (int i = 0; i <= MAX_WORD_INDEX; ++i) {
    int links = i == 0 ? MAX_LINKS : linksPerWord;
    for (int j = 0; j < links; ++j) {
      // Targets start at 1, so no link leads to slot 0. As 101 and 1500 share no factor, the links
      // of one word all differ in target: i = 2, j = 3 gives 1 + 377 % 1500 = 378.
      int to = 1 + (i * 37 + j * 101) % MAX_WORD_INDEX;
      // The same link is added once, twice or three times, as j % 3 is 0, 1 or 2.
      for (int k = 0; k <= j % 3; ++k) addLink(*dictionary, i, to);
    }
  }
  return dictionary;
}

void BM_EncodeFullDictionary(benchmark::State& state) {
  auto dictionary = fullDictionary(int(state.range(0)));
  std::vector<char> bytes;
  for (auto _ : state) {
    encodeDictionary(*dictionary, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_EncodeFullDictionary)->Arg(20)->Arg(MAX_LINKS)->Unit(benchmark::kMicrosecond);

void BM_ReadFullDictionary(benchmark::State& state) {
  std::vector<char> bytes = encodeDictionary(*fullDictionary(int(state.range(0))));
  auto dictionary = Dictionary::create();
  for (auto _ : state) {
    benchmark::DoNotOptimize(readDictionaryFile(bytes, *dictionary));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadFullDictionary)->Arg(20)->Arg(MAX_LINKS)->Unit(benchmark::kMicrosecond);

std::string temporaryFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base ? base : "/tmp") + "/qwell-bench-XXXXXX";
  // mkdtemp writes the name it made over the X's in pattern itself; when it fails, the current
  // folder serves instead.
  return ::mkdtemp(pattern.data()) ? pattern : ".";
}

// The whole save: encode, temporary file, write, flush to disk, rename.
void BM_SaveFullDictionaryToDisk(benchmark::State& state) {
  auto dictionary = fullDictionary(int(state.range(0)));
  std::string folder = temporaryFolder();
  std::string path = folder + "/full.dic";
  for (auto _ : state) {
    // From the second pass on, the save replaces the file that the pass before wrote.
    benchmark::DoNotOptimize(saveDictionaryFile(systemFileSystem(), path, *dictionary));
  }
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
}
BENCHMARK(BM_SaveFullDictionaryToDisk)->Arg(20)->Arg(MAX_LINKS)->Unit(benchmark::kMicrosecond);

void BM_LoadFullDictionaryFromDisk(benchmark::State& state) {
  std::string folder = temporaryFolder();
  std::string path = folder + "/full.dic";
  // Written once, before the loop, so that only the loading is timed.
  saveDictionaryFile(systemFileSystem(), path, *fullDictionary(int(state.range(0))));
  auto dictionary = Dictionary::create();
  for (auto _ : state) {
    benchmark::DoNotOptimize(loadDictionaryFile(systemFileSystem(), path, *dictionary));
  }
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
}
BENCHMARK(BM_LoadFullDictionaryFromDisk)->Arg(20)->Arg(MAX_LINKS)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qwell

BENCHMARK_MAIN();
