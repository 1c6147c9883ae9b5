// The widget kit: panels, buttons with hotkey letters, labels and boxed texts, drawn straight
// onto the screen, and the error beep. Every routine gives back the drawing colour it found;
// DrawBoxedText and DrawButton also the text settings. Bevel colours follow from the face
// colour and assume the sixteen standard colours in entries 0..15.
#pragma once

#include <string>
#include <string_view>

#include "platform/graph/graph.h"

void SaveTextSettings(int& colour, TextSettingsType& settings);
void RestoreTextSettings(int colour, const TextSettingsType& settings);

// A falling tone from 150 Hz to 50 Hz in 21 steps of 15 ms; the speaker is off afterwards.
void Beep();

// Draws caption with the current text settings; a letter marked "~X~" is drawn again in
// yellow (14). highlight draws the caption in white (15).
void DrawHotkeyText(int x, int y, std::string_view caption, bool highlight);
// The text on a box of boxColour that covers it, descenders included.
void DrawBoxedText(int x, int y, std::string_view text, int box_colour, int text_colour);
// The text on a box sized for cells characters of the 8x8 font.
void DrawLabel(int x, int y, int box_colour, int text_colour, std::string_view text, int cells);
// value right-aligned in at least width characters, on a label box of width cells.
void DrawNumberLabel(int x, int y, int box_colour, int text_colour, int value, int width);
// A sunken field: dark top and left edges, light bottom and right.
void DrawInsetField(int x1, int y1, int x2, int y2, int colour);
// A raised panel with a groove two pixels inside its edge.
void DrawPanel(int x1, int y1, int x2, int y2, int colour);
// An enabled button whose caption marks a letter is a hot area for that key (upper case);
// drawn disabled or without one, any hot area over it is dropped. A button without a caption
// leaves the hot areas alone.
void DrawButton(int x1, int y1, int x2, int y2, int colour, std::string_view caption, bool enabled, bool highlight);
// A solid box; the drawing colour is not touched.
void FillBox(int x1, int y1, int x2, int y2, int colour);

// The caption without its first two tildes, and the overlay that puts the hotkey letter on
// its place (empty when the caption does not mark exactly one letter).
struct HotkeyParts {
  std::string text;
  std::string overlay;
};
HotkeyParts SplitHotkey(std::string_view caption);
