// The printer targets that MakePrinterTarget chooses from, each in a file of its own: CUPS
// (libcups), PDF (cairo), text and raw. Only the desktop's printer set sees this header.
#pragma once

#include <memory>
#include <string>

#include "platform/host/printer_target.h"

namespace platform {

// One CUPS job per printout, sent as UTF-8 text to the queue; an empty name is the default
// queue, looked up at each use.
std::unique_ptr<PrinterTarget> MakeCupsPrinter(std::string queue);
// A CUPS target for the default queue of the server the environment names, with the answer
// about it; none when there is no such queue or the server did not answer in time.
std::unique_ptr<PrinterTarget> MakeDefaultCupsPrinter();

// One A4 PDF file per printout in the folder; an empty name is the current folder.
std::unique_ptr<PrinterTarget> MakePdfPrinter(std::string folder);
// The bytes unchanged, appended to a device, file or pipe.
std::unique_ptr<PrinterTarget> MakeRawPrinter(std::string path);
// One UTF-8 text file per printout in the folder, named like the PDFs.
std::unique_ptr<PrinterTarget> MakeTextPrinter(std::string folder);

// Where printouts go when there is no printer: the user's documents folder (XDG_DOCUMENTS_DIR
// of user-dirs.dirs) when it exists, else the home folder, else the current folder ("").
std::string DocumentsFolder();

}  // namespace platform
