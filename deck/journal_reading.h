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
// the wrong kind, a card outside 0..77 or twice, a time that is no time, a question or note
// with a control character (below the blank, DEL, or U+0080..U+009F).
std::optional<TReading> ReadingFromJsonLine(std::string_view line);

// What a line of the journal file is. A line of another version (a JSON object whose
// version is a number other than this one) is no reading this program reads, and no damage
// either: it stays in the file as it is.
enum class JournalLineKind { kReading, kOtherVersion, kBlank, kBroken };
struct TJournalLine {
  JournalLineKind kind = JournalLineKind::kBroken;
  std::optional<TReading> reading;  // for kReading
};
TJournalLine ParseJournalLine(std::string_view line);

// A reading's own line with its id and note set anew and every other field, those this
// program does not know too, as the line had it. Nothing when line is no JSON object.
std::optional<std::string> RewrittenReadingLine(std::string_view line, std::string_view id, const TReadingNote& note);

// Newest first; readings of the same moment by id.
bool NewerReading(const TReading& a, const TReading& b);
