// SPDX-License-Identifier: MIT

#include "shell/cli/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace qwell {
namespace {

using Action = CommandLine::Action;

// The words are the arguments alone, with no program name in front of them.
CommandLine parse(std::vector<const char*> words) {
  return parseCommandLine(words);
}

// One command line and what it must give. An empty optional is checked too: it means that the
// field must stay unset.
struct Accepted {
  std::vector<const char*> words;
  Action action;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> save;
  std::optional<std::string> file;
};

TEST(CommandLine, AcceptsEachFormOfTheOptions) {
  // 18446744073709551615 is 2^64 - 1, the largest seed there is. Of two seeds the last counts, and
  // after "--" a word is a file name even if it looks like an option. Help and version carry no
  // seed from the words before them, and a wrong word after --version is not refused.
  const std::vector<Accepted> cases = {
      {{}, Action::Converse, {}, {}, {}},
      {{"brain.dic"}, Action::Converse, {}, {}, "brain.dic"},
      {{"--seed", "42"}, Action::Converse, 42, {}, {}},
      {{"--seed=0"}, Action::Converse, 0, {}, {}},
      {{"--seed", "18446744073709551615"}, Action::Converse, UINT64_MAX, {}, {}},
      {{"--save", "out.dic", "in.dic"}, Action::Converse, {}, "out.dic", "in.dic"},
      {{"in.dic", "--save=out", "--seed", "7"}, Action::Converse, 7, "out", "in.dic"},
      {{"--seed", "1", "--seed", "2"}, Action::Converse, 2, {}, {}},
      {{"--", "--seed"}, Action::Converse, {}, {}, "--seed"},
      {{"-"}, Action::Converse, {}, {}, "-"},
      {{"--help"}, Action::ShowHelp, {}, {}, {}},
      {{"--seed", "5", "--version"}, Action::ShowVersion, {}, {}, {}},
      {{"--version", "--bogus"}, Action::ShowVersion, {}, {}, {}},
  };
  for (const Accepted& c : cases) {
    CommandLine parsed = parse(c.words);
    // front() on an empty vector is undefined, so the case without words needs a name of its own.
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words.front());
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.seed, c.seed);
    EXPECT_EQ(parsed.saveFile, c.save);
    EXPECT_EQ(parsed.dictionaryFile, c.file);
    EXPECT_TRUE(parsed.error.empty());
  }
}

TEST(CommandLine, RefusesWrongOptionsAndBadNumbers) {
  // These sit just past what is accepted: 18446744073709551616 is one more than the largest seed,
  // and 17 one more than the largest scale. A scale without --window is refused even when its
  // number is good.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"-h"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "+1"},
      {"--seed", " 1"},
      {"--seed", "12x"},
      {"--seed", ""},
      {"--seed=0x10"},
      {"--seed", "18446744073709551616"},
      {"--save"},
      {"--save="},
      {"one.dic", "two.dic"},
      {"--helpme"},
      {"--scale", "2"},
      {"--window", "--scale", "0"},
      {"--window", "--scale", "17"},
      {"--window", "--scale=x"},
      {"--about"},
      {"--about-what-is-said=1"},
  };
  for (const auto& words : cases) {
    CommandLine parsed = parse(words);
    SCOPED_TRACE(words.back());
    EXPECT_EQ(parsed.action, Action::Refuse);
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(CommandLine, WindowAndScale) {
  CommandLine plain = parse({"talk.dic"});
  EXPECT_FALSE(plain.window);
  // 0 stands for a scale not given. It cannot be mistaken for a typed one, since "--scale 0" is
  // refused.
  EXPECT_EQ(plain.scale, 0);
  CommandLine window = parse({"--window", "--seed", "3", "talk.dic"});
  EXPECT_EQ(window.action, Action::Converse);
  EXPECT_TRUE(window.window);
  EXPECT_EQ(window.scale, 0);
  EXPECT_EQ(window.dictionaryFile, "talk.dic");
  // The scale may come before the --window it depends on, so whether it is allowed can be settled
  // only after the last word.
  for (auto words : {std::vector<const char*>{"--window", "--scale", "16"},
                     std::vector<const char*>{"--scale=16", "--window"}}) {
    CommandLine scaled = parse(words);
    EXPECT_EQ(scaled.action, Action::Converse);
    EXPECT_EQ(scaled.scale, 16);
  }
}

TEST(CommandLine, RepliesAboutAWord) {
  EXPECT_FALSE(parse({}).aboutWord);
  EXPECT_FALSE(parse({}).aboutWhatIsSaid);
  EXPECT_EQ(parse({"--about", "cat"}).aboutWord, "cat");
  // What follows the equals sign is the value, even when it starts with a dash.
  EXPECT_EQ(parse({"--about=-dash"}).aboutWord, "-dash");
  EXPECT_EQ(parse({"--about="}).aboutWord, "");  // the empty word, learned from digits
  CommandLine both = parse({"--about-what-is-said", "--about", "Cat", "talk.dic"});
  EXPECT_TRUE(both.aboutWhatIsSaid);
  EXPECT_EQ(both.aboutWord, "Cat");
  EXPECT_EQ(both.dictionaryFile, "talk.dic");
}

TEST(CommandLine, HelpNamesEveryOption) {
  std::string help = helpText();
  // Each option that takes a value is sought together with its placeholder, so "--about WORD" is
  // not satisfied by the entry for --about-what-is-said.
  for (const char* option : {"--seed N", "--save FILE", "DICTIONARY", "--window", "--scale N",
                             "--about WORD", "--about-what-is-said", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(versionText(), "qwell 1.0\n");
}

}  // namespace
}  // namespace qwell
