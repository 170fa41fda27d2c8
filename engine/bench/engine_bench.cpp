// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bench/text_maker.h"
#include "engine/conversation.h"
#include "engine/learner.h"
#include "engine/normaliser.h"
#include "engine/predecessor_index.h"
#include "engine/reply_about.h"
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

// Every slot used and every table full: 1500 words, each with 200 links,
// one of them the end of a sentence (count 20 against 1 to 3 for the
// others, so a walk ends after about eight words), and 200 words that
// begin sentences. So each word has about 200 words before it too.
std::unique_ptr<Dictionary> fullStore() {
  auto dictionary = Dictionary::create();
  for (int i = 1; i <= MAX_WORD_INDEX; ++i) dictionary->appendWord("word" + std::to_string(i));
  for (int j = 0; j < MAX_LINKS; ++j) {
    for (int k = 0; k < 20; ++k) addLink(*dictionary, BOUNDARY_WORD, 1 + (j * 7) % MAX_WORD_INDEX);
  }
  for (int i = 1; i <= MAX_WORD_INDEX; ++i) {
    for (int k = 0; k < 20; ++k) addLink(*dictionary, i, BOUNDARY_WORD);
    for (int j = 1; j < MAX_LINKS; ++j) {
      int to = 1 + (i * 37 + j * 101) % MAX_WORD_INDEX;
      for (int k = 0; k <= j % 3; ++k) addLink(*dictionary, i, to);
    }
  }
  return dictionary;
}

// A reply about a word drawn at random, from the full store, with the
// walk kept as the dialog keeps it; the index is made before the timing.
void BM_ReplyAboutWordFullStore(benchmark::State& state) {
  auto dictionary = fullStore();
  PredecessorIndex predecessors;
  predecessors.update(*dictionary);
  SeededRandom random(11);
  ReplyWalk walk;
  double steps = 0;
  for (auto _ : state) {
    int word = 1 + int(random.randomBelow(MAX_WORD_INDEX));
    ShortString reply = generateReplyAbout(*dictionary, predecessors, word, random, &walk);
    benchmark::DoNotOptimize(reply);
    steps += double(walk.steps().size());
  }
  state.counters["steps_per_reply"] = steps / double(state.iterations());
}
BENCHMARK(BM_ReplyAboutWordFullStore)->Unit(benchmark::kMicrosecond);

// The usual reply from the same store, for comparison.
void BM_GenerateReplyFullStore(benchmark::State& state) {
  auto dictionary = fullStore();
  SeededRandom random(11);
  ReplyWalk walk;
  for (auto _ : state) {
    ShortString reply = generateReply(*dictionary, random, &walk);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_GenerateReplyFullStore)->Unit(benchmark::kMicrosecond);

// Making the predecessor index of the full store: one pass over its
// 300,200 links and a counting sort. Reading a table through a writable
// reference marks the store changed, so each round makes it anew.
void BM_MakePredecessorIndexFullStore(benchmark::State& state) {
  auto dictionary = fullStore();
  PredecessorIndex predecessors;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dictionary->links(1));
    predecessors.update(*dictionary);
    benchmark::DoNotOptimize(predecessors.totalInto(1));
  }
}
BENCHMARK(BM_MakePredecessorIndexFullStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qwell

BENCHMARK_MAIN();
