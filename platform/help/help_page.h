#pragma once
// SPDX-License-Identifier: MIT
// A help topic laid out for the viewer: its title and blocks wrapped to a
// width, with the links in the order they are read.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/helpfile/help_file.h"

namespace qwell::platform {

struct HelpPiece {
  std::string text;  // UTF-8
  int link = -1;     // index into HelpPage::links(), or -1
};

struct HelpLine {
  std::vector<HelpPiece> pieces;
  bool heading = false;
};

struct HelpLinkPlace {
  std::uint32_t target = 0;
  int line = 0;  // where the link begins
};

class HelpPage {
 public:
  HelpPage() = default;
  HelpPage(const HelpTopic& topic, int width);

  const std::vector<HelpLine>& lines() const { return lines_; }
  const std::vector<HelpLinkPlace>& links() const { return links_; }
  // The link shown at a column of a line, or -1.
  int linkAt(int line, int column) const;

 private:
  void addBlock(const std::vector<HelpSpan>& spans, bool heading, const std::string& first,
                const std::string& rest);
  void dropLinksWithNothingShown(std::size_t firstLink, std::size_t firstLine);
  void addFixed(const std::vector<HelpSpan>& spans);
  void blank();
  void pushLine(HelpLine line);
  int width_ = 1;
  std::vector<HelpLine> lines_;
  std::vector<HelpLinkPlace> links_;
};

// How many cells UTF-8 text takes, one a code point.
int displayWidth(const std::string& text);

}  // namespace qwell::platform
