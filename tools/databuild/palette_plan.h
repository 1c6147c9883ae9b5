// How the 82 palettes of vestrel.obj share their 256 entries. The two grid screens (record 40)
// and every card (records 42 + card) agree on entries 0..47: the sixteen standard colours and
// the colours of the browser's two decorations, so that frame, buttons, texts and decorations
// keep their colours when a card's palette is applied; entries 48..255 belong to the picture
// (record 40: a neutral ramp). The board (record 41) fixes the interface colours it draws with
// at the entries its drawing uses and shares the rest between its background and the 78
// thumbnails. Title and closing screens have palettes of their own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/start_palette.h"
#include "tools/databuild/quantise.h"

namespace databuild {

constexpr int kStandardEntries = 16;
constexpr int kFirstDecorationEntry = 16;
constexpr int kDecorationColours = 32;
constexpr int kFirstPictureEntry = 48;
constexpr int kPictureColours = 256 - kFirstPictureEntry;

// A colour the board's own drawing uses, at the entry it is drawn with.
struct InterfaceColour {
  int entry;
  Rgb6 colour;
};
// Panel face, edges, texts, the hotkey letter, the warning panel, the question field.
extern const std::array<InterfaceColour, 12> kBoardInterfaceColours;

// The colours a picture may be remapped to and the palette entry of each, with the whole
// palette record they belong to.
struct PlannedPalette {
  TPalette record{};
  std::vector<Rgb6> colours;
  std::vector<uint8_t> entries;

  // The picture's pixels as palette entries (dithered onto `colours`).
  std::vector<uint8_t> Remap(const RgbaImage& picture) const;
};

// kStandardColours as 6-bit colours.
std::vector<Rgb6> StandardColours();

// Entries 0..47 for the decorations: the standard colours and the decorations' own.
PlannedPalette DecorationPalette(std::span<const Rgb6> decoration_colours);
// Record 40: entries 0..47 as above, a grey ramp from black to white in 48..255.
TPalette GridPalette(std::span<const Rgb6> decoration_colours);
// Records 42 + card: entries 0..47 as above, the picture's own colours from 48.
PlannedPalette CardPalette(std::span<const Rgb6> decoration_colours, std::span<const Rgb6> picture_colours);
// Record 41: the interface colours at their entries, the shared colours in the others.
PlannedPalette BoardPalette(std::span<const Rgb6> shared_colours);
constexpr int kBoardSharedColours = 256 - static_cast<int>(kBoardInterfaceColours.size());
// Records 120, 121: the image's own colours from entry 0.
PlannedPalette ScreenPalette(std::span<const Rgb6> colours);

}  // namespace databuild
