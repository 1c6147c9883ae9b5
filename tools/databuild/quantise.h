// Reducing rendered pictures to palette colours with libimagequant: choosing the colours
// (for one picture or for several that share them, around colours that must be kept) and
// remapping a picture onto given colours with dithering. Colours are the display's 6-bit
// register values throughout.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/databuild/rgba_image.h"

namespace databuild {

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;  // 0..63 each
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

// A colour of the artwork (8 bits per component) at the display's precision.
constexpr Rgb6 ToRgb6(uint8_t r, uint8_t g, uint8_t b) {
  return {static_cast<uint8_t>(r >> 2), static_cast<uint8_t>(g >> 2), static_cast<uint8_t>(b >> 2)};
}

// Rounds every pixel to the nearest colour the display can show. Done before choosing and
// remapping, so that a flat field of the artwork stays flat instead of being dithered between
// the two display colours around it.
void RoundToDisplay(RgbaImage& picture);

// Chooses up to `free_colours` colours for the pictures together, besides the `kept` colours,
// which the pictures may use as well. Returns only the free colours chosen (possibly fewer);
// never one of the kept colours.
std::vector<Rgb6> ChooseColours(std::span<const RgbaImage* const> pictures, int free_colours,
                                std::span<const Rgb6> kept = {});

// The picture's pixels as indices into `colours` (at most 256), Floyd-Steinberg dithered.
std::vector<uint8_t> RemapDithered(const RgbaImage& picture, std::span<const Rgb6> colours);

}  // namespace databuild
