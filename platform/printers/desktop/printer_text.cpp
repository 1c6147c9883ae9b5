// The text: printer target: each printout becomes one UTF-8 text file in a folder, named
// like the PDFs, for reading, mailing or printing with whatever the user likes.
#include "platform/printers/desktop/printer_targets.h"
#include "platform/printers/desktop/printout_file.h"
#include "platform/printers/printout_text.h"

namespace platform {
namespace {

class TextPrinter final : public FolderPrinter {
 public:
  explicit TextPrinter(std::string folder) : FolderPrinter("text", std::move(folder), ".txt") {}

 private:
  int WriteContent(std::string_view printout, int fd, const LocalTime&) override {
    return WriteAll(fd, PrintoutAsUtf8Text(printout));
  }
};

}  // namespace

std::unique_ptr<PrinterTarget> MakeTextPrinter(std::string folder) {
  return std::make_unique<TextPrinter>(std::move(folder));
}

}  // namespace platform
