// A small program for the real-window keyboard test: the board's question dialog alone in the
// sdl window. It says "ready" once the dialog waits for keys and, when the dialog closes, the
// question as it was typed (UTF-8) on the next line, or "(none)" after Esc.
#include <cstdio>
#include <memory>

#include "board/question_dialog.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/fonts.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/host/backend.h"
#include "tests/fixtures/forwarding_backend.h"

namespace {

// The backend from the settings, saying "ready" the first time the program waits for a key.
class AnnouncingBackend final : public testing_support::ForwardingBackend {
 public:
  using ForwardingBackend::ForwardingBackend;

  void IdleAfterEmptyPoll() override {
    Announce();
    ForwardingBackend::IdleAfterEmptyPoll();
  }
  void WaitForKey() override {
    Announce();
    ForwardingBackend::WaitForKey();
  }

 private:
  void Announce() {
    if (announced_) return;
    announced_ = true;
    std::printf("ready\n");
    std::fflush(stdout);
  }
  bool announced_ = false;
};

}  // namespace

int main() {
  try {
    platform::InstallBackend(std::make_unique<AnnouncingBackend>(platform::MakeBackendFromSettings()));
    RegisterProgramFonts();
    ResetSharedState();
    OpenDisplay(kSvga640x480x256);
    QuestionDialog();
    std::printf("%s\n", QuestionConfirmed ? platform::Cp437ToUtf8(QuestionText).c_str() : "(none)");
    platform::ActiveBackend().Shutdown();
  } catch (const ProgramEnd& end) {
    platform::ActiveBackend().Shutdown();
    if (!end.Message().empty()) std::fprintf(stderr, "%s\n", end.Message().c_str());
    return end.ExitCode();
  }
  return 0;
}
