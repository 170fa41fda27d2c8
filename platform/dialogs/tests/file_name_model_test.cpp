// SPDX-License-Identifier: MIT

#include "platform/dialogs/file_name_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qwell::platform {
namespace {

namespace fs = std::filesystem;

// Checks the logic behind the file dialog without any screen. A model is built from a folder and a
// mask and lists that folder; enter() takes what a user would type and answers with an outcome: a
// new mask, a new folder, a chosen path or no change. After a new mask or folder the model's lists
// already show the new state. Every test gets its own temporary folder, filled in SetUp and
// removed in TearDown.
class FileNameModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qwell-filedlg-XXXXXX";
    root_ = mkdtemp(pattern);
    touch("b.dic");
    touch("a.dic");
    touch("NOTES.DIC");
    touch("story.txt");
    touch(".hidden.dic");
    // The folders come before the files in them, since an ofstream creates no folders.
    fs::create_directory(root_ / "sub");
    fs::create_directory(root_ / "alpha");
    touch("sub/inner.dic");
    touch("sub/inner.txt");
  }
  void TearDown() override { fs::remove_all(root_); }
  void touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }

  fs::path root_;
};

TEST_F(FileNameModelTest, ListsMatchingFilesAndFoldersSorted) {
  FileNameModel model(root_, "*.dic");
  // The mask ignores letter case but the order does not: 'N' sorts before 'a'. The hidden file is
  // left out although it ends in ".dic".
  EXPECT_EQ(model.files(), (std::vector<std::string>{"NOTES.DIC", "a.dic", "b.dic"}));
  EXPECT_EQ(model.folders(), (std::vector<std::string>{"..", "alpha", "sub"}));
  EXPECT_TRUE(model.listingError().empty());
}

TEST_F(FileNameModelTest, AWildcardNameBecomesTheMask) {
  FileNameModel model(root_, "*.dic");
  EXPECT_EQ(model.enter("*.txt").kind, FileNameModel::Outcome::NewMask);
  EXPECT_EQ(model.mask(), "*.txt");
  EXPECT_EQ(model.files(), (std::vector<std::string>{"story.txt"}));
  // With a folder in front, the dialog goes there too.
  model.enter("sub/*.dic");
  EXPECT_EQ(model.folder(), root_ / "sub");
  EXPECT_EQ(model.files(), (std::vector<std::string>{"inner.dic"}));
}

TEST_F(FileNameModelTest, FoldersAreEnteredAndLeft) {
  FileNameModel model(root_, "*.dic");
  EXPECT_EQ(model.enter("sub").kind, FileNameModel::Outcome::NewFolder);
  EXPECT_EQ(model.folder(), root_ / "sub");
  model.openFolder("..");
  EXPECT_EQ(model.folder(), root_);
  model.openFolder("alpha");
  EXPECT_EQ(model.folder(), root_ / "alpha");
  EXPECT_TRUE(model.files().empty());
  // Resolved from `alpha`, where the model now stands; ".." and the closing slash are gone from
  // the resulting folder.
  model.enter("../sub/");
  EXPECT_EQ(model.folder(), root_ / "sub");
}

TEST_F(FileNameModelTest, TheChoiceIsAFullPathWithTheMasksExtension) {
  FileNameModel model(root_, "*.dic");
  struct Case {
    const char* typed;
    fs::path expected;
  } cases[] = {
      {"a.dic", root_ / "a.dic"},
      {"new", root_ / "new.dic"},  // no extension: the mask's is added
      {"new.", root_ / "new.dic"},
      {"story.txt", root_ / "story.txt"},  // an extension of its own stays
      {"sub/../b", root_ / "b.dic"},
      {"  a.dic ", root_ / "a.dic"},
      {"/elsewhere/x", "/elsewhere/x.dic"},
  };
  // One model serves all cases: a chosen path leaves its folder alone, so each relative name is
  // resolved against `root_`. The files need not exist.
  for (const Case& c : cases) {
    FileNameModel::Outcome outcome = model.enter(c.typed);
    EXPECT_EQ(outcome.kind, FileNameModel::Outcome::Chosen) << c.typed;
    EXPECT_EQ(outcome.chosen, c.expected) << c.typed;
  }
  EXPECT_EQ(model.enter("").kind, FileNameModel::Outcome::Stay);
}

TEST_F(FileNameModelTest, TildeIsTheHomeFolder) {
  const char* saved = std::getenv("HOME");
  // Copied before setenv, which may invalidate the text getenv points to. Later `saved` only tells
  // whether HOME was set at all.
  std::string savedHome = saved ? saved : "";
  setenv("HOME", root_.c_str(), 1);
  // Starts in "/", so `root_` in the results can come only from HOME.
  FileNameModel model("/", "*.txt");
  FileNameModel::Outcome outcome = model.enter("~/notes");
  EXPECT_EQ(outcome.chosen, root_ / "notes.txt");
  EXPECT_EQ(model.enter("~").kind, FileNameModel::Outcome::NewFolder);
  EXPECT_EQ(model.folder(), root_);
  if (saved)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(FileNameModelTest, LongPathsAreNotCut) {
  fs::path deep = root_;
  // Six names of 40 letters, each with its slash, add 246 characters to `root_`.
  for (int i = 0; i < 6; ++i) deep /= std::string(40, char('a' + i));
  fs::create_directories(deep);
  FileNameModel model(deep, "*.dic");
  FileNameModel::Outcome outcome = model.enter("file");
  EXPECT_EQ(outcome.chosen, deep / "file.dic");
  EXPECT_GT(outcome.chosen.string().size(), 79u);
}

TEST_F(FileNameModelTest, AMissingFolderIsReportedNotFatal) {
  FileNameModel model(root_ / "gone", "*.dic");
  EXPECT_FALSE(model.listingError().empty());
  EXPECT_TRUE(model.files().empty());
}

TEST(MaskMatching, Patterns) {
  EXPECT_TRUE(matchesMask("word.dic", "*.dic"));
  EXPECT_TRUE(matchesMask("WORD.DIC", "*.dic"));
  // The mask must cover the whole name, so the trailing 't' rules it out.
  EXPECT_FALSE(matchesMask("word.dict", "*.dic"));
  EXPECT_TRUE(matchesMask("a1.txt", "a?.txt"));
  // "*" does not match a leading dot, which keeps hidden files out of the lists.
  EXPECT_FALSE(matchesMask(".x.dic", "*.dic"));
}

}  // namespace
}  // namespace qwell::platform
