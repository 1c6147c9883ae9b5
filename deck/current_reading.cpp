/*
 * Converts between the board's shared state and a journal reading, and remembers in CurrentReading
 * which one the board shows. KeepBoardReading stores the board as a new reading, and ReopenReading
 * puts a stored one back. NoteChanged keeps the remembered id and note in step afterwards.
 */
#include "deck/current_reading.h"

#include "deck/journal.h"
#include "deck/shared_state.h"
#include "platform/dos/timing.h"
#include "platform/journal/unique_token.h"
#include "texts/catalogue.h"

// An empty id means that no reading is remembered.
TCurrentReading CurrentReading;

TReading ReadingOfTheBoard(bool entered) {
  uint16_t year = 0, month = 0, day = 0, day_of_week = 0;
  uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  GetDate(year, month, day, day_of_week);
  GetTime(hour, minute, second, hundredths);
  TReading reading;
  reading.time = {year, month, day, hour, minute, second, hundredths};
  reading.id = NewReadingId(reading.time);
  reading.question = QuestionText.substr(0, kReadingQuestionLength);
  // Spread counts from 1 and cards from 0, so position 10 goes to index 9.
  for (int p = 1; p <= kPositionCount; ++p) reading.cards[static_cast<size_t>(p - 1)] = Spread[p];
  reading.entered = entered;
  // The waiver is recorded just for spreads that were not entered by hand.
  reading.rule_waived = !entered && AnySpreadAllowed;
  return reading;
}

void KeepBoardReading(bool entered) {
  const TReading reading = ReadingOfTheBoard(entered);
  CurrentReading = {reading.id, std::nullopt, {}};
  AddReading(reading);
}

void ReopenReading(const TReading& reading) {
  // Flags left from the previous spread would otherwise mark cards that are not on the board.
  CardUsed.fill(false);
  for (int p = 1; p <= kPositionCount; ++p) {
    Spread[p] = reading.cards[static_cast<size_t>(p - 1)];
    CardUsed[Spread[p]] = true;
  }
  SpreadLaid = true;
  QuestionText = ShownQuestion(reading);
  AnySpreadAllowed = reading.rule_waived;
  // The time is set here but empty in KeepBoardReading, which tells a reopened reading from a new
  // one.
  CurrentReading = {reading.id, reading.time, reading.note};
}

// Compares with both languages, since the reading may have been kept in the other edition.
std::string ShownQuestion(const TReading& reading) {
  const bool own_spread = reading.question == WordsIn(Edition::kGerman, TextKey::kOwnSpread) ||
                          reading.question == WordsIn(Edition::kEnglish, TextKey::kOwnSpread);
  return reading.entered && own_spread ? Words(TextKey::kOwnSpread) : reading.question;
}

void NoteChanged(std::string_view id_before, const TReading& reading) {
  // A change to some other reading leaves the board's alone; the id is compared as it was before
  // the change because it may change too.
  if (CurrentReading.id.empty() || id_before != CurrentReading.id) return;
  CurrentReading.id = reading.id;
  CurrentReading.note = reading.note;
}
