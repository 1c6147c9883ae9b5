// A one-line text editor in graphics mode: a prompt, a sunken field of max_len character
// cells of the 8x8 font, the text and a blinking caret. The caller selects font 0, size 1,
// left/top justification before calling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/screen_text.h"

// Draws the prompt, the field and the text; leaves the drawing colour at 0.
void DrawEditField(int x, int y, uint8_t max_len, std::string_view text, std::string_view prompt, int colour);
// Whether Enter ends the editing on an empty text too (a line of a note may stay empty).
enum class EmptyText { kRefused, kAccepted };
// Edits text in place until Enter (on a non-empty text, unless empty is accepted) or Esc;
// returns 13 or 27. The screen text of the layer in force is words_before, then the text as
// typed so far as a field.
uint8_t EditLine(int x, int y, uint8_t max_len, std::string& text, std::string_view prompt, int colour,
                 EmptyText empty = EmptyText::kRefused, const std::vector<TextBlock>& words_before = {});
