// The target of no printer at all, which every build has.
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/printer_target.h"

namespace platform {
namespace {

class NoPrinter final : public PrinterTarget {
 public:
  uint8_t Status() override { return kPrinterStatusNoPrinter; }
  bool Write(std::string_view) override { return false; }
  std::string Describe() const override { return "none"; }
};

}  // namespace

std::unique_ptr<PrinterTarget> MakeNoPrinter() { return std::make_unique<NoPrinter>(); }

}  // namespace platform
