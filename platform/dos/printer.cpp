#include "platform/dos/printer.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/dos/terminal_text.h"
#include "platform/dos/termination.h"
#include "platform/host/backend.h"
#include "platform/host/printer_target.h"

namespace platform {
namespace {

std::unique_ptr<PrinterTarget>& Slot() {
  static std::unique_ptr<PrinterTarget> target;
  return target;
}

// The status the target gave last, so that a problem is told once, when it begins.
uint8_t& LastStatus() {
  static uint8_t status = kPrinterStatusReady;
  return status;
}

uint8_t AskTarget() {
  PrinterTarget& target = ActivePrinterTarget();
  const uint8_t status = target.Status();
  if (status != kPrinterStatusReady && LastStatus() == kPrinterStatusReady) {
    const std::string problem = target.Problem();
    if (!problem.empty()) AnnouncePrinter("printer " + target.Describe() + " is not ready: " + problem);
  }
  LastStatus() = status;
  return status;
}

void Send(std::string_view bytes) {
  PrinterTarget& target = ActivePrinterTarget();
  if (!target.Write(bytes)) RunError(kErrorPrinterWrite, target.Describe());
}

}  // namespace

void InstallPrinterTarget(std::unique_ptr<PrinterTarget> target) {
  // A device whose reader went away (a pipe) or a file at the size limit would raise a signal
  // that kills the program on the spot; ignored, the write fails and the program ends with
  // run-time error 160 and its message, the window closed first.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  Slot() = std::move(target);
  LastStatus() = kPrinterStatusReady;
  AskTarget();
}

PrinterTarget& ActivePrinterTarget() {
  if (!Slot()) Slot() = MakeNoPrinter();
  return *Slot();
}

void FinishPrinting() {
  if (!Slot()) return;
  if (!Slot()->Finish()) RunError(kErrorPrinterWrite, Slot()->Describe());
}

void TellOfACutPrintout() {
  if (Slot() && Slot()->Printing()) AnnouncePrinter("the printout was cut short");
}

uint8_t PrinterStatus() {
  if (auto forced = ActiveBackend().PrinterStatusOverride()) return *forced;
  return AskTarget();
}

bool PrinterStatusFixed() {
  return !ActiveBackend().PrinterStatusOverride() && ActivePrinterTarget().StatusNeverChanges();
}

void AnnouncePrinter(std::string_view line) {
  std::fprintf(stderr, "VESTREL: %s\n", ShownOnTerminal(line).c_str());
  std::fflush(stderr);
}

}  // namespace platform

TextDevice Lst;

void TextDevice::Write(std::string_view text) { platform::Send(text); }

void TextDevice::Write(char c) { platform::Send(std::string_view(&c, 1)); }

void TextDevice::Write(long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  platform::Send(digits);
}

void TextDevice::WriteLn() { platform::Send("\r\n"); }

void TextDevice::WriteLn(std::string_view text) {
  Write(text);
  WriteLn();
}
