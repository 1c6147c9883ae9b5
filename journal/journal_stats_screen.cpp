/*
 * Shows the journal's statistics as one page of text and waits for keys until the screen state
 * changes or the program is to quit. The lines are computed once on entry, and the drawing, the
 * published screen text and the printout all use that same list. Only the drawing is limited by
 * the height of the panel.
 */
#include "journal/journal_stats_screen.h"

#include <string>
#include <vector>

#include "deck/data_file_layout.h"
#include "deck/day_card.h"
#include "deck/journal.h"
#include "deck/journal_stats.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/widgets.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_frame.h"
#include "platform/dos/printer.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr int kFaceColour = 7;
constexpr int kTextColour = 0;
constexpr int kLinesX = 8;
constexpr int kFirstLineY = 38;
constexpr int kLinePitch = 10;
constexpr int kHelpY = 464;
// The last line that fits above the help line; the printout has them all.
constexpr size_t kShownLines = (kHelpY - 6 - kFirstLineY) / kLinePitch;

void DrawStats(const std::vector<std::string>& lines) {
  // With all colours black the page is built up unseen, and the fade at the end brings it in.
  BlackPalette.fill(0);
  SetPalette(BlackPalette);
  DrawGridTitleBar(Words(TextKey::kStatsTitle));
  DrawPanel(0, 30, 639, 479, kFaceColour);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  SetColor(kTextColour);
  // Room for (464 - 6 - 38) / 10 = 42 lines, the last at y 448.
  for (size_t i = 0; i < lines.size() && i < kShownLines; ++i)
    OutTextXY(kLinesX, kFirstLineY + kLinePitch * static_cast<int>(i), lines[i]);
  OutTextXY(kLinesX, kHelpY, Words(TextKey::kStatsHelp));
  ReadGridPalette(kGridPaletteRecord);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

void PublishStats(const std::vector<std::string>& lines) {
  SetScreenActions({KeyAction("P", WordsUtf8(TextKey::kActionPrint), PrinterReady()),
                    KeyAction("Esc", WordsUtf8(TextKey::kActionBack))});
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Words(TextKey::kStatsTitle))};
  // Takes in the lines that found no room on the panel too, but leaves out the empty ones, which
  // only space the page.
  for (const std::string& line : lines)
    if (!line.empty()) blocks.push_back(Cp437Block(TextRole::kLabel, line));
  blocks.push_back(Cp437Block(TextRole::kLabel, Words(TextKey::kStatsHelp)));
  SetScreenText(std::move(blocks));
}

void PrintStats(const std::vector<std::string>& lines) {
  Lst.WriteLn(Words(TextKey::kStatsTitle));
  Lst.WriteLn();
  for (const std::string& line : lines) Lst.WriteLn(line);
  // The form feed ends the page, so the next printout starts on a new sheet.
  Lst.Write('\f');
  Lst.WriteLn();
}

}  // namespace

void JournalStatsScreen() {
  const ControlsLayer controls;
  const std::vector<std::string> lines = JournalStatsLines(ComputeJournalStats(LoadJournal(), ClockNow()));
  DrawStats(lines);
  while (!QuitRequested && ScreenState == kJournalStatsScreen) {
    // Published again after each key, so that the print action follows the printer's present
    // state.
    PublishStats(lines);
    while (!KeyPressed()) WaitWhileNothingCanChange();
    switch (UpCase(ReadKey())) {
      // An extended key comes as 0 and then its scan code, which must be read here too: the down
      // arrow's, 80, would otherwise be taken for 'P' and print.
      case 0: ReadKey(); break;  // no extended key does anything here
      case 'P':
        // Asked again here, because the printer's state may have changed since the actions were
        // published.
        if (PrinterReady()) PrintStats(lines);
        break;
      case 'A':
      case kKeyEsc: ScreenState = kJournalScreen; break;
      default: break;
    }
  }
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}
