// A journal line keeps the time its reading was laid at; a line whose time no clock could show
// is not a reading.
#include <gtest/gtest.h>

#include <string>

#include "deck/journal_reading.h"

namespace {

TReading ReadingAt(const TReadingTime& time) {
  TReading reading;
  reading.id = "19970305T14301234-3f2a9c0d5e6b7a81";
  reading.time = time;
  reading.question = "Frage";
  for (int p = 0; p < kPositionCount; ++p) reading.cards[static_cast<size_t>(p)] = static_cast<CardIndex>(p);
  return reading;
}

TEST(JournalReading, AnImpossibleTimeIsRefusedAndEveryRealOneKept) {
  const std::string line = ReadingToJsonLine(ReadingAt({1997, 3, 5, 14, 30, 12, 34}));
  const std::string written = "1997-03-05T14:30:12.34";
  ASSERT_NE(line.find(written), std::string::npos) << line;
  struct Case {
    const char* time;
    bool kept;
  };
  const Case cases[] = {
      {"1997-03-05T24:00:00.00", false},  // hour 24
      {"1997-03-05T14:60:00.00", false},  // minute 60
      {"1997-03-05T14:30:60.00", false},  // second 60
      {"1997-02-30T14:30:12.34", false},  // 30 February
      {"1997-02-29T14:30:12.34", false},  // 1997 is no leap year
      {"1900-02-29T14:30:12.34", false},  // nor is 1900
      {"1997-04-31T14:30:12.34", false}, {"1997-00-05T14:30:12.34", false}, {"1997-03-00T14:30:12.34", false},
      {"1996-02-29T23:59:59.99", true},  {"2000-02-29T00:00:00.00", true},  {"1997-12-31T23:59:59.99", true},
      {"1997-04-30T00:00:00.00", true},
  };
  for (const Case& c : cases) {
    std::string changed = line;
    changed.replace(changed.find(written), written.size(), c.time);
    EXPECT_EQ(ReadingFromJsonLine(changed).has_value(), c.kept) << c.time;
  }
}

}  // namespace
