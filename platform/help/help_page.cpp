// SPDX-License-Identifier: MIT

#include "platform/help/help_page.h"

#include <algorithm>

namespace qwell::platform {

namespace {

struct Word {
  std::string text;
  int link = -1;
  bool spaceBefore = false;
};

bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Splits at blanks; a word keeps the link of the span it comes from.
std::vector<Word> wordsOf(const std::vector<HelpSpan>& spans, const std::vector<int>& linkIds) {
  std::vector<Word> words;
  bool pendingSpace = false;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const std::string& text = spans[s].text;
    std::size_t i = 0;
    bool startOfSpan = true;
    while (i < text.size()) {
      if (text[i] == ' ') {
        pendingSpace = true;
        ++i;
        continue;
      }
      std::size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      Word w{text.substr(i, end - i), linkIds[s], pendingSpace};
      // Text that runs on from the previous span joins its word.
      if (startOfSpan && !pendingSpace && !words.empty() && words.back().link == w.link)
        words.back().text += w.text;
      else
        words.push_back(std::move(w));
      pendingSpace = false;
      startOfSpan = false;
      i = end;
    }
  }
  return words;
}

// Cuts UTF-8 text after `cells` code points.
std::string firstCells(const std::string& text, int cells, std::string* rest) {
  std::size_t i = 0;
  int n = 0;
  while (i < text.size() && n < cells) {
    ++i;
    while (i < text.size() && continuation(static_cast<unsigned char>(text[i]))) ++i;
    ++n;
  }
  if (rest) *rest = text.substr(i);
  return text.substr(0, i);
}

}  // namespace

int displayWidth(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += !continuation(c);
  return n;
}

HelpPage::HelpPage(const HelpTopic& topic, int width) : width_(std::max(8, width)) {
  addBlock({HelpSpan{topic.title, std::nullopt}}, true, "", "");
  blank();
  for (std::size_t b = 0; b < topic.blocks.size(); ++b) {
    const HelpBlock& block = topic.blocks[b];
    bool nextIsBullet =
        b + 1 < topic.blocks.size() && topic.blocks[b + 1].kind == HelpBlockKind::Bullet;
    bool nextIsFixed =
        b + 1 < topic.blocks.size() && topic.blocks[b + 1].kind == HelpBlockKind::Fixed;
    switch (block.kind) {
      case HelpBlockKind::Heading:
        if (!lines_.empty() && !lines_.back().pieces.empty()) blank();
        addBlock(block.spans, true, "", "");
        break;
      case HelpBlockKind::Paragraph:
        addBlock(block.spans, false, "", "");
        blank();
        break;
      case HelpBlockKind::Bullet:
        addBlock(block.spans, false, "\u2022 ", "  ");
        if (!nextIsBullet) blank();
        break;
      case HelpBlockKind::Fixed:
        addFixed(block.spans);
        if (!nextIsFixed) blank();
        break;
    }
  }
  while (!lines_.empty() && lines_.back().pieces.empty()) lines_.pop_back();
}

void HelpPage::blank() {
  if (!lines_.empty() && lines_.back().pieces.empty()) return;
  lines_.push_back({});
}

void HelpPage::addBlock(const std::vector<HelpSpan>& spans, bool heading, const std::string& first,
                        const std::string& rest) {
  std::size_t firstNewLink = links_.size();
  std::vector<int> ids;
  for (const HelpSpan& span : spans) {
    if (span.link) {
      ids.push_back(int(links_.size()));
      links_.push_back({*span.link, int(lines_.size())});
    } else {
      ids.push_back(-1);
    }
  }
  std::vector<Word> words = wordsOf(spans, ids);
  HelpLine line{{}, heading};
  int used = 0;
  auto startLine = [&](const std::string& indent) {
    line = HelpLine{{}, heading};
    used = 0;
    if (!indent.empty()) {
      line.pieces.push_back({indent, -1});
      used = displayWidth(indent);
    }
  };
  startLine(first);
  bool lineHasWord = false;
  for (Word& word : words) {
    std::string text = word.text;
    while (!text.empty()) {
      int room = width_ - used - (lineHasWord && word.spaceBefore ? 1 : 0);
      int needed = displayWidth(text);
      if (needed > room && lineHasWord) {
        lines_.push_back(std::move(line));
        startLine(rest);
        lineHasWord = false;
        continue;
      }
      if (lineHasWord && word.spaceBefore) {
        // The blank between two words of one link belongs to the link.
        int link = (!line.pieces.empty() && line.pieces.back().link == word.link) ? word.link : -1;
        line.pieces.push_back({" ", link});
        ++used;
      }
      std::string remainder;
      std::string shown = needed > room ? firstCells(text, std::max(1, room), &remainder) : text;
      line.pieces.push_back({shown, word.link});
      used += displayWidth(shown);
      lineHasWord = true;
      text = remainder;
      word.spaceBefore = false;
    }
  }
  lines_.push_back(std::move(line));
  // Each link is placed on the line that holds its first piece.
  for (std::size_t l = lines_.size(); l-- > 0;)
    for (const HelpPiece& piece : lines_[l].pieces)
      if (piece.link >= int(firstNewLink)) links_[std::size_t(piece.link)].line = int(l);
}

void HelpPage::addFixed(const std::vector<HelpSpan>& spans) {
  HelpLine line;
  for (const HelpSpan& span : spans) {
    int link = -1;
    if (span.link) {
      link = int(links_.size());
      links_.push_back({*span.link, int(lines_.size())});
    }
    line.pieces.push_back({span.text, link});
  }
  lines_.push_back(std::move(line));
}

int HelpPage::linkAt(int line, int column) const {
  if (line < 0 || line >= int(lines_.size()) || column < 0) return -1;
  int x = 0;
  for (const HelpPiece& piece : lines_[std::size_t(line)].pieces) {
    int w = displayWidth(piece.text);
    if (column < x + w) return piece.link;
    x += w;
  }
  return -1;
}

}  // namespace qwell::platform
