// A small program for the real-window smoke test: opens the sdl backend, draws a known frame,
// says "ready", then prints the code of every key it reads, one a line, until Esc.
#include <array>
#include <cstdio>

#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "platform/host/backend.h"
#include "platform/input/keyboard.h"

int main() {
  try {
    platform::InstallBackend(platform::MakeBackendFromSettings());
    InstallUserDriver("Svga256", [] { return 2; });
    RegisterBGIdriver(Svga256Driver());
    int driver = kDetect;
    int mode = 0;
    InitGraph(driver, mode, "");
    std::array<uint8_t, 768> palette{};
    palette[3 * 1 + 0] = 63;  // 1 red
    palette[3 * 2 + 1] = 63;  // 2 green
    palette[3 * 3 + 2] = 40;  // 3 dark blue
    platform::WriteColourRegisters(0, 256, palette.data());
    SetFillStyle(kSolidFill, 1);
    Bar(0, 0, 639, 479);
    SetFillStyle(kSolidFill, 2);
    Bar(270, 215, 369, 264);  // 100 x 50
    SetColor(3);
    Rectangle(0, 0, 639, 479);
    // The frame reaches the window when the program next waits.
    while (KeyPressed()) ReadKey();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
      const uint8_t key = ReadKey();
      std::printf("%d\n", key);
      std::fflush(stdout);
      if (key == 27) break;
    }
    platform::ActiveBackend().Shutdown();
  } catch (const ProgramEnd& end) {
    platform::ActiveBackend().Shutdown();
    if (!end.Message().empty()) std::fprintf(stderr, "%s\n", end.Message().c_str());
    return end.ExitCode();
  }
  return 0;
}
