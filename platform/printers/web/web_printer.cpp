// The browser's printer set: one printer, always ready. Each printout, as the UTF-8 text the
// desktop's text: target writes, goes to the page, which shows it as printed, opens the print
// dialog and offers it as a text file.
#include <emscripten.h>

#include <string>

#include "platform/host/printer_target.h"
#include "platform/printers/printout_target.h"
#include "platform/printers/printout_text.h"

EM_JS(void, PagePrintout, (const char* utf8, int length), { Module.page.printout(UTF8ToString(utf8, length)); });

namespace platform {
namespace {

class BrowserPrinter final : public PrintoutTarget {
 public:
  uint8_t Status() override { return kPrinterStatusReady; }
  bool StatusNeverChanges() const override { return true; }
  std::string Describe() const override { return "browser"; }

 protected:
  bool Deliver(std::string_view printout) override {
    const std::string text = PrintoutAsUtf8Text(printout);
    PagePrintout(text.data(), static_cast<int>(text.size()));
    return true;
  }
};

}  // namespace

// VESTREL_PRINTER has nothing to choose in the browser: there is its print dialog.
std::unique_ptr<PrinterTarget> MakePrinterTarget(std::string_view) { return std::make_unique<BrowserPrinter>(); }
std::unique_ptr<PrinterTarget> MakePrinterTargetFromSettings() { return MakePrinterTarget(""); }

}  // namespace platform
