#pragma once
// SPDX-License-Identifier: MIT
// QWELL's help file: numbered topics with titles, paragraphs and links
// between topics, one of them the contents. The text format is described in
// resources/HELP_FORMAT.md.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwell::platform {

// A run of text; a link when it names a target topic.
struct HelpSpan {
  std::string text;
  std::optional<std::uint32_t> link;  // the target topic's context number
  friend bool operator==(const HelpSpan&, const HelpSpan&) = default;
};

enum class HelpBlockKind {
  Paragraph,  // wrapped to the viewer's width
  Heading,    // a title inside a topic
  Bullet,     // a list item, wrapped with a hanging indent
  Fixed,      // one line shown as written, not wrapped
};

struct HelpBlock {
  HelpBlockKind kind = HelpBlockKind::Paragraph;
  std::vector<HelpSpan> spans;
  int line = 0;  // where it begins in the file

  // The block's text without the link marks.
  std::string plainText() const;
};

struct HelpTopic {
  std::uint32_t context = 0;
  std::string title;
  std::vector<HelpBlock> blocks;
  int line = 0;
};

struct HelpFile {
  std::vector<HelpTopic> topics;  // in file order
  std::uint32_t contentsContext = 0;

  const HelpTopic* findTopic(std::uint32_t context) const;
  const HelpTopic* contents() const { return findTopic(contentsContext); }
};

struct HelpError {
  int line = 0;
  std::string message;
};

struct HelpParseResult {
  HelpFile file;  // what could be read, also when there are errors
  std::vector<HelpError> errors;
  bool ok() const { return errors.empty(); }
};

// Reads a help file. Besides its syntax it checks that context numbers are
// unique, that there is exactly one contents topic and that every link
// points to a topic of the file.
HelpParseResult parseHelpFile(std::string_view text);

}  // namespace qwell::platform
