// VESTREL's entry point: chooses the backend and the printer, runs the program, and turns an
// ending run-time error into its message and exit code after the window has closed.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/dos/termination.h"
#include "platform/settings.h"
#include "shell/program.h"

namespace {

int EndWith(const ProgramEnd& end) {
  platform::ActiveBackend().Shutdown();
  if (!end.Message().empty()) std::fprintf(stderr, "%s\n", platform::Cp437ToUtf8(end.Message()).c_str());
  return end.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    try {
      platform::InstallBackend(platform::MakeBackendFromSettings());
      platform::InstallPrinterTarget(platform::MakePrinterTarget(platform::Setting("VESTREL_PRINTER").value_or("auto")));
      const int code = RunVestrel(arguments);
      platform::FinishPrinting();
      platform::ActiveBackend().Shutdown();
      return code;
    } catch (const std::bad_alloc&) {
      RunError(kErrorOutOfMemory);
    }
  } catch (const ProgramEnd& end) {
    return EndWith(end);
  }
}
