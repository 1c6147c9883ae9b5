// The journal's Auswertung on a small journal whose figures are counted by hand below.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "deck/journal.h"
#include "deck/journal_stats.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "shell/program.h"
#include "tests/test_support.h"

namespace {

// Fills the listed cards from the first position on and leaves the id, the question and the
// remaining positions at their defaults. The list is copied by index without growing the reading,
// so it must not hold more cards than a reading has positions.
TReading Reading(SpreadKind kind, TReadingTime time, std::vector<int> cards) {
  TReading reading;
  reading.spread = kind;
  reading.time = time;
  for (size_t i = 0; i < cards.size(); ++i) reading.cards[i] = static_cast<CardIndex>(cards[i]);
  return reading;
}

using Top = std::vector<std::pair<CardIndex, int>>;

// Built once and shared read-only by the tests. The February reading stands last, out of date
// order, so the months come out right only if they are sorted by date.
const std::vector<TReading>& SmallJournal() {
  static const std::vector<TReading> journal = {
      Reading(SpreadKind::kCross, {1997, 1, 10, 9, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
      // 22, 23 Wands, 36, 37 Cups, 50, 51 Swords, 64, 65 Pentacles
      Reading(SpreadKind::kCross, {1997, 3, 20, 9, 0, 0, 0}, {0, 1, 22, 23, 36, 37, 50, 51, 64, 65}),
      Reading(SpreadKind::kThree, {1997, 3, 30, 9, 0, 0, 0}, {0, 22, 77}),
      Reading(SpreadKind::kDay, {1997, 3, 31, 8, 0, 0, 0}, {0}),
      // 31 days before today: no longer among the last 30.
      Reading(SpreadKind::kDay, {1997, 2, 28, 8, 0, 0, 0}, {5}),
  };
  return journal;
}

TEST(JournalStats, TheFiguresOfASmallJournalAsCountedByHand) {
  const std::vector<TReading>& journal = SmallJournal();
  const TJournalStats stats = ComputeJournalStats(journal, {1997, 3, 31, 12, 0, 0, 0});
  EXPECT_EQ(stats.readings, 5);
  // Crosses, three-card spreads, day cards: their 2 * 10 + 3 + 2 * 1 cards make the 25 below.
  EXPECT_EQ(stats.readings_of_kind, (std::array<int, 3>{2, 1, 2}));
  EXPECT_EQ(stats.cards, 25);
  // Ten from the first cross, two from the second and one from each of the other three readings;
  // the remaining ten are split among the suits as 3 + 2 + 2 + 3.
  EXPECT_EQ(stats.major, 15);
  EXPECT_EQ(stats.suits, (std::array<int, 4>{3, 2, 2, 3}));
  EXPECT_EQ(stats.months, (std::vector<TMonthCount>{{1997, 1, 1}, {1997, 2, 1}, {1997, 3, 3}}));
  // Ties in the cards' order.
  EXPECT_EQ(TopCards(stats.all, kStatsTopCards),
            (Top{{0, 4}, {1, 2}, {5, 2}, {22, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}}));
  // Only the three readings from 20 to 31 March count here. They hold eleven different cards, and
  // 77, the last of those lying once, falls off the end of the ten.
  EXPECT_EQ(TopCards(stats.recent, kStatsTopCards),
            (Top{{0, 3}, {22, 2}, {1, 1}, {23, 1}, {36, 1}, {37, 1}, {50, 1}, {51, 1}, {64, 1}, {65, 1}}));

  const std::vector<std::string> lines = JournalStatsLines(stats);
  std::string text;
  // The lines are in CP437 and the expected texts in UTF-8, so they are converted first. The added
  // newline lets an expected text also fix where its line ends.
  for (const std::string& line : lines) text += platform::Cp437ToUtf8(line) + "\n";
  for (const std::string& shown : {
           std::string("5 Lesungen: 2 Kreuz, 1 drei Karten, 2 Tageskarten\n"),
           std::string("Karten, die immer wiederkehren\n"),
           std::string("   4  Der Narr                           3  Der Narr\n"),
           std::string("Große Arkana: 60,0 % von 25 Karten"),
           std::string("Stäbe 3   Kelche 2   Schwerter 2   Münzen 3\n"),
           std::string("1997-01: 1    1997-02: 1    1997-03: 3\n"),
       }) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
}

TEST(JournalStats, AnEmptyJournalHasNoCardsToShow) {
  const TJournalStats stats = ComputeJournalStats({}, {1997, 3, 31, 12, 0, 0, 0});
  EXPECT_EQ(stats.readings, 0);
  EXPECT_TRUE(TopCards(stats.all, kStatsTopCards).empty());
  const std::vector<std::string> lines = JournalStatsLines(stats);
  // The heading line must be there even without readings, since it is taken by index.
  EXPECT_EQ(platform::Cp437ToUtf8(lines[0]), "0 Lesungen: 0 Kreuz, 0 drei Karten, 0 Tageskarten");
}

// In a session: S on the journal screen shows the Auswertung of the journal's file by the
// program's clock, P prints its lines as text after its title, Esc goes back to the journal.
TEST(JournalStats, TheScreenPrintsItsLinesAsText) {
  testing_support::TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "tagebuch.jsonl";
  {
    // The inner block closes the stream, so the whole journal is on disk before the program loads
    // it.
    std::ofstream out(file, std::ios::binary);
    int id = 0;
    // Taken by value, because the shared journal is const and each reading still needs an id of
    // its own, "1" to "5".
    for (TReading reading : SmallJournal()) {
      reading.id = std::to_string(++id);
      out << ReadingToJsonLine(reading) << "\n";
    }
  }
  platform::LocalTime today;
  today.year = 1997;
  today.month = 3;
  today.day = 31;
  std::string printed;
  {
    // After P the first Esc leaves the Auswertung, the second the journal, and the third asks on
    // the board whether to quit, which J confirms.
    testing_support::ProgramEnvironment env("T S P Esc Esc Esc J", today);
    UseJournalFile(file);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunVestrel({"-k"}), 0);
    testing::internal::GetCapturedStdout();
    UseJournalFile(std::nullopt);
    printed = env.Printer().written;
  }
  std::string expected = "Auswertung\r\n\r\n";
  // Computed by the same functions the test above checks against hand counts, so this comparison
  // covers the way through the file, the clock and the printer. Both sides stay in CP437.
  for (const std::string& line : JournalStatsLines(ComputeJournalStats(SmallJournal(), {1997, 3, 31, 9, 0, 0, 0}))) {
    expected += line;
    expected += "\r\n";
  }
  EXPECT_EQ(printed, expected + "\f\r\n");
  EXPECT_EQ(ScreenState, kBoardScreen) << "Esc went back to the journal, and from there to the board";
}

}  // namespace
