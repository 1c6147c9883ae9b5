// The reading the board shows, as the journal knows it: kept when a spread is laid or
// entered, taken from the journal when one is reopened. Its printed form carries a reopened
// reading's own date and the reading's note.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deck/journal_reading.h"

struct TCurrentReading {
  std::string id;                        // empty: the board's spread is no reading yet
  std::optional<TReadingTime> own_date;  // set for a reopened reading: the date its form prints
  TReadingNote note;
};
extern TCurrentReading CurrentReading;

// The spread, the question and the rule's waiver now on the board as a new reading of this
// moment; kept in the journal and made the current reading.
TReading ReadingOfTheBoard(bool entered);
void KeepBoardReading(bool entered);
// The reading on the board again: its spread, question and waiver, SpreadLaid and CardUsed.
void ReopenReading(const TReading& reading);
// A reading's question as the edition in use shows it: the words that stand for a spread
// entered by hand (kept as the edition of its entry wrote them) in this edition's words, a
// typed question as it was typed.
std::string ShownQuestion(const TReading& reading);
// A note changed in the journal (and with it the id, for a copied line): the current
// reading's printout follows it.
void NoteChanged(std::string_view id_before, const TReading& reading);
