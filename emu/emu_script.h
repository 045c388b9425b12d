// Touch scripts for the emulated chip, in the simulator's format (one
// command a line; a line whose first word starts with '#' is a comment, as
// is everything after a lone '#' word):
//
//   tap X Y            finger down at pixel (X, Y), held 200 ms, lifted, then 150 ms pass
//   press X Y          finger down at (X, Y)
//   move X Y           the finger, already down, slides to (X, Y)
//   release            the finger lifts
//   wait MS            MS milliseconds of virtual time pass
//   save FILE          the screen as a 240 x 320 PNG
//   expect X Y COLOUR  pixel (X, Y) must show COLOUR (0xRRRR in RGB565, or #RRGGBB)
//
// Commands take effect at the virtual time the waits before them add up
// to, counted from the board's reset. The script is played by the board's
// frame hook, once a millisecond, in the main loop's context.
//
// This is the emulator's own small reader of the format until it can use
// the simulator front end's script module.
#ifndef EMU_SCRIPT_H
#define EMU_SCRIPT_H

#include <stdint.h>

#include <string>
#include <vector>

enum EMU_CMD_t : uint8_t {
  EMU_CMD_TAP = 0,
  EMU_CMD_PRESS = 1,
  EMU_CMD_MOVE = 2,
  EMU_CMD_RELEASE = 3,
  EMU_CMD_WAIT = 4,
  EMU_CMD_SAVE = 5,
  EMU_CMD_EXPECT = 6
};

#define EMU_TAP_HOLD_MS 200
#define EMU_TAP_AFTER_MS 150

typedef struct {
  EMU_CMD_t kind;
  uint16_t x, y;     // tap, press, move, expect
  uint32_t ms;       // wait
  uint16_t color;    // expect, RGB565
  std::string path;  // save
  int line;
} emu_cmd_t;

// Parses a script; on failure `error` says "FILE:LINE: what is wrong".
bool emu_script_parse(const std::string& file, const std::string& text, std::vector<emu_cmd_t>* cmds,
                      std::string* error);
bool emu_script_load(const std::string& path, std::vector<emu_cmd_t>* cmds, std::string* error);

// What playing the script asks of the caller.
typedef struct {
  void (*save)(const emu_cmd_t& cmd);               // save the screen to cmd.path
  void (*fail)(const std::string& message);         // an expect did not hold
  void (*done)(void);                               // the last command has been played
} emu_player_t;

// Plays `cmds` (kept by the caller) from now on through the board's frame
// hook; the times count from the board's reset.
void emu_script_play(const std::vector<emu_cmd_t>* cmds, const emu_player_t* player);

#endif
