#pragma once
// SPDX-License-Identifier: MIT
// What the run has learned and how, kept for the Statistics and Explain
// Last Reply commands: the last import with its counts, the typed lines'
// counts, and the walk of the last reply.

#include <optional>
#include <string>

#include "engine/learning_tally.h"
#include "engine/reply_walk.h"

namespace qwell {

struct ImportRecord {
  std::string fileName;  // as chosen, without its folder
  LearningTally tally;
};

struct LearningRecord {
  std::optional<ImportRecord> lastImport;
  LearningTally typed;
  // Forgotten whenever the Dictionary changes after the reply.
  ReplyWalk lastReply;
};

}  // namespace qwell
