// The palette set right after the display starts, and the sixteen standard colours that the
// widget kit's bevel rules assume in entries 0..15 of every grid-screen palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using TPalette = std::array<uint8_t, 768>;

// Entries 0..15: black, blue, green, cyan, red, magenta, grey (not brown), light grey, dark grey,
// and the light forms of 1..7, then white.
// clang-format off
constexpr std::array<std::array<uint8_t, 3>, 16> kStandardColours = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {32, 32, 32}, {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};
// clang-format on

constexpr TPalette MakeStartPalette() {
  TPalette palette{};
  auto set = [&palette](int entry, std::array<uint8_t, 3> rgb) {
    for (int i = 0; i < 3; ++i) palette[static_cast<std::size_t>(3 * entry + i)] = rgb[static_cast<std::size_t>(i)];
  };
  for (int e = 0; e < 16; ++e) {
    set(e, kStandardColours[static_cast<std::size_t>(e)]);
    set(16 + e, e == 6 ? std::array<uint8_t, 3>{42, 21, 0} : kStandardColours[static_cast<std::size_t>(e)]);
  }
  set(32, {63, 63, 63});
  for (int e = 33; e <= 254; ++e) set(e, {63, 39, 31});
  set(255, {30, 30, 30});
  return palette;
}

inline constexpr TPalette StartPalette = MakeStartPalette();
