// SPDX-License-Identifier: MIT
// Label: the panel looks, where the text goes for each alignment and
// border, the numbers it shows, the redraw rule of its setters and its
// place in the update chain.
#include "kova_label.h"

#include <string.h>

#include <string>

#include "kova_button.h"
#include "kova_gui_test.h"
#include "kova_text.h"

namespace {

// Checks a label by reading the simulated screen back, colour by colour, and comparing the pixels
// with rectangles or with the same text drawn directly. The fixture places one 120 x 25 label at
// (10, 30) in a main window; a test then changes it through its setters and lets wait_ms(1) carry
// out the pending redraw. Text positions are checked against Alone, which wipes the screen, so the
// label's own pixels have to be collected first. The table tests restart with KOVA_Init for each
// case, except the redraw steps, which run in order on one label and build on each other.
const uint16_t TEXT = 0xF800;   // a text colour no frame uses
const uint16_t BACK = 0x07E0;   // label background
const uint16_t PAINT = 0x1234;  // paint laid over the screen to see what is drawn again

char hello[] = "Hello";

class LabelTest : public GuiTest {
 protected:
  // The closing wait_ms(1) draws the new label, so a test starts with its redraw mark cleared and
  // sees only the marks it causes itself.
  void SetUp() override {
    GuiTest::SetUp();
    KOVA_WindowCreateMain(1);
    lbl = KOVA_LabelCreate(10, 30, 120, 25);
    wait_ms(1);
  }

  // The text-colour pixels of `text` drawn alone at (x, y) on a clean
  // screen; the screen is left cleared.
  static PixelSet Alone(uint16_t x, uint16_t y, const char* text, ZR_Font* font) {
    // Clearing first keeps text-colour pixels of earlier drawing out of the set. It also destroys
    // what a label has drawn, so callers store PixelsOf(TEXT) in a variable before they call this.
    sim_lcd_clear(0);
    std::string copy = text;
    KOVA_ScreenDrawString(x, y, &copy[0], font, TEXT, BACK);
    PixelSet set = PixelsOf(TEXT);
    sim_lcd_clear(0);
    return set;
  }

  // The first set is taken by value, so the insert changes a copy and the caller's set stays as it
  // was.
  static PixelSet Union(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
  }

  SLABEL_t* lbl = nullptr;
};

}  // namespace

TEST_F(LabelTest, CreateStoresTheDefaultsAndCountsItsRecord) {
  ASSERT_NE(lbl, nullptr);
  EXPECT_EQ(lbl->style, STYLE_LOWERED);
  EXPECT_EQ(lbl->typ, SLABEL_ASCII);
  EXPECT_EQ(lbl->frame_size, 1);
  EXPECT_EQ(lbl->col_frame, 0x0000);
  EXPECT_EQ(lbl->col_text, 0x0000);
  EXPECT_EQ(lbl->col_back, 0xD69A);
  EXPECT_EQ(lbl->txt_ptr, nullptr);
  EXPECT_EQ(lbl->digits, 1);
  EXPECT_EQ(lbl->font, &Arial_13x19);
  EXPECT_EQ(lbl->align, SLABEL_ALIGN_CENTER);

  // Read after the fixture's window and label exist, so the differences below count only what
  // follows: 20 for the child window and 44 for its label.
  const uint32_t ram = KOVA_GetUsedRam();
  KOVA_WindowCreateChild(2, 20, 20, 150, 250);
  SLABEL_t* child = KOVA_LabelCreate(10, 170, 50, 25);
  ASSERT_NE(child, nullptr);
  // No wait_ms has run since the label was created, so the redraw bit 0x80 is still set beside
  // 0x40.
  EXPECT_EQ(child->status, 0xC0);  // redraw, panel visible
  EXPECT_EQ(child->window_nr, 2);
  // Positions are stored in screen coordinates: the window's corner (20, 20) plus the given (10,
  // 170) makes (30, 190).
  EXPECT_EQ(child->xpos, 30);
  EXPECT_EQ(child->ypos, 190);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 20 + 44);
  EXPECT_EQ(KOVA_LabelCreate(238, 0, 40, 20), nullptr);  // clipped to 2 pixels
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 20 + 44);
}

TEST_F(LabelTest, CreateNeedsAWindow) {
  // Starting up again drops the fixture's window and label along with their RAM count, so lbl must
  // not be used after this line.
  KOVA_Init();
  EXPECT_EQ(KOVA_LABEL.akt_anz, 0);  // emptied by the start-up
  EXPECT_EQ(KOVA_LabelCreate(10, 10, 50, 20), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 0u);
}

TEST_F(LabelTest, TextIsCentredOnALoweredPanel) {
  // The colours are passed in the order text, frame, background. Text and background differ from
  // the black and white of the 3D frame, which lets PixelsOf tell the parts of the label apart.
  KOVA_LabelSetColor(lbl, TEXT, 0x0000, BACK);
  KOVA_LabelSetText(lbl, hello);
  wait_ms(1);

  // Lowered frame: black outer top and left edges (the bottom-left and
  // top-right corners belong to the white shadow edges).
  EXPECT_PIXELS(PixelsOf(0x0000), Union(Rect(10, 30, 119, 1), Rect(10, 30, 1, 24)));
  // Inside the 2-pixel frame only the background and the text.
  EXPECT_PIXELS(Union(PixelsOf(BACK), PixelsOf(TEXT)), Rect(12, 32, 116, 21));

  // Five 13-pixel cells centred in 120: x = 10 + (120 - 65) / 2 = 37;
  // y = 30 + (25 - 19) / 2 = 33.
  const PixelSet text = PixelsOf(TEXT);
  // With no text drawn at all the loop below would have nothing to check and would pass, so an
  // empty set ends the test here.
  ASSERT_FALSE(text.empty());
  for (const auto& p : text) {
    EXPECT_TRUE(p.first >= 37 && p.first < 37 + 65 && p.second >= 33 && p.second < 33 + 19)
        << p.first << "," << p.second;
  }
  EXPECT_PIXELS(text, Alone(37, 33, "Hello", &Arial_13x19));
}

TEST_F(LabelTest, TextPlaceFollowsAlignmentAndBorder) {
  // The start is the free space shared out by alignment, less the border inset: 2 for the 3D
  // looks, the clamped frame size for the flat one and 0 when the panel is hidden. "AB" is 26
  // pixels wide in the 13-pixel font, so right-aligned in 120 it starts at 92 in 3D, 94 without
  // panel and 91 with a flat frame of 3. Centred it starts at (120 - 26) / 2 = 47 whatever the
  // inset. Vertically (25 - 19) / 2 gives 3.
  const struct {
    const char* what;
    STYLE_TYP_t style;
    uint8_t frame;
    bool panel;
    uint16_t w, h;
    ZR_Font* font;
    const char* text;
    SLABEL_ALIGN_t align;
    uint16_t dx, dy;  // expected start relative to the label's corner
  } cases[] = {
      {"3D left", STYLE_LOWERED, 1, true, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_LEFT, 2, 3},
      {"3D right", STYLE_RAISED, 1, true, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_RIGHT, 120 - 26 - 2, 3},
      {"3D centre", STYLE_RAISED, 1, true, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_CENTER, 47, 3},
      {"hidden left", STYLE_LOWERED, 1, false, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_LEFT, 0, 3},
      {"hidden right", STYLE_LOWERED, 1, false, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_RIGHT, 94, 3},
      {"flat no frame left", STYLE_FLAT, 0, true, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_LEFT, 0, 3},
      {"flat frame 3 right", STYLE_FLAT, 3, true, 120, 25, &Arial_13x19, "AB", SLABEL_ALIGN_RIGHT, 91, 3},
      // Frame 20 on 30 x 12: clamped to 15 by the width, then to 6 by the height.
      {"clamped left", STYLE_FLAT, 20, true, 30, 12, &Arial_7x10, "AB", SLABEL_ALIGN_LEFT, 6, 1},
      {"clamped right", STYLE_FLAT, 20, true, 30, 12, &Arial_7x10, "AB", SLABEL_ALIGN_RIGHT, 30 - 14 - 6, 1},
      {"clamped centre", STYLE_FLAT, 20, true, 30, 12, &Arial_7x10, "AB", SLABEL_ALIGN_CENTER, 8, 1},
      // Too wide (130 pixels in 120) or just as wide: from the corner for every alignment.
      {"wide left", STYLE_FLAT, 3, true, 120, 25, &Arial_13x19, "ABCDEFGHIJ", SLABEL_ALIGN_LEFT, 0, 3},
      {"wide right", STYLE_RAISED, 1, true, 120, 25, &Arial_13x19, "ABCDEFGHIJ", SLABEL_ALIGN_RIGHT, 0, 3},
      {"wide centre", STYLE_RAISED, 1, true, 120, 25, &Arial_13x19, "ABCDEFGHIJ", SLABEL_ALIGN_CENTER, 0, 3},
      {"as wide right", STYLE_RAISED, 1, true, 26, 25, &Arial_13x19, "AB", SLABEL_ALIGN_RIGHT, 0, 3},
      // Narrower than the label by less than the border: from the corner,
      // not left of the label.
      {"nearly as wide right", STYLE_RAISED, 1, true, 27, 25, &Arial_13x19, "AB", SLABEL_ALIGN_RIGHT, 0, 3},
      {"nearly as wide flat right", STYLE_FLAT, 5, true, 30, 25, &Arial_13x19, "AB", SLABEL_ALIGN_RIGHT, 0, 3},
      // A font taller than the label starts at its top; no vertical inset.
      {"tall font", STYLE_RAISED, 1, true, 120, 12, &Arial_13x19, "AB", SLABEL_ALIGN_LEFT, 2, 0},
      {"as tall", STYLE_FLAT, 5, true, 120, 19, &Arial_13x19, "AB", SLABEL_ALIGN_LEFT, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    SLABEL_t* l = KOVA_LabelCreate(10, 30, c.w, c.h);
    // Declared inside the loop body, the string outlives the wait_ms below, so the pointer handed
    // to the label is still valid when the text is drawn.
    std::string text = c.text;
    KOVA_LabelSetText(l, &text[0]);
    KOVA_LabelSetStyle(l, c.style);
    KOVA_LabelSetFrameSize(l, c.frame);
    KOVA_LabelSetPanelVisible(l, c.panel);
    KOVA_LabelSetFont(l, c.font);
    KOVA_LabelSetAlignment(l, c.align);
    KOVA_LabelSetColor(l, TEXT, 0x001F, BACK);
    // The single draw comes after all setters. A draw in between could leave pixels of the visible
    // panel or of another alignment, which a label with a hidden panel does not paint over.
    wait_ms(1);
    const PixelSet drawn = PixelsOf(TEXT);
    EXPECT_PIXELS(drawn, Alone((uint16_t)(10 + c.dx), (uint16_t)(30 + c.dy), c.text, c.font));
  }
}

TEST_F(LabelTest, RightAlignedTextAtTheLeftScreenEdgeDoesNotWrapToTheRightEdge) {
  // 27 - 26 - 2 = -1, one column left of the screen. Held in an unsigned 16-bit coordinate that
  // would be 65535, so the start has to be kept at column 0.
  SLABEL_t* l = KOVA_LabelCreate(0, 30, 27, 25);
  char text[] = "AB";
  KOVA_LabelSetText(l, text);
  KOVA_LabelSetAlignment(l, SLABEL_ALIGN_RIGHT);
  KOVA_LabelSetColor(l, TEXT, 0x001F, BACK);
  wait_ms(1);
  const PixelSet drawn = PixelsOf(TEXT);
  EXPECT_PIXELS(drawn, Alone(0, 33, "AB", &Arial_13x19));
}

TEST_F(LabelTest, AFrameWiderThanHalfTheLabelFillsItWithTheFrameColour) {
  KOVA_LabelSetStyle(lbl, STYLE_FLAT);
  KOVA_LabelSetFrameSize(lbl, 20);
  KOVA_LabelSetColor(lbl, TEXT, 0x001F, BACK);
  SLABEL_t* small = KOVA_LabelCreate(150, 30, 30, 12);
  KOVA_LabelSetStyle(small, STYLE_FLAT);
  KOVA_LabelSetFrameSize(small, 20);
  // A frame colour other than that of the first label lets the last check select this label alone.
  // Its background must not show anywhere, which the check on BACK covers, as that collects the
  // colour from the whole screen.
  KOVA_LabelSetColor(small, TEXT, 0xFFE0, BACK);
  wait_ms(1);
  // 120 x 25 keeps a 20-pixel border width-wise, 12 height-wise: an
  // inner 96 x 1 row. 30 x 12: inset 6, an inner 18 x 0 that paints nothing.
  EXPECT_PIXELS(PixelsOf(BACK), Rect(22, 42, 96, 1));
  EXPECT_PIXELS(PixelsOf(0xFFE0), Rect(150, 30, 30, 12));
}

TEST_F(LabelTest, NumbersAreFormattedWithTheLabelsFormat) {
  // The digits count is a minimum width that includes the sign: -42 with 5 digits becomes "-0042".
  // For a float it applies to the part before the point, so -0.25 with 3 digits becomes "-00.250",
  // while 12.345 exceeds the default of 1 and is shown in full.
  const struct {
    const char* what;
    void (*set)(SLABEL_t*);
    const char* shown;
  } cases[] = {
      {"int", [](SLABEL_t* l) { KOVA_LabelSetInt(l, 123); }, "123"},
      {"int padded",
       [](SLABEL_t* l) {
         KOVA_LabelSetInt(l, -42);
         KOVA_LabelSetNumFormat(l, 5, true);
       },
       "-0042"},
      {"int spaces",
       [](SLABEL_t* l) {
         KOVA_LabelSetInt(l, 123);
         KOVA_LabelSetNumFormat(l, 5, false);
       },
       "  123"},
      {"float", [](SLABEL_t* l) { KOVA_LabelSetFloat(l, 12.345f); }, "12.345"},
      {"float padded",
       [](SLABEL_t* l) {
         KOVA_LabelSetFloat(l, -0.25f);
         KOVA_LabelSetNumFormat(l, 3, true);
       },
       "-00.250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    SLABEL_t* l = KOVA_LabelCreate(10, 30, 120, 25);
    KOVA_LabelSetColor(l, TEXT, 0x0000, BACK);
    c.set(l);
    wait_ms(1);
    // Leading spaces leave no text-colour pixels and show only as a shift. "  123" is 65 wide and
    // starts at 10 + 55 / 2 = 37, which puts its first digit at 63; a plain "123" would start at
    // 50.
    const uint16_t tw = (uint16_t)(strlen(c.shown) * 13);
    const PixelSet drawn = PixelsOf(TEXT);
    EXPECT_PIXELS(drawn, Alone((uint16_t)(10 + (120 - tw) / 2), 33, c.shown, &Arial_13x19));
  }
}

TEST_F(LabelTest, SettersMarkOnlyRealChanges) {
  // Static because the steps are lambdas without captures, as plain function pointers require, and
  // such a lambda can reach only variables of static storage.
  static char text[] = "AB";
  KOVA_LabelSetText(lbl, text);
  wait_ms(1);
  // The order matters, since each step is judged against the state left by those before it. The
  // text, integer and float are kept side by side, so returning to an earlier one changes only the
  // kind and still marks. Floats are compared by value: 0.0 after -0.0 is no change although the
  // bits differ. A text is compared by its pointer, so new characters in the same buffer go
  // unnoticed.
  const struct {
    const char* what;
    void (*set)(SLABEL_t*);
    bool marks;
  } steps[] = {
      {"same text pointer, new characters",
       [](SLABEL_t* l) {
         text[0] = 'X';
         KOVA_LabelSetText(l, text);
       },
       false},
      {"same colours", [](SLABEL_t* l) { KOVA_LabelSetColor(l, 0x0000, 0x0000, 0xD69A); }, false},
      {"same style", [](SLABEL_t* l) { KOVA_LabelSetStyle(l, STYLE_LOWERED); }, false},
      {"panel already visible", [](SLABEL_t* l) { KOVA_LabelSetPanelVisible(l, true); }, false},
      {"same frame", [](SLABEL_t* l) { KOVA_LabelSetFrameSize(l, 1); }, false},
      {"same font", [](SLABEL_t* l) { KOVA_LabelSetFont(l, &Arial_13x19); }, false},
      {"same alignment", [](SLABEL_t* l) { KOVA_LabelSetAlignment(l, SLABEL_ALIGN_CENTER); }, false},
      {"same format", [](SLABEL_t* l) { KOVA_LabelSetNumFormat(l, 1, false); }, false},
      {"int 0: only the kind changes", [](SLABEL_t* l) { KOVA_LabelSetInt(l, 0); }, true},
      {"int 0 again", [](SLABEL_t* l) { KOVA_LabelSetInt(l, 0); }, false},
      {"int 7", [](SLABEL_t* l) { KOVA_LabelSetInt(l, 7); }, true},
      {"back to the kept text", [](SLABEL_t* l) { KOVA_LabelSetText(l, text); }, true},
      {"float 0.0: only the kind changes", [](SLABEL_t* l) { KOVA_LabelSetFloat(l, 0.0f); }, true},
      {"float 1.5", [](SLABEL_t* l) { KOVA_LabelSetFloat(l, 1.5f); }, true},
      {"float -0.0", [](SLABEL_t* l) { KOVA_LabelSetFloat(l, -0.0f); }, true},
      {"float 0.0 after -0.0", [](SLABEL_t* l) { KOVA_LabelSetFloat(l, 0.0f); }, false},
      {"int 7 kept from before", [](SLABEL_t* l) { KOVA_LabelSetInt(l, 7); }, true},
      {"padding only", [](SLABEL_t* l) { KOVA_LabelSetNumFormat(l, 1, true); }, true},
      {"digits only", [](SLABEL_t* l) { KOVA_LabelSetNumFormat(l, 4, true); }, true},
      {"text colour", [](SLABEL_t* l) { KOVA_LabelSetColor(l, 0x0001, 0x0000, 0xD69A); }, true},
      {"frame colour", [](SLABEL_t* l) { KOVA_LabelSetColor(l, 0x0001, 0x0001, 0xD69A); }, true},
      {"back colour", [](SLABEL_t* l) { KOVA_LabelSetColor(l, 0x0001, 0x0001, 0xD69B); }, true},
      {"style", [](SLABEL_t* l) { KOVA_LabelSetStyle(l, STYLE_FLAT); }, true},
      {"panel hidden", [](SLABEL_t* l) { KOVA_LabelSetPanelVisible(l, false); }, true},
      {"frame", [](SLABEL_t* l) { KOVA_LabelSetFrameSize(l, 2); }, true},
      {"font", [](SLABEL_t* l) { KOVA_LabelSetFont(l, &Arial_7x10); }, true},
      {"alignment", [](SLABEL_t* l) { KOVA_LabelSetAlignment(l, SLABEL_ALIGN_RIGHT); }, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.set(lbl);
    // Both marks are checked, the flag of the label registry and the redraw bit of this label, as
    // a change has to set the two together.
    EXPECT_EQ(KOVA_LABEL.update, s.marks);
    EXPECT_EQ((lbl->status & 0x80) != 0, s.marks);
    // Draws the label if it was marked and so clears both marks; otherwise the mark of one step
    // would be taken for that of the next.
    wait_ms(1);
  }
}

TEST_F(LabelTest, AnUnchangedTextIsNotDrawnAgain) {
  char text[] = "AB";
  KOVA_LabelSetText(lbl, text);
  wait_ms(1);
  // The paint goes straight to the screen without marking anything. Its colour is used by no part
  // of the label, so the number of paint pixels left shows how much was drawn again.
  KOVA_ScreenDrawFullRect(0, 0, 240, 100, PAINT);
  text[0] = 'X';
  KOVA_LabelSetText(lbl, text);
  wait_ms(1);
  EXPECT_EQ(CountOf(PAINT), 240 * 100);
  // The counter-check: a real change does draw over the paint, and over exactly the label's 120 x
  // 25 = 3000 pixels.
  KOVA_LabelSetAlignment(lbl, SLABEL_ALIGN_LEFT);
  wait_ms(1);
  EXPECT_EQ(CountOf(PAINT), 240 * 100 - 120 * 25);
}

TEST_F(LabelTest, WithoutPanelOnlyTheCharacterCellsArePainted) {
  char longer[] = "ABCD";
  char shorter[] = "xy";
  KOVA_LabelSetPanelVisible(lbl, false);
  KOVA_LabelSetAlignment(lbl, SLABEL_ALIGN_LEFT);
  KOVA_LabelSetColor(lbl, TEXT, 0x0000, BACK);
  KOVA_LabelSetText(lbl, longer);
  // Laid after the setters but before the wait, the paint hides the panel drawn in SetUp, and the
  // pending redraw then goes on top of it.
  KOVA_ScreenDrawFullRect(0, 0, 240, 100, PAINT);
  wait_ms(1);
  // Four 13 x 19 cells from (10, 33); nothing else of the label's rectangle.
  EXPECT_PIXELS(Union(PixelsOf(BACK), PixelsOf(TEXT)), Rect(10, 33, 52, 19));
  // Kept now because the next draw overwrites the first two cells, and the tail has to be compared
  // with what stood there earlier.
  const PixelSet before = PixelsOf(TEXT);

  // A shorter text leaves the tail of the longer one.
  KOVA_LabelSetText(lbl, shorter);
  wait_ms(1);
  EXPECT_PIXELS(Union(PixelsOf(BACK), PixelsOf(TEXT)), Rect(10, 33, 52, 19));
  PixelSet tail, tail_before;
  for (const auto& p : PixelsOf(TEXT)) {
    // The two cells of "xy" cover columns 10 to 35, so from column 36 on the pixels still belong
    // to "CD".
    if (p.first >= 36) tail.insert(p);
  }
  for (const auto& p : before) {
    if (p.first >= 36) tail_before.insert(p);
  }
  EXPECT_PIXELS(tail, tail_before);
}

TEST_F(LabelTest, NullOrEmptyTextDrawsThePanelAlone) {
  char empty[] = "";
  KOVA_LabelSetColor(lbl, TEXT, 0x0000, BACK);
  // No text has been set yet, so this draw covers the null pointer; the empty string follows below
  // with the panel hidden, where nothing at all may be painted.
  wait_ms(1);
  EXPECT_PIXELS(PixelsOf(BACK), Rect(12, 32, 116, 21));
  KOVA_LabelSetText(lbl, empty);
  KOVA_LabelSetPanelVisible(lbl, false);
  KOVA_ScreenDrawFullRect(0, 0, 240, 100, PAINT);
  wait_ms(1);
  EXPECT_EQ(CountOf(PAINT), 240 * 100);
}

TEST_F(LabelTest, LabelsArePaintedAfterTextsAndButtons) {
  // Created before them, painted over them: the chain order counts, not
  // the creation order.
  KOVA_LabelSetColor(lbl, TEXT, 0x0000, BACK);
  char caption[] = "BUTTON";
  // The button has the label's exact rectangle and the text starts at its corner, so either one
  // painted later would break a hole into the label's background. The label has no text of its
  // own, which leaves that area in one colour.
  KOVA_ButtonSetText(KOVA_ButtonCreate(10, 30, 120, 25), caption);
  KOVA_TextSetCursor(10, 30);
  KOVA_TextCreateString(caption);
  // Paints at once, so the pixels can be checked without a wait_ms.
  KOVA_ReDraw();
  EXPECT_PIXELS(PixelsOf(BACK), Rect(12, 32, 116, 21));
}

TEST_F(LabelTest, NullHandlesAreAccepted) {
  // Leaves no redraw pending, so the flag checked at the end can only have been set by one of the
  // calls with a null handle.
  wait_ms(1);
  KOVA_LabelSetStyle(nullptr, STYLE_FLAT);
  KOVA_LabelSetPanelVisible(nullptr, false);
  KOVA_LabelSetFrameSize(nullptr, 3);
  KOVA_LabelSetColor(nullptr, 1, 2, 3);
  KOVA_LabelSetText(nullptr, hello);
  KOVA_LabelSetInt(nullptr, 5);
  KOVA_LabelSetFloat(nullptr, 5.0f);
  KOVA_LabelSetNumFormat(nullptr, 3, true);
  KOVA_LabelSetFont(nullptr, &Arial_7x10);
  KOVA_LabelSetAlignment(nullptr, SLABEL_ALIGN_LEFT);
  P_KOVA_LabelDraw(nullptr);
  EXPECT_FALSE(KOVA_LABEL.update);
}
