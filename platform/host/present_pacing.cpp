/*
 * Builds a table of 256 opaque 32-bit colours from three register bytes per entry.
 */
#include "platform/host/present_pacing.h"

namespace platform {

std::array<uint32_t, 256> ColourTable(std::span<const uint8_t, 768> registers, ChannelOrder order) {
  const int red_shift = order == ChannelOrder::kRedHigh ? 16 : 0;
  // Red and blue trade places, with shifts 16 and 0 or 0 and 16, while green stays at 8.
  const int blue_shift = 16 - red_shift;
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = 0xFF000000U | (uint32_t{ScaleRegister(registers[3 * i])} << red_shift) |
                 (uint32_t{ScaleRegister(registers[3 * i + 1])} << 8) |
                 (uint32_t{ScaleRegister(registers[3 * i + 2])} << blue_shift);
  }
  return colours;
}

}  // namespace platform
