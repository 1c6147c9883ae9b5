// Benchmark, not a test: the program's timed waits on the real clock of the sdl backend, in a
// window under a display. A fade of 20 steps of 10 ms takes 200 to 210 ms; the title and
// closing screens stay for 15 s (within 0.5 %) between their fade-in and their fade-out.
// Run where vestrel.obj can be found (the build folder).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/title_screens.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/host/backend.h"
#include "tests/fixtures/forwarding_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The sdl backend with a stopwatch on every colour-register write.
class TimedBackend final : public testing_support::ForwardingBackend {
 public:
  using ForwardingBackend::ForwardingBackend;

  void ColourRegistersWritten() override {
    writes.push_back(Clock::now());
    ForwardingBackend::ColourRegistersWritten();
  }

  std::vector<Clock::time_point> writes;
};

bool Report(const std::string& figure, const std::string& measured, const std::string& goal, bool ok) {
  std::printf("%-52s %-44s %-24s %s\n", figure.c_str(), measured.c_str(), goal.c_str(), ok ? "ok" : "MISSED");
  std::fflush(stdout);
  return ok;
}

std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// The longest pause between two register writes of a full screen: the time it is shown
// between the last step of its fade-in and the first of its fade-out.
bool MeasureFullScreen(TimedBackend& backend, const char* name, void (*show)()) {
  backend.writes.clear();
  const Clock::time_point start = Clock::now();
  show();
  const double whole = MsBetween(start, Clock::now());
  double held = 0;
  for (size_t i = 1; i < backend.writes.size(); ++i)
    held = std::max(held, MsBetween(backend.writes[i - 1], backend.writes[i]));
  return Report(std::string(name) + ", shown between its fades (sdl)",
                Format("%.3f s (whole screen %.2f s)", held / 1000, whole / 1000), "15 s +- 0.5 %",
                held >= 14925 && held <= 15075);
}

}  // namespace

int main(int argc, char** argv) {
  const int fades = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
  try {
    auto timed = std::make_unique<TimedBackend>(platform::MakeSdlBackend());
    TimedBackend& backend = *timed;
    platform::InstallBackend(std::move(timed));
    OpenDisplay(2);
    TPalette palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 64);
    SetFillStyle(kSolidFill, 7);
    Bar(100, 100, 539, 379);

    std::vector<double> took;
    for (int i = 0; i < fades; ++i) {
      const Clock::time_point start = Clock::now();
      FadePalette(i % 2 == 1, palette, kFadeSteps, kFadeDelayMs);
      took.push_back(MsBetween(start, Clock::now()));
    }
    std::sort(took.begin(), took.end());
    bool ok = Report("fade of 20 steps of 10 ms, wall time (sdl)",
                     Format("%.1f ms (%.1f to %.1f ms)", took[took.size() / 2], took.front(), took.back()) + " x" +
                         std::to_string(fades),
                     "200 to 210 ms", took.front() >= 200 && took.back() <= 210);
    ok = MeasureFullScreen(backend, "title screen", ShowTitleScreen) && ok;
    ok = MeasureFullScreen(backend, "closing screen", ShowClosingScreen) && ok;
    CloseGraph();
    platform::ActiveBackend().Shutdown();
    return ok ? 0 : 1;
  } catch (const ProgramEnd& end) {
    platform::ActiveBackend().Shutdown();
    std::fprintf(stderr, "%s\n", end.Message().c_str());
    return end.ExitCode() == 0 ? 1 : end.ExitCode();
  }
}
