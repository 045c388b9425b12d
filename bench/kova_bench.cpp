// SPDX-License-Identifier: MIT
// Speed of the simulated board on this host, side by side in one run:
//   fill/...      a full-screen fill through the display controller's model
//                 against a plain loop writing the same 76,800 pixels into
//                 an array; the summary prints the ratio of the two
//   repaint/NN    KOVA_Do's repaint of each demo window (KOVA_ReDraw)
//   finger_down   the demo's main loop, pass by pass, with a finger held on
//                 the screen: virtual seconds per wall second
// A measurement, not a test: `make bench` runs it, the test command does not.
#include <stdint.h>
#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "demo.h"
#include "kova_core.h"
#include "kova_sim.h"
#include "sim_panel.h"
#include "kova_window.h"
#include "lcd_st7783.h"
#include "sim_timing.h"

namespace {

const size_t SCREEN_PIXELS = 240 * 320;
const uint64_t HCLK_PER_S = 1000ULL * SIM_CYCLES_PER_MS * SIM_HCLK_PER_CYCLE;

void (*const CREATE[])(void) = {
    create_MainWindow_01,  create_ChildWindow_10, create_ChildWindow_11, create_ChildWindow_12,
    create_ChildWindow_13, create_ChildWindow_14, create_ChildWindow_15, create_ChildWindow_16,
    create_ChildWindow_17, create_ChildWindow_18, create_ChildWindow_19, create_ChildWindow_20,
    create_ChildWindow_21, create_ChildWindow_22, create_ChildWindow_23, create_ChildWindow_24,
    create_ChildWindow_25,
};
const uint8_t WINDOWS[] = {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

// The demo as its main starts it: the board, the library, every window,
// the main window shown and painted.
void P_StartDemo(uint8_t window) {
  sim_board_reset();
  KOVA_Init();
  for (void (*create)(void) : CREATE) create();
  KOVA_WindowShow(window);
  KOVA_Do();
}

void BM_FillController(benchmark::State& state) {
  sim_board_reset();
  KOVA_Init();
  uint16_t color = 0;
  for (auto _ : state) ZR_LCD_FillScreen(color++);
  state.SetItemsProcessed((int64_t)(state.iterations() * SCREEN_PIXELS));
}

void BM_FillArray(benchmark::State& state) {
  std::vector<uint16_t> screen(SCREEN_PIXELS);
  uint16_t color = 0;
  for (auto _ : state) {
    uint16_t* p = screen.data();
    benchmark::DoNotOptimize(p);
    for (size_t i = 0; i < SCREEN_PIXELS; i++) p[i] = color;
    benchmark::ClobberMemory();
    color++;
  }
  state.SetItemsProcessed((int64_t)(state.iterations() * SCREEN_PIXELS));
}

void BM_Repaint(benchmark::State& state, uint8_t window) {
  P_StartDemo(window);
  for (auto _ : state) KOVA_ReDraw();
}

// One virtual second of the endless main loop per iteration, the finger
// down on the main window's background, the idle passes fast-forwarded as
// the simulator's front end does.
void BM_FingerDown(benchmark::State& state) {
  P_StartDemo(1);
  sim_set_idle_pass_test(KOVA_PassIdle);
  sim_panel_press(200, 300);
  for (auto _ : state) {
    const uint64_t end = sim_hclk() + HCLK_PER_S;
    while (sim_hclk() < end) KOVA_Do();
  }
  sim_touch_release();
  state.counters["virtual_s_per_wall_s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

// The console report, keeping each run's real time per iteration for the
// summary printed after it, by the benchmark's name. With repetitions the
// median of them stands for the benchmark; the other aggregates (mean,
// spread) are only shown.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  std::map<std::string, double> rate;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.str();
      ns[name] = run.GetAdjustedRealTime() * P_ToNs(run.time_unit);
      auto it = run.counters.find("virtual_s_per_wall_s");
      if (it != run.counters.end()) rate[name] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  static double P_ToNs(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("fill/controller_model", BM_FillController);
  benchmark::RegisterBenchmark("fill/plain_array", BM_FillArray);
  for (uint8_t window : WINDOWS) {
    char name[32];
    snprintf(name, sizeof name, "repaint/%02u", window);
    benchmark::RegisterBenchmark(name, BM_Repaint, window);
  }
  benchmark::RegisterBenchmark("finger_down", BM_FingerDown)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  printf("\nsummary\n");
  const auto model = reporter.ns.find("fill/controller_model");
  const auto array = reporter.ns.find("fill/plain_array");
  if (model != reporter.ns.end() && array != reporter.ns.end() && array->second > 0) {
    printf("  full-screen fill: controller model %.0f us, plain array %.1f us, ratio %.1f\n", model->second / 1e3,
           array->second / 1e3, model->second / array->second);
  }
  for (const auto& r : reporter.rate) printf("  %s: %.0f virtual seconds per wall second\n", r.first.c_str(), r.second);
  return 0;
}
