// Fixtures shared by the tests: a recording headless backend and an open graphics driver.
#pragma once

#include <deque>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/printer.h"
#include "platform/host/printer_target.h"

namespace testing_support {

// Installs a fresh headless backend that records register writes and tones; returns it.
platform::HeadlessBackend& StartHeadless(const std::string& key_script = "", bool record = true);
// Opens the graphics driver in 640x480 as the program does.
void OpenTestGraphics();
// The pixel at (x, y) of the screen.
int PixelAt(int x, int y);

// A printer that keeps every byte written to it; installed by CapturePrinter().
class CapturingPrinter final : public platform::PrinterTarget {
 public:
  uint8_t Status() override { return ready ? platform::kPrinterStatusReady : platform::kPrinterStatusNoPrinter; }
  bool Write(std::string_view bytes) override {
    written.append(bytes);
    return true;
  }
  std::string Describe() const override { return "capture"; }
  std::string written;
  bool ready = true;
};
CapturingPrinter& CapturePrinter();

// A fresh temporary folder that becomes the current folder for the test's lifetime.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Everything a screen needs, prepared as the program's start-up does: a recording headless
// backend typing key_script from the given start time, a capturing printer, a synthetic
// vestrel.obj in a temporary current folder, the fonts, the display, the dictionary, and the
// shared state at its start values.
class ProgramEnvironment {
 public:
  explicit ProgramEnvironment(const std::string& key_script = "", const platform::LocalTime& start = {});
  ~ProgramEnvironment();
  platform::HeadlessBackend& Backend() { return *backend_; }
  CapturingPrinter& Printer() { return *printer_; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  TemporaryFolder folder_;
  platform::HeadlessBackend* backend_;
  CapturingPrinter* printer_;
};

// The program's card generator as a test script: Random(78) hands out the cards in turn,
// Random(5), the one-in-five waiver, answers waiver (3 waives the rule), any other range 0.
// Drawing from a used-up script throws std::logic_error.
struct ScriptedDraws {
  int waiver = 0;
  std::deque<int> cards;
  int waiver_draws = 0;  // how often Random(5) was asked
};
// Makes the script the program's random source and returns it, for the test to see what is
// left; platform::SetRandomSource(nullptr) brings back the real generator.
ScriptedDraws& UseScriptedDraws(std::deque<int> cards, int waiver = 0);
template <typename Cards>
ScriptedDraws& UseScriptedDraws(const Cards& cards, int waiver = 0) {
  return UseScriptedDraws(std::deque<int>(std::begin(cards), std::end(cards)), waiver);
}

// Writes bytes to a file.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// The whole content of a file; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

}  // namespace testing_support
