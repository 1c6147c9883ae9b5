// Rendering the meaning texts: a text is walked token by token, its words looked up in the
// dictionary and joined with single blanks (each word followed by one blank), one line per
// line end, to the screen or to the printer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "deck/cards.h"

// The tables a walk reads: the built-in ones, or small ones of a test.
struct MeaningTableView {
  std::span<const int16_t> start;   // by MeaningIndex
  std::span<const int16_t> tokens;  // counted from 1; entry 0 unused
};
const MeaningTableView& BuiltInMeaningTables();
void UseMeaningTables(const MeaningTableView& tables);
void UseBuiltInMeaningTables();

constexpr int MeaningIndex(CardIndex card, int position) { return card * 11 + position; }

// Calls emit for every line of the text, with first true for the line before the first line
// end. Lines hold at most 255 characters.
void WalkMeaning(CardIndex card, int position, const std::function<void(const std::string& line, bool first)>& emit);

// Draws the text with the caller's font and justification, the first line at (x, y), each
// further line 15 pixels lower, in colour (which stays set).
void DrawMeaning(int x, int y, CardIndex card, int position, int colour);
// Prints the text, its first line after the position right-aligned in two columns and " - ".
void PrintMeaningNumbered(CardIndex card, int position);
// As PrintMeaningNumbered, but the general meaning (position 0) is printed without prefix.
void PrintMeaningForCard(CardIndex card, int position);
// The text as WalkMeaning gives it, each line without the blank that closes its last word,
// the lines joined by '\n'; what the screen text says of a meaning.
std::string MeaningLines(CardIndex card, int position);
