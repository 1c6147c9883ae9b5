#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "board/question_dialog.h"
#include "board/spread_board.h"
#include "board/spread_warning.h"
#include "deck/shared_state.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "platform/host/backend.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"
#include "platform/input/test_hooks.h"
#include "tests/test_support.h"

namespace {

using Pixels = std::vector<uint8_t>;

Pixels Screen() {
  const auto& pixels = platform::TheScreen().pixels;
  return {pixels.begin(), pixels.end()};
}

int At(const Pixels& screen, int x, int y) { return screen[static_cast<size_t>(y) * kScreenWidth + x]; }

int CountColour(const Pixels& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += At(screen, x, y) == colour ? 1 : 0;
  }
  return count;
}

// Types one key (or a run of keys) each time the program finds the keyboard empty, and keeps
// the picture the program showed at that moment: what the user saw while being asked.
class KeyWaitCamera final : public platform::Backend {
 public:
  explicit KeyWaitCamera(std::vector<std::vector<uint8_t>> keys) : keys_(std::move(keys)) {}
  void PumpEvents() override {}
  // A poll that finds nothing left to type answers no; only a read of a key that will never
  // come ends the program (or a poll loop that would otherwise never end).
  void IdleAfterEmptyPoll() override {
    ++now_ms_;
    if (next_ < keys_.size()) {
      TypeNext();
    } else if (++idle_polls_ > 100000) {
      EndProgram(3, "no more keys");
    }
  }
  void WaitForKey() override { TypeNext(); }
  void Delay(unsigned ms) override { now_ms_ += ms; }
  void Tone(unsigned hz) override { tones.push_back(hz); }
  platform::LocalTime Now() override { return {}; }
  uint64_t Milliseconds() override { return now_ms_; }

  std::vector<Pixels> screens;
  std::vector<unsigned> tones;

 private:
  void TypeNext() {
    screens.push_back(Screen());
    if (next_ == keys_.size()) EndProgram(3, "no more keys");
    for (uint8_t code : keys_[next_++]) platform::PushKey(code);
  }
  std::vector<std::vector<uint8_t>> keys_;
  size_t next_ = 0;
  int idle_polls_ = 0;
  uint64_t now_ms_ = 0;
};

KeyWaitCamera& InstallCamera(std::vector<std::vector<uint8_t>> keys) {
  auto camera = std::make_unique<KeyWaitCamera>(std::move(keys));
  KeyWaitCamera& ref = *camera;
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::move(camera));
  return ref;
}

std::vector<uint8_t> Typed(const std::string& text) { return {text.begin(), text.end()}; }

constexpr size_t kBeepTones = 22;  // 21 falling tones and the silence after them

// The board as the dialogs find it.
class BoardDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    StepMode = false;
    DrawBoard(false);
  }
  testing_support::ProgramEnvironment environment_;
};

struct QuestionCase {
  std::string before;
  std::vector<std::vector<uint8_t>> keys;
  bool confirmed;
  std::string after;
  size_t tones;
};
// Parameters print as their label, not as raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* out) { *out << "question \"" << c.after << "\""; }

class QuestionDialogAnswers : public BoardDialogs, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionDialogAnswers, EnterTakesTheNewQuestionEscKeepsTheOldOne) {
  const QuestionCase& c = GetParam();
  QuestionText = c.before;
  const Pixels board = Screen();
  KeyWaitCamera& camera = InstallCamera(c.keys);
  QuestionDialog();

  EXPECT_EQ(QuestionConfirmed, c.confirmed);
  EXPECT_EQ(QuestionText, c.after);
  EXPECT_EQ(camera.tones.size(), c.tones);
  EXPECT_EQ(Screen(), board);

  // While it asked: a face of 254 in two frames of 75 and 226, the prompt, an empty field.
  ASSERT_FALSE(camera.screens.empty());
  const Pixels& asking = camera.screens.front();
  EXPECT_EQ(At(asking, 70, 210), kBoardLightEdgeColour);
  EXPECT_EQ(At(asking, 71, 211), kBoardFaceColour);
  EXPECT_EQ(At(asking, 72, 212), kBoardDarkEdgeColour);
  EXPECT_EQ(At(asking, 72, 248), kBoardDarkEdgeColour);
  EXPECT_EQ(At(asking, 568, 248), kBoardLightEdgeColour);
  EXPECT_EQ(At(asking, 570, 250), kBoardDarkEdgeColour);
  EXPECT_EQ(At(asking, 300, 228), kBoardFaceColour);
  EXPECT_GT(CountColour(asking, 80, 218, 80 + 21 * 8, 225, kBoardTextColour), 0);
  EXPECT_EQ(CountColour(asking, 82, 235, 560, 242, 14), 0) << "every question starts empty";
}

INSTANTIATE_TEST_SUITE_P(
    Board, QuestionDialogAnswers,
    ::testing::Values(
        // Esc after typing: the question of the spread on the board stays.
        QuestionCase{"Wird es gelingen?", {Typed("Neue Frage"), {kKeyEsc}}, false, "Wird es gelingen?", 0},
        QuestionCase{"", {Typed("abc"), {kKeyEsc}}, false, "", 0},
        QuestionCase{"Wird es gelingen?", {Typed("Neue Frage"), {kKeyEnter}}, true, "Neue Frage", 0},
        // Enter on the empty field is refused with a beep; the dialog stays open.
        QuestionCase{"alt", {{kKeyEnter}, Typed("x"), {kKeyEnter}}, true, "x", kBeepTones}));

TEST_F(BoardDialogs, TheWarningBeepsShowsSixLinesWaitsForOneKeyAndRestoresTheBoard) {
  const Pixels board = Screen();
  KeyWaitCamera& camera = InstallCamera({Typed("w")});
  SpreadWarning();

  EXPECT_EQ(Screen(), board);
  ASSERT_EQ(camera.tones.size(), kBeepTones);
  EXPECT_EQ(camera.tones.back(), 0U);
  ASSERT_FALSE(camera.screens.empty());
  const Pixels& warning = camera.screens.front();
  EXPECT_EQ(At(warning, 160, 190), 215);
  EXPECT_EQ(At(warning, 478, 190), 215);
  EXPECT_EQ(At(warning, 479, 190), 83);
  EXPECT_EQ(At(warning, 480, 295), 83);
  EXPECT_EQ(At(warning, 161, 295), 83);
  EXPECT_EQ(At(warning, 161, 191), 204);
  EXPECT_EQ(At(warning, 478, 294), 204);
  for (int y : {200, 215, 230, 245, 260, 280}) {
    EXPECT_GT(CountColour(warning, 161, y - 3, 478, y + 2, 75), 0) << "line at " << y;
  }
}

TEST(SpreadWarning, OneKeyClosesItAndKeysTypedAheadAreDiscarded) {
  testing_support::ProgramEnvironment environment("\"abc\" x");
  SpreadWarning();
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_TRUE(environment.Backend().ScriptUsedUp());
}

}  // namespace
