// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bench/text_maker.h"
#include "engine/conversation.h"
#include "engine/learner.h"
#include "engine/normaliser.h"
#include "engine/reply_generator.h"

namespace qwell {
namespace {

const std::vector<std::string>& sampleLines() {
  static const std::vector<std::string> lines = bench::TextMaker().lines(20000);
  return lines;
}

void BM_NormaliseLine(benchmark::State& state) {
  const auto& lines = sampleLines();
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    benchmark::DoNotOptimize(normaliseInput(line));
    bytes += line.size();
  }
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_NormaliseLine);

// The import's case: a running buffer of 255 characters.
void BM_NormaliseFullBuffer(benchmark::State& state) {
  std::string buffer;
  for (const std::string& line : sampleLines()) {
    buffer += line + ' ';
    if (buffer.size() >= 255) break;
  }
  buffer.resize(255);
  for (auto _ : state) benchmark::DoNotOptimize(normaliseInput(buffer));
  state.SetBytesProcessed(std::int64_t(state.iterations() * 255));
}
BENCHMARK(BM_NormaliseFullBuffer);

// Typed lines learned into a store that fills up to 1500 words and then
// keeps learning full: normalising, cutting and learning each line.
void BM_LearnTypedLines(benchmark::State& state) {
  const auto& lines = sampleLines();
  auto dictionary = Dictionary::create();
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    learnLine(*dictionary, line);
    bytes += line.size();
  }
  state.SetBytesProcessed(std::int64_t(bytes));
  state.counters["words"] = double(dictionary->wordCount());
}
BENCHMARK(BM_LearnTypedLines);

// Sentences already normalised, so only the learner is measured.
void BM_LearnSentence(benchmark::State& state) {
  std::vector<ShortString> sentences;
  for (const std::string& line : sampleLines()) sentences.push_back(normaliseInput(line));
  auto dictionary = Dictionary::create();
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const ShortString& sentence = sentences[i++ % sentences.size()];
    learnSentence(*dictionary, sentence);
    bytes += sentence.size();
  }
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_LearnSentence);

// What an import of the sample lines asks of the engine: each line joins the
// running buffer and the join is normalised, and every piece before a full
// stop is learned. Reading the file is not measured here.
void BM_ImportLines(benchmark::State& state) {
  const auto& lines = sampleLines();
  auto dictionary = Dictionary::create();
  ShortString buffer;
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const std::string& line = lines[i++ % lines.size()];
    appendNormalised(buffer, line);
    std::string_view pending = buffer.view();
    if (pending.size() == ShortString::CAPACITY && pending.find('.') == std::string_view::npos) {
      pending = {};
    }
    for (std::size_t stop; (stop = pending.find('.')) != std::string_view::npos;) {
      learnSentence(*dictionary, pending.substr(0, stop));
      pending.remove_prefix(stop + 1);
    }
    buffer = ShortString(pending);
    bytes += line.size() + 2;  // with its line end
  }
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_ImportLines);

// Replies from a store that has learned all the sample lines; the counter
// time_per_word is the time of one reply word.
// Argument 1 keeps each reply's walk, as the conversation does for Explain
// Last Reply; the two figures show what keeping it costs.
void BM_GenerateReply(benchmark::State& state) {
  auto dictionary = Dictionary::create();
  for (const std::string& line : sampleLines()) learnLine(*dictionary, line);
  SeededRandom random(5);
  ReplyWalk walk;
  ReplyWalk* kept = state.range(0) != 0 ? &walk : nullptr;
  double words = 0;
  for (auto _ : state) {
    ShortString reply = generateReply(*dictionary, random, kept);
    benchmark::DoNotOptimize(reply);
    for (std::size_t c = 0; c < reply.size(); ++c) words += reply[c] == ' ';
    words += 1;
  }
  state.counters["time_per_word"] =
      benchmark::Counter(words, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["words_per_reply"] = words / double(state.iterations());
}
BENCHMARK(BM_GenerateReply)->ArgName("walk")->Arg(0)->Arg(1);

}  // namespace
}  // namespace qwell

BENCHMARK_MAIN();
