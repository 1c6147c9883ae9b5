// No printer target can hang the program: a pipe nobody reads, a CUPS server that accepts the
// connection and never answers, a folder where a device should be, a missing folder. Each
// target gives its answer in time, says on standard error why it is not ready, and a write
// that cannot go on ends in run-time error 160 instead of waiting for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "graphics/printer_ready.h"
#include "platform/dos/printer.h"
#include "platform/dos/termination.h"
#include "shell/program.h"
#include "tests/fixtures/private_cupsd.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A CUPS server that takes connections and never answers: a listening socket nobody accepts on.
class DeafServer {
 public:
  explicit DeafServer(const fs::path& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(fd_, 16), 0);
  }
  ~DeafServer() { ::close(fd_); }
  DeafServer(const DeafServer&) = delete;
  DeafServer& operator=(const DeafServer&) = delete;

 private:
  int fd_ = -1;
};

class PrinterBounds : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::StartHeadless(); }
  void TearDown() override { platform::InstallPrinterTarget(platform::MakePrinterTarget("none")); }
  testing_support::TemporaryFolder folder_;
};

TEST_F(PrinterBounds, EveryTargetAnswersInTimeAndSaysWhyItIsNotReady) {
  const fs::path f = folder_.Path();
  struct Case {
    std::string setting;
    std::function<void()> prepare;
    std::string problem;  // the end of the line on standard error
  };
  const std::vector<Case> cases = {
      {"raw:" + (f / "fifo").string(), [&] { ::mkfifo((f / "fifo").c_str(), 0600); }, "nobody reads from it"},
      {"raw:" + f.string(), [] {}, "it is a folder"},
      {"raw:" + (f / "gone/lpt1").string(), [] {}, "the folder does not exist"},
      {"pdf:" + (f / "gone").string(), [] {}, "the folder does not exist"},
      {"text:" + (f / "file").string(), [&] { std::ofstream(f / "file") << "x"; }, "it is not a folder"},
      {"cups:vestrel", [] {}, " did not answer within 3 s"},  // the deaf server below
      {"cups", [] {}, " did not answer within 3 s"},
  };
  DeafServer deaf(f / "deaf.sock");
  testing_support::CupsClientEnvironment deaf_client(f / "deaf.sock", f);
  for (const Case& c : cases) {
    c.prepare();
    testing::internal::CaptureStderr();
    const auto started = Clock::now();
    platform::InstallPrinterTarget(platform::MakePrinterTarget(c.setting));
    const bool ready = PrinterReady();
    const auto took = Clock::now() - started;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ready) << c.setting;
    EXPECT_LT(took, std::chrono::seconds(5)) << c.setting;
    const std::string line = "VESTREL: printer " + c.setting + " is not ready: ";
    EXPECT_TRUE(said.starts_with(line) && said.ends_with(c.problem + "\n")) << c.setting << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line, once: " << said;
  }
}

// The line on standard error comes when the printer stops being ready, once, and again the
// next time it stops.
TEST_F(PrinterBounds, APrinterThatStopsBeingReadySaysSoOnce) {
  const fs::path printouts = folder_.Path() / "Ausdrücke";
  fs::create_directory(printouts);
  testing::internal::CaptureStderr();
  platform::InstallPrinterTarget(platform::MakePrinterTarget("pdf:" + printouts.string()));
  std::vector<bool> ready;
  for (const bool there : {true, false, false, true, false}) {
    if (there) fs::create_directory(printouts);
    if (!there) fs::remove(printouts);
    ready.push_back(PrinterReady());
  }
  const std::string line = "VESTREL: printer pdf:" + printouts.string() + " is not ready: the folder does not exist\n";
  EXPECT_EQ(ready, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line);
}

// A device that took the printout's beginning and then takes nothing more: after five seconds
// of real time without a byte taken, the write is given up. The program's own clock does not
// stand in for the device's: it does not move meanwhile.
TEST_F(PrinterBounds, APipeThatStopsReadingEndsInRunTimeError160) {
  const fs::path fifo = folder_.Path() / "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  platform::InstallPrinterTarget(platform::MakePrinterTarget("raw:" + fifo.string()));
  ASSERT_TRUE(PrinterReady());
  auto& backend = testing_support::StartHeadless();
  const uint64_t before = backend.VirtualMs();
  const auto started = Clock::now();
  std::string message;
  int code = 0;
  try {
    Lst.Write(std::string(8192, 'x'));
  } catch (const ProgramEnd& end) {
    code = end.ExitCode();
    message = end.Message();
  }
  ::close(reader);
  EXPECT_EQ(code, kErrorPrinterWrite);
  EXPECT_EQ(message,
            "Runtime error 160: printer write failed (raw:" + fifo.string() + ": it took nothing for 5 seconds)");
  EXPECT_GE(Clock::now() - started, std::chrono::seconds(5));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(6));
  EXPECT_EQ(backend.VirtualMs(), before);
}

// A real reader at the other end of a pipe, in the headless backend: one that drains slowly
// gets the whole printout, one that closes the pipe is named as such.
TEST_F(PrinterBounds, ARealPipeReaderIsWaitedForOnItsOwnTime) {
  struct Case {
    bool closes_after_the_first_piece;
    int exit_code;
    std::string message;
  };
  const fs::path fifo = folder_.Path() / "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string printout(8346, 'x');
  const std::vector<Case> cases = {
      {false, 0, ""},
      {true, kErrorPrinterWrite,
       "Runtime error 160: printer write failed (raw:" + fifo.string() + ": the reader closed the pipe)"},
  };
  for (const Case& c : cases) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    platform::InstallPrinterTarget(platform::MakePrinterTarget("raw:" + fifo.string()));
    ASSERT_TRUE(PrinterReady());
    std::string received;
    std::thread drain([&] {
      // 4 kB every 2 ms, as a slow device would take them.
      char piece[4096];
      for (int round = 0; round < 2000 && received.size() < printout.size(); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const ssize_t got = ::read(reader, piece, sizeof(piece));
        if (got > 0) received.append(piece, static_cast<size_t>(got));
        if (c.closes_after_the_first_piece && !received.empty()) break;
      }
      ::close(reader);
    });
    testing_support::StartHeadless();
    int code = 0;
    std::string message;
    try {
      Lst.Write(printout);
      platform::FinishPrinting();
    } catch (const ProgramEnd& end) {
      code = end.ExitCode();
      message = end.Message();
    }
    drain.join();
    EXPECT_EQ(code, c.exit_code);
    EXPECT_EQ(message, c.message);
    if (!c.closes_after_the_first_piece) {
      EXPECT_EQ(received, printout);
    }
    platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
  }
}

// A printout for a server that has stopped answering since it said the queue was ready: a
// small job's deadline is 10 s.
TEST_F(PrinterBounds, AJobToADeafServerIsRunTimeError160InTime) {
  DeafServer deaf(folder_.Path() / "deaf.sock");
  testing_support::CupsClientEnvironment deaf_client(folder_.Path() / "deaf.sock", folder_.Path());
  testing::internal::CaptureStderr();
  platform::InstallPrinterTarget(platform::MakePrinterTarget("cups:vestrel"));
  testing::internal::GetCapturedStderr();
  Lst.WriteLn("Auslage");
  const auto started = Clock::now();
  std::string message;
  try {
    Lst.Write('\x0C');
  } catch (const ProgramEnd& end) {
    message = end.Message();
  }
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(10500));
  EXPECT_TRUE(message.starts_with("Runtime error 160: printer write failed (cups:vestrel: the CUPS server ") &&
              message.ends_with(" did not answer within 10 s)"))
      << message;
}

// The board asks for the printer on every pass of its key loop. Past the start, a deaf
// server never holds a pass up: the question goes out beside the loop, which goes on with
// the last answer.
TEST_F(PrinterBounds, TheKeyLoopNeverWaitsForADeafServer) {
  DeafServer deaf(folder_.Path() / "deaf.sock");
  testing_support::CupsClientEnvironment deaf_client(folder_.Path() / "deaf.sock", folder_.Path());
  testing::internal::CaptureStderr();
  const auto started = Clock::now();
  platform::InstallPrinterTarget(platform::MakePrinterTarget("cups:vestrel"));
  EXPECT_LE(Clock::now() - started, std::chrono::milliseconds(3500)) << "the start waits 3 s at most";
  testing::internal::GetCapturedStderr();
  Clock::duration longest{};
  for (const auto until = Clock::now() + std::chrono::milliseconds(2500); Clock::now() < until;) {
    const auto asked = Clock::now();
    EXPECT_FALSE(PrinterReady());
    longest = std::max(longest, Clock::now() - asked);
  }
  // Far below a status question's own 3 s, with room for a busy machine to start a thread.
  EXPECT_LT(longest, std::chrono::milliseconds(150));
}

// The window closed while a job waits for a deaf server: the program ends at once, as a
// closed window ends it, and says that the printout was cut short.
TEST_F(PrinterBounds, ClosingTheWindowWhileAJobWaitsEndsTheProgramAtOnce) {
  class ClosedWindow final : public platform::Backend {
   public:
    void PumpEvents() override { EndProgram(0); }
    void IdleAfterEmptyPoll() override {}
    void WaitForKey() override {}
    void Delay(unsigned) override {}
    void Tone(unsigned) override {}
    platform::LocalTime Now() override { return {}; }
    uint64_t Milliseconds() override { return 0; }
  };
  DeafServer deaf(folder_.Path() / "deaf.sock");
  testing_support::CupsClientEnvironment deaf_client(folder_.Path() / "deaf.sock", folder_.Path());
  testing::internal::CaptureStderr();
  platform::InstallPrinterTarget(platform::MakePrinterTarget("cups:vestrel"));
  testing::internal::GetCapturedStderr();
  platform::InstallBackend(std::make_unique<ClosedWindow>());
  Lst.WriteLn("Auslage");
  const auto started = Clock::now();
  int code = -1;
  std::string said;
  try {
    Lst.Write('\x0C');
  } catch (const ProgramEnd& end) {
    testing::internal::CaptureStderr();
    code = ReportProgramEnd(end);
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(said, "VESTREL: the printout was cut short\n");
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
}

}  // namespace
