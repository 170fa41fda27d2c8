#pragma once
// SPDX-License-Identifier: MIT
// Turns a raw line into the plain form the learner takes apart: lower-case
// words of letters, hyphens and apostrophes, single blanks between them, and
// full stops as the only sentence marks.

#include <string_view>

#include "engine/short_string.h"

namespace qwell {

// Lower-cases A-Z, ends the text at a NUL, keeps only a-z, blank, full stop,
// hyphen and apostrophe, trims blanks and full stops from both ends, collapses
// runs of blanks and runs of full stops, then drops a blank after a full stop.
// A longer input is cut to 255 characters first. One pass, no allocation.
ShortString normaliseInput(std::string_view raw);

// Joins a blank and `more` to `text` and normalises the join: `text` becomes
// normaliseInput of text, " " and more, cut to 255 characters, as the
// import's rules gather its running buffer a line at a time (the import
// itself does it in its one pass; the tests hold it to this). `text` must already be normalised and
// hold no full stop (as what follows the last full stop of a normalised text does); then it is its
// own normal form, and only `more` needs the work.
void appendNormalised(ShortString& text, std::string_view more);

}  // namespace qwell
