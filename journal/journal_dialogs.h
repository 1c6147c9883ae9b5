// The journal screen's two modal steps: the Ja/Nein question before a reading is deleted and
// the editing of a reading's note under the list.
#pragma once

#include "deck/journal_reading.h"

// True on J; N, Enter and Esc say no.
bool ConfirmDeleteReading();
// Where the three lines of a note stand: line i's field is the line editor's at
// (kNoteX, NoteLineY(i)).
constexpr int kNoteX = 8;
constexpr int NoteLineY(int line) { return 340 + 14 * line; }
// Draws the note's three lines in their fields (empty fields when there is no reading).
void DrawNote(const TReadingNote& note);
// Edits the three lines one after another, each ended by Enter; Esc gives up the whole
// edit. True when the note was confirmed, with note changed in place.
bool EditNote(TReadingNote& note);
