// The printer targets that MakePrinterTarget chooses from, each made in the file of its own
// library: CUPS (libcups) and PDF (cairo). Only the platform layer sees this header.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/dos/printer.h"

namespace platform {

// One CUPS job per printout, sent as UTF-8 text to the queue; an empty name is the default
// queue, looked up at each use.
std::unique_ptr<PrinterTarget> MakeCupsPrinter(std::string queue);
// The default queue of the CUPS server the environment names, when that queue exists.
std::optional<std::string> DefaultCupsQueue();

// One A4 PDF file per printout in the folder; an empty name is the current folder.
std::unique_ptr<PrinterTarget> MakePdfPrinter(std::string folder);

}  // namespace platform
