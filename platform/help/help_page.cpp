// SPDX-License-Identifier: MIT

#include "platform/help/help_page.h"

#include <algorithm>

namespace qwell::platform {

namespace {

bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Calls `take(word, link, spaceBefore)` for each word of the spans, in
// order, without keeping them: a paragraph may be as long as the file.
// Words split at blanks; text that runs on from the previous span joins its
// word when both have the same link.
template <typename Take>
void forEachWord(const std::vector<HelpSpan>& spans, const std::vector<int>& linkIds, Take take) {
  std::string word;
  int wordLink = -1;
  bool wordSpace = false;
  bool haveWord = false;
  bool pendingSpace = false;
  auto flush = [&] {
    if (haveWord) take(word, wordLink, wordSpace);
    word.clear();
    haveWord = false;
  };
  for (std::size_t s = 0; s < spans.size(); ++s) {
    std::string_view text = spans[s].text;
    std::size_t i = 0;
    bool startOfSpan = true;
    while (i < text.size()) {
      if (text[i] == ' ') {
        pendingSpace = true;
        ++i;
        continue;
      }
      std::size_t end = std::min(text.find(' ', i), text.size());
      std::string_view part = text.substr(i, end - i);
      bool joins = startOfSpan && !pendingSpace && haveWord && wordLink == linkIds[s];
      if (!joins) {
        flush();
        wordLink = linkIds[s];
        wordSpace = pendingSpace;
        haveWord = true;
      }
      word += part;
      pendingSpace = false;
      startOfSpan = false;
      i = end;
      // A blank or the span's end closes the word, unless the next span
      // runs on; the next span decides that.
      if (end < text.size()) flush();
    }
  }
  flush();
}

// Cuts UTF-8 text after `cells` code points.
std::string_view firstCells(std::string_view text, int cells, std::string_view* rest) {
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

int widthOf(std::string_view text) {
  int n = 0;
  for (unsigned char c : text) n += !continuation(c);
  return n;
}

// Text added to a line joins the last piece when it has the same link, so
// that a line holds one piece for each change of link, not one a word.
void append(HelpLine& line, std::string_view text, int link) {
  if (!line.pieces.empty() && line.pieces.back().link == link)
    line.pieces.back().text += text;
  else
    line.pieces.push_back({std::string(text), link});
}

}  // namespace

int displayWidth(const std::string& text) {
  return widthOf(text);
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
  lines_.shrink_to_fit();
}

void HelpPage::pushLine(HelpLine line) {
  // Pieces grew word by word; a page may hold a whole file's lines.
  for (HelpPiece& piece : line.pieces) piece.text.shrink_to_fit();
  line.pieces.shrink_to_fit();
  lines_.push_back(std::move(line));
}

void HelpPage::blank() {
  if (!lines_.empty() && lines_.back().pieces.empty()) return;
  lines_.push_back({});
}

void HelpPage::addBlock(const std::vector<HelpSpan>& spans, bool heading, const std::string& first,
                        const std::string& rest) {
  std::size_t firstNewLink = links_.size();
  std::size_t firstLine = lines_.size();
  std::vector<int> ids;
  for (const HelpSpan& span : spans) {
    if (span.link) {
      ids.push_back(int(links_.size()));
      links_.push_back({*span.link, int(lines_.size())});
    } else {
      ids.push_back(-1);
    }
  }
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
  forEachWord(spans, ids, [&](std::string_view text, int link, bool spaceBefore) {
    while (!text.empty()) {
      int room = width_ - used - (lineHasWord && spaceBefore ? 1 : 0);
      int needed = widthOf(text);
      if (needed > room && lineHasWord) {
        pushLine(std::move(line));
        startLine(rest);
        lineHasWord = false;
        continue;
      }
      if (lineHasWord && spaceBefore) {
        // The blank between two words of one link belongs to the link.
        bool sameLink = !line.pieces.empty() && line.pieces.back().link == link;
        append(line, " ", sameLink ? link : -1);
        ++used;
      }
      std::string_view remainder;
      std::string_view shown =
          needed > room ? firstCells(text, std::max(1, room), &remainder) : text;
      append(line, shown, link);
      used += widthOf(shown);
      lineHasWord = true;
      text = remainder;
      spaceBefore = false;
    }
  });
  pushLine(std::move(line));
  // Each link is placed on the line that holds its first piece.
  for (std::size_t l = lines_.size(); l-- > 0;)
    for (const HelpPiece& piece : lines_[l].pieces)
      if (piece.link >= int(firstNewLink)) links_[std::size_t(piece.link)].line = int(l);
  dropLinksWithNothingShown(firstNewLink, firstLine);
}

// A link whose text is all blanks has no piece: it could take the focus
// where nothing shows, and it could name a line the page drops at its end.
// It is no link; the links after it in the block take its number.
void HelpPage::dropLinksWithNothingShown(std::size_t firstLink, std::size_t firstLine) {
  std::vector<int> renumbered(links_.size() - firstLink, -1);
  for (std::size_t l = firstLine; l < lines_.size(); ++l)
    for (const HelpPiece& piece : lines_[l].pieces)
      if (piece.link >= int(firstLink)) renumbered[std::size_t(piece.link) - firstLink] = 0;
  std::size_t kept = firstLink;
  for (std::size_t i = 0; i < renumbered.size(); ++i) {
    if (renumbered[i] < 0) continue;
    links_[kept] = links_[firstLink + i];
    renumbered[i] = int(kept++);
  }
  if (kept == links_.size()) return;
  links_.resize(kept);
  for (std::size_t l = firstLine; l < lines_.size(); ++l)
    for (HelpPiece& piece : lines_[l].pieces)
      if (piece.link >= int(firstLink))
        piece.link = renumbered[std::size_t(piece.link) - firstLink];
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
