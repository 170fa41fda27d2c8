#pragma once
// SPDX-License-Identifier: MIT
// The program's resources as data: what the resource compiler makes of the
// resource script, and what LoadMenu, LoadIcon and the dialogs read.
// A resource is named by text; a numeric id is its decimal text ("1123").

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qwell::platform {

// The ids of the buttons with standard faces; resource scripts use them
// by these names.
constexpr int ID_OK = 1;
constexpr int ID_CANCEL = 2;
constexpr int ID_HELP = 998;

struct MenuItemTemplate {
  std::string text;  // "&Open Dictionary...", may hold a tab before the key text
  int id = 0;        // command number; 0 for separators and pop-ups
  bool separator = false;
  std::vector<MenuItemTemplate> items;  // non-empty for a pop-up
  bool isPopup() const { return !items.empty(); }
};

struct MenuTemplate {
  std::string name;
  std::vector<MenuItemTemplate> items;
};

struct DialogControlTemplate {
  // "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "BUTTON", "BorBtn", "BorShade", "BorStatic"
  std::string className;
  std::string text;  // for an ICON control, the icon's name
  int id = -1;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::uint32_t style = 0;
};

struct DialogTemplate {
  std::string name;
  std::string className;  // "BORDLG"
  std::string caption;
  std::string fontName;
  int fontSize = 0;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::uint32_t style = 0;
  std::vector<DialogControlTemplate> controls;
};

// An ICON or BITMAP resource: the bytes of its .ico or .bmp file.
struct BinaryResource {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

struct ResourceTable {
  std::vector<MenuTemplate> menus;
  std::vector<DialogTemplate> dialogs;
  std::vector<BinaryResource> icons;
  std::vector<BinaryResource> bitmaps;

  const MenuTemplate* findMenu(std::string_view name) const { return find(menus, name); }
  const DialogTemplate* findDialog(std::string_view name) const { return find(dialogs, name); }
  const BinaryResource* findIcon(std::string_view name) const { return find(icons, name); }
  const BinaryResource* findBitmap(std::string_view name) const { return find(bitmaps, name); }

 private:
  template <class T>
  static const T* find(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
      if (item.name == name) return &item;
    return nullptr;
  }
};

}  // namespace qwell::platform
