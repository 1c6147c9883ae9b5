// The printed spread form: the title, the date with the question, the cross of the ten
// positions with the card names in their boxes, then each position's meaning.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "deck/journal_reading.h"
#include "deck/shared_state.h"

constexpr int kFormPageRows = 24;
// Rows 1..24 of the form as printed (entry 0 unused), code page 437.
using TFormPage = std::array<std::string, kFormPageRows + 1>;

// Where a position's card names go: the centre column of its box and the rows of the
// title and the subtitle (columns and rows counted from 1).
struct FormNamePlace {
  int centre_column;
  int title_row;
  int subtitle_row;
};
// Indexed 1..10.
extern const std::array<FormNamePlace, kPositionCount + 1> FormNamePlaces;

// " 5. 3.1997  "question"": day and month in two columns and the year in four, blank-padded,
// cut to the form's width.
std::string FormDateLine(uint16_t day, uint16_t month, uint16_t year, std::string_view question);
// Writes text into row centred on centre_column; an even-length text has its extra
// character right of the centre. Only the text's own columns change.
void PlaceFormName(std::string& row, int centre_column, std::string_view text);
// The template rows with the date line and every card's two name lines in its box.
TFormPage BuildFormPage(const TSpread& spread, const std::string& date_line);

// After the meanings of the form: an empty line and the note's lines up to its last one
// that is not empty; nothing for an empty note.
void PrintReadingNote(const TReadingNote& note);
// Prints the form for Spread and QuestionText with today's date (a reopened reading's own
// date), the ten meanings and the reading's note, ending with a form feed. Only for a
// complete spread.
void PrintSpreadForm();
// The same form for a reading of the journal: its cards, its question, the date it was laid
// and its note.
void PrintReadingForm(const TReading& reading);
