#include "browser/position_meanings_page.h"

#include <span>
#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "browser/card_view.h"
#include "deck/cards.h"
#include "deck/position_words.h"
#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr int DigitY(int position) { return 40 + 28 * position; }
// Each position's first line stands 5 pixels above its digit, a second one 12 pixels lower.
constexpr int LineY(int position, size_t line) { return DigitY(position) - 5 + 12 * static_cast<int>(line); }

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
  for (int position = 1; position <= kPositionCount; ++position) {
    const std::span<const TextKey> lines = PositionWordLines(position);
    for (size_t i = 0; i < lines.size(); ++i) OutTextXY(40, LineY(position, i), Words(lines[i]));
  }
}

void PublishPageText() {
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Words(TextKey::kPositionsPageHeading))};
  for (int position = 1; position <= kPositionCount; ++position) {
    blocks.push_back(
        Cp437Block(TextRole::kRow, std::string(1, PositionDigit(position)) + " " + PositionWords(position)));
  }
  SetScreenText(std::move(blocks));
}

}  // namespace

void PositionMeaningsPage() {
  DrawPage();
  {
    // Any key leaves the page, and so does a tap anywhere.
    const ControlsLayer page;
    AddHotArea(kWholePicture, {' '});
    SetScreenActions({KeyAction("Space", WordsUtf8(TextKey::kActionBack))});
    PublishPageText();
    if (ReadKey() == 0) ReadKey();
  }
  DrawPanel(0, 30, 639, 359, 7);
  DrawCardPicture(BrowserSelected);
  DrawGeneralMeaning(BrowserSelected);
  if (BrowserPosition != -1) DrawPositionMeaning(BrowserSelected, BrowserPosition);
}
