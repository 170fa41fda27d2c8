#pragma once
// SPDX-License-Identifier: MIT
// Replies about a word: a sentence that passes through a word someone
// chose, or through the rarest word of what they just said.

#include <string_view>

#include "engine/dictionary.h"
#include "engine/predecessor_index.h"
#include "engine/random_source.h"
#include "engine/reply_walk.h"
#include "engine/short_string.h"

namespace qwell {

// A reply through `word` (1..wordCount): first a walk backward from it to
// the boundary word, drawing each word before in proportion to the count of
// its link to the word it stood on; then the usual walk forward from it.
// The words read in order, the word itself between the two walks, joined
// and finished as every reply is. Each walk is cut at MAX_REPLY_STEPS. When
// the words before would push `word` past the 255th character, those
// farthest from it are left out, so that the reply always holds it. The
// backward draws come first; with a walk record, every step is kept in it,
// backward ones marked. The index is brought up to date first.
ShortString generateReplyAbout(const Dictionary& dictionary, PredecessorIndex& predecessors,
                               int word, RandomSource& random, ReplyWalk* walk = nullptr);

// The word of a typed line that a reply to it is about: of the line's
// words (normalised and cut as learning cuts them) that the Dictionary
// knows, the one with the least count into it, the first in the line on a
// tie. An empty word is never chosen. 0 when the line holds none.
int rarestKnownWord(const Dictionary& dictionary, PredecessorIndex& predecessors,
                    std::string_view typedText);

// Whether replies to typed lines are about what is said, and the index
// they walk back over, kept for the run.
struct TalkAbout {
  bool whatIsSaid = false;
  PredecessorIndex predecessors;
};

// The reply to a typed line: about its rarest known word when `talk` asks
// for it and the line has one, else the usual reply, draw for draw.
ShortString replyToLine(const Dictionary& dictionary, std::string_view typedText,
                        RandomSource& random, TalkAbout* talk, ReplyWalk* walk = nullptr);

}  // namespace qwell
