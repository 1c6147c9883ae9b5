/*
 * Holds the one shared screen and copies colour triples into its registers, raising the generation
 * before it tells the backend.
 */
#include "platform/graph/screen.h"

#include <algorithm>

#include "platform/host/backend.h"

namespace platform {

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

void WriteColourRegisters(int first, int count, const uint8_t* rgb) {
  Screen& screen = TheScreen();
  first = std::clamp(first, 0, 256);
  // Clamped after first, so from entry 250 at most 6 are copied.
  count = std::clamp(count, 0, 256 - first);
  std::copy(rgb, rgb + 3 * count, screen.registers.begin() + 3 * first);
  ++screen.generation;
  ActiveBackend().ColourRegistersWritten();
}

}  // namespace platform
