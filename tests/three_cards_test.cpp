// Three cards in whole sessions: the question as for M, three distinct cards drawn by the
// program's clock, their form, the card view's meanings from cross positions 4, 1 and 6, and
// the reading reopened from the journal; the cross on the board stays as it was.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "deck/journal.h"
#include "deck/meaning_text.h"
#include "deck/reading_printout.h"
#include "deck/shared_state.h"
#include "deck/three_cards.h"
#include "journal/journal_list.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/input/screen_text_reading.h"
#include "shell/program.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;
using testing_support::TemporaryFolder;

struct SessionRun {
  std::string printed;
  std::vector<TextBlock> last_text;
};

// One whole session with the journal in file; cards: the draws in order, or the program's own
// generator when there are none.
SessionRun Session(const std::filesystem::path& file, const std::string& keys, const platform::LocalTime& start = {},
                   const std::deque<int>& cards = {}) {
  ProgramEnvironment env(keys, start);
  if (!cards.empty()) testing_support::UseScriptedDraws(cards);
  platform::ForgetRandomSeedings();
  UseJournalFile(file);
  testing::internal::CaptureStdout();
  int code = -1;
  std::string ended;
  try {
    code = RunVestrel({"-k"});
  } catch (const ProgramEnd& end) {
    ended = end.Message();
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << keys << ": " << ended;
  UseJournalFile(std::nullopt);
  platform::SetRandomSource(nullptr);
  return {env.Printer().written, {}};
}

std::vector<TReading> Journal(const std::filesystem::path& file) {
  UseJournalFile(file);
  std::vector<TReading> readings = LoadJournal();
  UseJournalFile(std::nullopt);
  return readings;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VESTREL_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string AsText(const std::string& cp437) {
  std::string text = platform::Cp437ToUtf8(cp437);
  std::erase(text, '\r');
  return text;
}

platform::LocalTime At(int hour, int minute, int second) {
  platform::LocalTime time;
  time.year = 1997;
  time.month = 3;
  time.day = 5;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return time;
}

TEST(ThreeCards, TheFormTheCrossUntouchedAndTheReadingReopenedFromTheJournal) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "tagebuch.jsonl";
  // A cross laid first (the waiver's draw, then its ten cards), then three cards asked.
  std::deque<int> draws = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 44, 58, 71};
  const SessionRun laid =
      Session(file, "M \"Kreuzfrage\" Enter V \"Wird mein Plan gelingen?\" Enter P Esc Esc J", At(14, 30, 0), draws);
  EXPECT_EQ(AsText(laid.printed), Fixture("three_cards_form.txt"));
  for (int p = 1; p <= kPositionCount; ++p) EXPECT_EQ(Spread[p], p - 1) << "the cross keeps position " << p;
  EXPECT_EQ(QuestionText, "Kreuzfrage");
  EXPECT_TRUE(SpreadLaid);

  const std::vector<TReading> readings = Journal(file);
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[1].spread, SpreadKind::kThree);
  EXPECT_EQ(readings[1].question, "Wird mein Plan gelingen?");
  EXPECT_NE(testing_support::ReadText(file).find("\"spread\":\"drei\",\"cards\":[44,58,71]"), std::string::npos);
  // The journal screen sends it on as its own form, not as a cross.
  EXPECT_EQ(ReadingFormPrintout(readings[1]), laid.printed);

  // A week later the journal's newest row opens the three cards again; their form is the one
  // printed when they were drawn, with that day's date.
  platform::LocalTime later = At(10, 0, 0);
  later.day = 12;
  const SessionRun reopened = Session(file, "T Enter P Esc Esc J", later);
  EXPECT_EQ(reopened.printed, laid.printed);
  EXPECT_FALSE(SpreadLaid) << "the cross of this run stays empty";
  EXPECT_EQ(Journal(file).size(), 2U);
  // Esc in the question keeps nothing.
  Session(file, "V \"weg\" Esc Esc J");
  EXPECT_EQ(Journal(file).size(), 2U);
}

// The meanings that explain the three places are the cross's positions 4, 1 and 6, and a card
// opened (by its digit or a tap) shows its general meaning and that position's meaning.
TEST(ThreeCards, EachPlaceIsExplainedByItsCrossPosition) {
  EXPECT_EQ(ThreeCardsCrossPosition(1), 4);
  EXPECT_EQ(ThreeCardsCrossPosition(2), 1);
  EXPECT_EQ(ThreeCardsCrossPosition(3), 6);
  struct Case {
    std::string open;
    CardIndex card;
    int position;
  };
  const std::vector<Case> cases = {{"1", 44, 4}, {"2", 58, 1}, {"3", 71, 6}, {"click=220,200", 58, 1}};
  for (const Case& c : cases) {
    ProgramEnvironment env;
    testing_support::UseScriptedDraws(std::deque<int>{44, 58, 71});
    std::vector<TextBlock> shown;
    platform::HeadlessBackend::Options options;
    options.key_script = "V \"Frage\" Enter " + c.open + " Esc Esc Esc J";
    options.at_snapshot = [&] {
      if (ScreenState == kThreeCardViewScreen) shown = platform::CurrentScreenText();
    };
    platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunVestrelToTheEnd({"-k"}), 0);
    testing::internal::GetCapturedStdout();
    platform::SetRandomSource(nullptr);
    std::string all;
    for (const TextBlock& block : shown) all += block.text + "\n";
    EXPECT_NE(all.find(platform::Cp437ToUtf8(MeaningLines(c.card, 0))), std::string::npos) << c.open;
    EXPECT_NE(all.find(platform::Cp437ToUtf8(MeaningLines(c.card, c.position))), std::string::npos) << c.open;
  }
}

// The cards drawn follow the program's clock (its hundredths when V is answered), as the
// cross's do: a table of start times and the cards each run draws.
TEST(ThreeCards, TheClockDecidesTheCardsDrawn) {
  struct Case {
    platform::LocalTime start;
    std::vector<int> cards;
  };
  const std::vector<Case> cases = {
      {At(9, 0, 0), {44, 58, 71}},
      {At(9, 0, 1), {43, 22, 33}},
      {At(21, 45, 30), {22, 47, 12}},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "tagebuch.jsonl";
    Session(file, "V \"Frage\" Enter Esc Esc J", c.start);
    const std::vector<TReading> readings = Journal(file);
    ASSERT_EQ(readings.size(), 1U);
    const std::vector<int> drawn(readings[0].cards.begin(), readings[0].cards.begin() + kThreeCardCount);
    EXPECT_EQ(drawn, c.cards);
  }
}

}  // namespace

namespace {

// The journal's rows say which spread a reading is: a cross its first and tenth card, three
// cards their first and the kind, a card of the day the kind in the question's place.
TEST(SpreadRows, EachKindIsToldInTheJournalsList) {
  TReading reading;
  reading.time = {1997, 3, 5, 14, 30, 0, 0};
  reading.question = "Frage";
  reading.cards = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    SpreadKind kind;
    std::string row;
  };
  const std::vector<Case> cases = {
      {SpreadKind::kCross, "05.03.1997 14:30 Frage                   Der Narr           Der Einsiedler"},
      {SpreadKind::kThree, "05.03.1997 14:30 Frage                   Der Narr           Drei Karten"},
      {SpreadKind::kDay, "05.03.1997 14:30 Tageskarte              Der Narr"},
  };
  for (const Case& c : cases) {
    reading.spread = c.kind;
    EXPECT_EQ(platform::Cp437ToUtf8(JournalRowText(reading)), c.row);
  }
}

}  // namespace
