#include "tools/databuild/palette_plan.h"

#include <algorithm>
#include <stdexcept>

namespace databuild {

// Chosen for legibility on the board: dark ink on light parchment, light letters on the deep
// red of the warning panel, a red hotkey letter that still stands out from the parchment.
const std::array<InterfaceColour, 12> kBoardInterfaceColours = {{
    {254, {60, 56, 46}},  // panel face: light parchment
    {75, {63, 62, 56}},   // light edge, and the text of the warning panel
    {226, {30, 22, 12}},  // dark edge
    {116, {6, 6, 14}},    // text: dark ink
    {45, {46, 4, 4}},     // hotkey letter: red
    {204, {34, 4, 6}},    // warning face: deep red
    {215, {54, 22, 20}},  // warning light edge
    {83, {16, 2, 2}},     // warning dark edge
    {14, {4, 8, 20}},     // typed question: ink
    {0, {0, 0, 0}},       // black
    {8, {21, 21, 21}},    // question field, dark edge
    {15, {63, 63, 63}},   // question field, light edge
}};

namespace {

void Put(TPalette& palette, int entry, Rgb6 c) {
  palette[static_cast<size_t>(3 * entry)] = c.r;
  palette[static_cast<size_t>(3 * entry + 1)] = c.g;
  palette[static_cast<size_t>(3 * entry + 2)] = c.b;
}

void AddColours(PlannedPalette& planned, std::span<const Rgb6> colours, int first_entry, int room) {
  if (static_cast<int>(colours.size()) > room)
    throw std::invalid_argument("more colours than the palette has room for");
  for (size_t i = 0; i < colours.size(); ++i) {
    const int entry = first_entry + static_cast<int>(i);
    Put(planned.record, entry, colours[i]);
    planned.colours.push_back(colours[i]);
    planned.entries.push_back(static_cast<uint8_t>(entry));
  }
}

}  // namespace

std::vector<uint8_t> PlannedPalette::Remap(const RgbaImage& picture) const {
  std::vector<uint8_t> pixels = RemapDithered(picture, colours);
  for (uint8_t& p : pixels) p = entries[p];
  return pixels;
}

std::vector<Rgb6> StandardColours() {
  std::vector<Rgb6> colours;
  for (const auto& c : kStandardColours) colours.push_back({c[0], c[1], c[2]});
  return colours;
}

PlannedPalette DecorationPalette(std::span<const Rgb6> decoration_colours) {
  PlannedPalette planned;
  AddColours(planned, StandardColours(), 0, kStandardEntries);
  AddColours(planned, decoration_colours, kFirstDecorationEntry, kDecorationColours);
  return planned;
}

TPalette GridPalette(std::span<const Rgb6> decoration_colours) {
  TPalette palette = DecorationPalette(decoration_colours).record;
  for (int i = 0; i < kPictureColours; ++i) {
    const auto grey = static_cast<uint8_t>((i * 63 + (kPictureColours - 1) / 2) / (kPictureColours - 1));
    Put(palette, kFirstPictureEntry + i, {grey, grey, grey});
  }
  return palette;
}

PlannedPalette CardPalette(std::span<const Rgb6> decoration_colours, std::span<const Rgb6> picture_colours) {
  PlannedPalette planned;
  planned.record = DecorationPalette(decoration_colours).record;
  AddColours(planned, picture_colours, kFirstPictureEntry, kPictureColours);
  return planned;
}

PlannedPalette BoardPalette(std::span<const Rgb6> shared_colours) {
  PlannedPalette planned;
  std::array<bool, 256> fixed{};
  for (const InterfaceColour& c : kBoardInterfaceColours) {
    Put(planned.record, c.entry, c.colour);
    planned.colours.push_back(c.colour);
    planned.entries.push_back(static_cast<uint8_t>(c.entry));
    fixed[static_cast<size_t>(c.entry)] = true;
  }
  if (static_cast<int>(shared_colours.size()) > kBoardSharedColours)
    throw std::invalid_argument("too many board colours");
  int entry = 0;
  for (const Rgb6& colour : shared_colours) {
    while (fixed[static_cast<size_t>(entry)]) ++entry;
    Put(planned.record, entry, colour);
    planned.colours.push_back(colour);
    planned.entries.push_back(static_cast<uint8_t>(entry));
    ++entry;
  }
  return planned;
}

PlannedPalette ScreenPalette(std::span<const Rgb6> colours) {
  PlannedPalette planned;
  AddColours(planned, colours, 0, 256);
  return planned;
}

}  // namespace databuild
