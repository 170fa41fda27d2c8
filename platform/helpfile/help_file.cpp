// SPDX-License-Identifier: MIT

#include "platform/helpfile/help_file.h"

#include <charconv>
#include <unordered_map>

namespace qwell::platform {
namespace {

// Turns help text into topics in one pass over its lines, then checks the links. run() cuts and
// trims each line, handleLine() chooses by its first characters between a directive, a new block
// and more text for the open one, and appendText() splits text into plain and link spans. Links
// may point forward, so they are gathered with their lines and compared with the known topics only
// in finish(). Errors are collected while parsing goes on, so the result also holds what could be
// read from a faulty text.
std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}
std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}
// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Takes the whole string or nothing: "12a" stops early and is refused, and 4294967296 is out of
// range for 32 bits while 4294967295 is accepted.
std::optional<std::uint32_t> parseContext(std::string_view digits) {
  std::uint32_t value = 0;
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// A link whose target can be checked only when all topics have been read.
struct PendingLink {
  std::uint32_t target;
  int line;
};

class HelpParser {
 public:
  HelpParseResult run(std::string_view text) {
    // Room for every topic at once: a file may hold a great many, and a
    // vector that doubles would hold up to twice their room.
    std::size_t topics = startsWith(text, ".") ? 1 : 0;
    for (std::size_t at = text.find("\n."); at != std::string_view::npos;
         at = text.find("\n.", at + 1))
      ++topics;
    // Each topic needs a line that starts with a dot, so the count is never too low; refused
    // directives only make it too high.
    result_.file.topics.reserve(topics);
    topicLines_.reserve(topics);
    int lineNumber = 0;
    while (!text.empty()) {
      std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      ++lineNumber;
      // Trimming removes the "\r" of a Windows line end and makes a line of blanks count as empty.
      handleLine(trimRight(line), lineNumber);
    }
    finish(lineNumber);
    // The result is moved out, so a parser serves for one run.
    return std::move(result_);
  }

 private:
  void error(int line, std::string message) {
    result_.errors.push_back(HelpError{line, std::move(message)});
  }

  // The topic being filled, or null before the first one. Text is always added to the last topic
  // in the file.
  HelpTopic* topic() { return result_.file.topics.empty() ? nullptr : &result_.file.topics.back(); }

  void handleLine(std::string_view line, int number) {
    // Such a line is skipped without closing the open block, so a paragraph goes on across it.
    if (startsWith(line, "#")) return;
    if (line.empty()) {
      openBlock_ = false;
      return;
    }
    if (line.front() == '.') {
      openBlock_ = false;
      directive(line, number);
      return;
    }
    if (!topic()) {
      // Reported once, however many lines come before the first topic.
      if (!reportedTextBeforeTopic_) error(number, "text before the first topic");
      reportedTextBeforeTopic_ = true;
      return;
    }
    if (startsWith(line, "= ")) {
      // The text after the mark cannot be empty: a lone "=" has lost its blank to trimming and is
      // read as paragraph text.
      newBlock(HelpBlockKind::Heading, trimLeft(line.substr(2)), number);
      // newBlock() leaves the block open. A heading is one line, so it is closed again and the
      // next line starts a paragraph.
      openBlock_ = false;
    } else if (startsWith(line, "- ")) {
      newBlock(HelpBlockKind::Bullet, trimLeft(line.substr(2)), number);
    } else if (line.front() == ' ' || line.front() == '\t') {
      // The leading blanks are kept, since they are part of what is shown.
      newBlock(HelpBlockKind::Fixed, line, number);
      openBlock_ = false;
    } else if (openBlock_) {
      // A further line of the paragraph or list item: joined with a blank.
      HelpBlock& block = topic()->blocks.back();
      // openBlock_ is set only after a block was added and is cleared by each directive, so the
      // current topic has a last block here.
      appendSpan(block, " ");
      appendText(block, line, number);
    } else {
      newBlock(HelpBlockKind::Paragraph, line, number);
    }
  }

  // Reads ".topic 4105 Deleting a word" as name, number and title. A topic is added only when all
  // checks pass; after an error the lines that follow still belong to the topic before, if there
  // is one.
  void directive(std::string_view line, int number) {
    std::size_t space = line.find(' ');
    std::string_view name = line.substr(0, space);
    const bool contents = name == ".contents";
    if (name != ".topic" && !contents) {
      error(number, "unknown directive '" + std::string(name) + "'");
      return;
    }
    std::string_view rest = space == std::string_view::npos ? "" : trimLeft(line.substr(space));
    std::size_t titleStart = rest.find(' ');
    std::optional<std::uint32_t> context = parseContext(rest.substr(0, titleStart));
    if (!context) {
      error(number, "a topic needs a context number from 0 to 4294967295");
      return;
    }
    std::string_view title =
        titleStart == std::string_view::npos ? "" : trimLeft(rest.substr(titleStart));
    if (title.empty()) {
      error(number, "a topic needs a title");
      return;
    }
    if (auto other = topicLines_.find(*context); other != topicLines_.end()) {
      error(number, "context " + std::to_string(*context) + " is already the topic at line " +
                        std::to_string(other->second));
      return;
    }
    if (contents) {
      // Lines count from 1, so 0 means that no contents topic has been seen.
      if (contentsLine_ != 0) {
        error(number,
              "a second contents topic; the first is at line " + std::to_string(contentsLine_));
        return;
      }
      contentsLine_ = number;
      result_.file.contentsContext = *context;
    }
    HelpTopic topic;
    topic.context = *context;
    topic.title = std::string(title);
    topic.line = number;
    result_.file.topics.push_back(std::move(topic));
    topicLines_.emplace(*context, number);
  }

  void newBlock(HelpBlockKind kind, std::string_view text, int number) {
    HelpBlock block;
    block.kind = kind;
    block.line = number;
    // Added first and filled in place: appendText() adds spans but no blocks, so the reference
    // stays good.
    topic()->blocks.push_back(std::move(block));
    appendText(topic()->blocks.back(), text, number);
    openBlock_ = true;
  }

  static void appendSpan(HelpBlock& block, std::string_view text,
                         std::optional<std::uint32_t> link = std::nullopt) {
    if (text.empty()) return;
    // Neighbouring plain text joins into one span. A link always gets its own, so two links side
    // by side stay apart.
    if (!link && !block.spans.empty() && !block.spans.back().link)
      block.spans.back().text += text;
    else
      block.spans.push_back(HelpSpan{std::string(text), link});
  }
  // The same, taking the text over: a paragraph can be as long as the file.
  static void takeSpan(HelpBlock& block, std::string&& text) {
    if (text.empty()) return;
    if (!block.spans.empty() && !block.spans.back().link)
      block.spans.back().text += text;
    else
      block.spans.push_back(HelpSpan{std::move(text), std::nullopt});
    // A string that was moved from has no certain content, so it is emptied for the caller in
    // either case.
    text.clear();
  }

  // Text with links {shown text|context}; {{ and }} stand for braces.
  void appendText(HelpBlock& block, std::string_view text, int number) {
    std::string plain;
    // Each character put out comes from one read, so the text's length is room enough.
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      // Tested before single braces, so "{{a}}" gives "{a}" and is not taken for a link.
      if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
        plain += c;
        i += 2;
        continue;
      }
      if (c == '}') {
        error(number, "'}' without its '{'; write }} for a brace");
        ++i;
        continue;
      }
      if (c != '{') {
        plain += c;
        ++i;
        continue;
      }
      // The first "}" ends the link, so the shown text cannot hold one, even doubled.
      std::size_t close = text.find('}', i);
      if (close == std::string_view::npos) {
        error(number, "a link without its closing '}'");
        // The rest is kept as plain text, with its brace, so nothing the writer typed is lost.
        plain += text.substr(i);
        break;
      }
      std::string_view inside = text.substr(i + 1, close - i - 1);
      // The last bar counts: "{a|b|20}" shows "a|b" and leads to topic 20.
      std::size_t bar = inside.rfind('|');
      std::optional<std::uint32_t> target =
          bar == std::string_view::npos ? std::nullopt : parseContext(inside.substr(bar + 1));
      // A bar in first place leaves no text to show. The faulty link's inside is kept as plain
      // text.
      if (!target || bar == 0) {
        error(number, "a link is written {text|context number}");
        plain += inside;
      } else {
        // A copy is handed over, so that plain keeps its reserved room for the text after the
        // link.
        takeSpan(block, std::string(plain));
        plain.clear();
        appendSpan(block, inside.substr(0, bar), target);
        links_.push_back(PendingLink{*target, number});
      }
      i = close + 1;
    }
    // After a link only a short tail may be left in room reserved for the whole line; it is given
    // back before the span takes the string.
    plain.shrink_to_fit();
    takeSpan(block, std::move(plain));
  }

  void finish(int lastLine) {
    // Paragraphs grew line by line; the file is kept as long as it is shown.
    for (HelpTopic& topic : result_.file.topics)
      for (HelpBlock& block : topic.blocks)
        for (HelpSpan& span : block.spans) span.text.shrink_to_fit();
    if (result_.file.topics.empty()) {
      error(lastLine, "the file holds no topic");
      return;
    }
    if (contentsLine_ == 0) error(lastLine, "no topic is marked .contents");
    for (const PendingLink& link : links_)
      if (!topicLines_.contains(link.target))
        error(link.line,
              "a link to topic " + std::to_string(link.target) + ", which is not in the file");
  }

  HelpParseResult result_;
  std::vector<PendingLink> links_;
  // Each topic's line by its context: a file may hold a great many topics.
  std::unordered_map<std::uint32_t, int> topicLines_;
  // True while a further plain line would continue the last paragraph or list item.
  bool openBlock_ = false;
  bool reportedTextBeforeTopic_ = false;
  int contentsLine_ = 0;
};

}  // namespace

std::string HelpBlock::plainText() const {
  std::string text;
  for (const HelpSpan& span : spans) text += span.text;
  return text;
}

const HelpTopic* HelpFile::findTopic(std::uint32_t context) const {
  // Looks through the topics in file order and returns the first match, or null. The pointer is
  // into this file's own vector, so it is good only while the file lives and its topics are not
  // changed.
  for (const HelpTopic& topic : topics)
    if (topic.context == context) return &topic;
  return nullptr;
}

HelpParseResult parseHelpFile(std::string_view text) {
  return HelpParser().run(text);
}

}  // namespace qwell::platform
