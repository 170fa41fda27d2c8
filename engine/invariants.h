#pragma once
// SPDX-License-Identifier: MIT
// The check of everything the word store promises, for tests and fuzzers.

#include <optional>
#include <string>

#include "engine/dictionary.h"

namespace qwell {

// A Dictionary learned and edited in this run has word 0 "." and no text
// twice; one loaded from a file keeps the file's word 0 text and may hold a
// text twice (the lookup then takes the lower slot).
enum class Strictness { Full, AcceptLoadedFile };

// nullopt when every invariant and limit holds, else what the first broken
// one is: wordCount in 0..1500; every text NUL-terminated within 51 bytes; in
// slots 0..wordCount at most 200 links, each count 1..255, each successor
// 0..wordCount, the total the sum of the counts; every slot above wordCount
// with an empty table and an empty text; the lookup gives what a plain
// search gives (the lowest slot holding a text, or 0), for each word's text
// and the texts a byte shorter and longer; and under Full, word 0 is "." and
// no text of words 1..wordCount repeats.
std::optional<std::string> checkInvariants(const Dictionary& dictionary,
                                           Strictness strictness = Strictness::Full);

}  // namespace qwell
