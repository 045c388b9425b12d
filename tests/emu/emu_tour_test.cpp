// kova_emu from the command line: per-screen figures, screens compared
// pixel for pixel, the exit status of a run that fails, and the soak.
#include "emu_tour.h"

#include <stdio.h>
#include <sys/wait.h>

#include <string>

#include "emu_test.h"

namespace {

class EmuTourTest : public EmuTest {
 protected:
  // Runs kova_emu with `args`; returns its exit status, its output in `out`.
  int Tool(const std::string& args, std::string* out) {
    const std::string cmd = std::string(KOVA_EMU_TOOL) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    char buf[512];
    out->clear();
    while (fgets(buf, sizeof(buf), p) != nullptr) *out += buf;
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(EmuTourTest, ARunPrintsOneLineOfFiguresPerScreen) {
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
  ASSERT_EQ(Tool(Image("plain") + " " + script + " --save-dir " + second + " --compare " + first, &out), 0) << out;
  EXPECT_NE(out.find("same as compared"), std::string::npos) << out;
  // One pixel changed in the screen compared with.
  std::vector<uint16_t> frame(SIM_LCD_W * SIM_LCD_H);
  ASSERT_TRUE(sim_read_png((first + "/first.png").c_str(), frame.data()));
  frame[5 * SIM_LCD_W + 7] ^= 0xFFFF;
  ASSERT_TRUE(sim_write_png((first + "/first.png").c_str(), frame.data(), 1));
  EXPECT_EQ(Tool(Image("plain") + " " + script + " --save-dir " + second + " --compare " + first, &out), 2) << out;
  EXPECT_NE(out.find("first.png: 1 pixels differ from " + first + "/first.png"), std::string::npos) << out;
}

TEST_F(EmuTourTest, AStackBeyondItsMarginFailsTheRun) {
  const std::string script = Script("wait 60\n");
  std::string out;
  EXPECT_EQ(Tool(Image("plain") + " " + script + " --stack-margin 512", &out), 0) << out;
  EXPECT_EQ(Tool(Image("plain") + " " + script + " --stack-margin 1000", &out), 2) << out;
  EXPECT_NE(out.find("bytes, leaves less than the margin of 1000 bytes"), std::string::npos) << out;
}

TEST_F(EmuTourTest, AFaultGivesExitStatusTwoAndTheReason) {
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
  ASSERT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " --soak 3000 --seed 5 --stack-margin 1024", &out), 0) << out;
  EXPECT_NE(out.find("3000 ms of virtual time"), std::string::npos) << out;
  EXPECT_NE(out.find("\nsoak: "), std::string::npos) << out;
  EXPECT_NE(out.find(" window switches, "), std::string::npos) << out;
  const std::string script = Script("wait 100\n");
  EXPECT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " " + script + " --soak 3000", &out), 1);
  EXPECT_NE(out.find("kova_emu: a soak takes an image and no script"), std::string::npos) << out;
  EXPECT_EQ(Tool(std::string(KOVA_EMU_DEMO_IMAGE) + " --soak 0", &out), 1);
  EXPECT_NE(out.find("kova_emu: --soak takes a number of milliseconds"), std::string::npos) << out;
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
