// SPDX-License-Identifier: MIT
// What one typed character costs the desktop: the echo drawn into the text
// window, then the whole desktop composed and handed to the backend.

#include <benchmark/benchmark.h>

#include "platform/window/headless_backend.h"
#include "platform/window/window_system.h"

namespace {

using namespace qwell::platform;

// A backend that only counts frames, so that the figure is the layer's.
class NullBackend : public Backend {
 public:
  explicit NullBackend(Size size) : size_(size) {}
  Size size() const override { return size_; }
  void present(const CellGrid&, const CursorState&) override { ++frames; }
  std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds>) override {
    return std::nullopt;
  }
  void beep() override {}
  long frames = 0;

 private:
  Size size_;
};

void typedCharacter(benchmark::State& state) {
  NullBackend backend({int(state.range(0)), int(state.range(1))});
  WindowSystem system(backend);
  WNDCLASS wc;
  wc.lpszClassName = "Text";
  wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return system.DefWindowProc(w, m, wp, lp);
  };
  system.RegisterClass(wc);
  HWND window =
      system.CreateWindow("Text", "QWELL PC", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                          CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, {}, {}, system.instance());
  system.ShowWindow(window, SW_SHOW);
  HMENU menu = system.CreateMenu();
  system.AppendMenu(menu, MF_POPUP, 0, "&File", system.CreateMenu());
  system.SetMenu(window, menu);
  HDC dc = system.GetDC(window);
  system.SetTextColor(dc, RGB(255, 255, 255));
  system.SetBkColor(dc, RGB(0, 0, 0));
  int column = 0;
  for (auto _ : state) {
    system.TextOut(dc, (column++ % 70) * 8, 32, "x");
    system.present();
  }
  benchmark::DoNotOptimize(backend.frames);
}
BENCHMARK(typedCharacter)->Args({80, 24})->Args({200, 60});

}  // namespace

BENCHMARK_MAIN();
