// The printer's host side: the interface every printer target implements and the one target
// the program prints to, installed at start-up. The printer channel (dos/printer.cpp) holds
// the target, the printer sets (printers/) make them. For the platform layer, start-up and
// tests; screens print through Lst and PrinterStatus in dos/printer.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/printer_port.h"

namespace platform {

class PrinterTarget {
 public:
  virtual ~PrinterTarget() = default;
  // The status byte of the port: kPrinterStatusReady while the target can take a printout.
  virtual uint8_t Status() = 0;
  // True when Status never changes (a printer that is always ready).
  virtual bool StatusNeverChanges() const { return false; }
  // Code page 437 bytes as the program writes them; false when they could not be written.
  virtual bool Write(std::string_view bytes) = 0;
  // The program ends: complete what was written. False when that failed.
  virtual bool Finish() { return true; }
  // True while a printout is on its way: begun and not yet delivered whole.
  virtual bool Printing() const { return false; }
  // How the target was chosen, for messages ("raw:/dev/usb/lp0").
  virtual std::string Describe() const = 0;
  // Why the last status was not ready ("the folder does not exist"), for the line on standard
  // error; empty when there is nothing to tell (no printer chosen).
  virtual std::string Problem() const { return {}; }
};

// The target of no printer at all: never ready, and what the program prints before a target
// was installed goes nowhere.
std::unique_ptr<PrinterTarget> MakeNoPrinter();
// The printer set of the build (printers/desktop or printers/web) chooses the target.
// Parses a VESTREL_PRINTER value. Unknown values end the program with a message.
std::unique_ptr<PrinterTarget> MakePrinterTarget(std::string_view setting);
// The target the setting VESTREL_PRINTER names, "auto" when it is not set.
std::unique_ptr<PrinterTarget> MakePrinterTargetFromSettings();
// Makes the target the printer; when it is not ready, one line on standard error says why.
void InstallPrinterTarget(std::unique_ptr<PrinterTarget> target);
PrinterTarget& ActivePrinterTarget();
// Completes the current printout at the end of the program; a failure is run-time error 160.
void FinishPrinting();
// The program ends without an error (the window was closed): when a printout was on its way,
// one line on standard error says it was cut short.
void TellOfACutPrintout();

}  // namespace platform
