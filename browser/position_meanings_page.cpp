#include "browser/position_meanings_page.h"

#include <array>
#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "browser/card_view.h"
#include "deck/cards.h"
#include "deck/position_words.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"

namespace {

struct PageTexts {
  std::string heading = platform::Utf8ToCp437("Allgemeine Bedeutung der Positionen");
  // The lines of each position 1..10, in code page 437.
  std::array<std::vector<std::string>, kPositionCount + 1> lines = [] {
    std::array<std::vector<std::string>, kPositionCount + 1> result;
    for (int position = 1; position <= kPositionCount; ++position) {
      for (std::string_view line : PositionWordLines(position)) {
        result[static_cast<size_t>(position)].push_back(platform::Utf8ToCp437(line));
      }
    }
    return result;
  }();
};

const PageTexts& Texts() {
  static const PageTexts texts;
  return texts;
}

constexpr int DigitY(int position) { return 40 + 28 * position; }
// Each position's first line stands 5 pixels above its digit, a second one 12 pixels lower.
constexpr int LineY(int position, size_t line) { return DigitY(position) - 5 + 12 * static_cast<int>(line); }

void DrawPage() {
  DrawPanel(0, 30, 639, 359, 7);
  // Drawn in colour 0, which the browser's key loop has left selected.
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  OutTextXY(10, 40, Texts().heading);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  for (int position = 1; position <= kPositionCount; ++position) {
    OutTextXY(20, DigitY(position), std::string(1, PositionDigit(position)));
  }
  SetTextStyle(kGothicFont, kHorizDir, 4);
  for (int position = 1; position <= kPositionCount; ++position) {
    const std::vector<std::string>& lines = Texts().lines[static_cast<size_t>(position)];
    for (size_t i = 0; i < lines.size(); ++i) OutTextXY(40, LineY(position, i), lines[i]);
  }
}

void PublishPageText() {
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Texts().heading)};
  for (int position = 1; position <= kPositionCount; ++position) {
    blocks.push_back({TextRole::kRow, std::string(1, PositionDigit(position)) + " " + PositionWords(position), {}});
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
    SetScreenActions({KeyAction("Space", "Zurück")});
    PublishPageText();
    if (ReadKey() == 0) ReadKey();
  }
  DrawPanel(0, 30, 639, 359, 7);
  DrawCardPicture(BrowserSelected);
  DrawGeneralMeaning(BrowserSelected);
  if (BrowserPosition != -1) DrawPositionMeaning(BrowserSelected, BrowserPosition);
}
