// The display in 640x480 with 256 colours, the colour registers and the fades with which
// every screen appears and disappears.
#pragma once

#include <cstdint>

#include "graphics/start_palette.h"

// The palette of the screen now shown; the screens load their palette record into it.
extern TPalette CurrentPalette;
// All zero; the screens that start from black set it before they draw.
extern TPalette BlackPalette;

// Starts the graphics library with the in-memory SVGA256 driver in the given mode (2:
// 640x480x256) and sets the start palette.
void OpenDisplay(uint8_t mode);
// The detection routine of the "Svga256" driver: the stored mode on VGA or MCGA, else -11.
int DetectDisplay();
// Writes all 256 colour registers at once.
void SetPalette(const TPalette& palette);
// Fades from black to palette (fade_out false) or from palette to black, in steps, waiting
// delay_ms after each. The palette is only read. A component above 65 is run-time error 215.
void FadePalette(bool fade_out, const TPalette& palette, uint8_t steps, uint16_t delay_ms);

// Every screen fades with these.
constexpr uint8_t kFadeSteps = 20;
constexpr uint16_t kFadeDelayMs = 10;
