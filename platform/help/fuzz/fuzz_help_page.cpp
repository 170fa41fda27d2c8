// SPDX-License-Identifier: MIT
// Lays out every topic of an arbitrary help file at a width taken from the
// first byte and walks its links; every link must point at a line of the
// page, every piece at a link of it.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/help/help_browser.h"
#include "platform/help/help_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qwell::platform;
  if (size == 0) return 0;
  int width = 1 + data[0] % 120;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  HelpParseResult parsed = parseHelpFile(text);
  for (const HelpTopic& topic : parsed.file.topics) {
    HelpPage page(topic, width);
    for (const HelpLinkPlace& link : page.links())
      if (link.line < 0 || link.line >= int(page.lines().size())) std::abort();
    for (const HelpLine& line : page.lines())
      for (const HelpPiece& piece : line.pieces)
        if (piece.link >= int(page.links().size())) std::abort();
  }
  auto file = std::make_shared<const HelpFile>(parsed.file);
  HelpBrowser browser;
  browser.setFile(file);
  browser.setView(width, 1 + data[0] % 30);
  browser.showContents();
  for (int i = 0; i < 8; ++i) {
    browser.nextLink();
    browser.followFocused();
    browser.scrollBy(data[0] % 7 - 3);
    if (i % 3 == 2) browser.back();
  }
  return 0;
}
