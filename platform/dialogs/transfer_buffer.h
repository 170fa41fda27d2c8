#pragma once
// SPDX-License-Identifier: MIT
// A dialog's transfer buffer: the record its controls are filled from when
// it opens and read back into on OK. The fields follow the order in which
// the control objects were bound; each names the caller's storage.
//
//   struct DeleteWordData { WordList* words; char selection[51]; } data{};
//   dialog.bindComboBox(102, 51);
//   dialog.setTransferBuffer({comboBoxField(data.words, data.selection)});

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qwell::platform {

// Where a list control takes its entries from when it is filled. Called at
// each fill, so a field that names a pointer sees the list it points to
// then. The list stays the caller's.
using ListSource = std::function<std::vector<std::string>()>;

// A NUL-terminated text of `size` bytes: a static text or an edit field.
struct TextField {
  char* buffer = nullptr;
  std::size_t size = 0;
};

// A list box: its entries and the index of the selected one (-1 for none).
struct ListBoxField {
  ListSource entries;
  std::int16_t* selection = nullptr;
};

// A combo box: its entries and the text of its field, `size` bytes.
struct ComboBoxField {
  ListSource entries;
  char* buffer = nullptr;
  std::size_t size = 0;
};

using TransferField = std::variant<TextField, ListBoxField, ComboBoxField>;
using TransferBuffer = std::vector<TransferField>;

// A list given by reference to the caller's pointer; any container of
// texts will do (`WordList`, std::vector<std::string>, ...). A null
// pointer gives no entries.
template <class List>
ListSource listSource(List* const& list) {
  return [&list] {
    std::vector<std::string> texts;
    if (list != nullptr)
      for (const auto& text : *list) texts.emplace_back(text);
    return texts;
  };
}

template <std::size_t N>
TextField textField(char (&buffer)[N]) {
  return {buffer, N};
}
template <std::size_t N>
TextField textField(std::array<char, N>& buffer) {
  return {buffer.data(), N};
}
template <class List>
ListBoxField listBoxField(List* const& list, std::int16_t& selection) {
  return {listSource(list), &selection};
}
template <class List, std::size_t N>
ComboBoxField comboBoxField(List* const& list, char (&buffer)[N]) {
  return {listSource(list), buffer, N};
}
template <class List, std::size_t N>
ComboBoxField comboBoxField(List* const& list, std::array<char, N>& buffer) {
  return {listSource(list), buffer.data(), N};
}

// Reads a field's text: up to its NUL, and never past its size.
std::string_view fieldText(const char* buffer, std::size_t size);
// Stores `text` cut to size - 1 bytes, with its NUL.
void storeFieldText(char* buffer, std::size_t size, std::string_view text);

}  // namespace qwell::platform
