#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/spread_board_screen.h"
#include "deck/shared_state.h"
#include "platform/host/printer_target.h"
#include "tests/fixtures/forwarding_backend.h"
#include "tests/test_support.h"

namespace {

// The headless backend, counting the idle screens' sleeps until a key.
class SleepCountingBackend final : public testing_support::ForwardingBackend {
 public:
  SleepCountingBackend(std::unique_ptr<platform::Backend> inner, int& sleeps)
      : ForwardingBackend(std::move(inner)), sleeps_(sleeps) {}
  void SleepUntilKey() override {
    ++sleeps_;
    ForwardingBackend::SleepUntilKey();
  }

 private:
  int& sleeps_;
};

// A printer that is always ready, as the browser's is.
class AlwaysReadyPrinter final : public platform::PrinterTarget {
 public:
  uint8_t Status() override { return platform::kPrinterStatusReady; }
  bool StatusNeverChanges() const override { return true; }
  bool Write(std::string_view) override { return true; }
  std::string Describe() const override { return "always ready"; }
};

struct IdleCase {
  const char* name;
  bool printer_fixed;
  const char* script;
  bool sleeps;
};

// The board sleeps until a key only when the printer cannot change, neither when a printer
// can go off line nor when the key script may change its status; the same script takes the
// same virtual time either way.
TEST(IdleSleep, TheBoardSleepsOnlyWhileNothingButAKeyCanChangeIt) {
  const IdleCase cases[] = {
      {"fixed printer", true, "wait=50 Esc J", true},
      {"printer that can go off line", false, "wait=50 Esc J", false},
      {"status from the key script", true, "printer=90 wait=50 Esc J", false},
  };
  std::map<std::string, uint64_t> virtual_ms;
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ProgramEnvironment environment;
    if (c.printer_fixed) platform::InstallPrinterTarget(std::make_unique<AlwaysReadyPrinter>());
    int sleeps = 0;
    platform::HeadlessBackend::Options options;
    options.key_script = c.script;
    auto headless = std::make_unique<platform::HeadlessBackend>(options);
    platform::HeadlessBackend& inner = *headless;
    platform::InstallBackend(std::make_unique<SleepCountingBackend>(std::move(headless), sleeps));
    ScreenState = kBoardScreen;
    SpreadBoardScreen();

    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(sleeps > 0, c.sleeps);
    const auto [first, inserted] = virtual_ms.emplace(c.script, inner.VirtualMs());
    if (!inserted) {
      EXPECT_EQ(inner.VirtualMs(), first->second);
    }
  }
}

}  // namespace
