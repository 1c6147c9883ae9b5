#include "shell/program.h"

#include <cstdio>
#include <optional>

#include "board/spread_board_screen.h"
#include "browser/card_browser_screen.h"
#include "deck/data_file_layout.h"
#include "deck/dictionary_check.h"
#include "deck/edition_meanings.h"
#include "deck/shared_state.h"
#include "deck/word_dictionary.h"
#include "external/external_spread_screen.h"
#include "graphics/display.h"
#include "graphics/fonts.h"
#include "graphics/title_screens.h"
#include "journal/journal_screen.h"
#include "platform/dos/cp437.h"
#include "platform/dos/files.h"
#include "platform/dos/terminal_text.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/host/backend.h"
#include "platform/host/printer_target.h"
#include "shell/command_line.h"
#include "texts/catalogue.h"

namespace {

void Farewell() {
  for (const std::string& line : {std::string(), Words(TextKey::kFarewellName), Words(TextKey::kFarewellMotto)}) {
    std::printf("%s\n", platform::Cp437ToUtf8(line).c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int RunVestrel(const std::vector<std::string>& arguments) {
  RegisterProgramFonts();
  ResetSharedState();
  StepMode = !StepPausesOff(arguments);
  OpenDisplay(kSvga640x480x256);
  Delay(1000);
  RegisterObjects();
  LoadWordDictionary();
  // Without the file the title screen's first load reports it; a file that is there but
  // cannot serve the texts is reported now.
  if (platform::FindDataFile(kDataFileName)) {
    CheckWordDictionary();
    // The English edition's meanings come from a file of their own.
    UseEditionMeanings();
  }
  Randomize();
  ShowTitleScreen();

  ScreenState = kBoardScreen;
  do {
    switch (ScreenState) {
      case kBoardScreen: SpreadBoardScreen(); break;
      case kExternalScreen: ExternalSpreadScreen(); break;
      case kBrowserScreen: CardBrowserScreen(); break;
      case kJournalScreen: JournalScreen(); break;
      default: break;
    }
  } while (!QuitRequested);

  ShowClosingScreen();
  CloseGraph();
  Farewell();
  Delay(1000);
  return 0;
}

int RunVestrelToTheEnd(const std::vector<std::string>& arguments) {
  try {
    return OutOfMemoryIsRunError([&] {
      const int code = RunVestrel(arguments);
      platform::FinishPrinting();
      platform::ActiveBackend().Shutdown();
      return code;
    });
  } catch (const ProgramEnd& end) {
    return ReportProgramEnd(end);
  }
}

int ReportProgramEnd(const ProgramEnd& end) {
  std::optional<ProgramEnd> failed_shutdown;
  // Shutdown can throw too; holding that failure back lets the message of the first end come out
  // before it.
  try {
    platform::ActiveBackend().Shutdown();
  } catch (const ProgramEnd& failure) {
    failed_shutdown = failure;  // the last snapshot could not be written
  }
  if (end.ExitCode() == 0) platform::TellOfACutPrintout();  // the window was closed
  if (!end.Message().empty()) std::fprintf(stderr, "%s\n", platform::ShownOnTerminal(end.Message()).c_str());
  // If the failed shutdown carries 160, for example, an end with 0 or 3 returns 160, and an end
  // with 203 returns 203.
  if (!failed_shutdown) return end.ExitCode();
  std::fprintf(stderr, "%s\n", platform::ShownOnTerminal(failed_shutdown->Message()).c_str());
  // A plain end (a quit, the key script used up) becomes the failure's; a run-time error keeps its number.
  return end.ExitCode() == 0 || end.ExitCode() == 3 ? failed_shutdown->ExitCode() : end.ExitCode();
}
