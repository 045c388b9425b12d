// SPDX-License-Identifier: MIT
// Touch scripts of the simulator: a small text format that drives the
// finger on the simulated touch panel, lets virtual time pass, saves the
// screen and checks pixels. One command per line:
//
//   tap X Y            finger down at pixel (X, Y), held 300 ms, lifted, then 150 ms pass
//   press X Y          finger down at (X, Y)
//   move X Y           the finger, already down, slides to (X, Y)
//   release            the finger lifts
//   wait MS            MS milliseconds of virtual time pass (0..3600000)
//   save FILE          the screen as a 240 x 320 PNG (FILE without blanks;
//                      the front end takes a relative FILE in --save-dir)
//   expect X Y COLOUR  pixel (X, Y) must show COLOUR: RGB565 as 0xRRRR, or
//                      24-bit as #RRGGBB (compared as the RGB565 value a
//                      saved PNG shows it as)
//
// X is 0..239 and Y 0..319. A script has at most SIM_SCRIPT_SIZE_MAX
// bytes and a line at most SIM_SCRIPT_LINE_MAX characters. A line whose first word starts with '#' is a
// comment, as is everything after a lone '#' word; blank lines are
// ignored. The finger must be up for tap and press and down for move and
// release. Commands take effect at the virtual time the waits before them
// add up to, counted from the board's reset.
#ifndef SIM_SCRIPT_H
#define SIM_SCRIPT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

enum SIM_CMD_KIND_t : uint8_t {
  SIM_CMD_TAP = 0,
  SIM_CMD_PRESS = 1,
  SIM_CMD_MOVE = 2,
  SIM_CMD_RELEASE = 3,
  SIM_CMD_WAIT = 4,
  SIM_CMD_SAVE = 5,
  SIM_CMD_EXPECT = 6
};

#define SIM_SCRIPT_WAIT_MAX 3600000UL  // one hour of virtual time per wait
#define SIM_SCRIPT_SIZE_MAX (1024UL * 1024UL)  // bytes of a script file, 1 MiB
#define SIM_SCRIPT_LINE_MAX 256                // characters of a line, without its line end
#define SIM_TAP_HOLD_MS 300            // long enough for the driver to publish it and a touch poll
#define SIM_TAP_AFTER_MS 150           // the next sample, the next poll and the repaint

typedef struct {
  SIM_CMD_KIND_t kind;
  uint16_t x, y;     // tap, press, move, expect
  uint32_t ms;       // wait
  uint16_t color;    // expect, RGB565
  std::string path;  // save
  int line;          // line number in the script, from 1
} sim_cmd_t;

typedef struct {
  std::string file;  // as named in error messages
  std::vector<sim_cmd_t> cmds;
} sim_script_t;

// Parses one line (without its line feed). Returns false with `error` set
// to what is wrong; true with `has_cmd` false for a blank or comment line.
bool sim_script_parse_line(const std::string& text, sim_cmd_t* cmd, bool* has_cmd, std::string* error);

// Parses a whole script. On failure `error` holds one line per fault, each
// "FILE:LINE: what is wrong", and `script` holds the commands that parsed.
bool sim_script_parse(const std::string& file, const std::string& text, sim_script_t* script, std::string* error);
// Reads and parses the file at `path`. A file that cannot be opened or
// read (a directory, say) and one larger than SIM_SCRIPT_SIZE_MAX are
// errors too, each one line "cannot read script PATH: why".
bool sim_script_load(const std::string& path, sim_script_t* script, std::string* error);

// One command as a script line (no line feed) that parses back to it.
std::string sim_script_format(const sim_cmd_t& cmd);
// A colour as it reads in messages: "0xD69A (#D6D3D6)".
std::string sim_script_color_name(uint16_t color);

// ---- The built-in default script ------------------------------------------------

// A script built into a program: its text and the file name that its
// messages give.
typedef struct {
  const char* name;  // null when the program has none
  const char* text;
  size_t size;
} sim_embedded_script_t;

// The script the front end runs when it has no window and no SCRIPT was
// given. kova_add_sim_app (cmake/KovaSimApp.cmake) defines it for each
// program, from the file given as DEFAULT_SCRIPT.
extern const sim_embedded_script_t SIM_DEFAULT_SCRIPT;

// ---- Recording ---------------------------------------------------------------

// Writes commands as a script while a session runs, each preceded by a
// wait for the virtual milliseconds since the one before (since the reset
// for the first). Every line is flushed at once.
typedef struct {
  FILE* file;
  uint64_t last_ms;  // virtual time of the last command written
} sim_recorder_t;

// Creates (or empties) the file; false with `error` when it cannot.
bool sim_record_open(sim_recorder_t* rec, const std::string& path, std::string* error);
// Writes `cmd` as done at virtual time `now_ms`.
void sim_record_cmd(sim_recorder_t* rec, uint64_t now_ms, const sim_cmd_t& cmd);
// Writes the wait up to `now_ms`, the end of the session, and closes the file.
void sim_record_close(sim_recorder_t* rec, uint64_t now_ms);

#endif
