#pragma once
// SPDX-License-Identifier: MIT
// Text is handled as short strings of at most 255 8-bit characters: joining
// texts never makes a longer string, and what would pass 255 is dropped.
// Fixed storage, so learning and replying allocate nothing.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qwell {

class ShortString {
 public:
  static constexpr std::size_t CAPACITY = 255;

  ShortString() = default;
  ShortString(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose

  std::string_view view() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  const char* data() const { return chars_.data(); }
  char* data() { return chars_.data(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == CAPACITY; }
  char operator[](std::size_t i) const { return chars_[i]; }
  char& operator[](std::size_t i) { return chars_[i]; }

  void clear() { size_ = 0; }
  void assign(std::string_view text) {
    size_ = std::uint8_t(std::min(text.size(), CAPACITY));
    std::memcpy(chars_.data(), text.data(), size_);
  }
  // Appends what fits; the rest is dropped.
  void append(std::string_view text) {
    std::size_t n = std::min(text.size(), CAPACITY - size_);
    std::memcpy(chars_.data() + size_, text.data(), n);
    size_ = std::uint8_t(size_ + n);
  }
  void push_back(char c) {
    if (size_ < CAPACITY) chars_[size_++] = c;
  }
  // Drops the first n characters (n <= size()).
  void removePrefix(std::size_t n) {
    size_ = std::uint8_t(size_ - n);
    std::memmove(chars_.data(), chars_.data() + n, size_);
  }
  // Shortens to n characters (n <= size()).
  void truncate(std::size_t n) { size_ = std::uint8_t(std::min<std::size_t>(n, size_)); }

  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, CAPACITY> chars_{};
  std::uint8_t size_ = 0;
};

}  // namespace qwell
