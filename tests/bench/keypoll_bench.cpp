// Benchmark, not a test: how much processor the sdl backend uses while the program polls the
// keyboard in a busy loop, as every screen does while it waits. Run under a display.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/host/backend.h"
#include "platform/input/keyboard.h"

namespace {

// User plus system time of the whole process, so threads the backend or its libraries start count
// too.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  try {
    platform::InstallBackend(platform::MakeBackendFromSettings());
    InstallUserDriver("Svga256", [] { return 2; });
    RegisterBGIdriver(Svga256Driver());
    // With kDetect the BGI takes driver and mode from detection, here the function installed
    // above, so the 0 in mode is only a start value.
    int driver = kDetect;
    int mode = 0;
    InitGraph(driver, mode, "");
    SetFillStyle(kSolidFill, 7);
    Bar(100, 100, 300, 200);
    // Both clocks start after the window is set up and drawn, which keeps the start-up cost out of
    // the figure.
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = CpuSeconds();
    long polls = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
      // ReadKey waits when no key is there, so it is called only after KeyPressed; the key itself
      // is discarded.
      if (KeyPressed()) ReadKey();
      ++polls;
    }
    // Measured afresh, since the last poll can run past the requested time.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpu_start;
    // 100 is one core fully busy: 0.05 s of processor time in 10 s gives 0.5, which meets the
    // goal.
    const double percent = 100.0 * cpu / wall;
    char measured[64];
    std::snprintf(measured, sizeof measured, "%.2f %% (%ld polls in %.0f s)", percent, polls, wall);
    std::printf("%-52s %-44s %-24s %s\n", "CPU while a loop polls the keyboard (sdl)", measured,
                "at most 1 % of a core", percent <= 1.0 ? "ok" : "MISSED");
    platform::ActiveBackend().Shutdown();
    return percent <= 1.0 ? 0 : 1;
  } catch (const ProgramEnd& end) {
    std::fprintf(stderr, "%s\n", end.Message().c_str());
    return end.ExitCode();
  }
}
