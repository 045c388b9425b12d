// SPDX-License-Identifier: MIT
// Fuzz target of kovagen's JSON reader and description checks: any bytes
// are read as a screen description. A description is either refused with
// a message, a file and nothing else made, or it gives a list of calls in
// which every builder, object and count is within its bounds, builders
// whose source names every window, and a screen that plays on a fresh
// library and is drawn.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "kova_core.h"
#include "kova_sim.h"
#include "kova_window.h"
#include "kovagen.h"
#include "kovagen_calls.h"
#include "kovagen_player.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  fprintf(stderr, "invariant broken: %s\n", what.c_str());
  abort();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Broken(what);
}

void CheckCalls(const kovagen_screen_t& sc) {
  Check(!sc.builders.empty() && sc.builders.size() <= KOVAGEN_MAX_OBJECTS, "window count out of bounds");
  size_t next = 0;
  for (const kovagen_builder_t& b : sc.builders) {
    Check(b.first == next && b.first < b.end && b.end <= sc.calls.size(), "builder calls out of order");
    Check(sc.calls[b.first].op == KOVAGEN_OP_WINDOW, "a builder that does not begin with its window");
    next = b.end;
  }
  Check(next == sc.calls.size(), "calls outside every builder");
  std::vector<std::pair<std::string, int>> counts;
  for (const kovagen_call_t& c : sc.calls) {
    const bool made = c.op == KOVAGEN_OP_WINDOW || c.op == KOVAGEN_OP_CREATE;
    Check(c.op == KOVAGEN_OP_CURSOR ? c.object == -1 : c.object >= 0 && (size_t)c.object < sc.objects.size(),
          "call on an unknown object");
    Check(c.args.size() <= 5, "too many arguments");
    if (!made || c.op == KOVAGEN_OP_WINDOW) continue;
    const std::string type = sc.objects[(size_t)c.object].c_type;
    bool found = false;
    for (auto& n : counts) {
      if (n.first == type) {
        found = true;
        Check(++n.second <= KOVAGEN_MAX_OBJECTS, "more than 99 objects of " + type);
      }
    }
    if (!found) counts.push_back({type, 1});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string json((const char*)data, size);
  kovagen_screen_t sc;
  kovagen_error_t error;
  if (!kovagen_describe(json, "fuzz.json", &sc, &error)) {
    Check(!error.message.empty() && error.file == "fuzz.json", "refused without a message");
    Check(sc.calls.empty() && sc.objects.empty() && sc.builders.empty(), "calls made from a refused description");
    std::string source = "-", header = "-";
    Check(!kovagen_generate(json, "fuzz.json", "screen", &source, &header, &error) && source == "-" && header == "-",
          "code generated from a refused description");
    return 0;
  }
  CheckCalls(sc);
  std::string source, header;
  Check(kovagen_generate(json, "fuzz.json", "screen", &source, &header, &error), "checked, then refused by the writer");
  for (const kovagen_builder_t& b : sc.builders) {
    Check(source.find("void create_" + b.name + "(void) {") != std::string::npos, "builder missing: " + b.name);
    Check(header.find("void create_" + b.name + "(void);") != std::string::npos, "declaration missing: " + b.name);
  }

  // The screen plays on the library and its first window is drawn.
  sim_board_reset();
  KOVA_Init();
  std::vector<void*> objects;
  Check(kovagen_play_screen(sc, &objects, &error), "checked, then refused by the player: " + error.message);
  Check(objects[0] != nullptr, "the first window was not created");
  KOVA_WindowShow(((const SWINDOW_t*)objects[0])->window_nr);
  sim_run_ms(60, KOVA_Do);
  return 0;
}
