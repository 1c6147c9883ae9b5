// The status byte of the first parallel port, as the printer BIOS reports it: what every
// printer target answers and what the program's PrinterReady tests.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint8_t kPrinterStatusReady = 0x90;      // not busy, selected
constexpr uint8_t kPrinterStatusNoPrinter = 0x30;  // what an empty port reports
constexpr uint8_t kPrinterStatusIoError = 0x08;

}  // namespace platform
