// What each position of the cross stands for, in the words of the page of positions: one or
// two lines per position, keys of the catalogue. The page draws them; the board and the
// browser say them in their screen text.
#pragma once

#include <span>
#include <string>

#include "texts/text_keys.h"

// The lines of position 1..10.
std::span<const TextKey> PositionWordLines(int position);
// The lines of the position joined by a blank, in code page 437.
std::string PositionWords(int position);
