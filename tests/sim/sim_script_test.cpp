// SPDX-License-Identifier: MIT
// Touch scripts: every command as it parses, the error each kind of bad
// line gives, the whole-script checks with their file and line, and the
// recorder's output read back by the parser.
#include "sim_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "kova_sim.h"

namespace {

// Runs touch scripts through the parser one line at a time, as whole texts and as files, then
// turns commands back into text and reads them again. Cmd builds the expected command with unused
// fields at zero, and ExpectSame compares it with the parsed one. Single-line errors come without
// a place; whole scripts add the file and line in front. TempPath and BlankFile supply the files
// on disk. The recorder test closes the circle: it writes a session, loads it as a script and adds
// up the waits to get each touch's time back.
sim_cmd_t Cmd(SIM_CMD_KIND_t kind, uint16_t x = 0, uint16_t y = 0, uint32_t ms = 0, uint16_t color = 0,
              const std::string& path = std::string()) {
  return sim_cmd_t{kind, x, y, ms, color, path, 0};
}

// The line number is left out on purpose: Cmd sets it to 0, while a command from a whole script
// carries its real line, which the tests check separately. EXPECT rather than ASSERT lets one run
// show every field that differs.
void ExpectSame(const sim_cmd_t& a, const sim_cmd_t& b, const std::string& where) {
  EXPECT_EQ(a.kind, b.kind) << where;
  EXPECT_EQ(a.x, b.x) << where;
  EXPECT_EQ(a.y, b.y) << where;
  EXPECT_EQ(a.ms, b.ms) << where;
  EXPECT_EQ(a.color, b.color) << where;
  EXPECT_EQ(a.path, b.path) << where;
}

// Creates the output directory first, which mkdir -p accepts when it already exists. Its result is
// ignored, since a failure shows up when the file is opened. An empty name gives the directory
// itself with a trailing slash, which the refusal test uses as a path that cannot be read as a
// file.
std::string TempPath(const char* name) {
  (void)system("mkdir -p '" KOVA_TEST_OUTPUT_DIR "'");
  return std::string(KOVA_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace

TEST(SimScript, EveryCommandParses) {
  // The colour #D6D3D6 works out as 0xD6 >> 3 = 26, 0xD3 >> 2 = 52 and 0xD6 >> 3 = 26, packed as
  // 26 << 11 | 52 << 5 | 26 = 0xD69A. The rows #070307 and #080408 stand on either side of the
  // first step: the lower gives 0 in each channel, the higher gives 1 in each, which is 0x0821.
  const struct {
    const char* line;
    sim_cmd_t cmd;
  } cases[] = {
      {"tap 10 20", Cmd(SIM_CMD_TAP, 10, 20)},
      {"press 0 0", Cmd(SIM_CMD_PRESS, 0, 0)},
      {"move 239 319", Cmd(SIM_CMD_MOVE, 239, 319)},
      {"release", Cmd(SIM_CMD_RELEASE)},
      {"wait 0", Cmd(SIM_CMD_WAIT, 0, 0, 0)},
      {"wait 3600000", Cmd(SIM_CMD_WAIT, 0, 0, 3600000)},
      {"save out/screen.png", Cmd(SIM_CMD_SAVE, 0, 0, 0, 0, "out/screen.png")},
      {"expect 5 6 0xD69A", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0xD69A)},
      {"expect 5 6 0x1f", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0x001F)},
      {"expect 5 6 0XffFF", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0xFFFF)},
      // 24-bit colours keep the top 5, 6 and 5 bits, as a saved PNG reads back.
      {"expect 5 6 #D6D3D6", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0xD69A)},
      {"expect 5 6 #ff0000", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0xF800)},
      {"expect 5 6 #070307", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0x0000)},
      {"expect 5 6 #080408", Cmd(SIM_CMD_EXPECT, 5, 6, 0, 0x0821)},
      // Blanks, tabs, a carriage return and trailing comments do not matter.
      {"  \ttap   1\t2  ", Cmd(SIM_CMD_TAP, 1, 2)},
      {"release\r", Cmd(SIM_CMD_RELEASE)},
      {"wait 50 # let it settle", Cmd(SIM_CMD_WAIT, 0, 0, 50)},
      {"expect 1 2 #FFFFFF # white", Cmd(SIM_CMD_EXPECT, 1, 2, 0, 0xFFFF)},
  };
  for (const auto& c : cases) {
    sim_cmd_t cmd;
    // Starts false, so a true afterwards was set by the parser.
    bool has_cmd = false;
    std::string error;
    // Ends the test on a refusal, because the command would then hold nothing worth comparing.
    ASSERT_TRUE(sim_script_parse_line(c.line, &cmd, &has_cmd, &error)) << c.line << ": " << error;
    ASSERT_TRUE(has_cmd) << c.line;
    ExpectSame(cmd, c.cmd, c.line);
  }
}

TEST(SimScript, CommentsAndBlankLinesHoldNoCommand) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented", "#tap 1 2", "# tap 1 2"}) {
    sim_cmd_t cmd;
    // Starts true, so the parser has to clear it. A line without a command is still a success, and
    // has_cmd is what tells the caller not to use cmd.
    bool has_cmd = true;
    std::string error;
    EXPECT_TRUE(sim_script_parse_line(line, &cmd, &has_cmd, &error)) << line << ": " << error;
    EXPECT_FALSE(has_cmd) << "'" << line << "'";
  }
}

TEST(SimScript, BadLinesSayWhatIsWrong) {
  // The row with #comment shows that a hash right before a word, after the first word of a line,
  // does not begin a comment but counts as an argument, since colours are written that way; "wait
  // 50 # let it settle" has a blank after it. At the start of a line the blank is not needed.
  // 4294967296 is 2 to the 32nd and would become row 0 if cut to 32 bits, and the wait of twenty
  // nines does not even fit in 64 bits, so both must be caught before any narrowing.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"tapp 1 2", "unknown command 'tapp' (commands: tap, press, move, release, wait, save, expect)"},
      {"TAP 1 2", "unknown command 'TAP' (commands: tap, press, move, release, wait, save, expect)"},
      {"tap", "tap: missing X (usage: tap X Y)"},
      {"tap 1", "tap: missing Y (usage: tap X Y)"},
      {"press 1", "press: missing Y (usage: press X Y)"},
      {"move", "move: missing X (usage: move X Y)"},
      {"wait", "wait: missing MS (usage: wait MS)"},
      {"save", "save: missing FILE (usage: save FILE)"},
      {"expect 1 2", "expect: missing COLOUR (usage: expect X Y COLOUR)"},
      {"tap 1 2 3", "tap: extra argument '3' (usage: tap X Y)"},
      {"release now", "release: extra argument 'now' (usage: release)"},
      {"wait 10 20", "wait: extra argument '20' (usage: wait MS)"},
      {"save a.png b.png", "save: extra argument 'b.png' (usage: save FILE)"},
      {"expect 1 2 0x0 0x1", "expect: extra argument '0x1' (usage: expect X Y COLOUR)"},
      {"tap 1 2 #comment", "tap: extra argument '#comment' (usage: tap X Y)"},
      {"tap x 2", "tap: X 'x' is not a whole number"},
      {"tap 1 2.5", "tap: Y '2.5' is not a whole number"},
      {"press - 2", "press: X '-' is not a whole number"},
      {"wait 1e3", "wait: MS '1e3' is not a whole number"},
      {"wait -1", "wait: -1 ms is out of range (0..3600000)"},
      {"wait 3600001", "wait: 3600001 ms is out of range (0..3600000)"},
      {"wait 99999999999999999999", "wait: 99999999999999999999 ms is out of range (0..3600000)"},
      {"tap 240 0", "tap: X 240 is off the screen (0..239)"},
      {"move 0 320", "move: Y 320 is off the screen (0..319)"},
      {"press -1 5", "press: X -1 is off the screen (0..239)"},
      {"expect 0 4294967296 0x0", "expect: Y 4294967296 is off the screen (0..319)"},
      {"expect 1 2 red", "expect: bad colour 'red' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
      {"expect 1 2 0x", "expect: bad colour '0x' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
      {"expect 1 2 0x10000", "expect: bad colour '0x10000' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
      {"expect 1 2 0xG0", "expect: bad colour '0xG0' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
      {"expect 1 2 #FFF", "expect: bad colour '#FFF' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
      {"expect 1 2 #12345G", "expect: bad colour '#12345G' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
      {"expect 1 2 65535", "expect: bad colour '65535' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"},
  };
  for (const auto& c : cases) {
    sim_cmd_t cmd;
    bool has_cmd = true;
    std::string error;
    EXPECT_FALSE(sim_script_parse_line(c.line, &cmd, &has_cmd, &error)) << c.line;
    // A refused line must clear the flag too, so a caller that looks only at has_cmd does not run
    // a half-read command.
    EXPECT_FALSE(has_cmd) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

TEST(SimScript, ScriptKeepsLineNumbersAndReportsEveryBadLine) {
  const std::string text =
      "# opens the child window\n"
      "wait 300\n"
      "\n"
      "tap 120 160\n"
      "jump 1 2\n"
      "expect 20 60 0x0000\n"
      "wait 1 2\n";
  sim_script_t script;
  std::string error;
  EXPECT_FALSE(sim_script_parse("open.txt", text, &script, &error));
  EXPECT_EQ(error,
            "open.txt:5: unknown command 'jump' (commands: tap, press, move, release, wait, save, expect)\n"
            "open.txt:7: wait: extra argument '2' (usage: wait MS)\n");
  // The good commands are kept even though the parse failed. This stops the test before the
  // indexing below if there are fewer.
  ASSERT_EQ(script.cmds.size(), 3u);
  EXPECT_EQ(script.cmds[0].line, 2);
  EXPECT_EQ(script.cmds[1].line, 4);
  EXPECT_EQ(script.cmds[2].line, 6);
  EXPECT_EQ(script.file, "open.txt");
}

// Only the whole-script parser can make these checks, since one line alone does not tell whether
// the finger is down. A press puts it down until a release, and a tap needs it up and leaves it
// up. For a second press the message also names the line of the first.
TEST(SimScript, FingerMustBeUpOrDownAsTheCommandNeeds) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"press 1 1\nwait 10\nmove 2 2\nrelease\n", ""},
      {"press 1 1\nwait 10\nrelease\npress 3 3\nrelease\ntap 4 4\n", ""},
      {"press 1 1\npress 2 2\n", "s.txt:2: press: the finger is already down (pressed on line 1)\n"},
      {"press 1 1\n\ntap 2 2\n", "s.txt:3: tap: the finger is already down (pressed on line 1)\n"},
      {"move 1 1\n", "s.txt:1: move: the finger is not down (press it first)\n"},
      {"release\n", "s.txt:1: release: the finger is not down (press it first)\n"},
      {"tap 1 1\nrelease\n", "s.txt:2: release: the finger is not down (press it first)\n"},
      {"press 1 1\nrelease\nmove 5 5\n", "s.txt:3: move: the finger is not down (press it first)\n"},
      // A press still held at the end is allowed: the program ends with the finger down.
      {"press 1 1\nwait 100", ""},
  };
  for (const auto& c : cases) {
    sim_script_t script;
    std::string error;
    // An empty expected message stands for a script that must be accepted, so one column gives
    // both the return value and the text.
    EXPECT_EQ(sim_script_parse("s.txt", c.text, &script, &error), c.error[0] == 0) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(SimScript, MissingFileIsNamed) {
  sim_script_t script;
  std::string error;
  // The reason is the system's own text for the failed open, and the message ends in a line feed,
  // as the parser's script errors do.
  EXPECT_FALSE(sim_script_load("/nonexistent/touch.txt", &script, &error));
  EXPECT_EQ(error, "cannot read script /nonexistent/touch.txt: No such file or directory\n");
}

TEST(SimScript, LinesHaveALengthLimit) {
  // "save " and a file name: SIM_SCRIPT_LINE_MAX characters in all, and one more.
  const std::string at_limit = "save " + std::string(SIM_SCRIPT_LINE_MAX - 5, 'a');
  // The word save and its blank take 5 characters, so the name fills the other SIM_SCRIPT_LINE_MAX
  // - 5 and the first row is exactly at the limit.
  const struct {
    std::string line;
    bool ok;
  } cases[] = {
      {at_limit, true},
      {at_limit + "\r", true},  // the line end of a CRLF file is not counted
      {at_limit + "a", false},
      {"# " + std::string(SIM_SCRIPT_LINE_MAX, '#'), false},  // comments too
  };
  for (const auto& c : cases) {
    sim_cmd_t cmd;
    bool has_cmd = false;
    std::string error;
    EXPECT_EQ(sim_script_parse_line(c.line, &cmd, &has_cmd, &error), c.ok) << c.line.size();
    if (!c.ok) {
      // The size is the full length of the line, 257 and 258 for the two refused rows. The limit
      // is spelled out as 256, so changing SIM_SCRIPT_LINE_MAX means changing this text.
      EXPECT_EQ(error, "the line has " + std::to_string(c.line.size()) + " characters, more than the 256 a line may have");
    }
  }
  sim_script_t script;
  std::string error;
  EXPECT_FALSE(sim_script_parse("long.txt", "wait 1\n" + at_limit + "a\nwait 2\n", &script, &error));
  EXPECT_EQ(error, "long.txt:2: the line has 257 characters, more than the 256 a line may have\n");
  // The waits before and after the long line are both kept; only that line is dropped.
  EXPECT_EQ(script.cmds.size(), 2u);
}

// A file of `size` bytes of blank lines.
std::string BlankFile(const char* name, size_t size) {
  const std::string path = TempPath(name);
  FILE* f = fopen(path.c_str(), "w");
  // ASSERT_NE cannot be used here, because it returns without a value and this function must
  // return a string. The if below keeps a failed open from reaching fwrite.
  EXPECT_NE(f, nullptr);
  if (f != nullptr) {
    // Blank lines hold no command, so such a file is a valid script of any length and its size
    // alone decides the result.
    const std::string lines(size, '\n');
    fwrite(lines.data(), 1, lines.size(), f);
    fclose(f);
  }
  return path;
}

TEST(SimScript, FilesThatCannotBeReadOrAreTooLargeAreRefused) {
  const std::string dir = TempPath("");
  const std::string large = BlankFile("sim_script_large.txt", SIM_SCRIPT_SIZE_MAX + 1);
  // /dev/zero never ends and reports no useful size beforehand, so the loader has to count what it
  // reads and stop past the limit. A directory can be opened for reading on Linux and fails only
  // at the read, so that error must be reported as well.
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {dir, "Is a directory"},
      {"/dev/zero", "larger than the 1048576 bytes a script may have"},
      {large, "larger than the 1048576 bytes a script may have"},
  };
  for (const auto& c : cases) {
    sim_script_t script;
    std::string error;
    EXPECT_FALSE(sim_script_load(c.path, &script, &error)) << c.path;
    EXPECT_EQ(error, "cannot read script " + c.path + ": " + c.why + "\n");
  }
  sim_script_t script;
  std::string error;
  // A file of exactly SIM_SCRIPT_SIZE_MAX bytes is still accepted; the large one above is a single
  // byte longer.
  EXPECT_TRUE(sim_script_load(BlankFile("sim_script_at_limit.txt", SIM_SCRIPT_SIZE_MAX), &script, &error)) << error;
}

TEST(SimScript, LoadReadsTheFile) {
  const std::string path = TempPath("sim_script_load.txt");
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("wait 10\r\ntap 1 2\r\nsave x.png", f);  // CRLF, no final line feed
  fclose(f);
  sim_script_t script;
  std::string error;
  ASSERT_TRUE(sim_script_load(path, &script, &error)) << error;
  ASSERT_EQ(script.cmds.size(), 3u);
  ExpectSame(script.cmds[2], Cmd(SIM_CMD_SAVE, 0, 0, 0, 0, "x.png"), "save");
  // The last line has no line feed, yet it must be parsed and numbered like the others.
  EXPECT_EQ(script.cmds[2].line, 3);
}

TEST(SimScript, FormatParsesBackToTheSameCommand) {
  const sim_cmd_t cmds[] = {
      Cmd(SIM_CMD_TAP, 239, 319),        Cmd(SIM_CMD_PRESS, 0, 7),   Cmd(SIM_CMD_MOVE, 12, 300),
      Cmd(SIM_CMD_RELEASE),              Cmd(SIM_CMD_WAIT, 0, 0, 3600000),
      Cmd(SIM_CMD_SAVE, 0, 0, 0, 0, "dir/a.png"), Cmd(SIM_CMD_EXPECT, 3, 4, 0, 0x0821),
  };
  for (const sim_cmd_t& c : cmds) {
    // What the formatter writes must be what the parser accepts, as recordings depend on it. The
    // list holds each command once, with values at the edges such as 239, 319 and the longest
    // wait.
    const std::string line = sim_script_format(c);
    sim_cmd_t back;
    bool has_cmd = false;
    std::string error;
    ASSERT_TRUE(sim_script_parse_line(line, &back, &has_cmd, &error)) << line << ": " << error;
    ASSERT_TRUE(has_cmd) << line;
    ExpectSame(back, c, line);
  }
  // The round trip alone would also pass with 0x821, since the parser takes short hex numbers;
  // this fixes the four digits.
  EXPECT_EQ(sim_script_format(Cmd(SIM_CMD_EXPECT, 3, 4, 0, 0x0821)), "expect 3 4 0x0821");
}

TEST(SimScript, ColourNamesGiveBothForms) {
  // To widen a channel its top bits are repeated below: red 26 becomes 26 << 3 | 26 >> 2 = 214, or
  // D6, and green 52 becomes 52 << 2 | 52 >> 4 = 211, or D3. This way full white gives FF and not
  // F8, and the 24-bit form parses back to the same RGB565 value.
  EXPECT_EQ(sim_script_color_name(0xD69A), "0xD69A (#D6D3D6)");
  EXPECT_EQ(sim_script_color_name(0xFFFF), "0xFFFF (#FFFFFF)");
  EXPECT_EQ(sim_script_color_name(0x0821), "0x0821 (#080408)");
}

TEST(SimScript, RecordingReadsBackAsTheSameTouchesAtTheSameTimes) {
  const std::string path = TempPath("sim_record.txt");
  sim_recorder_t rec;
  std::string error;
  ASSERT_TRUE(sim_record_open(&rec, path, &error)) << error;
  // Touches of a session at these virtual milliseconds; two at the same time.
  const struct {
    uint64_t ms;
    sim_cmd_t cmd;
  } session[] = {
      {1407, Cmd(SIM_CMD_PRESS, 120, 160)},
      {1450, Cmd(SIM_CMD_MOVE, 121, 162)},
      {1450, Cmd(SIM_CMD_MOVE, 122, 163)},
      {1911, Cmd(SIM_CMD_RELEASE)},
      {2417, Cmd(SIM_CMD_SAVE, 0, 0, 0, 0, "shots/kova_screen_001.png")},
      {2417 + SIM_SCRIPT_WAIT_MAX + 5, Cmd(SIM_CMD_PRESS, 3, 4)},
  };
  // The recorder gets absolute times but a script holds only waits, so it has to write the
  // differences: 1407, then 43, nothing between the two moves at 1450, then 461. The last press
  // comes SIM_SCRIPT_WAIT_MAX + 5 after the save, more than one wait may hold, so that gap must be
  // split.
  for (const auto& s : session) sim_record_cmd(&rec, s.ms, s.cmd);
  // Closing takes the end time, because the 45 ms after the last press would otherwise be lost. It
  // must come before the load below, so that everything written is in the file.
  sim_record_close(&rec, 2417 + SIM_SCRIPT_WAIT_MAX + 50);
  EXPECT_EQ(rec.file, nullptr);

  sim_script_t script;
  ASSERT_TRUE(sim_script_load(path, &script, &error)) << error;
  // Replaying: each touch comes at the time the waits before it add up to.
  uint64_t now = 0;
  // Counts the commands other than waits and so points at the session entry that comes next.
  size_t n = 0;
  for (const sim_cmd_t& c : script.cmds) {
    if (c.kind == SIM_CMD_WAIT) {
      // Each part of a split gap must itself be a wait the parser accepts.
      EXPECT_LE(c.ms, SIM_SCRIPT_WAIT_MAX);
      now += c.ms;
      continue;
    }
    // Guards the index: one touch too many in the recording would read past the end of session.
    ASSERT_LT(n, sizeof session / sizeof session[0]);
    EXPECT_EQ(now, session[n].ms) << "command " << n;
    ExpectSame(c, session[n].cmd, "command " + std::to_string(n));
    n++;
  }
  // Catches the opposite case, a recording that ends before all touches were seen.
  EXPECT_EQ(n, sizeof session / sizeof session[0]);
  EXPECT_EQ(now, 2417 + SIM_SCRIPT_WAIT_MAX + 50);  // the session's end
}

TEST(SimScript, RecordingIntoAMissingDirectoryFails) {
  sim_recorder_t rec;
  std::string error;
  EXPECT_FALSE(sim_record_open(&rec, "/nonexistent/rec.txt", &error));
  // Unlike the script loader's message, this one has no line feed at the end, which matters to
  // whoever prints it.
  EXPECT_EQ(error, "cannot write /nonexistent/rec.txt: No such file or directory");
}
