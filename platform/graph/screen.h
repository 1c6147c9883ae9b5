// The display memory that the graphics library draws into and the backends present: one
// byte per pixel and the 256 colour registers of 6-bit red, green and blue.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graph/screen_size.h"

namespace platform {

struct Screen {
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::array<uint8_t, 768> registers{};
  // Bumped by every change of pixels or registers, so a backend presents only what changed.
  uint64_t generation = 0;
};

Screen& TheScreen();

// The video BIOS block write of colour registers: count entries from first, three bytes each.
void WriteColourRegisters(int first, int count, const uint8_t* rgb);

}  // namespace platform
