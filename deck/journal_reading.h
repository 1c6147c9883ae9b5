// One reading of the journal (Tagebuch) and its line in the journal file: a JSON object in
// UTF-8 with a version field, one per line. The one writer and the one reader of that layout.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "deck/cards.h"

constexpr int kReadingFormatVersion = 1;
constexpr int kNoteLines = 3;
constexpr size_t kNoteLineLength = 60;
constexpr size_t kReadingQuestionLength = 60;

// The moment a reading was laid, by the program's clock.
struct TReadingTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  auto operator<=>(const TReadingTime&) const = default;
};

using TReadingNote = std::array<std::string, kNoteLines>;

struct TReading {
  std::string id;  // unique across devices: the time and a random token
  TReadingTime time;
  std::string question;                           // code page 437, at most 60 characters
  std::array<CardIndex, kPositionCount> cards{};  // positions 1..10 in order
  bool entered = false;                           // laid by hand and entered, not laid by the program
  bool rule_waived = false;                       // the Major Arcana rule did not hold for it
  TReadingNote note;                              // code page 437, each line at most 60 characters
  bool operator==(const TReading&) const = default;
};

// "1997-03-05T14:30:12.34".
std::string ReadingTimeText(const TReadingTime& time);
std::optional<TReadingTime> ParseReadingTime(std::string_view text);

std::string ReadingToJsonLine(const TReading& reading);
// Nothing when the line is not a reading of this version: not JSON, a field missing or of
// the wrong kind, a card outside 0..77 or twice, a time that is no time.
std::optional<TReading> ReadingFromJsonLine(std::string_view line);

// Newest first; readings of the same moment by id.
bool NewerReading(const TReading& a, const TReading& b);
