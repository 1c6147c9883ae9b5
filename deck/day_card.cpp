/*
 * Draws one random card per calendar day and gives the same reading back for the rest of that day.
 * TodaysCardReading asks the journal first, then the reading this run holds, and draws when
 * neither has one for today. DayCardToShow lets a reading left by ReopenDayCard go before that.
 * Both held readings live in function-local statics, so they last as long as the run.
 */
#include "deck/day_card.h"

#include <optional>
#include <utility>

#include "deck/journal.h"
#include "deck/meaning_text.h"
#include "deck/spread_form_template.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/dos/timing.h"
#include "texts/catalogue.h"

namespace {

bool SameDay(const TReadingTime& a, const TReadingTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The day's reading this run drew, for a run without a journal.
std::optional<TReading>& DrawnThisRun() {
  static std::optional<TReading> reading;
  return reading;
}

std::optional<TReading>& Reopened() {
  static std::optional<TReading> reading;
  return reading;
}

}  // namespace

TReadingTime ClockNow() {
  uint16_t year = 0, month = 0, day = 0, day_of_week = 0;
  uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  GetDate(year, month, day, day_of_week);
  GetTime(hour, minute, second, hundredths);
  return {year, month, day, hour, minute, second, hundredths};
}

TReading TodaysCardReading() {
  // The clock is read once, so the search, the new reading's time and its id all speak of the same
  // day even across midnight.
  const TReadingTime now = ClockNow();
  // The first of the day's readings, should two copies of the program have drawn one each.
  std::optional<TReading> found;
  for (TReading& reading : LoadJournal()) {
    if (reading.spread != SpreadKind::kDay || !SameDay(reading.time, now)) continue;
    // The comparison is strict, so of two readings with equal times the one earlier in the journal
    // stays.
    if (!found || reading.time < found->time) found = std::move(reading);
  }
  if (found) return *found;
  // Reached when the journal is off, could not be read or no longer holds the day's reading. The
  // date is compared again because a run that goes on past midnight must draw a new card.
  if (DrawnThisRun() && SameDay(DrawnThisRun()->time, now)) return *DrawnThisRun();
  TReading reading;
  reading.time = now;
  reading.id = NewReadingId(now);
  reading.spread = SpreadKind::kDay;
  reading.cards[0] = static_cast<CardIndex>(Random(kCardCount));
  // Held before the journal is tried, and AddReading's result is not used: when saving fails, the
  // next call in this run still finds this card instead of drawing another.
  DrawnThisRun() = reading;
  AddReading(reading);
  return reading;
}

void ReopenDayCard(const TReading& reading) { Reopened() = reading; }

TReading DayCardToShow() {
  // The exchange empties the slot as it reads it, so the next call falls through to today's card.
  if (std::optional<TReading> reading = std::exchange(Reopened(), std::nullopt)) return *reading;
  return TodaysCardReading();
}

std::string DayCardDateText(const TReadingTime& time) {
  return std::to_string(time.day) + "." + std::to_string(time.month) + "." + std::to_string(time.year);
}

void PrintDayCard(const TReading& reading) {
  Lst.WriteLn(SpreadFormTemplate()[1]);
  Lst.WriteLn();
  Lst.WriteLn(platform::Utf8ToCp437(FilledWordsUtf8(TextKey::kDayCardDate, {DayCardDateText(reading.time)})));
  Lst.WriteLn();
  PrintMeaningForCard(reading.cards[0], 0);
  Lst.WriteLn();
  Lst.Write('\f');
  Lst.WriteLn();
}
