// SPDX-License-Identifier: MIT
// Command line of the simulator front end.
#include "sim_options.h"

#include <stdlib.h>
#include <string.h>

#include "sim_script.h"

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool P_Value(int argc, const char* const* argv, int* i, const std::string& name, const std::string& inline_value,
             bool has_inline, std::string* value, std::string* error) {
  // A value after "=" wins and the next argument stays untouched. Otherwise the next argument is
  // taken whatever it looks like, even one that begins with "-", and the caller's loop index moves
  // past it so that it is not read again as an option or a script.
  if (has_inline) {
    *value = inline_value;
  } else if (*i + 1 < argc) {
    *value = argv[++*i];
  }
  // Catches "--name=", an empty argument and an option that stands last. In the last case nothing
  // was assigned, so the caller must pass `value` in empty.
  if (value->empty()) {
    *error = "option " + name + " needs a value";
    return false;
  }
  return true;
}

// Writes `*scale` only on success, so a refused text leaves the earlier value in place.
bool P_Scale(const std::string& text, int* scale, std::string* error) {
  int v = 0;
  // One or two characters, digits only: "4" gives 4 and "02" gives 2, while "+4", "4x" and "004"
  // are refused.
  bool ok = !text.empty() && text.size() <= 2;
  for (char ch : text) {
    ok = ok && ch >= '0' && ch <= '9';
    v = v * 10 + (ch - '0');
  }
  if (!ok || v < 1 || v > SIM_SCALE_MAX) {
    *error = "--scale " + text + ": give a whole number from 1 to " + std::to_string(SIM_SCALE_MAX);
    return false;
  }
  *scale = v;
  return true;
}

// --panel-skew DEG,SX,SY,DX,DY: five numbers, each within its range.
bool P_Panel(const std::string& text, sim_panel_t* panel, std::string* error) {
  // Each row ties a field of the caller's panel to its range. The rows stand in the order of the
  // numbers in the option's text, so reordering them changes what the user's numbers mean.
  const struct {
    float* field;
    double lo, hi;
  } parts[] = {{&panel->skew_deg, -45, 45},
               {&panel->scale_x, 0.5, 2},
               {&panel->scale_y, 0.5, 2},
               {&panel->offset_x, -2048, 2048},
               {&panel->offset_y, -2048, 2048}};
  const char* p = text.c_str();
  bool ok = true;
  for (size_t i = 0; i < sizeof parts / sizeof parts[0] && ok; i++) {
    char* end = nullptr;
    const double v = strtod(p, &end);
    // A comma must follow each of the first four numbers and the end of the text the fifth, so
    // four numbers, six numbers or trailing characters all fail. A NaN fails too, through the
    // range comparisons.
    const char expected_end = i + 1 < sizeof parts / sizeof parts[0] ? ',' : '\0';
    ok = end != p && *end == expected_end && v >= parts[i].lo && v <= parts[i].hi;
    // Stored at once: when a later number is bad, the fields before it are already changed, so the
    // panel is usable only after a true result.
    if (ok) *parts[i].field = (float)v;
    // Steps over the comma. After the last number this points past the terminator, but the loop
    // ends before reading it.
    p = end + 1;
  }
  if (!ok) {
    *error = "--panel-skew " + text +
             ": give DEG,SX,SY,DX,DY: a turn of -45 to 45 degrees, scales of 0.5 to 2 and offsets of -2048 to "
             "2048 raw units (e.g. 2,1.04,0.96,60,-40)";
  }
  return ok;
}

}  // namespace

sim_options_t sim_options_default(void) {
  const sim_panel_t fitted = {0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
  // The values are positional and must follow the order of the struct's members.
  return sim_options_t{false, false, false, SIM_SCALE_DEFAULT, false, std::string(), std::string("."), std::string(), fitted, std::string()};
}

// Stops at the first error, leaving in `*opt` what was read before it. A repeated option overrides
// the earlier one, and --help does not end the parse, so a bad argument after it is still an
// error.
bool sim_options_parse(int argc, const char* const* argv, sim_options_t* opt, std::string* error) {
  *opt = sim_options_default();
  bool options_end = false;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
      if (!opt->script.empty()) {
        *error = "only one script can be run (got " + opt->script + " and " + arg + ")";
        return false;
      }
      opt->script = arg;
      continue;
    }
    // Splits at the first "=", so "--record=a=b" gives the value "a=b"; without one, the name is
    // the whole argument.
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const bool has_inline = eq != std::string::npos;
    const std::string inline_value = has_inline ? arg.substr(eq + 1) : std::string();
    // Must agree with the branches below: an option that reads `value` but is not listed here
    // would get it empty, and its argument would be taken for the script.
    const bool takes_value = name == "--scale" || name == "--record" || name == "--save-dir" || name == "--panel-skew" ||
                             name == "--board";
    if (has_inline && !takes_value) {
      *error = "option " + name + " takes no value";
      return false;
    }
    std::string value;
    if (takes_value && !P_Value(argc, argv, &i, name, inline_value, has_inline, &value, error)) return false;
    if (arg == "--") {
      // Whatever follows is a script name, so one that begins with "-" can be given.
      options_end = true;
    } else if (name == "--help" || name == "-h") {
      opt->help = true;
    } else if (name == "--headless") {
      opt->headless = true;
    } else if (name == "--bus-cost") {
      opt->bus_cost = true;
    } else if (name == "--scale") {
      if (!P_Scale(value, &opt->scale, error)) return false;
      // Lets the front end report a lowered scale only when the user asked for one.
      opt->scale_given = true;
    } else if (name == "--record") {
      opt->record = value;
    } else if (name == "--board") {
      opt->board = value;
    } else if (name == "--save-dir") {
      opt->save_dir = value;
    } else if (name == "--panel-skew") {
      if (!P_Panel(value, &opt->panel, error)) return false;
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// Largest scale up to `wanted` that fits both ways, but 1 even where that does not fit. For a 240
// x 320 panel on a 1920 x 1080 screen, 4 needs 1280 rows and is lowered to 3, which needs 960.
int sim_scale_fit(int wanted, int screen_w, int screen_h) {
  int scale = wanted;
  while (scale > 1 && (SIM_LCD_W * scale > screen_w || SIM_LCD_H * scale > screen_h)) scale--;
  return scale;
}

// `default_script` may be null, for a program without a built-in script; the text then says that
// --headless needs a SCRIPT, as the front end's option check demands.
std::string sim_options_usage(const char* program, const char* default_script) {
  const bool tour = default_script != nullptr;
  std::string text = std::string("usage: ") + program + " [OPTIONS] [SCRIPT]\n";
  text +=
      "Runs the application on the simulated KOVA board.\n"
      "\n"
      "With a display it opens a window that shows the screen, paced to the wall\n"
      "clock; the mouse is the finger (press, drag, release), S or F12 saves the\n"
      "screen as a PNG, closing the window ends the program. Given a SCRIPT, the\n"
      "script drives the finger instead and its end ends the program. Without a\n";
  if (tour) {
    text += std::string("display (or with --headless) the SCRIPT, or without one the built-in\n") + default_script +
            ", runs as fast as the host allows.\n";
  } else {
    text += "display (or with --headless) the SCRIPT runs as fast as the host allows.\n";
  }
  text += "\nOptions:\n";
  text += tour ? "  --headless       no window, even when a display is available\n"
               : "  --headless       no window, even when a display is available; needs SCRIPT\n";
  text +=
      "  --scale N        window pixels per screen pixel, 1 to 8 (default 2, or 1 where\n"
      "                   the screen is smaller than 480 x 640); a scale whose window\n"
      "                   the screen cannot hold is lowered to the largest that fits,\n"
      "                   with a message\n"
      "  --record FILE    write the touches of the window session to FILE as a script\n"
      "  --save-dir DIR   directory for screens saved with S or F12 and for a script's\n"
      "                   saves to relative file names (default: .)\n"
      "  --bus-cost       for each saved screen, print the display bus accesses of the\n"
      "                   last window repaint and the time they take on the board\n"
      "  --panel-skew DEG,SX,SY,DX,DY\n"
      "                   mount the touch panel turned by DEG degrees, its raw readings\n"
      "                   scaled by SX, SY and shifted by DX, DY raw units, so that taps\n"
      "                   miss until the application calibrates the touch\n"
      "  --board NAME     the board configuration (default, ili9341-fsmc, ili9341-spi);\n"
      "                   a program is built for one and runs its sibling built for\n"
      "                   another\n"
      "  --help           print this text\n"
      "\n"
      "Exit status: 0 done (script finished, or window closed), 1 an expect failed,\n"
      "2 bad command line or script, 3 the application's main returned, 86 the\n"
      "board halted.\n"
      "A script has at most " + std::to_string(SIM_SCRIPT_SIZE_MAX) + " bytes (1 MiB) and a line at most " +
      std::to_string(SIM_SCRIPT_LINE_MAX) + " characters;\nthe script format is described in sim/README.md.\n";
  return text;
}
