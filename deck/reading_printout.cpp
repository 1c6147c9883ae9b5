/*
 * Keeps the one function that prints a reading's form and runs it under CapturePrintout, so that
 * the form comes back as a string.
 */
#include "deck/reading_printout.h"

#include <utility>

#include "platform/dos/printer.h"

namespace {

std::function<void(const TReading&)>& Printer() {
  static std::function<void(const TReading&)> print;
  return print;
}

}  // namespace

void UseReadingFormPrinter(std::function<void(const TReading&)> print) { Printer() = std::move(print); }

std::string ReadingFormPrintout(const TReading& reading) {
  if (!Printer()) return {};
  return platform::CapturePrintout([&] { Printer()(reading); });
}
