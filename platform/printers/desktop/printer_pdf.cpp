// The pdf: printer target: each printout becomes one A4 PDF file in a folder, named by the
// date and time of printing.
#include "platform/printers/desktop/printer_targets.h"
#include "platform/printers/desktop/printout_file.h"
#include "platform/printers/desktop/printout_pdf.h"

namespace platform {
namespace {

class PdfPrinter final : public FolderPrinter {
 public:
  explicit PdfPrinter(std::string folder) : FolderPrinter("pdf", std::move(folder), ".pdf") {}

 private:
  int WriteContent(std::string_view printout, int fd, const LocalTime& now) override {
    return RenderPrintoutPdf(printout, kPaperA4, IsoTimestamp(now),
                             [fd](std::string_view bytes) { return WriteAll(fd, bytes); });
  }
};

}  // namespace

std::unique_ptr<PrinterTarget> MakePdfPrinter(std::string folder) {
  return std::make_unique<PdfPrinter>(std::move(folder));
}

}  // namespace platform
