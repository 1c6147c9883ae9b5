// The printer: the text device Lst that the program writes its printouts to, and the status
// byte of the parallel port that tells whether it is ready. Where the bytes go is a printer
// target chosen by VESTREL_PRINTER.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

constexpr uint8_t kPrinterStatusReady = 0x90;     // not busy, selected
constexpr uint8_t kPrinterStatusNoPrinter = 0x30;  // what an empty port reports
constexpr uint8_t kPrinterStatusIoError = 0x08;

class PrinterTarget {
 public:
  virtual ~PrinterTarget() = default;
  // The status byte of the port: kPrinterStatusReady while the target can take a printout.
  virtual uint8_t Status() = 0;
  // Code page 437 bytes as the program writes them; false when they could not be written.
  virtual bool Write(std::string_view bytes) = 0;
  // The program ends: complete what was written. False when that failed.
  virtual bool Finish() { return true; }
  // How the target was chosen, for messages ("raw:/dev/usb/lp0").
  virtual std::string Describe() const = 0;
  // Why the last status was not ready ("the folder does not exist"), for the line on standard
  // error; empty when there is nothing to tell (no printer chosen).
  virtual std::string Problem() const { return {}; }
};

// Parses a VESTREL_PRINTER value. Unknown values end the program with a message.
std::unique_ptr<PrinterTarget> MakePrinterTarget(std::string_view setting);
// Makes the target the printer; when it is not ready, one line on standard error says why.
void InstallPrinterTarget(std::unique_ptr<PrinterTarget> target);
PrinterTarget& ActivePrinterTarget();
// Completes the current printout at the end of the program; a failure is run-time error 160.
void FinishPrinting();

// The printer BIOS status of the first parallel port. When the target stops being ready,
// one line on standard error says why.
uint8_t PrinterStatus();

// A line about the printer on standard error ("VESTREL: printout written to ...").
void AnnouncePrinter(std::string_view line);

}  // namespace platform

// The printer as a text device. Every write is followed by an error test: a write that fails
// ends the program with run-time error 160.
class TextDevice {
 public:
  void Write(std::string_view text);
  void Write(char c);
  // The number right-aligned in width columns with leading blanks; never cut.
  void Write(long value, int width);
  void WriteLn();
  void WriteLn(std::string_view text);
};

extern TextDevice Lst;
