// SPDX-License-Identifier: MIT

#include "resources/compiler/rc_emitter.h"

#include <cstdio>

namespace qwell::rc {
namespace {

using platform::BinaryResource;
using platform::MenuItemTemplate;

// Turns a parsed resource table into C++ source text, and the script's named numbers into a
// header, by appending to one string. The resource source is laid out so that names exist before
// they are used: small helper functions first, then the byte arrays, then a makeResources function
// that fills the table, and last the public accessor. Script text passes through cppStringLiteral
// on its way into the table's code, and the byte arrays are tied to their table entries by a
// shared prefix and index.
std::string hex32(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(value));
  return buffer;
}

// Recurses into popups, indenting four more spaces a level. The calls it writes are to the item,
// separator and popup helpers that emitResourceSource puts at the top of the output. The comma
// after the last entry is allowed in a braced list.
void emitMenuItems(std::string& out, const std::vector<MenuItemTemplate>& items, int indent) {
  const std::string pad(std::size_t(indent), ' ');
  for (const MenuItemTemplate& item : items) {
    if (item.separator) {
      out += pad + "separator(),\n";
    } else if (item.isPopup()) {
      out += pad + "popup(" + cppStringLiteral(item.text) + ", {\n";
      emitMenuItems(out, item.items, indent + 4);
      out += pad + "}),\n";
    } else {
      out += pad + "item(" + cppStringLiteral(item.text) + ", " + std::to_string(item.id) + "),\n";
    }
  }
}

// Starts a new row every 16 bytes, so 17 bytes make two rows, the second with one value.
void emitBytes(std::string& out, const std::string& arrayName, const BinaryResource& resource) {
  out += "const std::uint8_t " + arrayName + "[] = {";
  char buffer[8];
  for (std::size_t i = 0; i < resource.bytes.size(); ++i) {
    out += i % 16 == 0 ? "\n    " : " ";
    std::snprintf(buffer, sizeof buffer, "0x%02X,", unsigned(resource.bytes[i]));
    out += buffer;
  }
  out += "\n};\n\n";
}

// The array names must match those given to emitBytes: same prefix, same index. In the output,
// sizeof gives the byte count because the elements are std::uint8_t.
void emitBinaryList(std::string& out, const std::vector<BinaryResource>& resources,
                    const char* prefix, const char* member) {
  for (std::size_t i = 0; i < resources.size(); ++i) {
    std::string array = std::string(prefix) + std::to_string(i);
    out += "  table." + std::string(member) + ".push_back(binary(" +
           cppStringLiteral(resources[i].name) + ", " + array + ", sizeof " + array + "));\n";
  }
}

}  // namespace

// Printable ASCII stays readable and other bytes become octal escapes, so the result does not
// depend on the source file's encoding. The bytes C3 A9 come out as \303\251, and a newline
// followed by the digit 1 as \0121, which still reads as two characters.
std::string cppStringLiteral(std::string_view text) {
  std::string out = "\"";
  char buffer[8];
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F && c != '?') {
      out += c;  // '?' is escaped so that no trigraph can form
    } else {
      // Three octal digits always end the escape, whatever follows.
      std::snprintf(buffer, sizeof buffer, "\\%03o", unsigned(byte));
      out += buffer;
    }
  }
  return out + "\"";
}

std::string emitIdHeader(const std::vector<NamedNumber>& names, std::string_view scriptName) {
  std::string out = "#pragma once\n// Made by qwell_rc from " + std::string(scriptName) +
                    ". Edit the script, not this file.\n// The numbers that the script names.\n\n";
  out += "#include <cstdint>\n\nnamespace qwell {\n\n";
  for (const NamedNumber& named : names) {
    // Values above 2147483647 do not fit an int, so 0x80000000 is written as 0x80000000u. The
    // lowest int is written as a subtraction because in C++ -2147483648 is a minus applied to
    // 2147483648, which is already too large for an int.
    if (named.value > 0x7FFFFFFF)
      out += "inline constexpr std::uint32_t " + named.name + " = " +
             hex32(std::uint32_t(named.value)) + "u;\n";
    else
      out += "inline constexpr int " + named.name + " = " +
             (named.value == -0x80000000LL ? "-2147483647 - 1" : std::to_string(named.value)) +
             ";\n";
  }
  out += "\n}  // namespace qwell\n";
  return out;
}

std::string emitResourceSource(const platform::ResourceTable& table, std::string_view scriptName) {
  std::string out;
  out += "// Made by qwell_rc from " + std::string(scriptName) +
         ". Edit the script, not this file.\n\n";
  out +=
      "#include <cstdint>\n#include <utility>\n#include <vector>\n\n#include "
      "\"resources/qwell_resources.h\"\n\n";
  out += "namespace qwell {\nnamespace {\n\n";
  out += "using platform::BinaryResource;\nusing platform::DialogControlTemplate;\n";
  out += "using platform::DialogTemplate;\nusing platform::MenuItemTemplate;\n";
  out += "using platform::MenuTemplate;\n\n";
  // The helpers fill their structs by position, so a change to the field order of MenuItemTemplate
  // or BinaryResource has to be made in these strings too. They are marked maybe_unused because a
  // script without, say, menus never calls some of them.
  out +=
      "[[maybe_unused]] MenuItemTemplate item(const char* text, int id) { return {text, id, false, "
      "{}}; }\n";
  out += "[[maybe_unused]] MenuItemTemplate separator() { return {{}, 0, true, {}}; }\n";
  out +=
      "[[maybe_unused]] MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> "
      "items) {\n";
  out += "  return {text, 0, false, std::move(items)};\n}\n";
  out +=
      "[[maybe_unused]] BinaryResource binary(const char* name, const std::uint8_t* bytes, "
      "std::size_t size) {\n";
  out += "  return {name, std::vector<std::uint8_t>(bytes, bytes + size)};\n}\n\n";

  // The arrays go out before makeResources, whose body refers to them by name.
  for (std::size_t i = 0; i < table.icons.size(); ++i)
    emitBytes(out, "kIcon" + std::to_string(i), table.icons[i]);
  for (std::size_t i = 0; i < table.bitmaps.size(); ++i)
    emitBytes(out, "kBitmap" + std::to_string(i), table.bitmaps[i]);

  out += "platform::ResourceTable makeResources() {\n  platform::ResourceTable table;\n";
  for (const platform::MenuTemplate& menu : table.menus) {
    out += "  table.menus.push_back(MenuTemplate{" + cppStringLiteral(menu.name) + ", {\n";
    emitMenuItems(out, menu.items, 6);
    out += "  }});\n";
  }
  for (const platform::DialogTemplate& dialog : table.dialogs) {
    // Designated initializers must follow the order in which the struct declares its fields, so
    // these lines cannot be reordered freely.
    out += "  table.dialogs.push_back(DialogTemplate{\n";
    out += "      .name = " + cppStringLiteral(dialog.name) + ",\n";
    out += "      .className = " + cppStringLiteral(dialog.className) + ",\n";
    out += "      .caption = " + cppStringLiteral(dialog.caption) + ",\n";
    out += "      .fontName = " + cppStringLiteral(dialog.fontName) + ",\n";
    out += "      .fontSize = " + std::to_string(dialog.fontSize) + ",\n";
    out += "      .x = " + std::to_string(dialog.x) + ", .y = " + std::to_string(dialog.y) +
           ", .width = " + std::to_string(dialog.width) +
           ", .height = " + std::to_string(dialog.height) + ",\n";
    out += "      .style = " + hex32(dialog.style) + ",\n";
    out += "      .controls = {\n";
    for (const platform::DialogControlTemplate& c : dialog.controls) {
      out += "          DialogControlTemplate{.className = " + cppStringLiteral(c.className) +
             ", .text = " + cppStringLiteral(c.text) + ", .id = " + std::to_string(c.id) +
             ", .x = " + std::to_string(c.x) + ", .y = " + std::to_string(c.y) +
             ", .width = " + std::to_string(c.width) + ", .height = " + std::to_string(c.height) +
             ", .style = " + hex32(c.style) + "},\n";
    }
    out += "      }});\n";
  }
  emitBinaryList(out, table.icons, "kIcon", "icons");
  emitBinaryList(out, table.bitmaps, "kBitmap", "bitmaps");
  // The unnamed namespace closes here, so that qwellResources can be linked from other source
  // files.
  out += "  return table;\n}\n\n}  // namespace\n\n";
  out += "const platform::ResourceTable& qwellResources() {\n";
  // A static local is built on the first call, and later calls return the same table.
  out += "  static const platform::ResourceTable table = makeResources();\n  return table;\n}\n\n";
  out += "}  // namespace qwell\n";
  return out;
}

}  // namespace qwell::rc
