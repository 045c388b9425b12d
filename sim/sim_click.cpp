// SPDX-License-Identifier: MIT
// The mouse as the finger: each press and lift is held until the touch
// poll has seen it.
#include "sim_click.h"

#include "kova_core.h"
#include "kova_sim.h"

namespace {

struct Change {
  SIM_CMD_KIND_t kind;
  uint16_t x, y;
};

const uint32_t QUEUE_MAX = 64;

sim_click_apply_t g_apply = nullptr;
Change g_queue[QUEUE_MAX];
uint32_t g_head = 0, g_count = 0;
bool g_down = false;       // the finger as handed to the board
uint64_t g_changed_ms = 0; // when it last went down or up

// The library's touch poll has seen the finger as it is, or it has had
// long enough.
bool P_Seen(void) { return KOVA.touch.pressed == g_down || sim_ms() - g_changed_ms >= SIM_CLICK_MAX_WAIT_MS; }

Change& P_At(uint32_t i) { return g_queue[(g_head + i) % QUEUE_MAX]; }

void P_Apply(const Change& c) {
  if (c.kind != SIM_CMD_MOVE) {
    g_down = c.kind == SIM_CMD_PRESS;
    g_changed_ms = sim_ms();
  }
  if (g_apply != nullptr) g_apply(c.kind, c.x, c.y);
}

}  // namespace

void sim_click_start(sim_click_apply_t apply) {
  g_apply = apply;
  g_head = g_count = 0;
  g_down = false;
  g_changed_ms = sim_ms();
}

void sim_click_input(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (kind != SIM_CMD_PRESS && kind != SIM_CMD_MOVE && kind != SIM_CMD_RELEASE) return;
  const Change c = {kind, x, y};
  if (kind == SIM_CMD_MOVE) {
    if (g_count == 0) {
      if (g_down) P_Apply(c);
      return;
    }
    Change& last = P_At(g_count - 1);
    if (last.kind == SIM_CMD_MOVE) {
      last = c;
      return;
    }
  }
  if (g_count == QUEUE_MAX) {
    // A mouse far ahead of the board: a press or move is dropped, a lift
    // takes the last place, so that the finger comes up in the end.
    if (kind == SIM_CMD_RELEASE) P_At(g_count - 1) = c;
    return;
  }
  P_At(g_count++) = c;
  sim_click_step();
}

void sim_click_step(void) {
  while (g_count > 0) {
    const Change c = P_At(0);
    if (c.kind != SIM_CMD_MOVE && !P_Seen()) return;
    g_head = (g_head + 1) % QUEUE_MAX;
    g_count--;
    if (c.kind == SIM_CMD_MOVE && !g_down) continue;
    P_Apply(c);
  }
}

bool sim_click_settled(void) { return g_count == 0 && KOVA.touch.pressed == g_down; }
