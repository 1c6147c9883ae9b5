// What each position of the cross stands for, in the words of the page of positions: one or
// two lines per position (UTF-8). The page draws them; the board and the browser say them in
// their screen text.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The lines of position 1..10.
std::span<const std::string_view> PositionWordLines(int position);
// The lines of the position joined by a blank.
std::string PositionWords(int position);
