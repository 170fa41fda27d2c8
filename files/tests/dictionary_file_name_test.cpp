// SPDX-License-Identifier: MIT

#include "files/dictionary_file_name.h"

#include <gtest/gtest.h>

namespace qwell {
namespace {

// Only the last part of the path is cut, so the stop in "/a/my.dir/talk.dic" stays. A stop that
// opens the name does not count as the first: "/a/.brain.old" is cut before ".old" and gives
// "/a/.brain.dic".
TEST(DictionaryFileName, CutsTheFileNameAtItsFirstFullStop) {
  struct Case {
    const char* chosen;
    const char* saved;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"/a/notes/talk.txt", "/a/notes/talk.dic"},
           {"/a/my.dir/talk.dic", "/a/my.dir/talk.dic"},
           {"/a/talk.v2.dic", "/a/talk.dic"},
           {"/a/talk", "/a/talk.dic"},
           {"/a/.brain", "/a/.brain.dic"},
           {"/a/.brain.old", "/a/.brain.dic"},
           {"/home/u/.local/share/talk", "/home/u/.local/share/talk.dic"},
           {"talk.txt", "talk.dic"},
           {"./talk", "./talk.dic"},
       }) {
    EXPECT_EQ(dictionaryFileName(c.chosen), c.saved) << c.chosen;
  }
}

// Nothing is left of "sub/", and only stops are left of "/a/..x", whose second stop already cuts.
// The answer is then nullopt, not a file named just ".dic".
TEST(DictionaryFileName, APathThatLeavesNoNameBeforeTheExtensionIsNoName) {
  for (const char* chosen :
       {"", "sub/", "/", ".", "..", "/a/.", "/a/..", "...", "/a/..x", "/a/./"}) {
    EXPECT_EQ(dictionaryFileName(chosen), std::nullopt) << chosen;
  }
  // A name of dots and more stays a name.
  EXPECT_EQ(dictionaryFileName("/a/.x"), "/a/.x.dic");
  EXPECT_EQ(dictionaryFileName("/a/x."), "/a/x.dic");
}

}  // namespace
}  // namespace qwell
