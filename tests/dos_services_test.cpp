/*
 * Exercises the DOS-style services on a headless backend: clock, speaker, date, random numbers,
 * printer and run-time errors. Delay moves the backend's virtual clock, so elapsed times, tone
 * times and dates can be compared as exact numbers. Backend and printer target are installed
 * globally, so a test installs what it needs before calling a service. Failures arrive as a
 * ProgramEnd exception carrying exit code and message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/printer_ready.h"
#include "platform/dos/printer.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/host/calendar.h"
#include "platform/host/printer_target.h"
#include "platform/input/keyboard.h"
#include "tests/test_support.h"

namespace {

TEST(Delay, AdvancesTheVirtualClockExactly) {
  auto& backend = testing_support::StartHeadless();
  Delay(15);
  Delay(1000);
  Delay(0);
  EXPECT_EQ(backend.VirtualMs(), 1015U);
}

// NoSound is recorded too, as a tone of 0 Hz, hence two entries; the second is stamped 15 because
// only the Delay between them moved the clock.
TEST(Speaker, TonesAreRecordedWithTheirTimes) {
  auto& backend = testing_support::StartHeadless();
  Sound(150);
  Delay(15);
  NoSound();
  ASSERT_EQ(backend.Tones().size(), 2U);
  EXPECT_EQ(backend.Tones()[0].hz, 150U);
  EXPECT_EQ(backend.Tones()[1].at_ms, 15U);
  EXPECT_EQ(backend.Tones()[1].hz, 0U);
}

TEST(GetDate, FollowsTheVirtualClockAcrossMidnight) {
  platform::HeadlessBackend::Options options;
  // Half a second before midnight, so the 600 ms delay ends at 00:00:00.10 on 5 March.
  options.start = *platform::ParseClockSetting("1997-03-04T23:59:59.50");
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
  uint16_t y = 0, m = 0, d = 0, dow = 0;
  GetDate(y, m, d, dow);
  EXPECT_EQ(d, 4);
  Delay(600);
  GetDate(y, m, d, dow);
  EXPECT_EQ(y, 1997);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(dow, 3);  // a Wednesday
}

TEST(ClockSetting, RejectsMalformedTimes) {
  EXPECT_TRUE(platform::ParseClockSetting("2026-12-20T10:00:00.00").has_value());
  // In turn: a blank instead of the T, a day February lacks, hour 24, and no date at all.
  for (const char* bad : {"2026-12-20 10:00:00.00", "2026-02-30T10:00:00.00", "2026-12-20T24:00:00.00", "yesterday"}) {
    EXPECT_FALSE(platform::ParseClockSetting(bad).has_value()) << bad;
  }
}

TEST(Random, StaysInRangeAndTwoSeedingsInOneTickDiffer) {
  testing_support::StartHeadless();
  Randomize();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random(78));
  // No Delay lies between the seedings, so a seed taken from the clock alone would repeat the
  // first twenty numbers.
  Randomize();  // same virtual clock tick
  std::vector<int> second;
  for (int i = 0; i < 20; ++i) second.push_back(Random(78));
  EXPECT_NE(first, second);
  for (int i = 0; i < 10000; ++i) {
    const int r = Random(5);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5);
  }
  EXPECT_EQ(Random(0), 0);
}

TEST(PrinterReadyRule, OnlyNinetyAndTenHexAreReady) {
  struct Case {
    uint8_t status;
    bool ready;
  };
  // The whole byte counts, not single bits: 0x98 is 0x90 with one more bit set, 0x11 is 0x10 with
  // one more, and both are not ready.
  for (Case c : {Case{0x90, true}, Case{0x10, true}, Case{0x30, false}, Case{0xD0, false}, Case{0x00, false},
                 Case{0x98, false}, Case{0x11, false}}) {
    EXPECT_EQ(PrinterStatusReady(c.status), c.ready) << int{c.status};
  }
}

// Script entries take effect in order, and only when the keyboard is polled or read. Each
// KeyPressed here consumes one entry and still returns false, even when that entry types x.
TEST(PrinterReadyRule, KeyScriptForcesTheStatus) {
  testing_support::StartHeadless("printer=90 x printer=30 y");
  platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
  EXPECT_FALSE(PrinterReady());
  EXPECT_FALSE(KeyPressed());  // the poll applies printer=90
  EXPECT_TRUE(PrinterReady());
  EXPECT_FALSE(KeyPressed());  // types x
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 'y');  // reading applies printer=30 and goes on to y
  EXPECT_FALSE(PrinterReady());
}

class RawPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    // The process id keeps simultaneous runs from sharing a file, and the removal clears any
    // leftover.
    path_ = std::filesystem::temp_directory_path() / ("vestrel-raw-" + std::to_string(::getpid()) + ".prn");
    std::filesystem::remove(path_);
    platform::InstallPrinterTarget(platform::MakePrinterTarget("raw:" + path_.string()));
  }
  void TearDown() override {
    platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
    std::filesystem::remove(path_);
  }
  std::string Written() {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path path_;
};

TEST_F(RawPrinter, BytesGoOutUnchanged) {
  EXPECT_TRUE(PrinterReady());
  // The width is a minimum, padded on the left: 3 becomes " 3", while 123 keeps its three digits
  // and follows 10 directly as "10123".
  Lst.Write(3L, 2);
  Lst.Write(" - ");
  Lst.Write(10L, 2);
  Lst.Write(123L, 2);
  Lst.WriteLn("\xB3 \x84");
  Lst.Write('\x0C');
  Lst.WriteLn();
  platform::FinishPrinting();
  EXPECT_EQ(Written(), std::string(" 3 - 10123\xB3 \x84\r\n\x0C\r\n"));
}

TEST(PrinterFailure, AFailedWriteIsRunTimeError160) {
  testing_support::StartHeadless();
  platform::InstallPrinterTarget(platform::MakePrinterTarget("raw:/nonexistent-folder/printer"));
  EXPECT_FALSE(PrinterReady());
  try {
    Lst.WriteLn("x");
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kErrorPrinterWrite);
    EXPECT_NE(end.Message().find("Runtime error 160"), std::string::npos);
    EXPECT_NE(end.Message().find("raw:/nonexistent-folder/printer"), std::string::npos);
  }
  platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
}

TEST(RunTimeErrors, NumberIsTheExitCodeAndNamedInTheMessage) {
  for (int number : {kErrorFileNotFound, kErrorReadPastEnd, kErrorPrinterWrite, kErrorOutOfMemory, kErrorRangeCheck,
                     kErrorArithmeticOverflow}) {
    try {
      RunError(number);
      FAIL();
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.ExitCode(), number);
      // rfind with position 0 matches only at the start, so the message must begin with, say,
      // "Runtime error 160: ".
      EXPECT_EQ(end.Message().rfind("Runtime error " + std::to_string(number) + ": ", 0), 0U) << end.Message();
    }
  }
}

}  // namespace
