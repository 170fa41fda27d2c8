#pragma once
// SPDX-License-Identifier: MIT
// What every menu command works with: the window layer, the conversation
// window that owns its message boxes, the parent of its dialogs, the
// Dictionary, the files, how a file name is chosen, the one record that
// lives from one command to the next, and the help engine.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dictionary.h"
#include "engine/random_source.h"
#include "engine/reply_about.h"
#include "files/file_system.h"
#include "platform/window/window_system.h"
#include "shell/commands/dictionary_effect.h"
#include "shell/commands/full_list_data.h"
#include "shell/commands/learning_record.h"
#include "shell/commands/show_message.h"

namespace qwell::platform {
class HelpEngine;
}

namespace qwell {

enum class FileDialogForm { Open, SaveAs };

// The file-name dialog: the full path of the chosen file, with the mask's
// extension added when the name had none; nothing when it was cancelled.
using FileNameChooser =
    std::function<std::optional<std::string>(FileDialogForm form, std::string_view mask)>;

struct CommandContext {
  platform::WindowSystem& windows;
  platform::HWND conversationWindow;
  platform::HWND dialogParent;
  Dictionary& dictionary;
  FileSystem& files;
  FileNameChooser chooseFileName;
  FullListData& fullList;
  // The run's record of learning; null where nothing keeps one.
  LearningRecord* learning = nullptr;
  // The run's help engine, for the Help buttons; null where there is none.
  platform::HelpEngine* help = nullptr;
  // The run's one random source, and what the replies about a word keep.
  RandomSource* random = nullptr;
  TalkAbout* talkAbout = nullptr;
};

// Every message of a command is owned by the conversation window.
inline int showMessage(CommandContext& context, const UserMessage& message) {
  return showMessage(context.windows, context.conversationWindow, message);
}

}  // namespace qwell
