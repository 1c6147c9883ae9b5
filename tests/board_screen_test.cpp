/*
 * Plays whole visits to the board from a key script and checks what is left when SpreadBoardScreen
 * returns: the next screen or a quit request, the spread, the printed bytes and the faded palette.
 * Laying a spread runs from M through the question to the card draw, which scripted random numbers
 * can replace. Spread, flags and random source are shared state, so a test creates its environment
 * first, then sets the state, then runs the board. Scripts must end with keys that leave the
 * board, because waiting on an empty script ends the program.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/lay_spread.h"
#include "board/spread_board.h"
#include "board/spread_board_screen.h"
#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "platform/dos/timing.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;

// Gives the cards in position order, so a comparison also checks where each card lies and not just
// which cards were drawn.
std::vector<CardIndex> SpreadCards() {
  std::vector<CardIndex> cards;
  for (int p = 1; p <= kPositionCount; ++p) cards.push_back(Spread[p]);
  return cards;
}

// The number of tone calls one beep makes, the final silence included; a second beep would double
// it.
constexpr size_t kBeepTones = 22;

// As the main loop calls the board.
void RunBoard() {
  // Set before the call because a quit leaves it unchanged: cases that end with J expect
  // kBoardScreen afterwards, while E and D put another screen here.
  ScreenState = kBoardScreen;
  SpreadBoardScreen();
}

// An all-zero palette as the last write means that nothing lit the screen again after the fade.
// The test for an empty list comes first because back() needs an element.
bool FadedOut(const platform::HeadlessBackend& backend) {
  return !backend.RegisterWrites().empty() && backend.RegisterWrites().back().registers == TPalette{};
}

struct LayCase {
  const char* name;
  // The result of the waiver draw. Of the values used here, 3 lifts the rule of three Major
  // Arcana, while 0 and 1 keep it.
  int waiver;
  std::vector<int> cards;           // what Random(78) gives, attempt after attempt
  std::vector<CardIndex> expected;  // the spread laid
  bool warning;
};
// Parameters print as their label, not as raw bytes.
void PrintTo(const LayCase& c, std::ostream* out) { *out << c.name; }

class LayingASpread : public ::testing::TestWithParam<LayCase> {
 protected:
  // The random source is global and outlives the test. Without this reset the used-up script would
  // still be in place for later tests that need the real generator.
  void TearDown() override { platform::SetRandomSource(nullptr); }
};

TEST_P(LayingASpread, TenDistinctCardsAtLeastThreeMajorArcanaUnlessWaived) {
  const LayCase& c = GetParam();
  // The reference stays connected to the source in use, so after the run it shows which draws are
  // left over.
  const testing_support::ScriptedDraws& draws = testing_support::UseScriptedDraws(c.cards, c.waiver);
  // A key for the warning only where one is expected: an unexpected warning would take the
  // Esc, and the missing key would end the run.
  ProgramEnvironment environment(std::string("m \"Wird es gelingen?\" Enter ") + (c.warning ? "w " : "") + "Esc J");
  // In step mode the first nine cards would each take a key, and the Esc and J meant for quitting
  // would be lost.
  StepMode = false;
  RunBoard();

  EXPECT_TRUE(QuitRequested);
  EXPECT_TRUE(SpreadLaid);
  EXPECT_EQ(SpreadCards(), c.expected);
  EXPECT_TRUE(draws.cards.empty()) << "every scripted draw was used";
  EXPECT_EQ(draws.waiver_draws, 1) << "the waiver is drawn once per M";
  EXPECT_EQ(AnySpreadAllowed, c.waiver == 3);
  // Checks the marks in both directions. In the case with three attempts, cards 30 and 31 occur in
  // every attempt, so the marks must be cleared in between or these cards would count as
  // duplicates.
  for (int card = 0; card < kCardCount; ++card) {
    const bool lies = std::count(c.expected.begin(), c.expected.end(), card) == 1;
    EXPECT_EQ(CardUsed[static_cast<size_t>(card)], lies) << "card " << card;
  }
  EXPECT_EQ(environment.Backend().Tones().size(), c.warning ? kBeepTones : 0U);
  EXPECT_EQ(QuestionText, "Wird es gelingen?");
  const int major_arcana = static_cast<int>(std::count_if(c.expected.begin(), c.expected.end(), IsMajorArcana));
  // Also ties the case table to the rule: a warning is expected exactly when fewer than three
  // Major Arcana lie.
  EXPECT_EQ(c.warning, major_arcana < 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Board, LayingASpread,
    ::testing::Values(
        // A drawn card that already lies is drawn again.
        LayCase{"DuplicatesAreDrawnAgain", 0,
                {5, 5, 6, 7, 7, 7, 40, 41, 42, 43, 44, 45, 46},
                {5, 6, 7, 40, 41, 42, 43, 44, 45, 46}, false},
        // Two Major Arcana are too few: the whole spread is drawn again, twice here.
        LayCase{"TooFewMajorArcanaAreDrawnAgain", 1,
                {0, 1, 30, 31, 32, 33, 34, 35, 36, 37,
                 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                 21, 30, 20, 31, 19, 32, 33, 34, 35, 36},
                {21, 30, 20, 31, 19, 32, 33, 34, 35, 36}, false},
        LayCase{"TheWaiverKeepsASpreadWithoutMajorArcanaAndWarns", 3,
                {22, 23, 24, 25, 26, 27, 28, 29, 30, 77},
                {22, 23, 24, 25, 26, 27, 28, 29, 30, 77}, true},
        LayCase{"TheWaiverKeepsTwoMajorArcanaAndWarns", 3,
                {50, 0, 51, 52, 21, 53, 54, 55, 56, 57},
                {50, 0, 51, 52, 21, 53, 54, 55, 56, 57}, true},
        LayCase{"ThreeMajorArcanaNeedNoWarningEvenWhenWaived", 3,
                {50, 0, 51, 52, 21, 53, 54, 55, 56, 2},
                {50, 0, 51, 52, 21, 53, 54, 55, 56, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DrawSpreadCards, TheRealGeneratorKeepsTheRuleAndNeverRepeatsACard) {
  ProgramEnvironment environment;
  int waived_with_few = 0;
  for (int round = 0; round < 300; ++round) {
    // Odd rounds are waived, which gives 150 rounds of each kind in alternation, so a state left
    // by one kind would disturb the other.
    const bool waived = round % 2 == 1;
    const int major_arcana = DrawSpreadCards(waived);
    const std::vector<CardIndex> cards = SpreadCards();
    const std::set<CardIndex> distinct(cards.begin(), cards.end());
    ASSERT_EQ(distinct.size(), 10U);
    // The set is sorted, so its first and last elements are the lowest and highest card and two
    // comparisons cover the range.
    ASSERT_GE(*distinct.begin(), 0);
    ASSERT_LT(*distinct.rbegin(), kCardCount);
    // Ten marks in total, together with a mark on each of the ten cards drawn, leave no room for
    // one surviving from an earlier round.
    ASSERT_EQ(std::count(CardUsed.begin(), CardUsed.end(), true), 10);
    for (CardIndex c : cards) ASSERT_TRUE(CardUsed[static_cast<size_t>(c)]);
    ASSERT_EQ(major_arcana, std::count_if(cards.begin(), cards.end(), IsMajorArcana));
    if (!waived) {
      ASSERT_GE(major_arcana, 3);
    } else if (major_arcana < 3) {
      ++waived_with_few;
    }
  }
  // Without this the test would also pass if the waiver had no effect. With 22 Major Arcana among
  // 78 cards, ten draws give about 2.8 on average, so waived rounds fall below three often.
  EXPECT_GT(waived_with_few, 0) << "the waiver lets spreads with fewer than three through";
}

TEST(LaySpread, EscInTheQuestionLeavesSpreadBoardAndQuestionAsTheyWere) {
  ProgramEnvironment environment("M \"Neue Frage\" Esc P Esc J");
  // Gives cards 61 to 70, kept in a constant so that the spread on the board can be compared with
  // it after the run.
  const TSpread laid = [] {
    TSpread s;
    for (int p = 1; p <= kPositionCount; ++p) s[p] = static_cast<CardIndex>(60 + p);
    return s;
  }();
  Spread = laid;
  SpreadLaid = true;
  // The board is entered with a laid spread; without this its step pauses would eat the M and the
  // letters of the question.
  SuppressStepPause = 1;
  QuestionText = "Wird es gelingen?";
  RunBoard();

  EXPECT_EQ(Spread, laid);
  EXPECT_TRUE(SpreadLaid);
  EXPECT_EQ(QuestionText, "Wird es gelingen?");
  // The suppression holds for one drawing: the board clears it, so a spread laid afterwards pauses
  // again.
  EXPECT_EQ(SuppressStepPause, 0);
  // A later print of the old spread shows the question it was laid for.
  const std::string& printed = environment.Printer().written;
  EXPECT_NE(printed.find("\"Wird es gelingen?\""), std::string::npos);
  EXPECT_EQ(printed.find("Neue Frage"), std::string::npos);
}

TEST(LaySpread, StepModeWaitsForAKeyAfterEachOfTheFirstNineCards) {
  // Nine keys for ten cards, since the last card waits for none. StepMode is not set here and is
  // on in a fresh environment. With one more or one fewer wait, Esc and J would no longer meet the
  // quit dialog.
  ProgramEnvironment environment("M \"Frage\" Enter 1 2 3 4 5 6 7 8 9 Esc J");
  const uint64_t start_ms = environment.Backend().VirtualMs();
  RunBoard();
  EXPECT_TRUE(QuitRequested);
  EXPECT_TRUE(Spread.Complete());
  EXPECT_TRUE(environment.Backend().ScriptUsedUp());
  // A lower bound, because the fades add their own time to the ten card pauses.
  EXPECT_GE(environment.Backend().VirtualMs() - start_ms, kPositionCount * kCardPauseMs);
}

struct KeyCase {
  const char* name;
  std::string script;
  bool spread_laid;
  bool printer_ready;
  uint16_t screen_state;
  bool quit;
  bool printed;
};
// Parameters print as their label, not as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class BoardKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BoardKeys, KeysAfterUpCaseAndWhenTheyApply) {
  const KeyCase& c = GetParam();
  ProgramEnvironment environment(c.script);
  environment.Printer().ready = c.printer_ready;
  if (c.spread_laid) {
    // Multiples of 7 from 7 to 70: ten different cards within the deck.
    for (int p = 1; p <= kPositionCount; ++p) Spread[p] = static_cast<CardIndex>(p * 7);
    SpreadLaid = true;
    SuppressStepPause = 1;  // back from another screen
  }
  RunBoard();

  EXPECT_EQ(ScreenState, c.screen_state);
  EXPECT_EQ(QuitRequested, c.quit);
  const std::string& printed = environment.Printer().written;
  EXPECT_EQ(!printed.empty(), c.printed);
  if (c.printed) {
    // The output ends with the form feed and line end, so the form was printed to its end. The
    // substr is reached only when something is expected, and the check above reports an empty
    // output without stopping the test.
    EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  }
  EXPECT_TRUE(FadedOut(environment.Backend()));
  // The saved image behind the print button is released on leaving, whether the board is left for
  // another screen or by quitting.
  EXPECT_TRUE(PrintButtonBackground.empty());
  // Keys without effect must still be read and dropped; a key left over would mean that the board
  // returned too early.
  EXPECT_TRUE(environment.Backend().ScriptUsedUp());
}

// A key that should do nothing is followed by one that leaves the board. Down matters among the
// extended keys: its second byte is the code of the letter P, so reading it as a letter would
// print, with a spread laid and the printer ready. In the declined quits, N and Enter both mean
// no, and Esc and X both ask.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardKeys,
    ::testing::Values(
        KeyCase{"EGoesToTheExternalEntry", "e", false, true, kExternalScreen, false, false},
        KeyCase{"DWithoutASpreadDoesNothing", "d D E", false, true, kExternalScreen, false, false},
        KeyCase{"DGoesToTheBrowserWhileASpreadLies", "d", true, true, kBrowserScreen, false, false},
        KeyCase{"PWithoutASpreadDoesNothing", "p P X J", false, true, kBoardScreen, true, false},
        KeyCase{"PPrintsTheSpread", "p x j", true, true, kBoardScreen, true, true},
        KeyCase{"PDoesNothingWhileThePrinterIsOffLine", "P Esc J", true, false, kBoardScreen, true, false},
        KeyCase{"ThePrinterIsAskedAtTheKey", "printer=30 P printer=90 wait=3 Esc J", true, true, kBoardScreen, true,
                false},
        KeyCase{"ExtendedKeysDoNothing", "Up Down F1 F5 Home Del E", true, true, kExternalScreen, false, false},
        KeyCase{"ADeclinedQuitGoesOn", "Esc N x n Esc Enter X j", false, true, kBoardScreen, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpreadBoardScreen, ADeclinedQuitNeitherFadesNorRedraws) {
  // Each call has an environment of its own, so both counts start from zero and can be compared
  // directly.
  auto register_writes = [](const std::string& script) {
    ProgramEnvironment environment(script);
    RunBoard();
    return environment.Backend().RegisterWrites().size();
  };
  // The fade in and the fade out are common to both scripts, so any extra write would come from
  // the declined dialogs.
  EXPECT_EQ(register_writes("Esc N X Enter E"), register_writes("E"));
}

TEST(SpreadBoardScreen, TheIdleLoopShowsAndRemovesThePrintButton) {
  // The printer goes off line a few polls after entry (and on line again in the second run);
  // the button follows, and the quit dialog leaves it as it found it.
  {
    ProgramEnvironment environment("printer=30 wait=5 Esc J");
    RunBoard();
    EXPECT_EQ(PrintButtonShown, 0);
    // The fade out works on the palette and leaves the pixels in place, so the picture can still
    // be read after the return. The point (5, 10) is the button's top left corner and lies in the
    // first background strip.
    EXPECT_EQ(testing_support::PixelAt(5, 10), testing_support::SyntheticImageColour(kBoardStripRecord));
  }
  {
    ProgramEnvironment environment("wait=5 printer=90 wait=5 Esc J");
    // Set before entry so that the board is first drawn without the button; the button seen at the
    // end then comes from the idle loop.
    environment.Printer().ready = false;
    RunBoard();
    EXPECT_EQ(PrintButtonShown, 1);
    EXPECT_EQ(testing_support::PixelAt(5, 10), kBoardLightEdgeColour);
  }
}

}  // namespace
