// SPDX-License-Identifier: MIT
// Graph: where the values of a channel are plotted and joined, the three
// looks, the data-array rules (sizes, a single attach, RAM, an exhausted
// heap that leaves nothing behind), the channel setters, the redraw rule,
// and the reference screen of its variants.
#include "kova_graph.h"

#include <vector>

#include "kova_gui_test.h"

namespace {

const uint16_t WHITE = 0xFFFF, RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F, BACK = 0xD69A;

// Heap cost of one block of the simulated board: size rounded up to 8
// plus an 8-byte header.
size_t BlockCost(size_t size) { return (size + 7) / 8 * 8 + 8; }

class GraphTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    SWINDOW_t* win = KOVA_WindowCreateMain(1);
    KOVA_WindowSetColor(win, 0x0000, WHITE);
    gr = KOVA_GraphCreate(30, 50, 160, 120);
    wait_ms(1);
  }

  bool Marked(const SGRAPH_t* p) const { return (p->status & KOVA_STATUS_REDRAW) != 0 && KOVA_GRAPH.update; }

  static void SetAll(SGRAPH_t* p, uint8_t ch, const std::vector<uint8_t>& values) {
    for (size_t i = 0; i < values.size(); i++) KOVA_GraphSetCHValue(p, ch, (uint16_t)i, values[i]);
  }

  static bool Attached(const SGRAPH_t* p) { return p->ch_cnt != 0 && p->item_cnt != 0 && p->data != nullptr; }

  SGRAPH_t* gr = nullptr;
};

}  // namespace

TEST_F(GraphTest, FreshGraphIsALoweredGreyFieldWithNothingPlotted) {
  ASSERT_NE(gr, nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 48u);
  EXPECT_PIXELS(PixelsOf(BACK), Rect(32, 52, 156, 116));
  EXPECT_EQ(Pixel(30, 50), 0x0000);  // lowered frame
  EXPECT_EQ(Pixel(189, 169), WHITE);
  EXPECT_EQ(gr->ch_cnt, 0);
  EXPECT_EQ(gr->data, nullptr);
  for (const SGRAPH_CH_t& c : gr->ch) {
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.col, BLUE);
  }
}

TEST_F(GraphTest, PointsLieAtFixedStepsAndValueRowsAboveTheBottom) {
  // Inside (32, 52) .. (187, 167): step 156 / 10 = 15, value v at row 167 - v,
  // values above 116 at 116 (row 51).
  KOVA_GraphCreateDataArray(gr, 2, 10);
  const std::vector<uint8_t> zigzag = {0, 20, 40, 60, 80, 100, 120, 140, 255, 116};
  SetAll(gr, 0, zigzag);
  KOVA_GraphSetCHColor(gr, 0, RED);
  KOVA_GraphSetCHVisible(gr, 1, false);
  wait_ms(1);
  for (int i = 0; i < 10; i++) {
    const int v = zigzag[i] > 116 ? 116 : zigzag[i];
    EXPECT_EQ(Pixel(32 + 15 * i, 167 - v), RED) << "point " << i;
  }
  // The joining lines stay between the first and the last point.
  for (const auto& p : PixelsOf(RED)) {
    EXPECT_TRUE(p.first >= 32 && p.first <= 167 && p.second >= 51 && p.second <= 167) << p.first << "," << p.second;
  }
  // Channel 1 keeps its zeros: the bottom row from the first to the last
  // point, drawn over channel 0 where they meet.
  KOVA_GraphSetCHVisible(gr, 1, true);
  wait_ms(1);
  EXPECT_PIXELS(PixelsOf(BLUE), Rect(32, 167, 136, 1));
  EXPECT_EQ(Pixel(32, 167), BLUE);
  EXPECT_EQ(Pixel(47, 147), RED);
}

TEST_F(GraphTest, ConstantChannelsAreStraightRowsAndClampOneRowAboveTheInside) {
  KOVA_GraphCreateDataArray(gr, 2, 10);
  SetAll(gr, 0, std::vector<uint8_t>(10, 10));
  SetAll(gr, 1, std::vector<uint8_t>(10, 200));
  KOVA_GraphSetCHColor(gr, 1, RED);
  wait_ms(1);
  EXPECT_PIXELS(PixelsOf(BLUE), Rect(32, 157, 136, 1));  // columns 32 .. 167
  EXPECT_PIXELS(PixelsOf(RED), Rect(32, 51, 136, 1));    // row 51, on the frame
}

TEST_F(GraphTest, AFramelessGraphOnTheTopRowHoldsLargeValuesOnTheScreen) {
  // Without a frame at y = 0 the row above the inside would be row -1: the
  // values stay on row 0 rather than wrapping to the bottom row.
  SGRAPH_t* top = KOVA_GraphCreate(0, 0, 100, 40);
  KOVA_GraphSetStyle(top, STYLE_FLAT);
  KOVA_GraphSetFrameSize(top, 0);
  KOVA_GraphCreateDataArray(top, 1, 4);
  KOVA_GraphSetCHColor(top, 0, RED);
  for (uint16_t i = 0; i < 4; i++) KOVA_GraphSetCHValue(top, 0, i, (uint8_t)(i == 2 ? 39 : 200));
  wait_ms(1);
  // Points at columns 0, 25, 50, 75, all on row 0 (value 39 is row 0 anyway).
  EXPECT_PIXELS(PixelsOf(RED), Rect(0, 0, 76, 1));
}

TEST_F(GraphTest, TheLookSetsTheInsetOfThePlot) {
  const struct {
    STYLE_TYP_t style;
    uint8_t frame;
    int d;
  } cases[] = {
      {STYLE_LOWERED, 9, 2}, {STYLE_RAISED, 0, 2}, {STYLE_FLAT, 0, 0}, {STYLE_FLAT, 3, 3}, {STYLE_FLAT, 1, 1},
  };
  KOVA_GraphCreateDataArray(gr, 1, 4);
  SetAll(gr, 0, {5, 5, 5, 5});
  KOVA_GraphSetCHColor(gr, 0, RED);
  KOVA_GraphSetColor(gr, GREEN, BACK);
  for (const auto& c : cases) {
    KOVA_GraphSetStyle(gr, c.style);
    KOVA_GraphSetFrameSize(gr, c.frame);
    KOVA_ReDraw();
    const int step = (160 - 2 * c.d) / 4;
    const int row = 50 + 120 - c.d - 1 - 5;
    EXPECT_PIXELS(PixelsOf(RED), Rect(30 + c.d, row, 3 * step + 1, 1)) << (int)c.style << "/" << (int)c.frame;
    PixelSet inside = Rect(30 + c.d, 50 + c.d, 160 - 2 * c.d, 120 - 2 * c.d);
    for (const auto& p : PixelsOf(RED)) inside.erase(p);
    EXPECT_PIXELS(PixelsOf(BACK), inside) << (int)c.style << "/" << (int)c.frame;
  }
}

TEST_F(GraphTest, DataArrayRules) {
  const struct {
    const char* what;
    uint8_t ch;
    uint16_t cnt;
    bool attached;
  } cases[] = {
      {"4 x 400", 4, 400, true},    {"1 x 1", 1, 1, true},         {"5 channels", 5, 10, false},
      {"0 channels", 0, 10, false}, {"401 values", 2, 401, false}, {"0 values", 2, 0, false},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    SGRAPH_t* g = KOVA_GraphCreate(0, 0, 100, 100);
    wait_ms(1);
    const uint32_t ram = KOVA_GetUsedRam();
    const size_t heap = sim_heap_used();
    KOVA_GraphCreateDataArray(g, c.ch, c.cnt);
    EXPECT_EQ(Attached(g), c.attached) << c.what;
    EXPECT_FALSE(Marked(g)) << c.what;
    if (!c.attached) {
      EXPECT_EQ(KOVA_GetUsedRam(), ram) << c.what;
      EXPECT_EQ(sim_heap_used(), heap) << c.what;
      continue;
    }
    EXPECT_EQ(g->ch_cnt, c.ch) << c.what;
    EXPECT_EQ(g->item_cnt, c.cnt) << c.what;
    EXPECT_EQ(KOVA_GetUsedRam(), ram + c.ch * (c.cnt + 4u)) << c.what;
    EXPECT_EQ(sim_heap_used(), heap + BlockCost(c.ch * sizeof(DataArray_t)) + c.ch * BlockCost(c.cnt)) << c.what;
    int nonzero = 0;
    for (uint8_t n = 0; n < c.ch; n++) {
      for (uint16_t i = 0; i < c.cnt; i++) nonzero += KOVA_GraphGetCHValue(g, n, i) != 0;
    }
    EXPECT_EQ(nonzero, 0) << c.what;

    // A second attach, of any shape, is ignored.
    KOVA_GraphCreateDataArray(g, 2, 10);
    EXPECT_EQ(g->ch_cnt, c.ch) << c.what;
    EXPECT_EQ(g->item_cnt, c.cnt) << c.what;
    EXPECT_EQ(KOVA_GetUsedRam(), ram + c.ch * (c.cnt + 4u)) << c.what;
  }
  KOVA_GraphCreateDataArray(nullptr, 1, 1);
  EXPECT_EQ(P_KOVA_GraphCreateDataArray(0, 10), nullptr);
  EXPECT_EQ(P_KOVA_GraphCreateDataArray(1, 401), nullptr);
}

TEST_F(GraphTest, ExhaustedHeapPartWayGivesBackWhatTheArrayTook) {
  // Three channels of 100 values: the pointer array, then three value
  // blocks. Each limit lets the allocation fail at another block.
  const size_t pointers = BlockCost(3 * sizeof(DataArray_t)), block = BlockCost(100);
  const struct {
    const char* what;
    size_t room;
    bool attached;
  } cases[] = {
      {"not even the pointers", pointers - 1, false},
      {"only the pointers", pointers, false},
      {"pointers and one channel", pointers + block, false},
      {"pointers and two channels", pointers + 2 * block + block - 1, false},
      {"all of it", pointers + 3 * block, true},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    SGRAPH_t* g = KOVA_GraphCreate(0, 0, 100, 100);
    const uint32_t ram = KOVA_GetUsedRam();
    const size_t heap = sim_heap_used();
    sim_set_heap_limit(heap + c.room);
    KOVA_GraphCreateDataArray(g, 3, 100);
    EXPECT_EQ(Attached(g), c.attached) << c.what;
    if (c.attached) continue;
    EXPECT_EQ(g->ch_cnt, 0) << c.what;
    EXPECT_EQ(g->item_cnt, 0) << c.what;
    EXPECT_EQ(g->data, nullptr) << c.what;
    EXPECT_EQ(KOVA_GetUsedRam(), ram) << c.what;
    EXPECT_EQ(sim_heap_used(), heap) << c.what;  // nothing kept of a failed array
    KOVA_GraphSetCHValue(g, 0, 0, 7);
    EXPECT_EQ(KOVA_GraphGetCHValue(g, 0, 0), 0) << c.what;

    // The graph still has no array, so it may attach one once there is room.
    sim_set_heap_limit(SIM_HEAP_DEFAULT);
    KOVA_GraphCreateDataArray(g, 3, 100);
    EXPECT_TRUE(Attached(g)) << c.what;
    EXPECT_EQ(KOVA_GetUsedRam(), ram + 3 * 104u) << c.what;
  }
}

TEST_F(GraphTest, ChannelSettersWorkOnlyOnTheChannelsOfTheArray) {
  KOVA_GraphSetCHColor(gr, 0, RED);
  KOVA_GraphSetCHVisible(gr, 0, false);
  KOVA_GraphSetCHValue(gr, 0, 0, 9);
  EXPECT_EQ(gr->ch[0].col, BLUE);
  EXPECT_TRUE(gr->ch[0].visible);
  EXPECT_EQ(KOVA_GraphGetCHValue(gr, 0, 0), 0);
  EXPECT_FALSE(Marked(gr));

  KOVA_GraphCreateDataArray(gr, 2, 10);
  for (uint8_t n = 0; n < 4; n++) {
    KOVA_GraphSetCHColor(gr, n, RED);
    KOVA_GraphSetCHVisible(gr, n, false);
    const bool has = n < 2;
    EXPECT_EQ(gr->ch[n].col, has ? RED : BLUE) << "channel " << (int)n;
    EXPECT_EQ(gr->ch[n].visible, !has) << "channel " << (int)n;
  }
  const struct {
    uint8_t ch;
    uint16_t pos;
    bool kept;
  } cells[] = {{0, 0, true}, {1, 9, true}, {2, 0, false}, {0, 10, false}, {255, 65535, false}};
  for (const auto& c : cells) {
    KOVA_GraphSetCHValue(gr, c.ch, c.pos, 42);
    EXPECT_EQ(KOVA_GraphGetCHValue(gr, c.ch, c.pos), c.kept ? 42 : 0) << (int)c.ch << "/" << c.pos;
  }
}

TEST_F(GraphTest, SettersMarkOnlyOnChange) {
  KOVA_GraphCreateDataArray(gr, 2, 10);
  KOVA_GraphSetCHValue(gr, 1, 3, 50);
  EXPECT_TRUE(Marked(gr));
  wait_ms(1);
  KOVA_GraphSetCHValue(gr, 1, 3, 50);
  KOVA_GraphSetCHValue(gr, 0, 3, 0);
  KOVA_GraphSetCHVisible(gr, 0, true);
  KOVA_GraphSetCHColor(gr, 0, BLUE);
  KOVA_GraphSetStyle(gr, STYLE_LOWERED);
  KOVA_GraphSetFrameSize(gr, 1);
  KOVA_GraphSetColor(gr, 0x0000, BACK);
  EXPECT_FALSE(Marked(gr));
  EXPECT_FALSE(KOVA_GRAPH.update);
  KOVA_GraphSetColor(gr, 0x0000, GREEN);
  EXPECT_TRUE(Marked(gr));
}

TEST_F(GraphTest, OneValuePerChannelIsOnePixelPerVisibleChannel) {
  KOVA_GraphCreateDataArray(gr, 4, 1);
  const uint16_t cols[] = {RED, GREEN, BLUE, 0xFFE0};
  for (uint8_t n = 0; n < 4; n++) {
    KOVA_GraphSetCHValue(gr, n, 0, (uint8_t)(10 * (n + 1)));
    KOVA_GraphSetCHColor(gr, n, cols[n]);
  }
  KOVA_GraphSetCHVisible(gr, 2, false);
  wait_ms(1);
  EXPECT_PIXELS(PixelsOf(RED), PixelSet({{32, 157}}));
  EXPECT_PIXELS(PixelsOf(GREEN), PixelSet({{32, 147}}));
  EXPECT_EQ(CountOf(BLUE), 0);  // hidden
  EXPECT_PIXELS(PixelsOf(0xFFE0), PixelSet({{32, 127}}));
}

TEST_F(GraphTest, MoreValuesThanColumnsPutEveryPointInTheLeftColumn) {
  SGRAPH_t* narrow = KOVA_GraphCreate(200, 200, 30, 80);  // inside 26 columns
  KOVA_GraphCreateDataArray(narrow, 1, 40);
  KOVA_GraphSetCHColor(narrow, 0, RED);
  for (uint16_t i = 0; i < 40; i++) KOVA_GraphSetCHValue(narrow, 0, i, (uint8_t)i);
  wait_ms(1);
  // Bottom row 200 + 80 - 3 = 277; values 0 .. 39 climb the column x = 202.
  EXPECT_PIXELS(PixelsOf(RED), Rect(202, 277 - 39, 1, 40));
}

TEST_F(GraphTest, AHiddenChannelVanishesAndALaterChannelCoversAnEarlierOne) {
  KOVA_GraphCreateDataArray(gr, 2, 10);
  SetAll(gr, 0, std::vector<uint8_t>(10, 30));
  SetAll(gr, 1, std::vector<uint8_t>(10, 30));
  KOVA_GraphSetCHColor(gr, 0, RED);
  KOVA_GraphSetCHColor(gr, 1, GREEN);
  wait_ms(1);
  EXPECT_EQ(CountOf(RED), 0);  // covered by channel 1
  EXPECT_PIXELS(PixelsOf(GREEN), Rect(32, 137, 136, 1));
  KOVA_GraphSetCHVisible(gr, 1, false);
  wait_ms(1);
  EXPECT_EQ(CountOf(GREEN), 0);
  EXPECT_PIXELS(PixelsOf(RED), Rect(32, 137, 136, 1));
}

TEST_F(GraphTest, NullHandlesAreAccepted) {
  KOVA_GraphSetStyle(nullptr, STYLE_FLAT);
  KOVA_GraphSetFrameSize(nullptr, 2);
  KOVA_GraphSetColor(nullptr, 1, 2);
  KOVA_GraphSetCHValue(nullptr, 0, 0, 1);
  KOVA_GraphSetCHVisible(nullptr, 0, false);
  KOVA_GraphSetCHColor(nullptr, 0, 1);
  P_KOVA_GraphDraw(nullptr);
  EXPECT_EQ(KOVA_GraphGetCHValue(nullptr, 0, 0), 0);
  EXPECT_FALSE(KOVA_GRAPH.update);
}

namespace {

// A triangle wave between lo and hi with the given period, for the screen.
uint8_t Triangle(int i, int period, int lo, int hi, int phase) {
  const int t = (i + phase) % period;
  const int half = period / 2;
  const int up = t < half ? t : period - t;
  return (uint8_t)(lo + (hi - lo) * up / half);
}

}  // namespace

TEST_F(GraphTest, ReferenceScreenOfTheVariants) {
  // Two channels in red and green over the default look.
  KOVA_GraphCreateDataArray(gr, 2, 40);
  KOVA_GraphSetCHColor(gr, 0, RED);
  KOVA_GraphSetCHColor(gr, 1, GREEN);
  for (uint16_t i = 0; i < 40; i++) {
    KOVA_GraphSetCHValue(gr, 0, i, Triangle(i, 16, 10, 100, 0));
    KOVA_GraphSetCHValue(gr, 1, i, (uint8_t)(i * 3));
  }
  // Four channels, the third hidden, on a raised graph; values beyond the top.
  SGRAPH_t* four = KOVA_GraphCreate(10, 180, 220, 60);
  KOVA_GraphSetStyle(four, STYLE_RAISED);
  KOVA_GraphSetColor(four, 0x0000, WHITE);
  KOVA_GraphCreateDataArray(four, 4, 55);
  const uint16_t cols[] = {RED, GREEN, 0xF81F, BLUE};
  for (uint8_t n = 0; n < 4; n++) {
    KOVA_GraphSetCHColor(four, n, cols[n]);
    for (uint16_t i = 0; i < 55; i++) KOVA_GraphSetCHValue(four, n, i, Triangle(i, 20, 2, 70, 5 * n));
  }
  KOVA_GraphSetCHVisible(four, 2, false);
  // Flat with a 3-pixel frame, three channels, one value per 12 columns.
  SGRAPH_t* flat = KOVA_GraphCreate(10, 250, 140, 65);
  KOVA_GraphSetStyle(flat, STYLE_FLAT);
  KOVA_GraphSetFrameSize(flat, 3);
  KOVA_GraphSetColor(flat, BLUE, 0xFFE0);
  KOVA_GraphCreateDataArray(flat, 3, 12);
  const uint16_t flat_cols[] = {RED, 0x07FF, 0x0000};
  for (uint8_t n = 0; n < 3; n++) {
    KOVA_GraphSetCHColor(flat, n, flat_cols[n]);
    for (uint16_t i = 0; i < 12; i++) KOVA_GraphSetCHValue(flat, n, i, (uint8_t)((i * (n + 2) * 7) % 60));
  }
  // Flat without frame: step 0, every point in the left column.
  SGRAPH_t* bare = KOVA_GraphCreate(160, 250, 70, 65);
  KOVA_GraphSetStyle(bare, STYLE_FLAT);
  KOVA_GraphSetFrameSize(bare, 0);
  KOVA_GraphCreateDataArray(bare, 1, 100);
  KOVA_GraphSetCHColor(bare, 0, RED);
  for (uint16_t i = 0; i < 100; i++) KOVA_GraphSetCHValue(bare, 0, i, (uint8_t)(i / 2));
  wait_ms(1);

  EXPECT_EQ(Pixel(32, 167 - 10), RED);  // first point of channel 0
  EXPECT_EQ(Pixel(32, 167), GREEN);     // first point of channel 1
  EXPECT_EQ(CountOf(0xF81F), 0);        // the hidden channel
  ExpectScreenMatches("graph");
}
