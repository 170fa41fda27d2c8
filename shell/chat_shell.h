#pragma once
// SPDX-License-Identifier: MIT
// What the program's shell holds for the whole run: the window layer, the
// conversation window with its text engine, and the Dictionary. Commands get
// it by reference; nothing here is global.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/dictionary.h"
#include "engine/random_source.h"
#include "engine/reply_about.h"
#include "engine/undo_history.h"
#include "files/file_system.h"
#include "platform/dialogs/file_name_model.h"
#include "platform/window/window_system.h"
#include "shell/commands/full_list_data.h"
#include "shell/commands/learning_record.h"
#include "shell/text_model/text_window.h"
#include "shell/text_window_console.h"
#include "shell/text_window_platform.h"

namespace qwell::platform {
class HelpEngine;
}

namespace qwell {

class ChatApplication;

// A window object that stands for a window made elsewhere: it is never
// created itself, it only names the window.
struct WindowObject {
  platform::HWND window;
};

// The application object lives in storage of its own: the release at exit
// runs its clean-up, and the storage stays until the program ends.
using ApplicationSlot = std::optional<ChatApplication>;

struct ChatShell {
  explicit ChatShell(platform::WindowSystem& windowSystem)
      : windows(windowSystem), textPlatform(windowSystem) {}
  ChatShell(const ChatShell&) = delete;
  ChatShell& operator=(const ChatShell&) = delete;

  platform::WindowSystem& windows;
  TextWindowPlatform textPlatform;
  TextWindow textWindow{textPlatform};
  TextWindowConsole windowConsole{textWindow};
  // Where the program's text output goes and its lines come from.
  Console* console = &windowConsole;

  // Allocated once at start-up and released once at exit. Commands act on
  // it only while it is ready: not before the allocation has finished, and
  // not from the moment the release begins.
  std::unique_ptr<Dictionary> dictionary;
  SeededRandom random;
  bool dictionaryReady = false;
  bool dictionaryReleased = false;
  // From the command line: the random source's seed (else the time of day),
  // and what to do once the store is allocated, such as opening a file.
  std::optional<std::uint64_t> seed;
  std::function<void(ChatShell&)> afterAllocation;
  // The files the commands open, save and import; the machine's when null
  // (tests put one here that fails where they tell it to).
  FileSystem* files = nullptr;
  // Where the unsaved Dictionary goes when the program is ended from
  // outside, and where the start looks for what an earlier run left; none
  // in tests that do not ask for it.
  std::optional<std::string> recoveryFolder;

  // Set once by the main window's set-up.
  platform::HWND conversationWindow;
  platform::WNDPROC previousWindowProc;
  // The parent of every dialog: stands for the conversation window.
  WindowObject dialogParent;
  ApplicationSlot* application = nullptr;

  // The run's help engine, once it is made.
  platform::HelpEngine* help = nullptr;

  // The full list's record, kept from one full list to the next.
  FullListData fullList;
  // Where the next file dialog starts: where the last one ended.
  platform::FileDialogFolder fileDialogFolder;

  // What the run learned and how, for Statistics and Explain Last Reply.
  LearningRecord learning;
  // Whether replies are about what is said, and the index behind every
  // reply about a word.
  TalkAbout talkAbout;
  // The way back over the changes to the Dictionary. It also tells whether
  // anything is unsaved: a load, a save or New Dictionary says so in what
  // it returns, and the state it leaves is the saved one once settled.
  UndoHistory history;
};

}  // namespace qwell
