// SPDX-License-Identifier: MIT

#include "platform/window/window_tree.h"

#include <algorithm>

#include "platform/window/win_constants.h"

namespace qwell::platform {

// Keeps the registered classes and the window records, and answers questions about how windows are
// nested, owned and stacked. A class must be registered before add() can make a window from it.
// Each window is one record in windows_, keyed by its handle value, and the order lists hold only
// handles, so add() and remove() have to change the map and the lists together. Queries go from a
// handle through find() and climb by parent or owner handle, and an unknown handle simply ends the
// climb.
bool WindowTree::registerClass(const WNDCLASS& windowClass) {
  if (windowClass.lpszClassName.empty() || classes_.count(windowClass.lpszClassName)) return false;
  classes_[windowClass.lpszClassName] = windowClass;
  return true;
}

// The pointer leads into classes_ itself and holds until the class is unregistered.
const WNDCLASS* WindowTree::findClass(std::string_view className) const {
  auto it = classes_.find(className);
  return it == classes_.end() ? nullptr : &it->second;
}

bool WindowTree::unregisterClass(std::string_view className) {
  auto it = classes_.find(className);
  if (it == classes_.end()) return false;
  for (const auto& [value, record] : windows_)
    if (record.className == className) return false;  // still in use
  classes_.erase(it);
  return true;
}

WindowRecord* WindowTree::add(std::string_view className, DWORD style) {
  auto cls = classes_.find(className);
  if (cls == classes_.end()) return nullptr;

  // Zero is skipped because it stands for no window. After 65535 the cast below stores 0, which
  // this loop turns into 1 next time, passing over handles still in use.
  std::uint16_t value = nextWindow_;
  while (value == 0 || windows_.count(value)) ++value;
  nextWindow_ = std::uint16_t(value + 1);
  HWND handle{value};

  // A std::map does not move its nodes, so the returned pointer stays good while other windows
  // come and go, until this one is removed.
  WindowRecord& record = windows_[value];
  record.handle = handle;
  record.className = std::string(className);
  record.classStyle = cls->second.style;
  record.background = cls->second.hbrBackground;
  record.proc = cls->second.lpfnWndProc;
  creationOrder_.push_back(handle);
  if (!(style & WS_CHILD)) zOrder_.push_back(handle);
  return &record;
}

WindowRecord* WindowTree::add(std::string_view className, DWORD style, std::string_view title,
                              HWND parent, HMENU menu, int controlId) {
  WindowRecord* record = add(className, style);
  if (!record) return nullptr;
  // Visibility lives in the record's own flag, and style() adds the bit back from it.
  record->style = style & ~WS_VISIBLE;
  record->enabled = !(style & WS_DISABLED);
  record->title = std::string(title);
  if (style & WS_CHILD) {
    record->parent = parent;
    record->controlId = controlId;
  } else {
    // An owner is kept as a top-level window: given a button inside a dialog, the dialog becomes
    // the owner.
    record->owner = parent ? topLevelOf(parent) : HWND{};
    record->menu = menu;
  }
  return record;
}

// Children and owned windows keep their records, still naming a handle that find() no longer
// knows.
void WindowTree::remove(HWND window) {
  windows_.erase(window.value);
  std::erase(zOrder_, window);
  std::erase(creationOrder_, window);
}

WindowRecord* WindowTree::find(HWND window) {
  auto it = windows_.find(window.value);
  return it == windows_.end() ? nullptr : &it->second;
}

const WindowRecord* WindowTree::find(HWND window) const {
  auto it = windows_.find(window.value);
  return it == windows_.end() ? nullptr : &it->second;
}

// A child with no parent set counts as its own top; a parent handle without a record gives a null
// handle.
HWND WindowTree::topLevelOf(HWND window) const {
  const WindowRecord* record = find(window);
  while (record && (record->style & WS_CHILD) && record->parent) {
    window = record->parent;
    record = find(window);
  }
  return record ? window : HWND{};
}

// The climb stops at the first window that is not a child, so a disabled owner has no effect here.
// A child whose parent has no record gets false.
bool WindowTree::acceptsInput(HWND window) const {
  for (const WindowRecord* record = find(window); record;) {
    if (!record->enabled) return false;
    if (!(record->style & WS_CHILD)) return true;
    record = find(record->parent);
  }
  return false;
}

bool WindowTree::isVisible(HWND window) const {
  for (const WindowRecord* record = find(window); record;) {
    if (!record->visible) return false;
    if (!(record->style & WS_CHILD)) return true;
    record = find(record->parent);
  }
  return false;
}

std::vector<HWND> WindowTree::childWindows(HWND parent) const {
  std::vector<HWND> children;
  for (HWND window : creationOrder_) {
    const WindowRecord* record = find(window);
    if (record && (record->style & WS_CHILD) && record->parent == parent)
      children.push_back(window);
  }
  return children;
}

// With A, B, C from back to front, raising A gives B, C, A. Child windows are not in zOrder_, so
// they get false.
bool WindowTree::bringToFront(HWND window) {
  auto it = std::find(zOrder_.begin(), zOrder_.end(), window);
  if (it == zOrder_.end() || it + 1 == zOrder_.end()) return false;
  zOrder_.erase(it);
  zOrder_.push_back(window);
  return true;
}

// Ownership is followed through the whole chain, so windows owned by an owned window move too.
void WindowTree::raiseOwnedAbove(HWND owner) {
  auto ownedBy = [&](HWND window) {
    for (const WindowRecord* r = find(window); r && r->owner; r = find(r->owner))
      if (r->owner == owner) return true;
    return false;
  };
  // The owned windows end up in front of everything else, and both groups keep their inner order:
  // D, A, B with D owned by A becomes A, B, D.
  std::stable_partition(zOrder_.begin(), zOrder_.end(),
                        [&](HWND window) { return !ownedBy(window); });
}

// `visit` must not remove the window it is given, as the loop still stands on that map entry.
void WindowTree::forEach(const std::function<void(WindowRecord&)>& visit) {
  for (auto& [value, record] : windows_) visit(record);
}

std::string WindowTree::text(HWND window) const {
  const WindowRecord* record = find(window);
  return record ? record->title : std::string();
}

HWND WindowTree::parentOf(HWND window) const {
  const WindowRecord* record = find(window);
  if (!record) return {};
  return (record->style & WS_CHILD) ? record->parent : record->owner;
}

bool WindowTree::classInfo(std::string_view className, WNDCLASS& out) const {
  const WNDCLASS* found = findClass(className);
  if (!found) return false;
  out = *found;
  return true;
}

// Looks at direct children only; when ids repeat, the child created first wins.
HWND WindowTree::dialogItem(HWND parent, int controlId) const {
  for (HWND child : childWindows(parent))
    if (find(child)->controlId == controlId) return child;
  return {};
}

int WindowTree::controlId(HWND window) const {
  const WindowRecord* record = find(window);
  return record ? record->controlId : 0;
}

WNDPROC WindowTree::proc(HWND window) const {
  const WindowRecord* record = find(window);
  return record ? record->proc : WNDPROC{};
}

WNDPROC WindowTree::replaceProc(HWND window, WNDPROC proc) {
  WindowRecord* record = find(window);
  if (!record) return {};
  // After the swap the parameter holds the old procedure, which is what goes back to the caller.
  std::swap(record->proc, proc);
  return proc;
}

DWORD WindowTree::style(HWND window) const {
  const WindowRecord* record = find(window);
  return record ? record->style | (record->visible ? WS_VISIBLE : 0) |
                      (record->enabled ? 0 : WS_DISABLED)
                : 0;
}

// Reads this window's flag alone; acceptsInput() also asks its parents.
bool WindowTree::isEnabled(HWND window) const {
  const WindowRecord* record = find(window);
  return record && record->enabled;
}

}  // namespace qwell::platform
