// The card of the day in whole sessions: the same card all day across runs by the program's
// clock, a new one the next day, one journal line a day, and its printout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deck/journal.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "shell/program.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;
using testing_support::TemporaryFolder;

platform::LocalTime At(int day, int hour) {
  platform::LocalTime time;
  time.year = 1997;
  time.month = 3;
  time.day = day;
  time.hour = hour;
  return time;
}

// One whole session with the journal in file, the cards drawn as the script says; returns
// what it printed.
std::string Session(const std::filesystem::path& file, const std::string& keys, const platform::LocalTime& start,
                    std::deque<int> cards) {
  ProgramEnvironment env(keys, start);
  testing_support::UseScriptedDraws(std::move(cards));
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
  return env.Printer().written;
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

// The printout as a reader sees it: UTF-8 lines without CR.
std::string AsText(const std::string& cp437) {
  std::string text = platform::Cp437ToUtf8(cp437);
  std::erase(text, '\r');
  return text;
}

TEST(DayCard, TheSameCardAllDayANewOneTheNextAndOneJournalLineADay) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "tagebuch.jsonl";
  const std::string morning = Session(file, "K D Esc Esc J", At(5, 9), {17});
  EXPECT_EQ(AsText(morning), Fixture("day_card_printout.txt"));
  // Later that day, in another run: the journal's card again, whatever the generator says.
  const std::string evening = Session(file, "K D A K D Esc Esc J", At(5, 21), {40, 41});
  EXPECT_EQ(evening, morning + morning);
  std::vector<TReading> readings = Journal(file);
  ASSERT_EQ(readings.size(), 1U);
  EXPECT_EQ(readings[0].spread, SpreadKind::kDay);
  EXPECT_EQ(readings[0].cards[0], 17);
  EXPECT_EQ(readings[0].question, "");
  // The next day draws anew and keeps a line of its own.
  const std::string next = Session(file, "K D Esc Esc J", At(6, 8), {40});
  EXPECT_NE(AsText(next).find("Tageskarte vom 6.3.1997"), std::string::npos);
  readings = Journal(file);
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[1].cards[0], 40);
  EXPECT_NE(testing_support::ReadText(file).find("\"spread\":\"tag\",\"cards\":[40]"), std::string::npos);

  // Reopened from the journal a day later (the older row second), the first day's card prints as
  // it did that day, and the cross's spread stays empty.
  const std::string reopened = Session(file, "T Down Enter D A Esc J", At(7, 10), {});
  EXPECT_EQ(reopened, morning);
  EXPECT_FALSE(SpreadLaid);
  EXPECT_EQ(Journal(file).size(), 2U);
}

// Journal lines of each kind: a cross without "spread" (every line written before there were
// other kinds) is written back byte for byte; a card of the day names its kind and holds one
// card; a line whose cards do not fit its kind is broken; a kind this program does not know
// stays in the file untouched, as a newer version's line does.
TEST(SpreadLines, EachKindIsReadAndWrittenBackAsItWas) {
  const std::string cross =
      R"({"version":1,"id":"a","time":"1997-03-05T14:30:12.34","question":"Frage","cards":[12,0,45,3,77,21,30,8,64,1],"kind":"laid","rule_waived":false,"note":[]})";
  const std::string day =
      R"({"version":1,"id":"b","time":"1997-03-05T09:00:00.00","question":"","spread":"tag","cards":[17],"kind":"laid","rule_waived":false,"note":[]})";
  for (const std::string& line : {cross, day}) {
    const std::optional<TReading> reading = ReadingFromJsonLine(line);
    ASSERT_TRUE(reading) << line;
    EXPECT_EQ(ReadingToJsonLine(*reading), line);
  }
  EXPECT_EQ(ReadingFromJsonLine(cross)->spread, SpreadKind::kCross);
  EXPECT_EQ(ReadingFromJsonLine(day)->cards[0], 17);
  struct Case {
    std::string line;
    JournalLineKind kind;
  };
  const std::vector<Case> cases = {
      {R"({"version":1,"id":"c","time":"1997-03-05T09:00:00.00","question":"","spread":"tag","cards":[17,3],"kind":"laid"})",
       JournalLineKind::kBroken},
      {R"({"version":1,"id":"d","time":"1997-03-05T09:00:00.00","question":"","spread":"drei","cards":[1,2,3,4,5,6,7,8,9,10],"kind":"laid"})",
       JournalLineKind::kBroken},
      {R"({"version":1,"id":"e","time":"1997-03-05T09:00:00.00","question":"","spread":"drei","cards":[1,2,1],"kind":"laid"})",
       JournalLineKind::kBroken},
      {R"({"version":1,"id":"f","time":"1997-03-05T09:00:00.00","question":"","spread":7,"cards":[1],"kind":"laid"})",
       JournalLineKind::kBroken},
      {R"({"version":1,"id":"g","time":"1997-03-05T09:00:00.00","question":"","spread":"keltisch","cards":[1],"kind":"laid"})",
       JournalLineKind::kOtherVersion},
      {R"({"version":1,"id":"h","time":"1997-03-05T09:00:00.00","question":"Q","spread":"drei","cards":[4,1,6],"kind":"laid"})",
       JournalLineKind::kReading},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseJournalLine(c.line).kind, c.kind) << c.line;
}

}  // namespace
