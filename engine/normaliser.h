#pragma once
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

}  // namespace qwell
