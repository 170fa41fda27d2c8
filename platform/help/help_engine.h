#pragma once
// SPDX-License-Identifier: MIT
// The help engine: winHelp opens the help viewer, a window of its own
// beside the program's windows, at a topic of a help file, at the file's
// contents, or at the engine's own topic on using help; HELP_QUIT closes
// it. A missing file or topic is reported in the engine's message box.
// The program makes one and hands it to whatever asks for help.
//
//   HelpEngine help(system);
//   help.winHelp(window, "qwell.hlp", HELP_CONTEXT, 4105);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_browser.h"
#include "platform/help/help_commands.h"
#include "platform/help/help_locator.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

constexpr const char* HELP_VIEWER_CLASS = "QwellHelpViewer";
constexpr const char* HELP_MESSAGE_CAPTION = "Help";

class HelpEngine {
 public:
  explicit HelpEngine(WindowSystem& system);
  HelpEngine(const HelpEngine&) = delete;
  HelpEngine& operator=(const HelpEngine&) = delete;
  ~HelpEngine();

  // Where a file named without a folder is looked for.
  void setSearchFolders(std::vector<std::filesystem::path> folders) {
    folders_ = std::move(folders);
  }

  // Shows the help that `command` asks for; false when it could not be
  // shown (the engine has said why).
  bool winHelp(HWND caller, std::string_view file, UINT command, std::uint32_t data);

  HWND viewer() const { return viewer_; }
  const HelpBrowser& browser() const { return browser_; }
  // Moves the focus to the viewer, when it is open (F6 in another window).
  bool focusViewer();

 private:
  bool load(HWND caller, std::string_view file);
  bool openViewer();
  void closeViewer();
  void updateViewer();
  void report(HWND caller, const std::string& text);
  LRESULT viewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void paint();
  bool handleKey(WPARAM key);
  void handleClick(int column, int row);
  void switchBack();
  void syncView();

  WindowSystem& system_;
  std::vector<std::filesystem::path> folders_;
  std::string loadedName_;
  std::filesystem::path loadedPath_;
  std::shared_ptr<const HelpFile> file_;
  HelpBrowser browser_;
  HWND viewer_;
  HWND caller_;
};

}  // namespace qwell::platform
