// What the journal shows over time (Auswertung): how often each card came up, over all
// readings and over the last 30 days, the share of Major Arcana against the 22 of 78 chance
// would give, the four suits and the readings per month. Figures, then their words: the screen
// draws the lines, publishes them as its text and prints them.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "deck/journal_reading.h"

constexpr int kStatsRecentDays = 30;
constexpr size_t kStatsTopCards = 10;

struct TMonthCount {
  int year = 0;
  int month = 0;
  int readings = 0;
  bool operator==(const TMonthCount&) const = default;
};

struct TJournalStats {
  int readings = 0;
  std::array<int, 3> readings_of_kind{};  // by SpreadKind: cross, three cards, card of the day
  std::array<int, kCardCount> all{};      // how often each card came up
  std::array<int, kCardCount> recent{};   // the same in the last 30 days, today included
  int cards = 0;                          // every card of every reading
  int major = 0;                          // of them Major Arcana
  std::array<int, 4> suits{};             // Stäbe, Kelche, Schwerter, Münzen
  std::vector<TMonthCount> months;        // oldest first, only months with readings
};

TJournalStats ComputeJournalStats(const std::vector<TReading>& readings, const TReadingTime& today);
// The n most frequent cards with their counts, most first, a tie by the cards' order; cards that
// never came up are left out.
std::vector<std::pair<CardIndex, int>> TopCards(const std::array<int, kCardCount>& counts, size_t n);
// The figures as lines of text in code page 437, as the screen shows and the printer prints them.
std::vector<std::string> JournalStatsLines(const TJournalStats& stats);
