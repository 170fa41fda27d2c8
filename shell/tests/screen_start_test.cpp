// SPDX-License-Identifier: MIT
// The start-up every screen shares: the exit code and the line on standard
// error for each way the run ends, the screen gone before anything is said,
// and NO_COLOR told to the screen and the window system alike.

#include "shell/screen_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/window/headless_backend.h"
#include "shell/chat_shell.h"

namespace qwell {
namespace {

using platform::HeadlessBackend;

// A screen that says on standard error when it is gone, and chooses Exit
// from the File menu whenever the program waits with nothing to do.
class ExitingScreen : public HeadlessBackend {
 public:
  // Alt+F opens the File menu and a plain x picks Exit there. The hook queues both characters on
  // an idle wait, so a run that gets as far as waiting ends by itself and needs no typed input
  // from the test.
  ExitingScreen() {
    setIdleHook([](HeadlessBackend& b) {
      b.pushChar(U'f', /*alt=*/true);
      b.pushChar(U'x');
    });
  }
  // The line goes to the same captured stream as the program's errors, so its place in the text
  // shows whether the screen was destroyed before or after a message was written.
  ~ExitingScreen() override { std::fputs("[screen gone]\n", stderr); }
};

struct Ending {
  int exitCode;
  std::string errors;
};

// Both parameters are copies: switching off the recovery files leaves the caller's Screen as it
// was, and the argument strings are writable, as argv needs.
Ending runScreen(Screen screen, std::vector<std::string> arguments = {"qwell"}) {
  // Nothing of the test's own home is offered or kept.
  screen.recoveryFiles = false;
  // The pointers lead into the strings of arguments, which must not be changed or resized until
  // the run is over. The closing null follows the convention of main and is not counted: {"qwell"}
  // gives a count of 1 and two entries here.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::testing::internal::CaptureStderr();
  int exitCode = runOnScreen(int(arguments.size()), argv.data(), screen);
  // The captured text is fetched after runOnScreen has returned, so it includes what the screen's
  // destructor wrote.
  return {exitCode, ::testing::internal::GetCapturedStderr()};
}

std::unique_ptr<platform::Backend> openExitingScreen(const ScreenRequest&) {
  return std::make_unique<ExitingScreen>();
}

TEST(ScreenStart, ExitEndsWithZeroAndSaysNothing) {
  Screen screen;
  screen.open = openExitingScreen;
  Ending ending = runScreen(screen);
  EXPECT_EQ(ending.exitCode, 0);
  EXPECT_EQ(ending.errors, "[screen gone]\n");
}

TEST(ScreenStart, EachFailureToOpenHasItsExitCodeAndLine) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    int exitCode;
    std::string errors;
  };
  // An exception with a text of its own is reported by that text after "qwell: ", and
  // ScreenUnavailable differs from other errors by its exit code. Running out of memory has a
  // fixed wording, and the thrown 42, which carries no text, falls back on the failure line set
  // below.
  const Case cases[] = {
      {"unavailable", [] { throw platform::ScreenUnavailable("no desktop here"); }, EXIT_NO_SCREEN,
       "qwell: no desktop here\n"},
      {"an error", [] { throw std::runtime_error("cannot drive a terminal"); }, EXIT_FAILED,
       "qwell: cannot drive a terminal\n"},
      {"out of memory", [] { throw std::bad_alloc(); }, EXIT_FAILED, "qwell: out of memory\n"},
      {"no exception", [] { throw 42; }, EXIT_FAILED, "qwell: the test window failed\n"},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.open = [&c](const ScreenRequest&) -> std::unique_ptr<platform::Backend> {
      c.fail();
      // Not reached, since every case throws; it is there to give the lambda a result.
      return nullptr;
    };
    screen.failure = "the test window failed";
    Ending ending = runScreen(screen);
    EXPECT_EQ(ending.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(ending.errors, c.errors) << c.name;
  }
}

// The error comes from prepare, when the screen is already open. A message written before the
// screen was destroyed would stand first in the captured text and fail the exact comparison.
TEST(ScreenStart, TheScreenIsGoneBeforeAnErrorOfTheRunIsSaid) {
  Screen screen;
  screen.open = openExitingScreen;
  screen.prepare = [](ChatShell&) { throw std::runtime_error("the disk is gone"); };
  Ending ending = runScreen(screen);
  EXPECT_EQ(ending.exitCode, EXIT_FAILED);
  EXPECT_EQ(ending.errors, "[screen gone]\nqwell: the disk is gone\n");
}

TEST(ScreenStart, ARefusedCommandLineOpensNoScreen) {
  bool opened = false;
  Screen screen;
  screen.open = [&opened](const ScreenRequest& request) {
    opened = true;
    return openExitingScreen(request);
  };
  Ending ending = runScreen(screen, {"qwell", "--frobnicate"});
  EXPECT_EQ(ending.exitCode, EXIT_USAGE);
  // The absence of "[screen gone]" here says the same as the flag below: no screen was made, so
  // none was destroyed.
  EXPECT_EQ(ending.errors, "qwell: unknown option '--frobnicate'\n");
  EXPECT_FALSE(opened);
}

TEST(ScreenStart, TheCommandLineReachesTheScreen) {
  // Starts empty, so the comparison with 3 also fails if open is never called.
  std::optional<int> scale;
  Screen screen;
  screen.open = [&scale](const ScreenRequest& request) {
    scale = request.commandLine.scale;
    return openExitingScreen(request);
  };
  EXPECT_EQ(runScreen(screen, {"qwell", "--window", "--scale", "3"}).exitCode, 0);
  EXPECT_EQ(scale, 3);
}

// NO_COLOR as the environment gives it, restored after each case.
class NoColorVariable {
 public:
  explicit NoColorVariable(const char* value) {
    // The old value is copied into a string at once, because setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv("NO_COLOR")) old_ = old;
    if (value)
      ::setenv("NO_COLOR", value, 1);
    else
      ::unsetenv("NO_COLOR");
  }
  ~NoColorVariable() {
    if (old_)
      ::setenv("NO_COLOR", old_->c_str(), 1);
    else
      ::unsetenv("NO_COLOR");
  }

 private:
  // Empty when the variable was not set at all, which the destructor must tell apart from a
  // variable set to an empty string.
  std::optional<std::string> old_;
};

TEST(ScreenStart, NoColorIsToldToTheScreenAndTheWindowSystem) {
  struct Case {
    const char* value;
    bool noColor;
  };
  // An empty value counts like an unset one: colours stay on for both, and "1" turns them off.
  for (Case c : {Case{nullptr, false}, Case{"", false}, Case{"1", true}}) {
    NoColorVariable variable(c.value);
    // Declared anew for each case. A callback that did not run leaves its value empty, which fails
    // the comparison even where false is expected.
    std::optional<bool> screenNoColor, windowsNoColor;
    Screen screen;
    screen.open = [&](const ScreenRequest& request) {
      screenNoColor = request.noColor;
      return openExitingScreen(request);
    };
    screen.prepare = [&](ChatShell& shell) { windowsNoColor = shell.windows.theme().noColor(); };
    EXPECT_EQ(runScreen(screen).exitCode, 0);
    // A std::string must not be built from a null pointer, so the unset case gets a name of its
    // own.
    std::string name = c.value ? std::string("\"") + c.value + "\"" : "unset";
    EXPECT_EQ(screenNoColor, c.noColor) << name;
    EXPECT_EQ(windowsNoColor, c.noColor) << name;
  }
}

}  // namespace
}  // namespace qwell
