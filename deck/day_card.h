// The card of the day (Tageskarte): one card a calendar day of the program's clock. The first
// time on a day it is drawn and kept in the journal as a reading of its own kind; the rest of
// the day the journal's reading of the day gives it again (without a journal, this run keeps it).
#pragma once

#include <string>

#include "deck/journal_reading.h"

// The moment now by the program's clock.
TReadingTime ClockNow();
// Today's reading of the card of the day: found in the journal, else drawn and kept.
TReading TodaysCardReading();
// The card of the day's screen shows reading (one of the journal's) the next time it opens,
// in place of today's.
void ReopenDayCard(const TReading& reading);
// The reading the screen shows now: the one reopened, once, else today's.
TReading DayCardToShow();
// "3.1.2027": the date of a reading as the day card's screen and printout show it.
std::string DayCardDateText(const TReadingTime& time);
// The printout of the card of the day: the form's title line, "Tageskarte vom 3.1.2027", the
// card's general meaning and a form feed, as the card printout prints a card.
void PrintDayCard(const TReading& reading);
