// A small program for the real-window keyboard test: the board's question dialog alone in the
// sdl window. It says "ready" once the dialog waits for keys and, when the dialog closes, the
// question as it was typed (UTF-8) on the next line, or "(none)" after Esc.
#include <cstdio>
#include <memory>
#include <utility>

#include "board/question_dialog.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/fonts.h"
#include "platform/backend/backend.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"

namespace {

// The backend from the settings, saying "ready" the first time the program waits for a key.
class AnnouncingBackend final : public platform::Backend {
 public:
  explicit AnnouncingBackend(std::unique_ptr<platform::Backend> inner) : inner_(std::move(inner)) {}

  void PumpEvents() override { inner_->PumpEvents(); }
  void IdleAfterEmptyPoll() override {
    Announce();
    inner_->IdleAfterEmptyPoll();
  }
  void WaitForKey() override {
    Announce();
    inner_->WaitForKey();
  }
  void Delay(unsigned ms) override { inner_->Delay(ms); }
  void ColourRegistersWritten() override { inner_->ColourRegistersWritten(); }
  void DisplayOpened() override { inner_->DisplayOpened(); }
  void DisplayClosed() override { inner_->DisplayClosed(); }
  void Tone(unsigned hz) override { inner_->Tone(hz); }
  platform::LocalTime Now() override { return inner_->Now(); }
  uint64_t Milliseconds() override { return inner_->Milliseconds(); }
  void Shutdown() override { inner_->Shutdown(); }

 private:
  void Announce() {
    if (announced_) return;
    announced_ = true;
    std::printf("ready\n");
    std::fflush(stdout);
  }
  std::unique_ptr<platform::Backend> inner_;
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
