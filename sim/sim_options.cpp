// Command line of the simulator front end.
#include "sim_options.h"

#include <string.h>

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool P_Value(int argc, const char* const* argv, int* i, const std::string& name, const std::string& inline_value,
             bool has_inline, std::string* value, std::string* error) {
  if (has_inline) {
    *value = inline_value;
  } else if (*i + 1 < argc) {
    *value = argv[++*i];
  }
  if (value->empty()) {
    *error = "option " + name + " needs a value";
    return false;
  }
  return true;
}

bool P_Scale(const std::string& text, int* scale, std::string* error) {
  int v = 0;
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

}  // namespace

sim_options_t sim_options_default(void) {
  return sim_options_t{false, false, false, SIM_SCALE_DEFAULT, std::string(), std::string("."), std::string()};
}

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
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const bool has_inline = eq != std::string::npos;
    const std::string inline_value = has_inline ? arg.substr(eq + 1) : std::string();
    const bool takes_value = name == "--scale" || name == "--record" || name == "--save-dir";
    if (has_inline && !takes_value) {
      *error = "option " + name + " takes no value";
      return false;
    }
    std::string value;
    if (takes_value && !P_Value(argc, argv, &i, name, inline_value, has_inline, &value, error)) return false;
    if (arg == "--") {
      options_end = true;
    } else if (name == "--help" || name == "-h") {
      opt->help = true;
    } else if (name == "--headless") {
      opt->headless = true;
    } else if (name == "--bus-cost") {
      opt->bus_cost = true;
    } else if (name == "--scale") {
      if (!P_Scale(value, &opt->scale, error)) return false;
    } else if (name == "--record") {
      opt->record = value;
    } else if (name == "--save-dir") {
      opt->save_dir = value;
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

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
      "  --scale N        window pixels per screen pixel, 1 to 8 (default 2)\n"
      "  --record FILE    write the touches of the window session to FILE as a script\n"
      "  --save-dir DIR   directory for screens saved with S or F12 and for a script's\n"
      "                   saves to relative file names (default: .)\n"
      "  --bus-cost       for each saved screen, print the display bus accesses of the\n"
      "                   last window repaint and the time they take on the board\n"
      "  --help           print this text\n"
      "\n"
      "Exit status: 0 done (script finished, or window closed), 1 an expect failed,\n"
      "2 bad command line or script, 3 the application's main returned, 86 the\n"
      "board halted.\n"
      "The script format is described in sim/README.md.\n";
  return text;
}
