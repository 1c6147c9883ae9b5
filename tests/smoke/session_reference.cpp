// The headless half of the real-window session test: VESTREL as the program runs it in the
// headless backend (VESTREL_KEYS, VESTREL_SNAPSHOTS, VESTREL_CLOCK, VESTREL_PRINTER), which
// also keeps the title and closing screens as they stand after their fade-in, since those
// screens never wait for a key: hold-1.png and hold-2.png in the snapshot folder.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/png.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "platform/host/backend.h"
#include "platform/host/printer_target.h"
#include "platform/settings.h"
#include "shell/program.h"
#include "tests/fixtures/forwarding_backend.h"

namespace {

constexpr unsigned kFullScreenShownMs = 15000;

// The headless backend from the settings, with a snapshot where a full screen is shown.
class HoldingBackend final : public testing_support::ForwardingBackend {
 public:
  HoldingBackend(std::unique_ptr<platform::Backend> inner, std::string folder)
      : ForwardingBackend(std::move(inner)), folder_(std::move(folder)) {}

  void Delay(unsigned ms) override {
    if (ms == kFullScreenShownMs) {
      const platform::Screen& screen = platform::TheScreen();
      platform::WritePalettePng(folder_ + "/hold-" + std::to_string(++holds_) + ".png", screen.pixels, 640, 480,
                                screen.registers);
    }
    ForwardingBackend::Delay(ms);
  }

 private:
  std::string folder_;
  int holds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    const auto folder = platform::Setting("VESTREL_SNAPSHOTS");
    if (platform::Setting("VESTREL_VIDEO").value_or("") != "headless" || !folder) {
      std::fprintf(stderr, "needs VESTREL_VIDEO=headless and VESTREL_SNAPSHOTS\n");
      return 1;
    }
    platform::InstallBackend(std::make_unique<HoldingBackend>(platform::MakeBackendFromSettings(), *folder));
    platform::InstallPrinterTarget(platform::MakePrinterTarget(platform::Setting("VESTREL_PRINTER").value_or("none")));
    const int code = RunVestrel(arguments);
    platform::FinishPrinting();
    platform::ActiveBackend().Shutdown();
    return code;
  } catch (const ProgramEnd& end) {
    platform::ActiveBackend().Shutdown();
    if (!end.Message().empty()) std::fprintf(stderr, "%s\n", end.Message().c_str());
    return end.ExitCode();
  }
}
