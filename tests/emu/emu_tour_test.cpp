// SPDX-License-Identifier: MIT
// kova_emu from the command line: per-screen figures, screens compared
// pixel for pixel, the exit status of a run that fails, and the soak.
#include "emu_tour.h"

#include <stdio.h>
#include <sys/wait.h>

#include <string>

#include "emu_test.h"

namespace {

// Runs the emulator tool as a child process and judges it by exit status and printed text. Each
// test writes a touch script, or goes without one for a soak, passes it to Tool with an image, and
// searches the captured output. The expected statuses are 0 for a run that holds, 2 for a run that
// fails a check or faults, and 1 for wrong arguments.
class EmuTourTest : public EmuTest {
 protected:
  // Runs kova_emu with `args`; returns its exit status, its output in `out`.
  int Tool(const std::string& args, std::string* out) {
    // Error messages go to stderr, so it is merged into the pipe for the tests to find them in
    // `out`.
    const std::string cmd = std::string(KOVA_EMU_TOOL) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    char buf[512];
    // Tests reuse one string for several runs; clearing it keeps an earlier run's text from
    // satisfying a later search.
    out->clear();
    while (fgets(buf, sizeof(buf), p) != nullptr) *out += buf;
    const int status = pclose(p);
    // An end other than a normal exit gives -1, which equals no status the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(EmuTourTest, ARunPrintsOneLineOfFiguresPerScreen) {
  // The tap lands in the pen square (x 200..239, y 300..319). It accounts for the 450 ms between
  // the saves at 50 and 500 ms.
  const std::string script = Script("wait 50\nsave first.png\ntap 220 310\nsave second.png\n");
  std::string out;
  ASSERT_EQ(Tool(Image("plain") + " " + script + " --loop bare_step --save-dir " + OutDir(), &out), 0) << out;
  EXPECT_NE(out.find("first.png            50 ms  repaint"), std::string::npos) << out;
  EXPECT_NE(out.find("second.png          500 ms  repaint"), std::string::npos) << out;
  EXPECT_NE(out.find("stack "), std::string::npos) << out;
  EXPECT_NE(out.find("500 ms of virtual time"), std::string::npos) << out;
}

TEST_F(EmuTourTest, ScreensAreComparedPixelForPixel) {
  const std::string script = Script("wait 50\nsave first.png\n");
  const std::string first = OutDir() + "/first";
  const std::string second = OutDir() + "/second";
  ASSERT_EQ(system(("mkdir -p " + first + " " + second).c_str()), 0);
  std::string out;
  ASSERT_EQ(Tool(Image("plain") + " " + script + " --save-dir " + first, &out), 0) << out;
  // Saving to a second directory leaves the first run's screen intact as the reference.
  ASSERT_EQ(Tool(Image("plain") + " " + script + " --save-dir " + second + " --compare " + first, &out), 0) << out;
  EXPECT_NE(out.find("same as compared"), std::string::npos) << out;
  // One pixel changed in the screen compared with.
  std::vector<uint16_t> frame(SIM_LCD_W * SIM_LCD_H);
  ASSERT_TRUE(sim_read_png((first + "/first.png").c_str(), frame.data()));
  // Row 5, column 7; flipping all 16 bits changes the pixel whatever its colour.
  frame[5 * SIM_LCD_W + 7] ^= 0xFFFF;
  ASSERT_TRUE(sim_write_png((first + "/first.png").c_str(), frame.data(), 1));
  EXPECT_EQ(Tool(Image("plain") + " " + script + " --save-dir " + second + " --compare " + first, &out), 2) << out;
  EXPECT_NE(out.find("first.png: 1 pixels differ from " + first + "/first.png"), std::string::npos) << out;
}

TEST_F(EmuTourTest, AStackBeyondItsMarginFailsTheRun) {
  const std::string script = Script("wait 60\n");
  std::string out;
  EXPECT_EQ(Tool(Image("plain") + " " + script + " --stack-margin 512", &out), 0) << out;
  // The bare image's stack is 256 words, 1024 bytes, so this margin fails once more than 24 bytes
  // are used, while 512 allows 512.
  EXPECT_EQ(Tool(Image("plain") + " " + script + " --stack-margin 1000", &out), 2) << out;
  EXPECT_NE(out.find("bytes, leaves less than the margin of 1000 bytes"), std::string::npos) << out;
}

TEST_F(EmuTourTest, AFaultGivesExitStatusTwoAndTheReason) {
  // The faulting read comes from tick 20 on, at one tick per millisecond, well before the script
  // ends.
  const std::string script = Script("wait 100\n");
  std::string out;
  EXPECT_EQ(Tool(Image("unmapped") + " " + script + " --loop bare_step", &out), 2);
  EXPECT_NE(out.find("kova_emu: " + Image("unmapped") + ": read of 4 bytes from 0x70000000 (unmapped) at pc 0x"),
            std::string::npos)
      << out;
  EXPECT_EQ(Tool(Image("plain"), &out), 1);
  EXPECT_NE(out.find("usage: kova_emu IMAGE.elf SCRIPT"), std::string::npos) << out;
}

// A soak takes the image alone and prints, besides the run's figures, the
// windows it switched; with a script it is a usage error.
TEST_F(EmuTourTest, ASoakTakesAnImageAndNoScript) {
  std::string out;
  // The demo's stack has 2048 bytes, so this margin lets the soak use at most half.
  ASSERT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " --soak 3000 --seed 5 --stack-margin 1024", &out), 0) << out;
  EXPECT_NE(out.find("3000 ms of virtual time"), std::string::npos) << out;
  EXPECT_NE(out.find("\nsoak: "), std::string::npos) << out;
  EXPECT_NE(out.find(" window switches, "), std::string::npos) << out;
  const std::string script = Script("wait 100\n");
  EXPECT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " " + script + " --soak 3000", &out), 1);
  EXPECT_NE(out.find("kova_emu: a soak takes an image and no script"), std::string::npos) << out;
  // Zero is refused like a missing number.
  EXPECT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " --soak 0", &out), 1);
  EXPECT_NE(out.find("kova_emu: --soak takes a number of milliseconds"), std::string::npos) << out;
}

// Values out of range, a main-loop step the image lacks and scripts that
// cannot be read are refused before anything runs.
TEST_F(EmuTourTest, BadValuesSymbolsAndScriptsAreRefused) {
  const std::string plain = Image("plain"), script = Script("wait 10\n"), dir = OutDir();
  const struct {
    std::string args;
    int status;
    std::string message;
  } CASES[] = {
      // Beyond 64 bits, at 2^64 - 1 (its grace of 10 s would wrap), and past
      // the milliseconds whose clock cycles fit 64 bits.
      {plain + " --soak 99999999999999999999999", 1,
       "kova_emu: --soak takes a number of milliseconds from 1 to 999990000"},
      {plain + " --soak 18446744073709551615", 1,
       "kova_emu: --soak takes a number of milliseconds from 1 to 999990000"},
      {plain + " --soak 999990001", 1, "kova_emu: --soak takes a number of milliseconds from 1 to 999990000"},
      {plain + " " + script + " --limit-ms 109802048057794", 1,
       "kova_emu: --limit-ms takes a number of milliseconds from 1 to 1000000000"},
      {plain + " " + script + " --limit-ms +5", 1,
       "kova_emu: --limit-ms takes a number of milliseconds from 1 to 1000000000"},
      {plain + " " + script + " --seed 4294967296", 1, "kova_emu: --seed takes a number from 1 to 4294967295"},
      {plain + " " + script + " --run-idle --check-idle", 1,
       "kova_emu: --check-idle checks the skip that --run-idle turns off"},
      {plain + " " + script + " --loop no_such_step", 2,
       "kova_emu: " + plain + ": the image has no function no_such_step for the main-loop step"},
      {plain + " " + script + " --loop pulStack", 2,
       "kova_emu: " + plain + ": the image has no function pulStack for the main-loop step"},
      {plain + " " + dir, 2, "kova_emu: cannot read script " + dir + ": Is a directory"},
      {plain + " /dev/zero", 2,
       "kova_emu: cannot read script /dev/zero: larger than the 1048576 bytes a script may have"},
  };
  for (const auto& c : CASES) {
    std::string out;
    EXPECT_EQ(Tool(c.args, &out), c.status) << c.args << "\n" << out;
    EXPECT_EQ(out.substr(0, out.find('\n')), c.message) << c.args;
  }
  // The largest values are taken.
  std::string out;
  EXPECT_EQ(Tool(plain + " " + script + " --loop bare_step --limit-ms 1000000000 --seed 4294967295", &out), 0) << out;
}

// --help prints every option the command line takes and exits 0, with or
// without an image.
TEST_F(EmuTourTest, HelpListsEveryOption) {
  for (const std::string& args : {std::string("--help"), std::string("-h"), std::string(KOVA_EMU_DEMO_IMAGE) + " --help"}) {
    std::string out;
    EXPECT_EQ(Tool(args, &out), 0) << args << "\n" << out;
    for (const char* option : {"--save-dir", "--compare", "--loop", "--limit-ms", "--stack-margin", "--run-idle",
                               "--check-idle", "--soak", "--seed", "--idle-pass", "--help"}) {
      EXPECT_NE(out.find(std::string("  ") + option + " "), std::string::npos) << args << ": " << option;
    }
  }
}

// --idle-pass runs the demo to its first idle main-loop pass and prints
// what it costs, the command that measures SIM_LOOP_PASS_HCLK; it takes
// no script.
TEST_F(EmuTourTest, IdlePassPrintsTheFigureTheSimulatedBoardCharges) {
  std::string out;
  ASSERT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " --idle-pass", &out), 0) << out;
  unsigned insns = 0;
  unsigned long long hclk = 0;
  const size_t at = out.find("idle main-loop pass: ");
  ASSERT_NE(at, std::string::npos) << out;
  ASSERT_EQ(sscanf(out.c_str() + at, "idle main-loop pass: %u insns, %llu HCLK cycles", &insns, &hclk), 2) << out;
  EXPECT_EQ(hclk, (unsigned long long)insns * SIM_EMU_HCLK_PER_INSN);
  EXPECT_EQ(hclk, SIM_LOOP_PASS_HCLK) << out;
  const std::string script = Script("wait 100\n");
  EXPECT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " " + script + " --idle-pass", &out), 1);
  EXPECT_NE(out.find("kova_emu: --idle-pass takes an image and no script"), std::string::npos) << out;
}

}  // namespace
