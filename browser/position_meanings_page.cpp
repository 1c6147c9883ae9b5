/*
 * Covers the card view with a table of the ten positions, waits for one key and then rebuilds what
 * was there. Nothing is saved from the screen: the view is redrawn from BrowserSelected and
 * BrowserPosition, which the page leaves unchanged.
 */
#include "browser/position_meanings_page.h"

#include <array>
#include <string>
#include <string_view>

#include "browser/browser_state.h"
#include "browser/card_view.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

namespace {

// One line of text with the y of its top edge; x is the same for each line.
struct PageLine {
  int y;
  TextKey text;
};

// Each position's first line stands 5 pixels above its digit, a second one 12 pixels lower.
constexpr std::array<PageLine, 13> kPageLines = {{
    {63, TextKey::kPositionsPageLine1},
    {75, TextKey::kPositionsPageLine2},
    {91, TextKey::kPositionsPageLine3},
    {119, TextKey::kPositionsPageLine4},
    {131, TextKey::kPositionsPageLine5},
    {147, TextKey::kPositionsPageLine6},
    {175, TextKey::kPositionsPageLine7},
    {187, TextKey::kPositionsPageLine8},
    {203, TextKey::kPositionsPageLine9},
    {231, TextKey::kPositionsPageLine10},
    {259, TextKey::kPositionsPageLine11},
    {287, TextKey::kPositionsPageLine12},
    {315, TextKey::kPositionsPageLine13},
}};

// Position 1 gives 68 and position 10 gives 320. The line tops in kPageLines are fixed numbers
// that rest on this, such as 63 = 68 - 5, so both must change together.
constexpr int DigitY(int position) { return 40 + 28 * position; }

void DrawPage() {
  DrawPanel(0, 30, 639, 359, 7);
  // Drawn in colour 0, which the browser's key loop has left selected.
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  OutTextXY(10, 40, Words(TextKey::kPositionsPageHeading));
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  for (int position = 1; position <= kPositionCount; ++position) {
    OutTextXY(20, DigitY(position), std::string(1, PositionDigit(position)));
  }
  SetTextStyle(kGothicFont, kHorizDir, 4);
  // Thirteen lines serve ten positions, because positions 1, 3 and 5 have two each.
  for (const PageLine& line : kPageLines) OutTextXY(40, line.y, Words(line.text));
}

}  // namespace

void PositionMeaningsPage() {
  DrawPage();
  {
    // Any key leaves the page, and so does a tap anywhere.
    const ControlsLayer page;
    // A tap arrives as a space, so the single ReadKey below handles it like a key.
    AddHotArea(kWholePicture, {' '});
    SetScreenActions({KeyAction("Space", WordsUtf8(TextKey::kActionBack))});
    if (ReadKey() == 0) ReadKey();
  }
  // Wipes the page first; the general meaning must then come before the position's, whose area it
  // clears.
  DrawPanel(0, 30, 639, 359, 7);
  DrawCardPicture(BrowserSelected);
  DrawGeneralMeaning(BrowserSelected);
  if (BrowserPosition != -1) DrawPositionMeaning(BrowserSelected, BrowserPosition);
}
