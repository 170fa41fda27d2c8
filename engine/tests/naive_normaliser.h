#pragma once
// SPDX-License-Identifier: MIT
// The seven normalising steps done one after another, literally and slowly,
// as the reference that the one-pass normaliser must agree with.

#include <string>
#include <string_view>

namespace qwell::testing {

inline void removeSecondOfEachPair(std::string& text, std::string_view pair) {
  for (std::size_t at; (at = text.find(pair)) != std::string::npos;) text.erase(at + 1, 1);
}

inline std::string naiveNormalise(std::string_view raw) {
  std::string text(raw.substr(0, 255));
  text = text.c_str();  // a NUL ends the text
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  std::string kept;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || c == '.' || c == ' ' || c == '-' || c == '\'') kept += c;
  }
  text = kept;
  while (!text.empty() && (text.front() == ' ' || text.front() == '.')) text.erase(0, 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  removeSecondOfEachPair(text, "  ");
  removeSecondOfEachPair(text, "..");
  for (std::size_t at; (at = text.find(". ")) != std::string::npos;) text.erase(at + 1, 1);
  return text;
}

}  // namespace qwell::testing
