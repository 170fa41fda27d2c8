#pragma once
// SPDX-License-Identifier: MIT
// Made-up text for the benchmarks: a fixed seed, words drawn from a few
// thousand with a Zipf-like spread, sentences of 3 to 25 words (or as
// asked), lines of about 70 characters.

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace qwell::bench {

class TextMaker {
 public:
  explicit TextMaker(int vocabulary = 3000, unsigned seed = 1, int shortest = 3, int longest = 25)
      : random_(seed), shortest_(shortest), longest_(longest) {
    std::vector<double> weights;
    for (int rank = 1; rank <= vocabulary; ++rank) {
      weights.push_back(1.0 / rank);
      std::string word;
      int length = 2 + int(random_() % 8);
      for (int i = 0; i < length; ++i) word += char('a' + random_() % 26);
      words_.push_back(word);
    }
    pick_ = std::discrete_distribution<int>(weights.begin(), weights.end());
  }

  // Typed-looking lines: capitals, commas, full stops, about 70 characters.
  std::vector<std::string> lines(std::size_t count) {
    std::vector<std::string> result;
    std::string line;
    while (result.size() < count) {
      int length = shortest_ + int(random_() % unsigned(longest_ - shortest_ + 1));
      for (int i = 0; i < length; ++i) {
        std::string word = words_[std::size_t(pick_(random_))];
        if (i == 0) word[0] = char(word[0] - 'a' + 'A');
        if (!line.empty()) line += ' ';
        line += word;
        if (i + 1 < length && random_() % 9 == 0) line += ',';
        if (line.size() >= 70) {
          result.push_back(line);
          line.clear();
        }
      }
      line += '.';
    }
    return result;
  }

 private:
  std::mt19937 random_;
  int shortest_;
  int longest_;
  std::vector<std::string> words_;
  std::discrete_distribution<int> pick_;
};

}  // namespace qwell::bench
