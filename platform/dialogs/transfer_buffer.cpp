// SPDX-License-Identifier: MIT

#include "platform/dialogs/transfer_buffer.h"

#include <cstring>

namespace qwell::platform {

// Reads and writes fixed-size text fields; the view returned here points into the caller's buffer.
std::string_view fieldText(const char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return {};
  const void* end = std::memchr(buffer, '\0', size);
  return {buffer, end ? std::size_t(static_cast<const char*>(end) - buffer) : size};
}

void storeFieldText(char* buffer, std::size_t size, std::string_view text) {
  if (buffer == nullptr || size == 0) return;
  // One byte stays free for the NUL: size 5 keeps "hell" of "hello".
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace qwell::platform
