#pragma once
// SPDX-License-Identifier: MIT
// The Statistics command: what the Dictionary holds and how full it is, and
// what the last import and the typed lines learned and left out. It only
// shows; nothing changes.

#include <array>
#include <cstdint>

#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr int STATISTICS_FIELD_COUNT = 14;
inline constexpr std::size_t STATISTICS_TEXT_SIZE = 64;
// The cells of a field as wide as its group, which the left-out lines fill.
inline constexpr std::size_t STATISTICS_LINE_CHARACTERS = 54;
// The fullness bar's cells between its brackets.
inline constexpr int FULLNESS_BAR_CELLS = 40;

// The texts of the fields from STATISTICS_FIRST_FIELD_ID on, in that order.
struct StatisticsData {
  std::array<std::array<char, STATISTICS_TEXT_SIZE>, STATISTICS_FIELD_COUNT> fields{};
};

// "[####......]  25% full": the share of the 1500 words in use.
std::string fullnessBar(int words);

// Fills every field from the Dictionary and the run's record of learning.
StatisticsData gatherStatisticsData(const Dictionary& dictionary, const LearningRecord* learning);

void showStatistics(CommandContext& context);

}  // namespace qwell
