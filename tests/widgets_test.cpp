/*
 * Draws widgets on the headless screen and checks single pixels, often one just inside an edge and
 * one just outside, to pin down sizes and colours. The fixture opens graphics on a fresh backend,
 * then sets colour 3 and left-justified text, start values that drawing must give back. Splitting
 * a caption needs no screen, so that test does without the fixture.
 */
#include <gtest/gtest.h>

#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &testing_support::StartHeadless();
    testing_support::OpenTestGraphics();
    SetTextStyle(kDefaultFont, kHorizDir, 1);
    SetTextJustify(kLeftText, kTopText);
    SetColor(3);
  }
  platform::HeadlessBackend* backend_ = nullptr;
};

TEST(HotkeyOverlay, CaptionsAndTheirOverlays) {
  struct Case {
    const char* caption;
    const char* text;
    const char* overlay;
  };
  // A non-empty overlay is as long as its text, with blanks around the hotkey so that it lines up
  // when drawn on top: "eXit" has one blank before the X and two after it.
  const Case cases[] = {
      {"~P~ositionen", "Positionen", "P         "},
      {"e~X~it", "eXit", " X  "},
      {"~D~rucken", "Drucken", "D      "},
      {"Print", "Print", ""},
      {"a~b", "a~b", ""},             // a single tilde stays visible
      {"a~b~c~d", "abc~d", " b   "},  // a third tilde stays too
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const HotkeyParts parts = SplitHotkey(c.caption);
    EXPECT_EQ(parts.text, c.text);
    EXPECT_EQ(parts.overlay, c.overlay);
  }
  // Runs of blanks are cut at 39.
  const std::string long_caption = "~A~" + std::string(60, 'b');
  // The text is 61 characters long, but the overlay stops at 40: the letter and 39 blanks.
  EXPECT_EQ(SplitHotkey(long_caption).overlay, "A" + std::string(39, ' '));
}

TEST_F(Widgets, BoxedTextInFont0FillsExactlyTheTextCells) {
  // Five cells of 8 pixels make 40, and the box includes both ends: columns 100 to 140, rows 50 to
  // 57.
  DrawBoxedText(100, 50, "Hallo", 9, 4);
  EXPECT_EQ(PixelAt(100, 50), 9);  // a corner of the box no glyph covers
  EXPECT_EQ(PixelAt(140, 57), 9);
  EXPECT_EQ(PixelAt(141, 57), 0);
  EXPECT_EQ(PixelAt(140, 58), 0);
  EXPECT_EQ(GetColor(), 3);  // colour and text settings given back
  TextSettingsType settings;
  GetTextSettings(settings);
  EXPECT_EQ(settings.horiz, kLeftText);
}

TEST_F(Widgets, NumberLabelsKeepTheirBoxWidth) {
  DrawNumberLabel(10, 10, 5, 0, 7, 2);
  EXPECT_EQ(PixelAt(10, 10), 5);  // the leading blank
  EXPECT_EQ(PixelAt(26, 18), 5);  // 17 x 9 box
  EXPECT_EQ(PixelAt(27, 18), 0);
  EXPECT_EQ(PixelAt(26, 19), 0);
  // The box is still 17 pixels wide, columns 10 to 26. The third 8-pixel digit starts at column
  // 26, so its pixels from 27 on lie outside the box, which is where the loop looks.
  DrawNumberLabel(10, 30, 5, 12, 123, 2);  // all three digits, on the same box
  EXPECT_EQ(PixelAt(27, 38), 0);
  bool third_digit = false;
  for (int y = 30; y < 38; ++y) {
    for (int x = 27; x < 34; ++x) third_digit = third_digit || PixelAt(x, y) == 12;
  }
  EXPECT_TRUE(third_digit);
}

TEST_F(Widgets, BevelColourRules) {
  // Colours 2 and 7 get a light edge eight higher, 10 and 15. The others follow rules of their
  // own: 15 has 7 for both edges, and 254 goes down to 246 for the dark one.
  struct Case {
    int colour;
    int dark;
    int light;
  };
  // DrawPanel: outer top edge light, groove two pixels in dark, outer bottom edge dark.
  for (Case c : {Case{7, 8, 15}, Case{15, 7, 7}, Case{254, 246, 7}, Case{2, 8, 10}}) {
    SCOPED_TRACE(c.colour);
    DrawPanel(100, 100, 200, 150, c.colour);
    EXPECT_EQ(PixelAt(150, 100), c.light);
    EXPECT_EQ(PixelAt(150, 102), c.dark);
    EXPECT_EQ(PixelAt(150, 150), c.dark);
    EXPECT_EQ(PixelAt(150, 148), c.light);
    EXPECT_EQ(PixelAt(150, 125), c.colour);
  }
  // DrawInsetField: light outline, dark top and left.
  for (Case c : {Case{0, 8, 7}, Case{254, 8, 15}, Case{3, 8, 11}}) {
    SCOPED_TRACE(c.colour);
    DrawInsetField(300, 300, 350, 320, c.colour);
    EXPECT_EQ(PixelAt(300, 310), c.dark);
    EXPECT_EQ(PixelAt(325, 300), c.dark);
    EXPECT_EQ(PixelAt(350, 310), c.light);
    EXPECT_EQ(PixelAt(325, 320), c.light);
    EXPECT_EQ(PixelAt(325, 310), c.colour);
  }
  EXPECT_EQ(GetColor(), 3);
}

TEST_F(Widgets, ButtonsEnabledAndDisabled) {
  DrawButton(235, 380, 331, 399, 7, "~D~rucken", true, false);
  EXPECT_EQ(PixelAt(235, 380), 15);  // light top-left edge
  EXPECT_EQ(PixelAt(331, 399), 8);   // two-pixel shadow
  EXPECT_EQ(PixelAt(330, 398), 8);
  EXPECT_EQ(PixelAt(300, 385), 7);
  auto count = [](int colour) {
    int n = 0;
    for (int y = 380; y <= 399; ++y) {
      for (int x = 235; x <= 331; ++x) n += PixelAt(x, y) == colour;
    }
    return n;
  };
  EXPECT_GT(count(14), 0);  // the yellow hotkey letter
  EXPECT_GT(count(0), 0);   // black caption
  // Drawn over the enabled button, so the zero counts also show that nothing of the old caption
  // remains.
  DrawButton(235, 380, 331, 399, 7, "~D~rucken", false, false);
  EXPECT_EQ(PixelAt(235, 380), 8);
  EXPECT_EQ(count(14), 0);  // no hotkey when disabled
  EXPECT_EQ(count(0), 0);
  DrawButton(235, 380, 331, 399, 5, "", true, false);
  EXPECT_EQ(PixelAt(235, 380), 13);
  EXPECT_EQ(PixelAt(331, 399), 8);
}

TEST_F(Widgets, BeepFallsIn21TonesOver315Ms) {
  Beep();
  const auto& tones = backend_->Tones();
  // Must stop the test on failure, as tones[20] is read below. The 22 entries are 21 tones and a
  // closing 0 Hz that ends the sound; 315 ms over 21 tones is 15 ms each.
  ASSERT_EQ(tones.size(), 22U);
  EXPECT_EQ(tones.front().hz, 150U);
  EXPECT_EQ(tones[20].hz, 50U);
  EXPECT_EQ(tones.back().hz, 0U);
  EXPECT_EQ(tones.back().at_ms, 315U);
}

}  // namespace
