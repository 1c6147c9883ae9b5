/*
 * Passes three font images held in memory to the graphics library, so that selecting them later
 * needs no font file.
 */
#include "graphics/fonts.h"

#include <cstdint>
#include <span>

#include "platform/graph/graph.h"

// The font files, embedded at build time.
std::span<const uint8_t> StrokedFontTrip();
std::span<const uint8_t> StrokedFontGoth();
std::span<const uint8_t> StrokedFontSans();

void RegisterProgramFonts() {
  RegisterBGIfont(StrokedFontTrip());
  RegisterBGIfont(StrokedFontGoth());
  RegisterBGIfont(StrokedFontSans());
}
