/*
 * Counts cards, suits, kinds and months over the readings and lays the figures out as lines of
 * text. ComputeJournalStats goes through the readings once and fills TJournalStats;
 * JournalStatsLines reads nothing but that result, with TopCards picking the cards for both
 * columns. The date comes in as a parameter, so the same readings and day give the same figures.
 * Widths are counted in bytes, which works because the lines are in code page 437.
 */
#include "deck/journal_stats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/dos/cp437.h"
#include "texts/catalogue.h"

namespace {

// Days since 1 March of year 0 in the Gregorian calendar, for the distance of two dates.
int DayNumber(int year, int month, int day) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the end of the year. 28 February 2000 gives 730483 and 1 March 2000 gives 730485, leaving
  // 730484 for the 29th.
  const int y = month <= 2 ? year - 1 : year;
  const int era_year = y;
  const int shifted_month = month <= 2 ? month + 9 : month - 3;
  return era_year * 365 + era_year / 4 - era_year / 100 + era_year / 400 + (153 * shifted_month + 2) / 5 + day - 1;
}

// A text longer than width is left whole, not cut.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string Percent(int part, int whole) {
  char text[16];
  // 100.0 makes this a floating-point division: 22 of 78 gives "28.2". With no cards at all the
  // share is 0.0 instead of a division by zero.
  std::snprintf(text, sizeof text, "%.1f", whole == 0 ? 0.0 : 100.0 * part / whole);
  std::string shown = text;
  // The German edition writes a decimal comma.
  if (CurrentEdition() == Edition::kGerman) std::replace(shown.begin(), shown.end(), '.', ',');
  return shown;
}

std::string Cp437(const std::string& utf8) { return platform::Utf8ToCp437(utf8); }

}  // namespace

TJournalStats ComputeJournalStats(const std::vector<TReading>& readings, const TReadingTime& today) {
  TJournalStats stats;
  const int today_number = DayNumber(today.year, today.month, today.day);
  // A map keyed by year and month, so that the months come out oldest first whatever the order of
  // the readings.
  std::map<std::pair<int, int>, int> months;
  for (const TReading& reading : readings) {
    ++stats.readings;
    ++stats.readings_of_kind[static_cast<size_t>(reading.spread)];
    ++months[{reading.time.year, reading.time.month}];
    const int age = today_number - DayNumber(reading.time.year, reading.time.month, reading.time.day);
    // Ages 0 to 29 count: on 5 March 1997 that reaches back to 4 February. A reading dated after
    // today has a negative age and counts in the totals but not here.
    const bool recent = age >= 0 && age < kStatsRecentDays;
    const int count = SpreadKindCardCount(reading.spread);
    for (int i = 0; i < count; ++i) {
      const CardIndex card = reading.cards[static_cast<size_t>(i)];
      ++stats.all[static_cast<size_t>(card)];
      if (recent) ++stats.recent[static_cast<size_t>(card)];
      ++stats.cards;
      // Each card goes either to major or to one suit, so major and the four suits together make
      // up cards.
      if (IsMajorArcana(card)) {
        ++stats.major;
      } else {
        ++stats.suits[static_cast<size_t>(CardSuit(card))];
      }
    }
  }
  for (const auto& [month, count] : months) stats.months.push_back({month.first, month.second, count});
  return stats;
}

std::vector<std::pair<CardIndex, int>> TopCards(const std::array<int, kCardCount>& counts, size_t n) {
  std::vector<std::pair<CardIndex, int>> cards;
  for (int c = 0; c < kCardCount; ++c)
    if (counts[static_cast<size_t>(c)] > 0)
      cards.emplace_back(static_cast<CardIndex>(c), counts[static_cast<size_t>(c)]);
  // The cards were added in their own order and the sort is stable, which settles ties: with
  // counts 2, 5 and 2 for cards 3, 7 and 9 and n = 2, the result is 7, then 3.
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (cards.size() > n) cards.resize(n);
  return cards;
}

std::vector<std::string> JournalStatsLines(const TJournalStats& stats) {
  constexpr size_t kColumn = 38;
  std::vector<std::string> lines;
  lines.push_back(
      Cp437(FilledWordsUtf8(TextKey::kStatsReadings,
                            {std::to_string(stats.readings), std::to_string(stats.readings_of_kind[0]),
                             std::to_string(stats.readings_of_kind[1]), std::to_string(stats.readings_of_kind[2])})));
  lines.emplace_back();
  lines.push_back(Words(TextKey::kStatsRecurring));
  lines.push_back(Padded(Words(TextKey::kStatsAllTime), kColumn) + Words(TextKey::kStatsLast30Days));
  const auto all = TopCards(stats.all, kStatsTopCards);
  const auto recent = TopCards(stats.recent, kStatsTopCards);
  const auto entry = [](const std::pair<CardIndex, int>& card) {
    char count[16];
    std::snprintf(count, sizeof count, "%4d  ", card.second);
    return count + CardShortName(card.first);
  };
  // Runs to the longer of the two lists. Where the left one has ended, an empty padded text keeps
  // the right column in its place.
  for (size_t i = 0; i < std::max(all.size(), recent.size()); ++i) {
    std::string line = Padded(i < all.size() ? entry(all[i]) : std::string(), kColumn);
    if (i < recent.size()) line += entry(recent[i]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  lines.emplace_back();
  lines.push_back(Cp437(
      FilledWordsUtf8(TextKey::kStatsMajorShare, {Percent(stats.major, stats.cards), std::to_string(stats.cards)})));
  lines.push_back(
      Cp437(FilledWordsUtf8(TextKey::kStatsSuits, {std::to_string(stats.suits[0]), std::to_string(stats.suits[1]),
                                                   std::to_string(stats.suits[2]), std::to_string(stats.suits[3])})));
  lines.emplace_back();
  lines.push_back(Words(TextKey::kStatsPerMonth));
  std::string line;
  for (const TMonthCount& month : stats.months) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d: %d", month.year, month.month, month.readings);
    // The 4 is the gap between two months. With one-digit counts a month takes 10 characters, so
    // five fill 66 and a sixth would make 80, over the limit of 76.
    if (!line.empty() && line.size() + 4 + std::char_traits<char>::length(text) > 76) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : "    ") + std::string(text);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
