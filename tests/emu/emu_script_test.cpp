// Reading touch scripts: every command, comments and blank lines, and the
// errors with file and line.
#include "emu_script.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(EmuScriptTest, EveryCommandIsRead) {
  std::vector<emu_cmd_t> cmds;
  std::string error;
  ASSERT_TRUE(emu_script_parse("s", "# the tour\n\ntap 10 20\npress 239 319   # corner\nmove 0 0\nrelease\n"
                                    "wait 3600000\nsave main.png\nexpect 5 6 0xD69A\nexpect 7 8 #FF0000\n",
                               &cmds, &error))
      << error;
  // The ten script lines give eight commands because the comment line and the blank line add none.
  // The assertion stops the test before a short list is indexed below.
  ASSERT_EQ(cmds.size(), 8u);
  const EMU_CMD_t kinds[] = {EMU_CMD_TAP,  EMU_CMD_PRESS, EMU_CMD_MOVE,   EMU_CMD_RELEASE,
                             EMU_CMD_WAIT, EMU_CMD_SAVE,  EMU_CMD_EXPECT, EMU_CMD_EXPECT};
  for (size_t i = 0; i < cmds.size(); i++) EXPECT_EQ(cmds[i].kind, kinds[i]) << i;
  EXPECT_EQ(cmds[0].x, 10);
  EXPECT_EQ(cmds[0].y, 20);
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].x, 239);
  EXPECT_EQ(cmds[1].y, 319);
  // The longest wait accepted; one millisecond more is refused in BAD.
  EXPECT_EQ(cmds[4].ms, 3600000u);
  EXPECT_EQ(cmds[5].path, "main.png");
  // The 0x form is kept as written, while #RRGGBB is reduced: red 0xFF keeps its top five bits, 31
  // << 11 = 0xF800.
  EXPECT_EQ(cmds[6].color, 0xD69A);
  EXPECT_EQ(cmds[7].color, 0xF800);  // #FF0000 as RGB565
}

struct BadLine {
  const char* text;
  const char* error;
};

// Line numbers count the valid "wait 1" the test puts in front, so a one-line text fails at 2. The
// last entry fails at 3, since its press is valid and only makes the following tap wrong.
const BadLine BAD[] = {
    {"jump 1 2", "s:2: unknown command \"jump\""},
    {"tap 1", "s:2: tap takes 2 argument(s)"},
    {"tap 240 0", "s:2: the point must be X 0..239 and Y 0..319"},
    {"tap 0 -1", "s:2: the point must be X 0..239 and Y 0..319"},
    {"wait 3600001", "s:2: wait takes milliseconds 0..3600000"},
    {"expect 1 1 red", "s:2: the colour must be 0xRRRR or #RRGGBB"},
    {"release", "s:2: release while the finger is up"},
    {"press 1 1\ntap 1 1", "s:3: tap while the finger is down"},
};

TEST(EmuScriptTest, AWrongLineIsReportedWithFileAndLine) {
  for (const BadLine& c : BAD) {
    SCOPED_TRACE(c.text);
    std::vector<emu_cmd_t> cmds;
    std::string error;
    EXPECT_FALSE(emu_script_parse("s", std::string("wait 1\n") + c.text + "\n", &cmds, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(EmuScriptTest, AMissingFileIsAnError) {
  std::vector<emu_cmd_t> cmds;
  std::string error;
  // With no line read, the message carries the path alone.
  EXPECT_FALSE(emu_script_load("/nonexistent/tour.txt", &cmds, &error));
  EXPECT_EQ(error, "/nonexistent/tour.txt: cannot be read");
}

}  // namespace
