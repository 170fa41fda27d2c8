// SPDX-License-Identifier: MIT
// The windows' modules as the real program meets them: plain mode maps no
// screen library, each window maps its own screen's alone, and a program
// without its modules refuses the window in one clear line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/cli/tests/program_run.h"

namespace {

using qwell::program_testing::ProgramFolder;
namespace fs = std::filesystem;

// The libraries of the screens: the terminal's, the pictures' and the
// desktop window's.
const std::vector<std::string> TERMINAL_LIBRARIES = {"libncursesw", "libtinfo", "libchafa",
                                                     "libglib-2.0"};
const std::vector<std::string> DESKTOP_LIBRARIES = {"libSDL2", "libX11"};

// The window drawn on a terminal shows "YOU" at its prompt (the blanks
// after it may be cursor moves); Alt+F, X is Exit from the File menu.
constexpr const char* WINDOW_PROMPT = "YOU";
constexpr const char* EXIT_KEYS =
    "\x1b"
    "fx";

// The file names of the shared objects a process maps.
std::set<std::string> mappedLibraries(pid_t process) {
  std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
  std::set<std::string> names;
  std::string line;
  while (std::getline(maps, line)) {
    std::size_t slash = line.rfind('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
      names.insert(line.substr(slash + 1));
  }
  return names;
}

std::vector<std::string> mappedOf(const std::set<std::string>& mapped,
                                  const std::vector<std::string>& libraries) {
  std::vector<std::string> found;
  for (const std::string& name : mapped)
    for (const std::string& library : libraries)
      if (name.rfind(library + ".so", 0) == 0 || name.rfind(library + "-", 0) == 0)
        found.push_back(name);
  return found;
}

// Whether the process waits for its standard input: in a read of it, where
// the system tells the call (/proc/PID/syscall wants the right to trace),
// else asleep, which plain mode is only then.
bool waitingForInput(pid_t process) {
  std::string proc = "/proc/" + std::to_string(process);
  std::ifstream call(proc + "/syscall");
  std::string number, firstArgument;
  if (call >> number >> firstArgument)
    return number == std::to_string(SYS_read) && firstArgument == "0x0";
  std::ifstream stat(proc + "/stat");
  std::string line;
  std::getline(stat, line);
  std::size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

// The program in plain mode on pipes, looked at once it waits for its
// first line (past every choice of a window); then its input ends.
std::set<std::string> mappedInPlainMode() {
  int input[2];
  if (::pipe(input) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(input[0], 0), ::dup2(nowhere, 1);
    ::close(input[1]);
    ::execl(QWELL_PROGRAM, QWELL_PROGRAM, "--seed", "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool reading = false;
  while (!(reading = waitingForInput(child)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::set<std::string> mapped = mappedLibraries(child);
  ::close(input[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(reading) << "it never read its input";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return mapped;
}

TEST(WindowModules, PlainModeMapsNoScreenLibrary) {
  std::set<std::string> mapped = mappedInPlainMode();
  ASSERT_FALSE(mapped.empty());
  EXPECT_EQ(mappedOf(mapped, TERMINAL_LIBRARIES), std::vector<std::string>{});
  EXPECT_EQ(mappedOf(mapped, DESKTOP_LIBRARIES), std::vector<std::string>{});
  EXPECT_EQ(mapped.count("terminal-window.so") + mapped.count("desktop-window.so"), 0u);
}

TEST(WindowModules, TheTerminalWindowMapsItsOwnLibrariesAlone) {
  ProgramFolder folder;
  std::set<std::string> mapped;
  auto result = folder.runOnTerminal({"--seed", "1"}, EXIT_KEYS, "xterm", WINDOW_PROMPT,
                                     [&](pid_t program) { mapped = mappedLibraries(program); });
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(mapped.count("terminal-window.so"), 1u);
  EXPECT_FALSE(mappedOf(mapped, {"libncursesw"}).empty());
  EXPECT_EQ(mappedOf(mapped, DESKTOP_LIBRARIES), std::vector<std::string>{});
}

// The program reached through a link from another folder still finds its
// modules: they are looked for beside its file, not beside the name it was
// started by.
TEST(WindowModules, FoundFromTheProgramsOwnFileThroughALink) {
  ProgramFolder folder;
  fs::create_symlink(QWELL_PROGRAM, folder.file("qwell"));
  folder.useProgram(folder.file("qwell"));
  auto result = folder.runOnTerminal({"--seed", "1"}, EXIT_KEYS, "xterm", WINDOW_PROMPT);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.output.find(WINDOW_PROMPT), std::string::npos);
}

// Whether the terminal was sent a colour: xterm's foreground or background
// in one of its eight colours.
bool sentAColour(const std::string& output) {
  for (std::size_t at = output.find("\x1b["); at != std::string::npos;
       at = output.find("\x1b[", at + 1)) {
    if (at + 5 <= output.size() && (output[at + 2] == '3' || output[at + 2] == '4') &&
        output[at + 3] >= '0' && output[at + 3] <= '7' && output[at + 4] == 'm')
      return true;
  }
  return false;
}

// NO_COLOR reaches the terminal from the program's environment: the same
// window is drawn with attributes alone.
TEST(WindowModules, TheTerminalWindowDrawsWithoutColoursUnderNoColor) {
  struct Case {
    const char* noColor;
    bool colours;
  };
  for (Case c : {Case{nullptr, true}, Case{"", true}, Case{"1", false}}) {
    std::string name = c.noColor ? std::string("NO_COLOR=\"") + c.noColor + "\"" : "unset";
    if (c.noColor)
      ::setenv("NO_COLOR", c.noColor, 1);
    else
      ::unsetenv("NO_COLOR");
    ProgramFolder folder;
    auto result = folder.runOnTerminal({"--seed", "1"}, EXIT_KEYS, "xterm", WINDOW_PROMPT);
    ::unsetenv("NO_COLOR");
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.errors;
    EXPECT_NE(result.output.find(WINDOW_PROMPT), std::string::npos) << name;
    EXPECT_EQ(sentAColour(result.output), c.colours) << name;
  }
}

// A copy of the program whose module folder holds `module` (nothing when
// empty) as each window's module.
struct Broken {
  const char* what;
  std::string module;
};

class WithoutItsModules : public testing::TestWithParam<Broken> {
 protected:
  void SetUp() override {
    fs::create_directories(folder.file("bin"));
    fs::copy_file(QWELL_PROGRAM, folder.file("bin/qwell"));
    if (!GetParam().module.empty()) {
      fs::path modules = (fs::path(folder.file("bin")) / QWELL_MODULE_FOLDER).lexically_normal();
      fs::create_directories(modules);
      for (const char* name : {"terminal-window.so", "desktop-window.so"})
        std::ofstream(modules / name) << GetParam().module;
    }
    folder.useProgram(folder.file("bin/qwell"));
  }
  ProgramFolder folder;
};

TEST_P(WithoutItsModules, TheTerminalWindowIsRefused) {
  auto result = folder.runOnTerminal({"--seed", "1"}, EXIT_KEYS, "xterm", WINDOW_PROMPT);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.errors.rfind("qwell: no window in the terminal: ", 0), 0u) << result.errors;
  EXPECT_NE(result.errors.find("terminal-window.so"), std::string::npos) << result.errors;
  EXPECT_EQ(result.output.find(WINDOW_PROMPT), std::string::npos);
}

TEST_P(WithoutItsModules, TheDesktopWindowIsRefused) {
  auto result = folder.run({"--window"}, "");
  EXPECT_EQ(result.exitCode, 2);
#if QWELL_DESKTOP_WINDOW_BUILT
  EXPECT_EQ(result.errors.rfind("qwell: no desktop window: ", 0), 0u) << result.errors;
  EXPECT_NE(result.errors.find("desktop-window.so"), std::string::npos) << result.errors;
#else
  EXPECT_NE(result.errors.find("no desktop window"), std::string::npos) << result.errors;
#endif
  EXPECT_EQ(result.output, "");
}

TEST_P(WithoutItsModules, PlainModeGoesOn) {
  auto result = folder.run({"--seed", "1"}, "hello world\n");
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.output.find("QWELL: Hello world."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modules, WithoutItsModules,
                         testing::Values(Broken{"Missing", ""}, Broken{"NotALibrary", "not ELF\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
