#pragma once
// SPDX-License-Identifier: MIT
// A desktop on the headless backend with one kind of window whose
// procedure records what it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/application.h"
#include "platform/window/headless_backend.h"
#include "platform/window/program_end.h"
#include "platform/window/window_system.h"

namespace qwell::platform::testing {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(Size size = {80, 24}) : backend(size), system(backend) {}

  // Registers "Recorder", whose procedure logs every message and passes it
  // to DefWindowProc; `onMessage` may answer first.
  void registerRecorder(UINT classStyle = CS_HREDRAW | CS_VREDRAW) {
    WNDCLASS wc;
    wc.style = classStyle;
    wc.lpszClassName = "Recorder";
    wc.hbrBackground = system.GetStockObject(BLACK_BRUSH);
    wc.lpfnWndProc = [this](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      log.push_back({m, wp, lp});
      if (onMessage) {
        if (auto answer = onMessage(w, m, wp, lp)) return *answer;
      }
      return system.DefWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(system.RegisterClass(wc));
  }

  HWND createMain(DWORD style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL) {
    HWND window = system.CreateWindow("Recorder", "Main", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, {}, {}, system.instance());
    system.ShowWindow(window, SW_SHOWNORMAL);
    system.UpdateWindow(window);
    return window;
  }

  // Takes and dispatches every waiting message, as the program's message
  // servicing does; false once the quit message has come.
  bool pump() {
    MSG msg;
    while (system.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return false;
      system.TranslateMessage(msg);
      system.DispatchMessage(msg);
    }
    system.present();
    return true;
  }

  int count(UINT message) const {
    int n = 0;
    for (const Received& r : log) n += r.message == message;
    return n;
  }
  std::vector<Received> only(UINT message) const {
    std::vector<Received> out;
    for (const Received& r : log)
      if (r.message == message) out.push_back(r);
    return out;
  }

  HeadlessBackend backend;
  WindowSystem system;
  std::vector<Received> log;
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> onMessage;
};

}  // namespace qwell::platform::testing
