// A printer that fails while a printout is on its way, in a whole session run as the program
// runs: every target ends the program with run-time error 160, the window closes first, and
// the message names the target that failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/key_script.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/host/printer_target.h"
#include "platform/input/key_buffer.h"
#include "platform/input/test_hooks.h"
#include "shell/program.h"
#include "tests/fixtures/private_cupsd.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWindowCloses = "[the window closes]\n";

// The headless backend, which also says on standard error when the window closes, so that
// the order of the closing and the message can be read off what was written.
class ClosingBackend final : public platform::Backend {
 public:
  explicit ClosingBackend(platform::HeadlessBackend::Options options) : headless_(std::move(options)) {}
  void PumpEvents() override { headless_.PumpEvents(); }
  void IdleAfterEmptyPoll() override { headless_.IdleAfterEmptyPoll(); }
  void WaitForKey() override { headless_.WaitForKey(); }
  void Delay(unsigned ms) override { headless_.Delay(ms); }
  void ColourRegistersWritten() override { headless_.ColourRegistersWritten(); }
  void Tone(unsigned hz) override { headless_.Tone(hz); }
  platform::LocalTime Now() override { return headless_.Now(); }
  uint64_t Milliseconds() override { return headless_.Milliseconds(); }
  std::optional<uint8_t> PrinterStatusOverride() override { return headless_.PrinterStatusOverride(); }
  void Shutdown() override {
    headless_.Shutdown();
    std::fputs(kWindowCloses, stderr);
  }

 private:
  platform::HeadlessBackend headless_;
};

// Lays a spread and prints its form from the board (its printout has 2908 bytes), or prints
// the card of position 1 from the browser. The board asks the printer while it waits; the
// hook runs just before the last key, the one that prints, is typed.
constexpr const char* kPrintTheForm = "M \"Wie geht es weiter?\" Enter wait=10 P";
constexpr const char* kPrintACard = "M \"Wie geht es weiter?\" Enter D 1 D";

// The spread the sessions lay, so that the printouts always have the same length.
constexpr std::array<int, 10> kLaid = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};

struct Session {
  int exit_code = 0;
  std::string standard_error;
};

Session RunSession(const std::string& printer, const std::string& script,
                   const std::function<void()>& before_print = {}) {
  platform::InstallPrinterTarget(platform::MakePrinterTarget(printer));
  platform::HeadlessBackend::Options options;
  options.key_script = script;
  const std::vector<platform::KeyToken> tokens = platform::ParseKeyScript(script);
  const auto keys = std::count_if(tokens.begin(), tokens.end(),
                                  [](const auto& token) { return token.kind == platform::KeyToken::Kind::kKeys; });
  auto typed = std::make_shared<long>(0);
  options.at_snapshot = [=] {
    if (++*typed == keys && before_print) before_print();
  };
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::make_unique<ClosingBackend>(std::move(options)));
  testing_support::UseScriptedDraws(kLaid);  // never the one-in-five waiver
  Session session;
  testing::internal::CaptureStderr();
  session.exit_code = RunVestrelToTheEnd({"-k"});
  session.standard_error = testing::internal::GetCapturedStderr();
  return session;
}

void ExpectError160Naming(const Session& session, const std::string& target) {
  EXPECT_EQ(session.exit_code, kErrorPrinterWrite) << session.standard_error;
  const std::string message = "Runtime error 160: printer write failed (" + target;
  EXPECT_EQ(session.standard_error.substr(0, std::string(kWindowCloses).size() + message.size()),
            kWindowCloses + message)
      << session.standard_error;
}

// Files may grow to this size while the limit is set: a printout stops in its middle, as on a
// full disk. A write past it fails instead of raising the signal that would kill the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

class PrinterFault : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::SetRandomSource(nullptr);
    platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
  }
  testing_support::ProgramEnvironment env_;
};

TEST_F(PrinterFault, RawFileFillsUpInTheMiddleOfTheForm) {
  const fs::path file = env_.Folder() / "lpt1";
  Session session;
  {
    FileSizeLimit limit(1500);
    session = RunSession("raw:" + file.string(), kPrintTheForm);
  }
  ExpectError160Naming(session, "raw:" + file.string() + ": File too large)");
  EXPECT_EQ(fs::file_size(file), 1500U) << "what went out before the failure stays";
}

// A device that takes the first thousand bytes and then goes away, like a printer switched
// off: its pipe holds one page of memory (4096 bytes), so of the form printed twice the
// second printout cannot go out whole.
TEST_F(PrinterFault, RawDeviceGoesAwayInTheMiddleOfTheForm) {
  const fs::path fifo = env_.Folder() / "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  ::fcntl(reader, F_SETFL, 0);
  std::thread printer([reader] {
    char buffer[1000];
    size_t taken = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (taken < sizeof buffer && std::chrono::steady_clock::now() < give_up) {
      const ssize_t got = ::read(reader, buffer, sizeof buffer - taken);
      if (got > 0) {
        taken += static_cast<size_t>(got);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // no writer yet
      }
    }
    ::close(reader);
  });
  // The second form goes out once the device has gone.
  const Session session =
      RunSession("raw:" + fifo.string(), std::string(kPrintTheForm) + " P", [&] { printer.join(); });
  ExpectError160Naming(session, "raw:" + fifo.string() + ": the reader closed the pipe)");
}

TEST_F(PrinterFault, PdfFolderFillsUpWhileTheCardIsWritten) {
  const fs::path folder = env_.Folder() / "printouts";
  fs::create_directory(folder);
  Session session;
  {
    FileSizeLimit limit(1500);
    session = RunSession("pdf:" + folder.string(), kPrintACard);
  }
  ExpectError160Naming(session, "pdf:" + folder.string());
  EXPECT_NE(session.standard_error.find(".pdf: File too large)"), std::string::npos) << "the reason is named";
  EXPECT_TRUE(fs::is_empty(folder)) << "no half-written PDF stays behind";
}

TEST_F(PrinterFault, CupsServerGoesAwayJustBeforeTheForm) {
  testing_support::PrivateCupsd cupsd({{"vestrel-test", true, true}});
  if (!cupsd.Started()) GTEST_SKIP() << "no private cupsd for the CUPS tests: " << cupsd.Problem();
  // The board knows the queue as ready from its last question to the server, less than a
  // second ago, when P comes.
  const Session session = RunSession("cups:vestrel-test", kPrintTheForm, [&] { cupsd.Stop(); });
  ExpectError160Naming(session, "cups:vestrel-test: ");
}

// A port that reports a ready printer where there is none.
TEST_F(PrinterFault, NoPrinterBehindAReadyPort) {
  const Session session = RunSession("none", std::string("printer=90 ") + kPrintTheForm);
  ExpectError160Naming(session, "none)");
}

}  // namespace
