// SPDX-License-Identifier: MIT
// The desktop window's cost in SDL's offscreen video driver (or on the
// display DISPLAY names when SDL_VIDEODRIVER is set to x11): opening it and
// showing the first frame of a desktop, and showing the frame after one
// typed character, with the cells each frame paints.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/desktop_window/desktop_window_backend.h"
#include "platform/window/window_system.h"

namespace qwell::platform {
namespace {

DesktopWindowOptions optionsFor(Size cells, int scale) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  DesktopWindowOptions options;
  options.cells = cells;
  options.scale = scale;
  return options;
}

// A main window with a menu-less caption over the desktop, as the program's
// first frame has.
void firstFrame(DesktopWindowBackend& backend) {
  WindowSystem system(backend);
  WNDCLASS wc;
  wc.lpszClassName = "Main";
  wc.hbrBackground = system.GetStockObject(BLACK_BRUSH);
  wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    return system.DefWindowProc(w, m, wp, lp);
  };
  system.RegisterClass(wc);
  HWND main =
      system.CreateWindow("Main", "QWELL PC", WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, {}, {}, system.instance());
  system.ShowWindow(main, SW_SHOWNORMAL);
  system.UpdateWindow(main);
  system.present();
}

void BM_OpenAndFirstFrame(benchmark::State& state) {
  DesktopWindowOptions options = optionsFor({83, 30}, int(state.range(0)));
  for (auto _ : state) {
    DesktopWindowBackend backend(options);
    firstFrame(backend);
    benchmark::DoNotOptimize(backend.pixel(0, 0));
  }
}
// A fixed count: each opening is a new connection to the display.
BENCHMARK(BM_OpenAndFirstFrame)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TypedCharacter(benchmark::State& state) {
  DesktopWindowBackend backend(optionsFor({83, 30}, int(state.range(0))));
  CellGrid screen(backend.size(), Cell{U' ', Color::LightGray, Color::Black, ATTR_NONE});
  backend.present(screen, {true, {0, 0}});
  int column = 0;
  long painted = 0;
  for (auto _ : state) {
    // One character typed at the caret, which moves on.
    screen.at(column, 5).ch = screen.at(column, 5).ch == U'a' ? U'b' : U'a';
    column = (column + 1) % (screen.width() - 1);
    backend.present(screen, {true, {column, 5}});
    painted += backend.cellsPainted();
  }
  state.counters["cells_a_frame"] =
      benchmark::Counter(double(painted) / double(state.iterations()));
}
BENCHMARK(BM_TypedCharacter)->Arg(1)->Arg(2)->Arg(4);

}  // namespace
}  // namespace qwell::platform

BENCHMARK_MAIN();
