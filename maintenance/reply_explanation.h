#pragma once
// SPDX-License-Identifier: MIT
// The walk behind a reply in words: each step with its count, its word's
// total and its share, and the chance of the whole reply.

#include <string>

#include "engine/dictionary.h"
#include "engine/reply_walk.h"

namespace qwell {

// "FROM -> TO  COUNT/TOTAL  PERCENT%", the share rounded as the full list
// rounds it; the boundary word is ".". A backward step, from a word back to
// the one before it, is "FROM <- TO  COUNT/TOTAL  PERCENT%", its total all
// the counts into FROM.
std::string explainStep(const Dictionary& dictionary, const WalkStep& step);

// How many replies like this one it takes, on average, to meet this one:
// the product of the steps' total/count. 1 for a walk of no steps.
double replyOdds(const ReplyWalk& walk);

// "1 in N", N rounded to three significant figures: "1 in 2.67",
// "1 in 12300"; from 10^15 on with an exponent, "1 in 1.23e+18".
std::string oddsText(double odds);

}  // namespace qwell
