#pragma once
// SPDX-License-Identifier: MIT
// A command run on the headless desktop as a person uses it: an owner
// window standing for the conversation window, a Dictionary, the files of a
// temporary folder, and steps that run each time the command waits for
// input (type into a dialog, answer a message box). What the screen showed
// at each step is kept, so the message boxes can be read back.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/dictionary.h"
#include "engine/learner.h"
#include "files/file_system.h"
#include "platform/window/headless_backend.h"
#include "platform/window/win_constants.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"
#include "shell/commands/command_context.h"
#include "shell/commands/messages/message_table.h"

namespace qwell::testing {

// A folder of its own for each test, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qwell-commands-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class CommandTest : public ::testing::Test {
 protected:
  using Step = std::function<void(platform::HeadlessBackend&)>;

  // Wide enough that every message of the commands shows on one line.
  explicit CommandTest(platform::Size size = {132, 43})
      : backend(size), windows(backend, &qwellResources()) {
    platform::WNDCLASS wc;
    wc.lpszClassName = "Conversation";
    wc.hbrBackground = windows.GetStockObject(platform::BLACK_BRUSH);
    wc.lpfnWndProc = [this](platform::HWND w, platform::UINT m, platform::WPARAM wp,
                            platform::LPARAM lp) { return windows.DefWindowProc(w, m, wp, lp); };
    windows.RegisterClass(wc);
    owner = windows.CreateWindow("Conversation", "QWELL PC", platform::WS_OVERLAPPEDWINDOW,
                                 platform::CW_USEDEFAULT, platform::CW_USEDEFAULT,
                                 platform::CW_USEDEFAULT, platform::CW_USEDEFAULT, {}, {},
                                 windows.instance());
    windows.ShowWindow(owner, platform::SW_SHOWNORMAL);
    windows.UpdateWindow(owner);
  }

  CommandContext context() {
    return {windows,
            owner,
            owner,
            *dictionary,
            *files,
            [this](FileDialogForm form, std::string_view mask) -> std::optional<std::string> {
              asked.push_back({form, std::string(mask)});
              if (chosen.empty()) return std::nullopt;
              auto choice = chosen.front();
              chosen.pop_front();
              return choice;
            },
            fullList};
  }

  // Each step runs when the command waits for input with none left; the
  // screen it saw is kept in `screens`.
  void then(Step step) { steps.push_back(std::move(step)); }
  void thenKeys(std::u32string text) {
    then([text](platform::HeadlessBackend& b) { b.pushText(text); });
  }
  void thenKey(platform::Key key, bool shift = false) {
    then([key, shift](platform::HeadlessBackend& b) { b.pushKey(key, shift); });
  }
  // Answers a message box: Y, N, or Enter for OK.
  void thenAnswer(char32_t key) {
    then([key](platform::HeadlessBackend& b) {
      if (key == U'\n')
        b.pushKey(platform::Key::Enter);
      else
        b.pushChar(key);
    });
  }

  void run(const std::function<void(CommandContext&)>& command) {
    backend.setIdleHook([this](platform::HeadlessBackend& b) {
      while (!steps.empty() && !b.inputPending()) {
        screens.push_back(b.text());
        Step step = std::move(steps.front());
        steps.pop_front();
        step(b);
      }
    });
    CommandContext c = context();
    command(c);
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were not reached";
  }

  // Whether a screen shows the message box of `message`: its caption, its
  // text, the icon of its style and its buttons.
  static ::testing::AssertionResult showsBox(const std::string& screen,
                                             const UserMessage& message) {
    auto has = [&](std::string_view part) { return screen.find(part) != std::string::npos; };
    if (!has(message.caption))
      return ::testing::AssertionFailure() << "no caption " << message.caption;
    if (!has(message.text)) return ::testing::AssertionFailure() << "no text " << message.text;
    std::string icon = message.style == STYLE_QUESTION      ? " ? "
                       : message.style == STYLE_INFORMATION ? " i "
                                                            : " X ";
    if (!has(icon)) return ::testing::AssertionFailure() << "no icon" << icon;
    bool question = message.style == STYLE_QUESTION;
    if (question != (has("Yes") && has("No")))
      return ::testing::AssertionFailure() << "not the buttons of style " << message.style;
    return ::testing::AssertionSuccess();
  }

  // Learns each sentence as typed (already normalised words).
  void learn(std::initializer_list<std::string_view> sentences) {
    for (std::string_view s : sentences) learnSentence(*dictionary, s);
  }

  platform::HeadlessBackend backend;
  platform::WindowSystem windows;
  platform::HWND owner;
  std::unique_ptr<Dictionary> dictionary = Dictionary::create();
  FileSystem* files = &systemFileSystem();
  FullListData fullList;
  std::deque<std::optional<std::string>> chosen;
  std::vector<std::pair<FileDialogForm, std::string>> asked;
  std::deque<Step> steps;
  std::vector<std::string> screens;
};

}  // namespace qwell::testing
