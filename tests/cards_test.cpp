/*
 * Checks the card name tables, the mapping between positions and digit keys, and the bounds and
 * reset of the shared spread state. Expected names are written in UTF-8 and converted to code page
 * 437 before comparison, since the program's strings hold one byte per character. Failed bounds
 * checks surface as a ProgramEnd exception carrying the range error's exit code, which the tests
 * catch.
 */
#include <gtest/gtest.h>

#include <functional>

#include "deck/cards.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"

namespace {

using platform::Utf8ToCp437;

struct NameCase {
  CardIndex card;
  const char* title;
  const char* subtitle;
  const char* full;
  const char* short_name;
};

// Cards 0 to 21 have a number as title, except card 0 with a single blank; from 22 on the title is
// a rank and the subtitle a suit. Cards 53 and 67, 14 apart, are the same rank in neighbouring
// suits. The full name puts "der" between the two, the short name leaves it out.
TEST(CardNames, EveryFormForTheCardsAtTheEdges) {
  const NameCase cases[] = {
      {0, " ", "Der Narr", "Der Narr", "Der Narr"},
      {2, "2", "Die Hohepriesterin", "Die Hohepriesterin", "Die Hohepriesterin"},
      {14, "14", "Die Mässigkeit", "Die Mässigkeit", "Die Mässigkeit"},
      {21, "21", "Die Welt", "Die Welt", "Die Welt"},
      {22, "König", "Stäbe", "König der Stäbe", "König Stäbe"},
      {35, "As", "Stäbe", "As der Stäbe", "As Stäbe"},
      {38, "Ritter", "Kelche", "Ritter der Kelche", "Ritter Kelche"},
      {49, "As", "Kelche", "As der Kelche", "As Kelche"},
      {50, "König", "Schwerter", "König der Schwerter", "König Schwerter"},
      {53, "Knappe", "Schwerter", "Knappe der Schwerter", "Knappe Schwerter"},
      {67, "Knappe", "Münzen", "Knappe der Münzen", "Knappe Münzen"},
      {77, "As", "Münzen", "As der Münzen", "As Münzen"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(CardTitle(c.card), Utf8ToCp437(c.title));
    EXPECT_EQ(CardSubtitle(c.card), Utf8ToCp437(c.subtitle));
    EXPECT_EQ(CardFullName(c.card), Utf8ToCp437(c.full));
    EXPECT_EQ(CardShortName(c.card), Utf8ToCp437(c.short_name));
  }
}

TEST(CardNames, UmlautsAreSingleCodePage437Bytes) {
  // The literal is split because b and e are hex digits and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(CardSubtitle(22), std::string("St\x84"
                                          "be"));
  EXPECT_EQ(CardTitle(22), std::string("K\x94nig"));
  EXPECT_EQ(CardSubtitle(77), std::string("M\x81nzen"));
}

TEST(CardNames, LengthLimitsOfTheTables) {
  size_t longest_full = 0;
  for (CardIndex c = 0; c < kCardCount; ++c) {
    EXPECT_LE(CardTitle(c).size(), 6U);
    EXPECT_LE(CardSubtitle(c).size(), 18U);
    longest_full = std::max(longest_full, CardFullName(c).size());
  }
  // Pins the limits as reached, not just respected: "Die Hohepriesterin" has 18 bytes and "Knappe
  // der Schwerter" 6 + 1 + 3 + 1 + 9 = 20.
  EXPECT_EQ(SubtitleNames[2].size(), 18U);
  EXPECT_EQ(longest_full, 20U);
  EXPECT_EQ(CardFullName(53).size(), 20U);
}

TEST(CardNames, NoCardIsARangeError) {
  try {
    CardTitle(kNoCard);
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kErrorRangeCheck);
  }
}

TEST(Positions, DigitsAndPositionTen) {
  EXPECT_EQ(PositionDigit(1), '1');
  EXPECT_EQ(PositionDigit(9), '9');
  EXPECT_EQ(PositionDigit(10), '0');
  EXPECT_EQ(PositionOfDigit('0'), 10);
  EXPECT_EQ(PositionOfDigit('3'), 3);
  // A character that is no digit gives 0, which lies outside the positions 1 to 10.
  EXPECT_EQ(PositionOfDigit('a'), 0);
}

TEST(SharedState, AnIndexOutsideItsTableIsARangeError) {
  ResetSharedState();
  // The const references select the const index operators, so both the reading and the writing
  // access are tested.
  const TSpread& spread = Spread;
  const TCardUsed& used = CardUsed;
  struct Case {
    const char* table;
    std::function<void()> access;
  };
  // Spread accepts 1 to 10 and CardUsed 0 to 77; the cases lie just outside those ranges, plus the
  // marker for no card.
  const Case cases[] = {
      {"Spread[0]", [] { Spread[0] = 1; }},
      {"Spread[11]", [&] { (void)spread[11]; }},
      {"CardUsed[-1]", [] { CardUsed[-1] = true; }},
      {"CardUsed[78]", [&] { (void)used[78]; }},
      {"CardUsed[kNoCard]", [] { (void)CardUsed[kNoCard]; }},
  };
  for (const Case& c : cases) {
    try {
      c.access();
      ADD_FAILURE() << c.table << " was allowed";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.ExitCode(), kErrorRangeCheck) << c.table;
    }
  }
  // The rejected write to index -1 must not have landed on an entry at either end of the table.
  EXPECT_FALSE(CardUsed[0]);
  EXPECT_FALSE(CardUsed[77]);
}

TEST(SharedState, StartValues) {
  // Dirties some of the state first, so that the reset has something to undo.
  Spread[3] = 7;
  CardUsed[7] = true;
  SpreadLaid = true;
  QuestionText = std::string("x");  // (assigning the literal trips GCC 12's false -Wrestrict at -O3)
  ResetSharedState();
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(Spread[p], kNoCard);
  for (bool used : CardUsed) EXPECT_FALSE(used);
  EXPECT_FALSE(SpreadLaid);
  EXPECT_FALSE(QuitRequested);
  EXPECT_TRUE(StepMode);
  EXPECT_TRUE(QuestionText.empty());
  EXPECT_EQ(SuppressStepPause, 0);
  EXPECT_EQ(PrintButtonShown, 0);
  EXPECT_FALSE(Spread.Complete());
}

}  // namespace
