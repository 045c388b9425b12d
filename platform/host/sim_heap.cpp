// SPDX-License-Identifier: MIT
// The simulated board's heap: BOARD_Malloc and BOARD_Free with the chip
// allocator's cost per block, a budget, and failures on demand.
#include <stdint.h>
#include <stdlib.h>

#include <unordered_map>

#include "kova_sim.h"
#include "sim_internal.h"

namespace {


// The blocks handed out, keyed by their address in disguise: the table must
// not count as a reference to them, or a block the code has lost would
// still look reachable to the leak checker.
std::unordered_map<uintptr_t, size_t>* g_blocks = nullptr;
const uintptr_t P_BLOCK_DISGUISE = ~(uintptr_t)0;

uintptr_t P_BlockKey(void* p) { return (uintptr_t)p ^ P_BLOCK_DISGUISE; }
void* P_BlockOf(uintptr_t key) { return (void*)(key ^ P_BLOCK_DISGUISE); }
size_t g_heap_limit = SIM_HEAP_DEFAULT;
size_t g_heap_used = 0;
uint32_t g_heap_allocations = 0;
uint32_t g_heap_fail_at = 0;  // allocation number that fails; 0 = none
uint32_t g_heap_failures = 0;

size_t P_BlockCost(size_t size) { return ((size + 7) & ~(size_t)7) + 8; }

void P_HeapFreeAll(void) {
  if (g_blocks == nullptr) {
    g_blocks = new std::unordered_map<uintptr_t, size_t>();
    // The board's heap is given back when the program ends, like the
    // board's RAM: what it still holds then is not a leak.
    atexit(P_HeapFreeAll);
  }
  for (auto& b : *g_blocks) free(P_BlockOf(b.first));
  g_blocks->clear();
  g_heap_used = 0;
}


}  // namespace

void sim_heap_power_on(void) {
  g_heap_limit = SIM_HEAP_DEFAULT;
  g_heap_allocations = 0;
  g_heap_fail_at = 0;
  g_heap_failures = 0;
  P_HeapFreeAll();
}


void sim_set_heap_limit(size_t bytes) { g_heap_limit = bytes; }
size_t sim_heap_used(void) { return g_heap_used; }
void sim_heap_fail_at(uint32_t n) { g_heap_fail_at = n == 0 ? 0 : g_heap_allocations + n; }
uint32_t sim_heap_allocations(void) { return g_heap_allocations; }
uint32_t sim_heap_failures(void) { return g_heap_failures; }

void* BOARD_Malloc(size_t size) {
  if (g_blocks == nullptr) P_HeapFreeAll();
  const size_t cost = P_BlockCost(size);
  g_heap_allocations++;
  void* p = nullptr;
  if (g_heap_allocations != g_heap_fail_at && g_heap_used + cost <= g_heap_limit) p = malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    g_heap_failures++;
    return nullptr;
  }
  (*g_blocks)[P_BlockKey(p)] = cost;
  g_heap_used += cost;
  return p;
}

void BOARD_Free(void* ptr) {
  if (ptr == nullptr || g_blocks == nullptr) return;
  auto it = g_blocks->find(P_BlockKey(ptr));
  if (it == g_blocks->end()) return;
  g_heap_used -= it->second;
  g_blocks->erase(it);
  free(ptr);
}
