#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/spread_board_screen.h"
#include "deck/shared_state.h"
#include "platform/dos/timing.h"
#include "platform/dos/work_at_stake.h"
#include "tests/test_support.h"

namespace {

// The cards 0, 1, 2, … in turn: all Major Arcana, so no warning interrupts the keys.
int CountingRandom(int range) {
  static int next = 0;
  return range == 5 ? 0 : next++ % range;
}

// Whether leaving would lose work, at each key about to be typed on the board: not for a
// question typed and taken back or cancelled, from the first character of a question on, and
// for good once a spread lies.
TEST(WorkAtStake, FromTheFirstCharacterOfAQuestionAndWhileASpreadLies) {
  testing_support::ProgramEnvironment environment;
  platform::SetRandomSource(CountingRandom);
  std::vector<bool> seen;
  platform::HeadlessBackend::Options options;
  options.key_script = "M a b Backspace Backspace Esc M q Enter 1 2 3 4 5 6 7 8 9 Esc J";
  options.at_snapshot = [&seen] { seen.push_back(platform::WorkAtStake()); };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
  ScreenState = kBoardScreen;
  SpreadBoardScreen();
  platform::SetRandomSource(nullptr);

  ASSERT_TRUE(SpreadLaid);
  //                          M      a      b     Bksp  Bksp  Esc    M      q      Enter
  const std::vector<bool> expected{false, false, true, true, true, false, false, false, true,
                                   // 1 … 9 between the cards, Esc, J in the quit dialog
                                   true, true, true, true, true, true, true, true, true, true, true};
  ASSERT_GE(seen.size(), expected.size());
  seen.resize(expected.size());
  EXPECT_EQ(seen, expected);
}

}  // namespace
