#pragma once
// SPDX-License-Identifier: MIT
// The notice that follows an import when the Dictionary's limits left part
// of the text out.

#include <optional>

#include "engine/learning_tally.h"
#include "engine/user_message.h"

namespace qwell {

// Nothing when everything fitted; otherwise "Not Everything Fitted",
// style 64, with each count that is not zero.
std::optional<UserMessage> leftOutNotice(const LearningTally& imported);

}  // namespace qwell
