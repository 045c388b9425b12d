// SPDX-License-Identifier: MIT
// Command line of the simulator front end: every option, both spellings
// of the values, and the message for each kind of mistake.
#include "sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds argument lists to the simulator's command-line parser and checks both the options that
// come out and the exact text of each refusal. Parse puts a program name in front, because the
// parser takes its arguments in the form main gets them, with argv[0] first. The tests go from the
// defaults through accepted values to mistakes, each comparing the whole message. The last two
// leave the parser: one searches the usage text, the other works out the largest window scale a
// screen has room for.
bool Parse(std::vector<const char*> args, sim_options_t* opt, std::string* error) {
  args.insert(args.begin(), "kova_sim");
  return sim_options_parse((int)args.size(), args.data(), opt, error);
}

}  // namespace

// The empty list leaves only the program name, so argc is 1 and what is read here is what a bare
// start gives.
TEST(SimOptions, DefaultsWithoutArguments) {
  sim_options_t opt;
  std::string error;
  ASSERT_TRUE(Parse({}, &opt, &error)) << error;
  EXPECT_FALSE(opt.help);
  EXPECT_FALSE(opt.headless);
  EXPECT_FALSE(opt.bus_cost);
  EXPECT_EQ(opt.scale, 2);
  EXPECT_FALSE(opt.scale_given);
  EXPECT_EQ(opt.record, "");
  EXPECT_EQ(opt.save_dir, ".");
  EXPECT_EQ(opt.script, "");
  // Together these make a panel that changes nothing: no turn, scales of one, no shift. Zero and
  // one are exact as floats, so plain equality holds.
  EXPECT_EQ(opt.panel.skew_deg, 0.0f);
  EXPECT_EQ(opt.panel.scale_x, 1.0f);
  EXPECT_EQ(opt.panel.scale_y, 1.0f);
  EXPECT_EQ(opt.panel.offset_x, 0.0f);
  EXPECT_EQ(opt.panel.offset_y, 0.0f);
}

TEST(SimOptions, PanelSkewTakesFiveNumbersWithinTheirRanges) {
  const struct {
    const char* arg;
    float skew, sx, sy, dx, dy;
  } good[] = {
      {"--panel-skew=2,1.04,0.96,60,-40", 2, 1.04f, 0.96f, 60, -40},
      {"--panel-skew=-45,0.5,2,-2048,2048", -45, 0.5f, 2, -2048, 2048},
      {"--panel-skew=0.5,1,1,0,0", 0.5f, 1, 1, 0, 0},
  };
  // The second row sits on the limits themselves, -45, 0.5, 2, -2048 and 2048, so the ranges
  // include their ends. The comparison is exact: 1.04 must be read as the same float the literal
  // 1.04f gives.
  for (const auto& c : good) {
    sim_options_t opt;
    std::string error;
    ASSERT_TRUE(Parse({c.arg}, &opt, &error)) << c.arg << ": " << error;
    EXPECT_EQ(opt.panel.skew_deg, c.skew) << c.arg;
    EXPECT_EQ(opt.panel.scale_x, c.sx) << c.arg;
    EXPECT_EQ(opt.panel.scale_y, c.sy) << c.arg;
    EXPECT_EQ(opt.panel.offset_x, c.dx) << c.arg;
    EXPECT_EQ(opt.panel.offset_y, c.dy) << c.arg;
  }
  sim_options_t opt;
  std::string error;
  // With the value as an argument of its own, the parser must step over it; otherwise 1,1,1,1,1
  // would be taken for the script instead of touch.txt.
  ASSERT_TRUE(Parse({"--panel-skew", "1,1,1,1,1", "touch.txt"}, &opt, &error)) << error;
  EXPECT_EQ(opt.panel.offset_y, 1.0f);
  EXPECT_EQ(opt.script, "touch.txt");

  // Covers too few and too many numbers, each kind of value just past a limit, wrong separators,
  // stray letters and an empty field. The nan row matters because every ordered comparison with
  // NaN is false, so a check that only refuses values below or above the limits would let it
  // through.
  const char* bad[] = {"2,1,1,0",       "2,1,1,0,0,0", "46,1,1,0,0", "2,0.4,1,0,0", "2,1,2.1,0,0", "2,1,1,2049,0",
                       "2,1,1,0,-2049", "2;1;1;0;0",   "a,1,1,0,0",  "2,1,1,0,0x",  "nan,1,1,0,0", "2,,1,0,0"};
  for (const char* value : bad) {
    EXPECT_FALSE(Parse({"--panel-skew", value}, &opt, &error)) << value;
    // The message quotes the value as typed.
    EXPECT_EQ(error, std::string("--panel-skew ") + value +
                         ": give DEG,SX,SY,DX,DY: a turn of -45 to 45 degrees, scales of 0.5 to 2 and offsets "
                         "of -2048 to 2048 raw units (e.g. 2,1.04,0.96,60,-40)");
  }
  EXPECT_FALSE(Parse({"--panel-skew"}, &opt, &error));
  EXPECT_EQ(error, "option --panel-skew needs a value");
}

TEST(SimOptions, EveryOptionIsRead) {
  sim_options_t opt;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--bus-cost", "--scale", "3", "--save-dir=shots", "--record", "r.txt",
                     "touch.txt"},
                    &opt, &error))
      << error;
  EXPECT_TRUE(opt.headless);
  EXPECT_TRUE(opt.bus_cost);
  EXPECT_EQ(opt.scale, 3);
  EXPECT_TRUE(opt.scale_given);
  EXPECT_EQ(opt.save_dir, "shots");
  EXPECT_EQ(opt.record, "r.txt");
  EXPECT_EQ(opt.script, "touch.txt");

  // 8 is the largest scale accepted; MistakesAreNamed has 9 refused.
  ASSERT_TRUE(Parse({"--scale=8", "--help"}, &opt, &error)) << error;
  EXPECT_EQ(opt.scale, 8);
  EXPECT_TRUE(opt.help);
  ASSERT_TRUE(Parse({"-h"}, &opt, &error)) << error;
  EXPECT_TRUE(opt.help);
  // After "--" a name that starts with a dash is the script.
  ASSERT_TRUE(Parse({"--", "--odd-name.txt"}, &opt, &error)) << error;
  EXPECT_EQ(opt.script, "--odd-name.txt");
}

TEST(SimOptions, MistakesAreNamed) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"-x"}, "unknown option -x"},
      {{"--scale"}, "option --scale needs a value"},
      {{"--scale="}, "option --scale needs a value"},
      {{"--record"}, "option --record needs a value"},
      {{"--save-dir"}, "option --save-dir needs a value"},
      {{"--scale", "0"}, "--scale 0: give a whole number from 1 to 8"},
      {{"--scale", "9"}, "--scale 9: give a whole number from 1 to 8"},
      {{"--scale", "two"}, "--scale two: give a whole number from 1 to 8"},
      {{"--scale=-1"}, "--scale -1: give a whole number from 1 to 8"},
      {{"--scale", "100"}, "--scale 100: give a whole number from 1 to 8"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"a.txt", "b.txt"}, "only one script can be run (got a.txt and b.txt)"},
  };
  // The message has the same form for both spellings: --scale=-1 is reported as "--scale -1". An
  // empty value after the equals sign counts as a missing one.
  for (const auto& c : cases) {
    sim_options_t opt;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &opt, &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(SimOptions, HelpListsEveryOption) {
  // The cast gives both entries the type const char*; a bare nullptr beside a string would leave
  // the list without a common element type.
  for (const char* tour : {static_cast<const char*>(nullptr), "tour.txt"}) {
    SCOPED_TRACE(tour != nullptr ? tour : "no default script");
    const std::string usage = sim_options_usage("kova_sim", tour);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(usage.rfind("usage: kova_sim [OPTIONS] [SCRIPT]\n", 0), 0u);
    for (const char* option : {"--headless", "--scale N", "--record FILE", "--save-dir DIR", "--bus-cost",
                                "--panel-skew DEG,SX,SY,DX,DY", "--help"}) {
      EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // --headless needs a SCRIPT only where there is no built-in one to run.
    EXPECT_EQ(usage.find("needs SCRIPT") != std::string::npos, tour == nullptr);
  }
  // The line feed inside the searched text fixes where the help wraps, so rewrapping that
  // paragraph fails here.
  EXPECT_NE(sim_options_usage("kova_sim", "tour.txt").find("the built-in\ntour.txt, runs"), std::string::npos);
}

TEST(SimOptions, ScaleIsLoweredToWhatTheScreenHolds) {
  // The window is 240 x 320 screen pixels times the scale; both sides
  // must fit, down to scale 1 whatever the screen.
  const struct {
    int wanted, screen_w, screen_h, fit;
  } cases[] = {
      {2, 1920, 1080, 2},  // 480 x 640 fits
      {8, 1920, 1080, 3},  // 720 x 960 fits, 960 x 1280 is too high
      {8, 800, 800, 2},    // 720 x 960 is too high
      {3, 719, 2000, 2},   // 720 wide is one pixel too many
      {3, 720, 960, 3},    // exactly the screen
      {2, 400, 500, 1},
      {4, 200, 200, 1},    // smaller than scale 1: scale 1 all the same
      {1, 1920, 1080, 1},  // never above what was asked
  };
  for (const auto& c : cases) {
    // The result is the smallest of the wish, screen_w / 240 and screen_h / 320 in whole numbers,
    // but at least 1. For 8 on 1920 x 1080 that is the smallest of 8, 8 and 3, so 3.
    EXPECT_EQ(sim_scale_fit(c.wanted, c.screen_w, c.screen_h), c.fit)
        << c.wanted << " on " << c.screen_w << " x " << c.screen_h;
  }
}
