// SPDX-License-Identifier: MIT

#include "shell/cli/error_output.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/charset/shown_text.h"

namespace qwell {

namespace {

// The whole line is built before one fwrite. Only the text is converted; the prefix goes out as it
// stands.
void writeShownLine(std::FILE* stream, std::string_view prefix, std::string_view text) {
  std::string shown(prefix);
  platform::appendShownSystemText(shown, text, localeUsesUtf8());
  shown.push_back('\n');
  std::fwrite(shown.data(), 1, shown.size(), stream);
}

}  // namespace

bool localeUsesUtf8() {
  // Worked out once, on the first call, and kept for the run. setlocale must come first, since
  // nl_langinfo reports on the locale then in force.
  static const bool utf8 = [] {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }();
  return utf8;
}

void writeErrorLine(std::FILE* errors, std::string_view text) {
  writeShownLine(errors, "qwell: ", text);
  std::fflush(errors);
}

void writeLines(std::FILE* stream, std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    writeShownLine(stream, "", text.substr(0, end));
    // "a\nb" and "a\nb\n" both give two lines: a final line end leaves nothing to loop over.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

}  // namespace qwell
