#pragma once
// SPDX-License-Identifier: MIT
// Typed characters that no read has taken yet. It holds 64; a character typed
// while it is full is lost (the text window beeps for it).

#include <array>
#include <cstddef>

namespace qwell {

class KeyBuffer {
 public:
  static constexpr std::size_t CAPACITY = 64;

  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == CAPACITY; }
  std::size_t size() const { return count_; }

  // False when the character was dropped.
  bool push(char c) {
    if (full()) return false;
    keys_[(head_ + count_) % CAPACITY] = c;
    ++count_;
    return true;
  }
  // The oldest character; the buffer must not be empty.
  char pop() {
    char c = keys_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return c;
  }

 private:
  std::array<char, CAPACITY> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace qwell
