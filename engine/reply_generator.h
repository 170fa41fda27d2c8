#pragma once
// SPDX-License-Identifier: MIT
// The answer to each line: a weighted random walk from the boundary word.

#include "engine/dictionary.h"
#include "engine/random_source.h"
#include "engine/reply_walk.h"
#include "engine/short_string.h"

namespace qwell {

inline constexpr std::string_view CANNOT_SPEAK_REPLY = "*** QWELL cannot speak yet ***";

// A walk far longer than any real reply means a loop that never reaches the
// boundary word; it is cut off there.
inline constexpr long MAX_REPLY_STEPS = 1'000'000;

// Walks from the boundary word, drawing each successor in proportion to its
// count, until the walk is back at the boundary word (or at a word with no
// links); the words joined by blanks, first letter upper-cased, last
// character made a full stop. An empty store gives CANNOT_SPEAK_REPLY; a
// walk that visits no word gives ".". Replies keep at most 255 characters.
// With a walk record, each step is kept in it (an empty store leaves it
// without a reply made); the reply and the draws are the same either way.
ShortString generateReply(const Dictionary& dictionary, RandomSource& random,
                          ReplyWalk* walk = nullptr);

// The parts of every reply, for the replies that start elsewhere. The walk
// from `from` on to the boundary word, each word visited appended to the
// reply with a blank while it has room, each step kept in the walk record.
void walkForward(const Dictionary& dictionary, int from, RandomSource& random, ReplyWalk* walk,
                 ShortString& reply);
// The first letter upper-cased and the last character (a blank, or the
// 255th) made a full stop; "." for an empty reply.
ShortString finishReply(ShortString reply);

}  // namespace qwell
