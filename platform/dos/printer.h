// The printer: the text device Lst that the program writes its printouts to, and the status
// byte of the parallel port that tells whether it is ready. Where the bytes go is a printer
// target (host/printer_target.h) chosen by VESTREL_PRINTER.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/printer_port.h"

namespace platform {

// The printer BIOS status of the first parallel port. When the target stops being ready,
// one line on standard error says why.
uint8_t PrinterStatus();

// True when the status byte cannot change while the program runs, so nothing need watch it.
bool PrinterStatusFixed();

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
