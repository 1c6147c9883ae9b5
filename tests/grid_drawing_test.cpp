/*
 * Checks, pixel by pixel, what the grid cells, the card name box and the position map leave on a
 * headless screen. Expected text is drawn, not stored: Rendered writes the same strings through
 * the graphics library on a plain background, and the two sets of pixels are compared. Rendered
 * wipes the screen and changes the text settings, so a test that goes on drawing has to call
 * DrawFrame again. The map tests choose the cards by writing to the shared Spread, which SetUp
 * resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "deck/shared_state.h"
#include "graphics/widgets.h"
#include "grid/card_grid.h"
#include "grid/grid_screen_frame.h"
#include "grid/position_map.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;
using Pixels = std::set<std::pair<int, int>>;

struct Rect {
  int x0, y0, x1, y1;
};

// The pixels of one colour inside a rectangle, corners included.
Pixels Ink(Rect r, int colour) {
  // The set is ordered by x, then y, so its first and last elements lie in the leftmost and
  // rightmost inked columns.
  Pixels ink;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      if (PixelAt(x, y) == colour) ink.insert({x, y});
    }
  }
  return ink;
}

constexpr Rect kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
// Below the upper panel: the map, the button column, the grid (the cube icon has a red face).
constexpr Rect kLowerPanels{0, 360, kScreenWidth - 1, kScreenHeight - 1};

struct Placed {
  int x, y;
  std::string text;
};

// What the texts leave on an empty screen in stroked font size 4 with the given
// justification; the screen is overwritten.
Pixels Rendered(int font, int horiz, int vert, std::initializer_list<Placed> texts, Rect within = kWholeScreen) {
  // Background 7 differs from text colour 0, so reading colour 0 afterwards finds the text alone.
  FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7);
  SetTextStyle(font, kHorizDir, font == kDefaultFont ? 1 : 4);
  SetTextJustify(horiz, vert);
  SetColor(0);
  for (const Placed& t : texts) OutTextXY(t.x, t.y, t.text);
  // Callers that read only part of the real screen pass the same rectangle here, or the two sets
  // could not match.
  return Ink(within, 0);
}

// An umlaut is two bytes in a UTF-8 literal but one in code page 437, so literals are converted
// before they are drawn or compared.
std::string Cp437(const char* utf8) { return platform::Utf8ToCp437(utf8); }

class GridDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    testing_support::OpenTestGraphics();
    ResetSharedState();
    DrawFrame();
  }
  // Tests also call this in mid-run, to replace the picture that Rendered left behind.
  static void DrawFrame() {
    DrawGridScreenFrame(Cp437("Die Karten und ihre Bedeutung"));
    DrawPositionMapFrame();
  }
};

TEST_F(GridDrawing, NumbersAreCentredOnTheirButtons) {
  for (const CardIndex card : {CardIndex{7}, CardIndex{45}}) {
    DrawFrame();
    const GridCellGeometry g = GridCellGeometryOf(card);
    const Rect face{g.face_x0, g.face_y0, g.face_x1, g.face_y1};
    // Taken before Rendered below overwrites the screen.
    const Pixels drawn = Ink(face, 0);
    // Stops here on an empty set, because the minmax_element results below would then be end
    // iterators and must not be dereferenced.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, Rendered(kSansSerifFont, kCenterText, kCenterText, {{g.label_x, g.label_y, std::to_string(card)}}))
        << "card " << card;
    const auto [left, right] = std::minmax_element(drawn.begin(), drawn.end());
    // One pixel of tolerance covers the integer halving: columns 100 and 105 give 102.
    EXPECT_LE(std::abs((left->first + right->first) / 2 - g.label_x), 1) << "card " << card;
  }
}

TEST_F(GridDrawing, ThreeLooksAndTheSelectedBevelUnderTheCursorFace) {
  const CardIndex card = 45;
  const GridCellGeometry g = GridCellGeometryOf(card);
  const Rect face{g.face_x0, g.face_y0, g.face_x1, g.face_y1};
  // top edge, left edge, right shadow, a face pixel no digit covers; then the label's colour
  auto look = [&] {
    return std::vector<int>{PixelAt(g.x0 + 5, g.y0), PixelAt(g.x0, g.y0 + 5), PixelAt(g.x1, g.y0 + 5),
                            PixelAt(g.face_x0 + 1, g.face_y1)};
  };
  auto label = [&](int colour) { return !Ink(face, colour).empty(); };
  using V = std::vector<int>;

  // Colour 9 is a marker: the check near the end expects it again, so the cell drawing must not
  // leave its own pen colour behind.
  SetColor(9);
  EXPECT_EQ(look(), (V{15, 15, 8, 7}));
  EXPECT_TRUE(label(0));
  DrawGridCell(card, GridLook::Cursor);
  EXPECT_EQ(look(), (V{15, 15, 8, 6}));
  EXPECT_TRUE(label(0));
  DrawGridCell(card, GridLook::Selected);
  EXPECT_EQ(look(), (V{13, 13, 8, 5}));
  EXPECT_TRUE(label(14));
  EXPECT_FALSE(label(0));

  // The cursor face over a selected card keeps the selected bevel.
  DrawGridCell(card, GridLook::Cursor);
  // Cursor leaves the bevel as it finds it: 15 after Normal above, 13 after Selected here. The
  // result therefore depends on the order of the calls.
  EXPECT_EQ(look(), (V{13, 13, 8, 6}));
  EXPECT_TRUE(label(0));
  DrawGridCellFace(card, GridLook::Selected);
  EXPECT_EQ(look(), (V{13, 13, 8, 6}));
  EXPECT_TRUE(label(14));
  // Even with Normal, the face call changes only face and label; the bevel stays 13 until
  // DrawGridCell draws Normal.
  DrawGridCellFace(card, GridLook::Normal);
  EXPECT_EQ(look(), (V{13, 13, 8, 7}));
  EXPECT_TRUE(label(0));
  DrawGridCell(card, GridLook::Normal);
  EXPECT_EQ(look(), (V{15, 15, 8, 7}));

  EXPECT_EQ(GetColor(), 9);
  TextSettingsType settings;
  GetTextSettings(settings);
  // Unlike the pen colour, the text settings are not put back: the label's font and centring
  // remain.
  EXPECT_EQ((V{settings.font, settings.char_size, settings.horiz, settings.vert}),
            (V{kSansSerifFont, 4, kCenterText, kCenterText}));
}

TEST_F(GridDrawing, NameBoxShowsTheTwoNameLines) {
  // The lines are centred on x 282, the middle of this box: (238 + 327) / 2 = 282 in integers.
  const Rect box{238, 443, 327, 475};
  for (const CardIndex card : {CardIndex{0}, CardIndex{22}}) {
    DrawCardNameBox(card);
    TextSettingsType settings;
    // Read before Rendered sets its own values. The lines are centred, yet the drawing has to end
    // with left and top justification.
    GetTextSettings(settings);
    EXPECT_EQ((std::vector<int>{GetColor(), settings.font, settings.horiz, settings.vert}),
              (std::vector<int>{0, kSansSerifFont, kLeftText, kTopText}));
    const Pixels drawn = Ink(box, 0);
    EXPECT_EQ(drawn, Rendered(kSansSerifFont, kCenterText, kTopText,
                              {{282, 445, CardTitle(card)}, {282, 460, CardSubtitle(card)}}, box));
    if (card == 0) {
      EXPECT_TRUE(Ink({238, 443, 327, 458}, 0).empty()) << "a blank title line";
    }
    DrawFrame();
  }
}

// The map: digits at their places, colour 4 for the marked position, the list beside it.
class PositionMap : public GridDrawing {
 protected:
  static constexpr Rect kList{133, 363, 234, 479};
  static Rect DigitPlace(int position) {
    const MapBox& b = MapBoxes[static_cast<size_t>(position)];
    // A character of the default font at size 1 is 8 x 8 pixels, hence + 7 with inclusive corners.
    return {b.digit_x, b.digit_y, b.digit_x + 7, b.digit_y + 7};
  }
  // Rows are 11 pixels apart but 13 high, so neighbours share two: row 1 covers y 363 to 375, row
  // 2 starts at 374.
  static Rect ListRow(int position) { return {130, 363 + 11 * (position - 1), 234, 363 + 11 * (position - 1) + 12}; }
};

TEST_F(PositionMap, EmptySpreadShowsCircleBoxesAndDigitsOnly) {
  DrawPositionMap(NoMark);
  EXPECT_TRUE(Ink(kList, 0).empty());
  EXPECT_EQ(PixelAt(5, 419), 0);        // the circle's left edge
  EXPECT_EQ(PixelAt(55, 419 - 55), 0);  // its top (the library draws it 11 % taller)
  EXPECT_EQ(PixelAt(109, 365), 15);     // box 10's light edge
  for (int position = 1; position <= 10; ++position) {
    const MapBox& b = MapBoxes[static_cast<size_t>(position)];
    const std::string digit(1, PositionDigit(position));
    EXPECT_EQ(Ink(DigitPlace(position), 0),
              Rendered(kDefaultFont, kLeftText, kTopText, {{b.digit_x, b.digit_y, digit}}, DigitPlace(position)))
        << "position " << position;
    // Rendered has wiped the map. Drawing it again serves the next digit and, after the last
    // round, the colour check below.
    DrawFrame();
    DrawPositionMap(NoMark);
  }
  EXPECT_TRUE(Ink(kLowerPanels, 4).empty());
}

TEST_F(PositionMap, MarksHighlightDigitAndListLine) {
  Spread[1] = 0;
  Spread[4] = 22;
  Spread[10] = 77;
  struct Case {
    char mark;
    std::vector<Rect> red;  // where colour 4 may appear, each at least once
  };
  // A mark is the character '0' plus the position, so ':', which follows '9' in ASCII, stands for
  // position 10.
  const std::vector<Case> cases = {
      {':', {DigitPlace(10), ListRow(10)}},
      {'4', {DigitPlace(4), ListRow(4)}},
      {'3', {DigitPlace(3)}},  // position 3 is empty: only its digit
      {'a', {}},
  };
  for (const Case& c : cases) {
    DrawFrame();
    DrawPositionMap('5');  // an earlier highlight, overwritten by the next call
    DrawPositionMap(c.mark);
    size_t red_inside = 0;
    for (const Rect& r : c.red) {
      const size_t here = Ink(r, 4).size();
      EXPECT_GT(here, 0U) << "mark " << c.mark;
      red_inside += here;
    }
    // Equal counts mean that no colour 4 lies outside the expected rectangles. This holds only
    // while the rectangles of one case do not overlap; for 'a' the sum is 0, so nothing may be
    // red.
    EXPECT_EQ(Ink(kLowerPanels, 4).size(), red_inside) << "mark " << c.mark;
  }
  TextSettingsType settings;
  GetTextSettings(settings);
  EXPECT_EQ((std::vector<int>{GetColor(), settings.font, settings.char_size, settings.horiz, settings.vert}),
            (std::vector<int>{0, kDefaultFont, 1, kLeftText, kTopText}));
}

TEST_F(PositionMap, ListLinesUseTheShortNames) {
  Spread[1] = 0;
  Spread[4] = 22;
  DrawPositionMap(NoMark);
  const Pixels drawn = Ink(kList, 0);
  // Positions without a card take up their row but print nothing: position 4 stands at 363 + 3 *
  // 11 = 396.
  EXPECT_EQ(drawn, Rendered(kSansSerifFont, kLeftText, kTopText,
                            {{133, 363, Cp437("1 Der Narr")}, {133, 396, Cp437("4 König Stäbe")}}, kList));
}

TEST_F(PositionMap, EveryNameStaysInsideThePanel) {
  for (int card = 0; card < kCardCount; ++card) {
    DrawFrame();
    Spread[10] = static_cast<CardIndex>(card);
    // Marking position 10 draws its line in colour 4, which tells it apart from the other drawing
    // near the panel's edge.
    DrawPositionMap(':');
    EXPECT_TRUE(Ink({232, 455, 331, 479}, 4).empty()) << "card " << card;
    EXPECT_EQ(PixelAt(232, 470), 15) << "card " << card;  // the panel's groove is untouched
    EXPECT_EQ(PixelAt(234, 470), 8) << "card " << card;
  }
}

TEST_F(PositionMap, AChangedSpreadLeavesNoTraceOfTheOldList) {
  Spread[2] = 53;  // "Knappe Schwerter", one of the longest lines
  DrawPositionMap(NoMark);
  Spread[2] = 1;
  DrawPositionMap(NoMark);
  // Both lines use the row at 363 + 11 = 374, so a pixel left over from the longer name would
  // break the equality.
  EXPECT_EQ(Ink(kList, 0), Rendered(kSansSerifFont, kLeftText, kTopText, {{133, 374, Cp437("2 Der Magier")}}, kList));
}

}  // namespace
