// SPDX-License-Identifier: MIT
// One emulated run with a touch script.
#include "emu_tour.h"

#include <stdio.h>

#include "kova_sim.h"
#include "sim_finger.h"
#include "sim_player.h"

namespace {

// What the application holds on the heap: counted by the library, and
// taken by the allocator.
struct Held {
  uint32_t ram;
  uint32_t heap;
};

bool P_Same(const Held& a, const Held& b) { return a.ram == b.ram && a.heap == b.heap; }

struct Tour {
  const emu_tour_config_t* config;
  const emu_image_t* image;
  emu_tour_result_t* result;
  emu_counters_t at_last;  // counters at the previous screen
  emu_stack_t deepest;     // the screen with the deepest stack so far
  std::vector<std::string> problems;
  // Soak.
  bool soak_started;                  // the start's heap has been taken
  uint16_t shown;                     // the active window at the last look
  std::map<uint16_t, Held> first;     // per window, the heap at its first showing
};

Tour g;

// A relative name goes into `dir`, as the simulator's --save-dir does.
std::string P_Path(const std::string& dir, const std::string& name) {
  return dir.empty() || name[0] == '/' ? name : dir + "/" + name;
}

// Pixels of the display that differ from the PNG at `path`; -1 when it
// cannot be read.
int64_t P_Compare(const std::string& path) {
  static uint16_t frame[SIM_LCD_W * SIM_LCD_H];
  if (!sim_read_png(path.c_str(), frame)) return -1;
  int64_t n = 0;
  for (size_t i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) n += sim_lcd_frame()[i] != frame[i] ? 1 : 0;
  return n;
}

// The word at `offset` into the object named `name`; 0 when there is none.
uint32_t P_Word(const char* name, uint32_t offset) {
  const emu_symbol_t* sym = emu_image_symbol(*g.image, name);
  uint32_t value = 0;
  if (sym == nullptr || !emu_read_word(sym->value + offset, &value)) return 0;
  return value;
}

// The heap the application holds: ram_used, the last word of the
// 460-byte window manager record, and how far _sbrk has moved the heap
// end past _end.
Held P_Held(void) {
  const emu_symbol_t* end = emu_image_symbol(*g.image, "_end");
  const uint32_t heap_end = P_Word("_sbrk::heap_end", 0);
  return {P_Word("KOVA_WINDOW", 456), end != nullptr && heap_end > end->value ? heap_end - end->value : 0};
}

void P_HeapAfterStart(void) {
  const Held h = P_Held();
  g.result->ram_used = h.ram;
  g.result->heap_taken = h.heap;
}

void P_Save(const sim_cmd_t& cmd) {
  if (g.result->screens.empty()) P_HeapAfterStart();
  const std::string path = P_Path(g.config->save_dir, cmd.path);
  if (!sim_lcd_write_png(path.c_str())) g.problems.push_back(path + ": cannot be written");
  const emu_counters_t c = emu_counters();
  const emu_stack_t stack = emu_stack();
  emu_screen_t s;
  s.name = cmd.path;
  s.at_ms = sim_ms();
  s.repaint_insns = c.repaint_insns - g.at_last.repaint_insns;
  s.repaint_passes = c.repaint_passes - g.at_last.repaint_passes;
  s.irq_insns = c.handler_insns - g.at_last.handler_insns;
  s.irqs = c.interrupts - g.at_last.interrupts;
  s.stack_peak = stack.peak;
  s.differing_pixels = -1;
  if (!g.config->compare_dir.empty()) {
    const std::string other = P_Path(g.config->compare_dir, cmd.path);
    s.differing_pixels = P_Compare(other);
    if (s.differing_pixels < 0) g.problems.push_back(other + ": cannot be read for the comparison");
    if (s.differing_pixels > 0) {
      g.problems.push_back(cmd.path + ": " + std::to_string(s.differing_pixels) + " pixels differ from " + other);
    }
  }
  g.result->screens.push_back(s);
  if (stack.peak > g.deepest.peak) g.deepest = stack;
  g.at_last = c;
  emu_stack_rearm();
}

void P_Fail(const std::string& message) { g.problems.push_back(message); }

void P_Done(void) {
  sim_set_frame_hook(nullptr, 0);
  emu_request_stop();
}

const sim_player_t PLAYER = {P_Save, P_Fail, P_Done};

// ---- Soak ----------------------------------------------------------------------

// The active window: aktiv_window, the first half-word of KOVA_WINDOW.
uint16_t P_ActiveWindow(void) { return (uint16_t)(P_Word("KOVA_WINDOW", 0) & 0xFFFF); }

// The frame hook of a soak: the finger, then the watch on the windows and
// the heap. Once the demo has painted its first window, its heap is taken
// as the start; every later change of the window compares the heap with
// the one at that window's first showing.
void P_SoakStep(void) {
  sim_finger_step();
  emu_soak_t& soak = g.result->soak;
  if (!g.soak_started) {
    if (emu_counters().repaint_passes == 0) return;
    g.soak_started = true;
    P_HeapAfterStart();
    g.shown = P_ActiveWindow();
    g.first[g.shown] = {g.result->ram_used, g.result->heap_taken};
  }
  const uint16_t now = P_ActiveWindow();
  if (now != g.shown) {
    g.shown = now;
    soak.switches++;
    soak.showings[now]++;
    const Held held = P_Held();
    if (!g.first.emplace(now, held).second && !P_Same(g.first[now], held) && soak.held_faults++ == 0) {
      g.problems.push_back("window " + std::to_string(now) + " at " + std::to_string(sim_ms()) +
                           " ms holds a heap of " + std::to_string(held.ram) + " bytes counted, " +
                           std::to_string(held.heap) + " taken; at its first showing " +
                           std::to_string(g.first[now].ram) + ", " + std::to_string(g.first[now].heap));
    }
  }
  if (sim_ms() < g.config->soak_ms) return;
  const Held end = P_Held();
  soak.ram_used_end = end.ram;
  soak.heap_taken_end = end.heap;
  if (!P_Same(end, {g.result->ram_used, g.result->heap_taken})) {
    g.problems.push_back("the heap at the end, " + std::to_string(end.ram) + " bytes counted and " +
                         std::to_string(end.heap) + " taken, is not the heap after start-up");
  }
  P_Done();
}

// The frame hook of an idle-pass run: ends it once an idle pass was found.
void P_IdlePassStep(void) {
  if (emu_counters().idle_pass_insns_min != 0) P_Done();
}

}  // namespace

void emu_tour_run(const emu_tour_config_t& config, emu_tour_result_t* result) {
  *result = emu_tour_result_t{};
  g = Tour{};
  g.config = &config;
  g.result = result;
  emu_image_t image;
  g.image = &image;
  sim_script_t script;
  std::string error;
  const emu_config_t cpu = {&image, config.loop_symbol.empty() ? nullptr : config.loop_symbol.c_str(),
                            config.time_limit_ms, config.skip_idle,
                            config.check_idle};
  const bool soak = config.soak_ms != 0;
  const bool scripted = !soak && !config.idle_pass;
  if (emu_image_load(config.image, &image, &error) && config.loop_required) {
    const emu_symbol_t* loop = emu_image_symbol(image, config.loop_symbol);
    if (loop == nullptr || !loop->function) {
      error = config.image + ": the image has no function " + config.loop_symbol + " for the main-loop step";
    }
  }
  if (!error.empty() || (scripted && !sim_script_load(config.script, &script, &error)) || !emu_start(&cpu, &error)) {
    // Each message is one line; the image's and the emulator's come without a line end.
    result->error = !error.empty() && error.back() == '\n' ? error : error + "\n";
    emu_finish();
    return;
  }
  if (config.idle_pass) {
    sim_set_frame_hook(P_IdlePassStep, SIM_CYCLES_PER_MS);
  } else if (soak) {
    sim_finger_start(config.seed, P_ActiveWindow, config.steering);
    sim_set_frame_hook(P_SoakStep, SIM_CYCLES_PER_MS);
  } else {
    sim_player_start(&script, &PLAYER);
    sim_set_frame_hook(sim_player_step, SIM_CYCLES_PER_MS);
  }
  const bool stopped = emu_run();
  result->counters = emu_counters();
  result->stack = emu_stack();
  if (g.deepest.peak > result->stack.peak) result->stack = g.deepest;
  result->ms = sim_ms();
  result->ticks_lost = sim_irq_lost(TIM6);
  result->touch_timing_violations = sim_touch_timing_violations();
  if (soak) result->soak.finger = sim_finger_counts();
  if (!stopped) g.problems.insert(g.problems.begin(), config.image + ": " + emu_fault());
  const emu_stack_t& st = result->stack;
  if (config.stack_margin != 0 && (!st.known || st.size - st.peak < config.stack_margin)) {
    g.problems.push_back(config.image + ": the stack's deepest point, " + std::to_string(st.peak) + " of " +
                         std::to_string(st.size) + " bytes, leaves less than the margin of " +
                         std::to_string(config.stack_margin) + " bytes");
  }
  emu_finish();
  sim_set_frame_hook(nullptr, 0);
  for (const std::string& p : g.problems) result->error += p + "\n";
  result->ok = g.problems.empty();
}

std::string emu_tour_screen_line(const emu_screen_t& s, uint32_t stack_size) {
  char buf[256];
  snprintf(buf, sizeof(buf),
           "%-16s %6llu ms  repaint %9llu insns in %3u steps  interrupts %9llu insns in %4u runs  "
           "stack %4u of %u bytes",
           s.name.c_str(), (unsigned long long)s.at_ms, (unsigned long long)s.repaint_insns, s.repaint_passes,
           (unsigned long long)s.irq_insns, s.irqs, s.stack_peak, stack_size);
  std::string line = buf;
  if (s.differing_pixels == 0) line += "  same as compared";
  if (s.differing_pixels > 0) line += "  " + std::to_string(s.differing_pixels) + " pixels differ";
  return line;
}

std::string emu_tour_summary_line(const emu_tour_result_t& r) {
  const emu_counters_t& c = r.counters;
  char buf[448];
  snprintf(buf, sizeof(buf),
           "%llu ms of virtual time: %llu insns (start-up %llu, main loop %llu, interrupts %llu in %u runs), "
           "stack peak %u of %u bytes%s; %llu idle main-loop passes charged without being run; "
           "heap after start-up: %u bytes counted by the library, %u taken by the allocator; "
           "%u ticks lost, %u touch timing violations",
           (unsigned long long)r.ms, (unsigned long long)(c.thread_insns + c.handler_insns),
           (unsigned long long)c.startup_insns, (unsigned long long)(c.thread_insns - c.startup_insns),
           (unsigned long long)c.handler_insns, c.interrupts, r.stack.peak, r.stack.size,
           r.stack.reached_end ? " (it reached the end of the stack)" : "", (unsigned long long)c.skipped_passes,
           r.ram_used, r.heap_taken, r.ticks_lost, r.touch_timing_violations);
  return buf;
}

std::string emu_tour_soak_line(const emu_tour_result_t& r) {
  const emu_soak_t& s = r.soak;
  const sim_finger_counts_t& f = s.finger;
  char buf[448];
  snprintf(buf, sizeof(buf),
           "soak: %u window switches, %u presses (steered %u and %u, %u scroll, %u taps, "
           "%u fast, %u drags with %u moves, %u raw, %u with noise); heap at the end: %u bytes counted, %u taken; "
           "showings:",
           s.switches, f.presses, f.target_taps[0], f.target_taps[1], f.scroll_taps, f.taps, f.fast_taps, f.drags, f.moves,
           f.raw_presses, f.jittered, s.ram_used_end, s.heap_taken_end);
  std::string line = buf;
  for (const auto& w : s.showings) line += " " + std::to_string(w.first) + ": " + std::to_string(w.second);
  return line;
}

std::string emu_tour_idle_pass_line(const emu_tour_result_t& r) {
  const emu_counters_t& c = r.counters;
  char buf[192];
  snprintf(buf, sizeof(buf), "idle main-loop pass: %u insns, %llu HCLK cycles at %lu an instruction",
           c.idle_pass_insns_min, (unsigned long long)c.idle_pass_insns_min * SIM_EMU_HCLK_PER_INSN,
           SIM_EMU_HCLK_PER_INSN);
  std::string line = buf;
  if (c.idle_pass_insns_max != c.idle_pass_insns_min) {
    line += " (up to " + std::to_string(c.idle_pass_insns_max) + " insns in other passes)";
  }
  return line;
}

std::string emu_tour_report(const emu_tour_config_t& config, const emu_tour_result_t& r) {
  std::string out;
  for (const emu_screen_t& s : r.screens) out += emu_tour_screen_line(s, r.stack.size) + "\n";
  if (!config.idle_pass && (!r.screens.empty() || r.ms != 0)) out += emu_tour_summary_line(r) + "\n";
  if (config.soak_ms != 0 && r.ms != 0) out += emu_tour_soak_line(r) + "\n";
  if (r.counters.idle_pass_insns_min != 0) out += emu_tour_idle_pass_line(r) + "\n";
  return out;
}
