// VESTREL's entry point: chooses the backend and the printer and runs the program to its end;
// an ending run-time error becomes its message and exit code after the window has closed.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "deck/journal.h"
#include "platform/dos/termination.h"
#include "platform/host/backend.h"
#include "platform/host/printer_target.h"
#include "platform/journal/journal_location.h"
#include "shell/edition_setting.h"
#include "shell/information.h"
#include "shell/journal_command.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  UseEditionFromSettings();
  if (const auto information = InformationRequested(arguments)) {
    std::fputs(information->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  platform::JournalLocation journal = platform::JournalLocationFromSettings();
  UseJournalFile(std::move(journal.path), std::move(journal.why_none));
  if (const auto code = RunJournalCommand(arguments)) return *code;
  try {
    OutOfMemoryIsRunError([] {
      platform::InstallBackend(platform::MakeBackendFromSettings());
      platform::InstallPrinterTarget(platform::MakePrinterTargetFromSettings());
    });
  } catch (const ProgramEnd& end) {
    return ReportProgramEnd(end);
  }
  return RunVestrelToTheEnd(arguments);
}
