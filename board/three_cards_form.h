// The printed form of three cards, in the style of the cross's form: the title line, the date
// with the question, the three boxes side by side with the card names, then each place's words
// and the card's meaning in the cross position that explains it.
#pragma once

#include <array>
#include <string>

#include "deck/journal_reading.h"

// Rows 1..8 of the form's head (entry 0 unused): title, blank, date line, blank, the boxes.
constexpr int kThreeFormHeadRows = 8;
std::array<std::string, kThreeFormHeadRows + 1> BuildThreeCardsFormHead(const TReading& reading);
// The whole form with its own date, ending with a form feed.
void PrintThreeCardsForm(const TReading& reading);
