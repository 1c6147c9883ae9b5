/*
 * Starts the graphics display and controls what is visible by rewriting all 256 colour registers.
 * OpenDisplay must run first, since SetPalette and the fades built on it write to the display it
 * starts. A fade never touches pixels: it scales every colour component between zero and its
 * target.
 */
#include "graphics/display.h"

#include <array>
#include <cmath>

#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"

TPalette CurrentPalette{};
TPalette BlackPalette{};

namespace {

// The mode OpenDisplay asked for, handed to the detection routine.
uint8_t requested_mode = 0;

}  // namespace

// Takes no arguments, so the wanted mode reaches it through requested_mode.
int DetectDisplay() {
  int adapter = 0;
  int mode = 0;
  DetectGraph(adapter, mode);
  return (adapter == kAdapterVga || adapter == kAdapterMcga) ? requested_mode : kGraphError;
}

void OpenDisplay(uint8_t mode) {
  // Stored before InitGraph, because automatic detection calls DetectDisplay from inside it.
  requested_mode = mode;
  InstallUserDriver("Svga256", DetectDisplay);
  RegisterBGIdriver(Svga256Driver());
  int driver = kDetect;
  int graph_mode = 0;
  InitGraph(driver, graph_mode, "");
  SetPalette(StartPalette);
}

void SetPalette(const TPalette& palette) { platform::WriteColourRegisters(0, 256, palette.data()); }

// With steps 0 the loop is skipped and the end palette is written at once.
void FadePalette(bool fade_out, const TPalette& palette, uint8_t steps, uint16_t delay_ms) {
  const TPalette target = palette;
  std::array<uint16_t, 768> step{};
  std::array<uint16_t, 768> acc{};
  for (size_t i = 0; i < target.size(); ++i) {
    // Thousandths in 16 bits: P * 1000 no longer fits above 65.
    if (target[i] > 65) RunError(kErrorArithmeticOverflow, "fading a palette component above 65");
    // A component of 10 over 20 steps gives 500, so it rises by one every second step. Truncation
    // keeps the sum within the target, so a fade out cannot drop below zero and wrap.
    if (steps > 0) step[i] = static_cast<uint16_t>(std::trunc((static_cast<double>(target[i]) / steps) * 1000.0));
    acc[i] = fade_out ? static_cast<uint16_t>(target[i] * 1000) : 0;
  }
  TPalette shown{};
  for (int j = 1; j <= steps; ++j) {
    for (size_t i = 0; i < target.size(); ++i) {
      acc[i] = static_cast<uint16_t>(fade_out ? acc[i] - step[i] : acc[i] + step[i]);
      shown[i] = static_cast<uint8_t>(acc[i] / 1000);
    }
    SetPalette(shown);
    if (delay_ms > 0) Delay(delay_ms);
  }
  // End on the exact palette, whatever the truncation of the steps lost.
  SetPalette(fade_out ? TPalette{} : target);
}
