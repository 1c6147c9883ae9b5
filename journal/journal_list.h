// The list of the journal screen: which reading is selected and which rows are shown, and
// the text of one row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deck/journal_reading.h"

constexpr int kJournalListRows = 28;

// selected and top index the readings shown newest first; top is the first row shown.
struct JournalListCursor {
  int selected = 0;
  int top = 0;
};

// Whether the scan code moves the cursor: the arrows up and down, PgUp, PgDn, Home, End.
bool MovesJournalCursor(uint8_t scan_code);
// Moves by the key within count readings and scrolls so that the selected row is shown.
void MoveJournalCursor(JournalListCursor& cursor, uint8_t scan_code, int count);
// Keeps the cursor inside a list that has changed to count readings.
void ClampJournalCursor(JournalListCursor& cursor, int count);

// "05.03.1997 14:30 Wird mein Plan gelingen? Der Magier         Zehn Kelche", code page 437:
// date and time, the question cut to fit and the short names of the cards in positions 1
// and 10, in columns.
std::string JournalRowText(const TReading& reading);

// text in lines of at most columns characters, broken after a blank where there is one in
// the line, else within a word (a long path).
std::vector<std::string> WrappedText(const std::string& text, size_t columns);
