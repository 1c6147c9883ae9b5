/*
 * Draws the board inside a simulated program environment and checks what comes out: screen pixels,
 * colour-register writes with their times, virtual milliseconds and the keys read from a script.
 * Synthetic images give each strip and thumbnail a colour that can be computed, so a pixel tells
 * which picture covers it. The tests share the program's globals (Spread, SpreadLaid, StepMode,
 * SuppressStepPause, PrintButtonShown), which are set after the environment is built and before
 * the drawing or polling that reads them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "board/printer_polling.h"
#include "board/spread_board.h"
#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;
using testing_support::ProgramEnvironment;
using testing_support::SyntheticImageColour;
using testing_support::SyntheticThumbnailColour;

// Integer division picks the strip: rows 0 to kStripHeight - 1 belong to record kBoardStripRecord,
// the next kStripHeight rows to the record after it.
int StripColourAt(int y) { return SyntheticImageColour(kBoardStripRecord + y / kStripHeight); }

// Every pixel of the rectangle as the background strips left it.
bool ShowsBackground(int x1, int y1, int x2, int y2) {
  // Both corners belong to the rectangle, so callers pass the last row and column themselves.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (PixelAt(x, y) != StripColourAt(y)) return false;
    }
  }
  return true;
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += PixelAt(x, y) == colour ? 1 : 0;
  }
  return count;
}

// Positions count from 1, so the first card of the list goes to Spread[1]. SpreadLaid is taken
// from the spread itself, not simply set.
void LayAll(std::initializer_list<CardIndex> cards) {
  int p = 1;
  for (CardIndex c : cards) Spread[p++] = c;
  SpreadLaid = Spread.Complete();
}

// Returns a copy, so a picture kept before a later drawing stays as it was and can be compared.
std::vector<uint8_t> Screen() {
  const auto& pixels = platform::TheScreen().pixels;
  return {pixels.begin(), pixels.end()};
}

struct ButtonCase {
  bool printer_ready;
  bool spread_laid;
};
// Parameters print as their label, not as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
  *out << (c.printer_ready ? "printer ready" : "printer off line") << ", "
       << (c.spread_laid ? "spread laid" : "no spread");
}

class BoardButtons : public ::testing::TestWithParam<ButtonCase> {};

// A face of 254 with a one-pixel edge of 75 at the left and top and of 226 at the right and
// bottom, and the label's first letter in 45.
void ExpectButton(int x1, int y1, int letter_x) {
  // The button covers x1 to x1 + 75 and y1 to y1 + 15. For the Print button at (5, 10) that is
  // columns 5 to 80 and rows 10 to 25.
  EXPECT_EQ(PixelAt(x1, y1), kBoardLightEdgeColour);
  EXPECT_EQ(PixelAt(x1 + 73, y1), kBoardLightEdgeColour);
  EXPECT_EQ(PixelAt(x1, y1 + 14), kBoardLightEdgeColour);
  EXPECT_EQ(PixelAt(x1 + 75, y1), kBoardDarkEdgeColour);
  EXPECT_EQ(PixelAt(x1 + 74, y1 + 15), kBoardDarkEdgeColour);
  EXPECT_EQ(PixelAt(x1 + 1, y1 + 1), kBoardFaceColour);
  EXPECT_EQ(PixelAt(x1 + 73, y1 + 14), kBoardFaceColour);
  EXPECT_GT(CountColour(letter_x, y1 + 4, letter_x + 7, y1 + 11, kBoardHotkeyColour), 0);
  // The hotkey letter has a cell eight pixels wide, columns 23 to 30 for the Print button; from
  // column 31 on no pixel may have its colour.
  EXPECT_EQ(CountColour(letter_x + 8, y1, x1 + 75, y1 + 15, kBoardHotkeyColour), 0);
  EXPECT_GT(CountColour(letter_x + 8, y1 + 4, x1 + 75, y1 + 11, kBoardTextColour), 0);
}

TEST_P(BoardButtons, PrintWhileThePrinterIsReadyDetailsWhileASpreadLies) {
  const ButtonCase c = GetParam();
  ProgramEnvironment environment;
  environment.Printer().ready = c.printer_ready;
  if (c.spread_laid) LayAll({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Without step mode the ten laid cards wait for no key; the script of this environment is empty.
  StepMode = false;
  DrawBoard(false);

  if (c.printer_ready) {
    ExpectButton(5, 10, 23);
  } else {
    // The button's area with one more pixel on every side, so a stray edge would be noticed too.
    EXPECT_TRUE(ShowsBackground(4, 9, 81, 26));
  }
  if (c.spread_laid) {
    ExpectButton(5, 420, 15);
  } else {
    EXPECT_TRUE(ShowsBackground(4, 419, 81, 436));
  }
  // The saved background never shows a button, whether one was drawn or not.
  FillBox(0, 0, 100, 40, 0);
  // The fill just before wipes this corner of the screen, so the strips found afterwards come from
  // the saved image and not from what the board had drawn.
  PutImage(kPrintButtonBackgroundX, kPrintButtonBackgroundY, PrintButtonBackground.data(), kCopyPut);
  EXPECT_TRUE(ShowsBackground(4, 9, 81, 26));
}

INSTANTIATE_TEST_SUITE_P(Board, BoardButtons,
                         ::testing::Values(ButtonCase{true, false}, ButtonCase{false, false}, ButtonCase{true, true},
                                           ButtonCase{false, true}));

TEST(DrawBoard, AnEmptySpreadShowsTheBackgroundWithoutPausesAndFadesIn) {
  ProgramEnvironment environment;
  auto& backend = environment.Backend();
  const uint64_t start_ms = backend.VirtualMs();
  const size_t writes_before = backend.RegisterWrites().size();
  DrawBoard(false);

  // Only the fade may take time: 20 steps of 10 ms make 200 ms, and a pause for even one empty
  // position would exceed that.
  EXPECT_EQ(backend.VirtualMs() - start_ms, kFadeSteps * kFadeDelayMs);
  // Starts at row 30, below the Print button, so the result does not depend on the printer.
  EXPECT_TRUE(ShowsBackground(0, 30, 639, 479));
  const auto& writes = backend.RegisterWrites();
  ASSERT_GT(writes.size(), writes_before);
  EXPECT_EQ(writes[writes_before].registers, BlackPalette);
  EXPECT_EQ(writes.back().registers, testing_support::SyntheticPalette(kBoardPaletteRecord));
  EXPECT_EQ(CurrentPalette, testing_support::SyntheticPalette(kBoardPaletteRecord));
}

TEST(DrawBoard, EnteringWithAFullSpreadStaysBlackForTenPausesThenFadesIn) {
  // Coming back from another screen: no key is awaited (the script is empty, so a key wait
  // would end the program).
  ProgramEnvironment environment;
  LayAll({22, 77, 0, 3, 4, 5, 6, 7, 8, 9});
  // Holds back the key wait even in step mode, as the last case of StepPauses checks.
  SuppressStepPause = 1;
  auto& backend = environment.Backend();
  const size_t writes_before = backend.RegisterWrites().size();
  const uint64_t start_ms = backend.VirtualMs();
  DrawBoard(false);

  const auto& writes = backend.RegisterWrites();
  // One write of black, one for each of the 20 fade steps and one more: 22. The exact count also
  // makes the indexing below valid.
  ASSERT_EQ(writes.size() - writes_before, 1U + kFadeSteps + 1U);
  EXPECT_EQ(writes[writes_before].registers, BlackPalette);
  EXPECT_EQ(writes[writes_before].at_ms, start_ms);
  // The second write comes only after the pauses of all ten cards, so the cards are laid while the
  // palette is still black.
  EXPECT_EQ(writes[writes_before + 1].at_ms, start_ms + kPositionCount * kCardPauseMs);
  for (int p = 1; p <= kPositionCount; ++p) {
    const int x = BoardPosX[static_cast<size_t>(p)];
    const int y = BoardPosY[static_cast<size_t>(p)];
    const int colour = SyntheticThumbnailColour(Spread[p]);
    EXPECT_EQ(PixelAt(x, y), colour) << "position " << p;
    EXPECT_EQ(PixelAt(x + kThumbnailWidth - 1, y + kThumbnailHeight - 1), colour) << "position " << p;
    // The pixel just right of the picture, at a height between the two name lines, must still be
    // background: the thumbnail is no wider than kThumbnailWidth.
    EXPECT_EQ(PixelAt(x + kThumbnailWidth, y + 40), StripColourAt(y + 40)) << "position " << p;
  }
}

TEST(DrawBoard, EachCardHasTwoNameLinesAndTheFoolABlankTitle) {
  ProgramEnvironment environment;
  StepMode = false;
  LayAll({0, 22, 77, 3, 4, 5, 6, 7, 8, 9});
  DrawBoard(true);
  for (int p = 1; p <= 3; ++p) {
    const int x = BoardPosX[static_cast<size_t>(p)];
    const int y = BoardPosY[static_cast<size_t>(p)];
    // The title is looked for in the 12 rows above the picture, the subtitle in a band of the same
    // height starting at y + 93.
    const int title_ink = CountColour(x, y - 13, x + 87, y - 2, kBoardTextColour);
    const int subtitle_ink = CountColour(x, y + 93, x + 87, y + 104, kBoardTextColour);
    if (p == 1) {
      EXPECT_EQ(title_ink, 0) << "card 0 has a blank for its number";
    } else {
      EXPECT_GT(title_ink, 0) << "position " << p;
    }
    EXPECT_GT(subtitle_ink, 0) << "position " << p;
  }
}

TEST(DrawBoard, EmptyPositionsStayBlankAndCostNeitherPauseNorKey) {
  // An unfinished external entry: cards at positions 2 and 10 only. In step mode the card at
  // 2 waits for the one key of the script; the card at 10, the last, waits for none.
  ProgramEnvironment environment("x");
  // Set directly instead of through LayAll, which fills positions from 1 without gaps.
  Spread[2] = 40;
  Spread[10] = 41;
  auto& backend = environment.Backend();
  const uint64_t start_ms = backend.VirtualMs();
  DrawBoard(true);

  // Two cards cost two pauses; the key wait itself adds no virtual time.
  EXPECT_EQ(backend.VirtualMs() - start_ms, 2 * kCardPauseMs);
  EXPECT_TRUE(backend.ScriptUsedUp());
  EXPECT_TRUE(platform::KeyBufferEmpty());
  for (int p : {1, 3, 4, 5, 6, 7, 8, 9}) {
    const int x = BoardPosX[static_cast<size_t>(p)];
    const int y = BoardPosY[static_cast<size_t>(p)];
    // The rectangle takes in the title above, the picture and the subtitle below, so a name line
    // without its card would fail as well.
    EXPECT_TRUE(ShowsBackground(x, y - 14, x + kThumbnailWidth - 1, y + 104)) << "position " << p;
  }
  EXPECT_EQ(PixelAt(BoardPosX[2], BoardPosY[2]), SyntheticThumbnailColour(40));
  EXPECT_EQ(PixelAt(BoardPosX[10], BoardPosY[10]), SyntheticThumbnailColour(41));
}

struct StepCase {
  bool step_mode;
  uint16_t suppress;
  std::string keys;  // exactly the keys the drawing should read
};
// Parameters print as their label, not as raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << "keys \"" << c.keys << "\""; }

class StepPauses : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPauses, AKeyAfterCardsOneToNineOnlyInStepModeAfterANewSpread) {
  const StepCase c = GetParam();
  // Z is a sentinel behind the expected keys: a drawing that reads one key too many swallows it,
  // and one that reads too few leaves an earlier key for the ReadKey at the end.
  ProgramEnvironment environment(c.keys + " Z");
  StepMode = c.step_mode;
  SuppressStepPause = c.suppress;
  LayAll({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  auto& backend = environment.Backend();
  const uint64_t start_ms = backend.VirtualMs();
  DrawBoard(true);

  // The same total holds in every case: all ten cards pause, whether or not keys are read between
  // them.
  EXPECT_EQ(backend.VirtualMs() - start_ms, kPositionCount * kCardPauseMs);
  EXPECT_TRUE(platform::KeyBufferEmpty());
  // The key after the expected ones is still to come.
  EXPECT_EQ(ReadKey(), 'Z');
  EXPECT_TRUE(backend.ScriptUsedUp());
}

// The first script has nine keys for ten cards, because the last card waits for none. The other
// two cases each switch off the wait by one of its two conditions.
INSTANTIATE_TEST_SUITE_P(Board, StepPauses,
                         ::testing::Values(StepCase{true, 0, "1 2 3 4 Up 6 F1 8 9"}, StepCase{false, 0, ""},
                                           StepCase{true, 1, ""}));

TEST(PrinterPolling, TheButtonComesAndGoesWithThePrinter) {
  ProgramEnvironment environment;
  environment.Printer().ready = false;
  DrawBoard(false);
  // Matches the flag to the screen just drawn without a button, so that the first poll starts from
  // a known state.
  PrintButtonShown = 0;
  const std::vector<uint8_t> without_button = Screen();

  PollPrinter();
  EXPECT_EQ(Screen(), without_button);
  EXPECT_EQ(PrintButtonShown, 0);

  environment.Printer().ready = true;
  PollPrinter();
  EXPECT_EQ(PrintButtonShown, 1);
  ExpectButton(5, 10, 23);
  const std::vector<uint8_t> with_button = Screen();
  // A poll that finds the printer unchanged must leave the picture alone.
  PollPrinter();
  EXPECT_EQ(Screen(), with_button);

  environment.Printer().ready = false;
  PollPrinter();
  EXPECT_EQ(PrintButtonShown, 0);
  // Comparing the whole screen shows that removing the button restores the background exactly and
  // touches nothing else.
  EXPECT_EQ(Screen(), without_button);

  // The polled button is the one the board draws.
  environment.Printer().ready = true;
  DrawBoard(true);
  EXPECT_EQ(Screen(), with_button);
}

}  // namespace
