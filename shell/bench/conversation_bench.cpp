// SPDX-License-Identifier: MIT
// A whole run on the headless screen: start-up, typed lines with their
// echo and replies, then Exit. Items are the exchanges.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/window/headless_backend.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"

namespace {

void BM_ExchangesOnTheHeadlessScreen(benchmark::State& state) {
  const int lines = int(state.range(0));
  const std::u32string sentences[] = {U"the cat sat on the mat\r", U"a dog ran in the park\r",
                                      U"the sun is warm today\r", U"we like to talk\r"};
  for (auto _ : state) {
    qwell::platform::HeadlessBackend backend({80, 24});
    qwell::platform::WindowSystem windows(backend, &qwell::qwellResources());
    int typed = 0;
    backend.setIdleHook([&](qwell::platform::HeadlessBackend& b) {
      if (typed < lines) {
        b.pushText(sentences[typed++ % 4]);
      } else {
        b.pushChar(U'f', true);
        b.pushChar(U'x');
      }
    });
    benchmark::DoNotOptimize(qwell::runChat(windows, "qwell"));
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ExchangesOnTheHeadlessScreen)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
