// SPDX-License-Identifier: MIT

#include "maintenance/reply_explanation.h"

#include <cmath>
#include <cstdio>

#include "maintenance/link_lines.h"

namespace qwell {

// Puts a reply's walk into words and figures: explainStep formats a single step, replyOdds
// combines the steps into one number, and oddsText shortens such a number for display.
std::string explainStep(const Dictionary& dictionary, const WalkStep& step) {
  std::string line(dictionary.wordText(step.from));
  line += step.direction == WalkDirection::Backward ? " <- " : " -> ";
  line += dictionary.wordText(step.to);
  line += "  " + std::to_string(step.count) + "/" + std::to_string(step.total) + "  ";
  line += std::to_string(linkPercent(step.count, step.total)) + "%";
  return line;
}

double replyOdds(const ReplyWalk& walk) {
  // Summed as logarithms: a long walk's product passes any double.
  double logOdds = 0;
  for (const WalkStep& step : walk.steps()) {
    // A count of 0 would divide by zero, so that step is left out of the product.
    if (step.count != 0) logOdds += std::log10(double(step.total) / double(step.count));
  }
  return std::pow(10.0, logOdds);
}

std::string oddsText(double odds) {
  constexpr double EXPONENT_FROM = 1e15;
  char digits[64];
  if (!std::isfinite(odds) || odds >= EXPONENT_FROM) {
    if (!std::isfinite(odds)) return "1 in more than 1e+308";
    std::snprintf(digits, sizeof digits, "%.2e", odds);
    return std::string("1 in ") + digits;
  }
  // Three significant figures, then as few decimals as they need.
  int magnitude = int(std::floor(std::log10(odds)));
  // For 2.666 the magnitude is 0: two decimals, scale 0.01, giving 2.67. For 12345 it is 4: no
  // decimals, scale 100, giving 12300.
  int decimals = magnitude >= 2 ? 0 : 2 - magnitude;
  double scale = std::pow(10.0, magnitude - 2);
  double rounded = std::round(odds / scale) * scale;
  std::snprintf(digits, sizeof digits, "%.*f", decimals, rounded);
  std::string text = digits;
  // Only zeros after a point may go, or 12300 would become 123. 9.996 is printed as 10.00 and ends
  // as 10.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return "1 in " + text;
}

}  // namespace qwell
