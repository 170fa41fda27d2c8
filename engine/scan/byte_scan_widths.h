#pragma once
// SPDX-License-Identifier: MIT
// The link search at each vector width, so that the tests reach the ones
// this processor's choice passes over. findLinkTo uses the widest there is.

#include <cstdint>
#include <span>

#include "engine/scan/byte_scan.h"

namespace qwell::scan {

// Sixteen bytes at a time (one byte at a time without vectors).
int findLinkTo16(LinkBytes table, int count, unsigned successor);

// Thirty-two bytes at a time; only where HAS_32_BYTE_VECTORS, and only for
// count >= 10.
int findLinkTo32(LinkBytes table, int count, unsigned successor);

// Whether this processor has 32-byte vectors; found once, at start.
extern const bool HAS_32_BYTE_VECTORS;

}  // namespace qwell::scan
