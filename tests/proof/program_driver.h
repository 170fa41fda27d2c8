#pragma once
// SPDX-License-Identifier: MIT
// The whole program on the headless desktop, driven as a person drives it:
// lines typed at the prompt, the menu by its keys, names typed into the
// file dialog, questions answered. Each step runs when the program waits
// for input with none left, so a step may look at the screen and the shell
// (the Dictionary, the files) before it types the next keys.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/invariants.h"
#include "files/dictionary_format.h"
#include "files/tests/faulty_file_system.h"
#include "platform/window/headless_backend.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/chat_shell.h"

namespace qwell::proof {

// A folder of its own for each test, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qwell-proof-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string asString(const std::vector<char>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// The machine's files, failing as the current plan says. The plan can be
// changed between commands.
class SwitchableFaults final : public FileSystem {
 public:
  void setPlan(FaultPlan plan) { faulty_.emplace(systemFileSystem(), plan); }
  void clearPlan() { faulty_.emplace(systemFileSystem(), FaultPlan{}); }

  std::unique_ptr<ReadableFile> openForReading(const std::string& path) override {
    return now().openForReading(path);
  }
  bool exists(const std::string& path) override { return now().exists(path); }
  bool isWriteProtected(const std::string& path) override { return now().isWriteProtected(path); }
  std::unique_ptr<WritableFile> createTemporary(const std::string& folder,
                                                const std::string& nameHint,
                                                std::string& path) override {
    return now().createTemporary(folder, nameHint, path);
  }
  bool renameOver(const std::string& from, const std::string& to) override {
    return now().renameOver(from, to);
  }
  bool remove(const std::string& path) override { return now().remove(path); }
  FileFacts factsOf(const std::string& path) override { return now().factsOf(path); }
  unsigned newFilePermissionBits() override { return now().newFilePermissionBits(); }
  std::optional<std::string> resolveLinks(const std::string& path) override {
    return now().resolveLinks(path);
  }
  std::vector<FolderEntry> regularFilesIn(const std::string& folder) override {
    return now().regularFilesIn(folder);
  }

 private:
  FileSystem& now() {
    if (!faulty_) clearPlan();
    return *faulty_;
  }
  std::optional<FaultyFileSystem> faulty_;
};

class ProgramDriver : public ::testing::Test {
 protected:
  using Backend = platform::HeadlessBackend;
  using Step = std::function<void(Backend&)>;

  explicit ProgramDriver(platform::Size size = {132, 43}) : backend(size) {}

  // Where the window layer draws and takes its input from: the headless
  // screen, or something that passes it on.
  virtual platform::Backend& screen() { return backend; }

  void then(Step step) { steps.push_back(std::move(step)); }
  void thenLine(std::string_view text) {
    then([line = std::u32string(text.begin(), text.end())](Backend& b) {
      b.pushText(line);
      b.pushKey(platform::Key::Enter);
    });
  }
  void thenMenu(char32_t menuLetter, char32_t itemLetter) {
    then([=](Backend& b) {
      b.pushChar(menuLetter, /*alt=*/true);
      b.pushChar(itemLetter);
    });
  }
  // The file dialog's name field starts with the mask selected: typing
  // replaces it.
  void thenFileName(const std::string& path) { thenLine(path); }
  void thenChar(char32_t c) {
    then([c](Backend& b) { b.pushChar(c); });
  }
  // A message box is on screen with this text; Enter closes it.
  void thenMessage(std::string text, std::string caption) {
    then([this, text, caption](Backend& b) {
      EXPECT_NE(b.text().find(text), std::string::npos) << "expected " << text << "\n" << b.text();
      EXPECT_NE(b.text().find(caption), std::string::npos) << caption;
      b.pushKey(platform::Key::Enter);
    });
  }
  // Looks at the run between two commands; types nothing.
  void thenCheck(std::function<void()> check) {
    then([check = std::move(check)](Backend&) { check(); });
  }

  void thenSave(const std::string& path, bool fileExists) {
    thenMenu(U'f', U's');
    thenFileName(path);
    if (fileExists) thenChar(U'y');  // OVERWITE FILE?
  }
  void thenOpen(const std::string& path, bool dictionaryHoldsWords) {
    thenMenu(U'f', U'o');
    thenFileName(path);
    if (dictionaryHoldsWords) thenChar(U'y');  // REPLACE CURRENT DICTIONARY?
  }
  void thenImport(const std::string& path) {
    thenMenu(U'i', U'i');
    thenFileName(path);
  }

  // Runs the program until the steps are used up.
  void run() {
    EXPECT_THROW(runToEnd(), platform::InputExhausted);
    EXPECT_TRUE(steps.empty());
  }
  // Runs the program until it ends by itself, and gives its exit code.
  int runToEnd() {
    backend.setIdleHook([this](Backend& b) {
      while (!steps.empty() && !b.inputPending()) {
        Step step = std::move(steps.front());
        steps.pop_front();
        step(b);
      }
    });
    windows = std::make_unique<platform::WindowSystem>(screen(), &qwellResources());
    return runChat(*windows, "qwell", [this](ChatShell& s) {
      shell = &s;
      s.files = &files;
      s.seed = 1992;  // the same replies every run
    });
  }

  const Dictionary& dictionary() const { return *shell->dictionary; }
  std::string dictionaryBytes() const { return asString(encodeDictionary(dictionary())); }
  void expectInvariants(Strictness strictness = Strictness::Full) const {
    EXPECT_EQ(checkInvariants(dictionary(), strictness), std::nullopt);
  }

  Backend backend;
  std::unique_ptr<platform::WindowSystem> windows;
  SwitchableFaults files;
  ChatShell* shell = nullptr;
  std::deque<Step> steps;
  TemporaryFolder folder;
};

}  // namespace qwell::proof
