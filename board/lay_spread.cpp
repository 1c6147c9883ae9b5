#include "board/lay_spread.h"

#include "board/question_dialog.h"
#include "board/spread_board.h"
#include "board/spread_warning.h"
#include "deck/current_reading.h"
#include "deck/shared_state.h"
#include "platform/dos/timing.h"
#include "platform/dos/work_at_stake.h"

namespace {

constexpr int kMinimumMajorArcana = 3;

}  // namespace

int DrawSpreadCards(bool any_spread_allowed) {
  int major_arcana_count = 0;
  do {
    SpreadLaid = true;
    CardUsed.fill(false);
    Randomize();
    for (int p = 1; p <= kPositionCount; ++p) {
      CardIndex c;
      do {
        c = static_cast<CardIndex>(Random(kCardCount));
      } while (CardUsed[c]);
      Spread[p] = c;
      CardUsed[c] = true;
    }
    major_arcana_count = 0;
    for (int p = 1; p <= kPositionCount; ++p) {
      if (IsMajorArcana(Spread[p])) ++major_arcana_count;
    }
  } while (major_arcana_count < kMinimumMajorArcana && !any_spread_allowed);
  return major_arcana_count;
}

void LaySpread() {
  SuppressStepPause = 0;
  QuestionDialog();
  if (!QuestionConfirmed) return;
  // One draw per M, before the attempts: the waiver holds for all of them.
  AnySpreadAllowed = Random(5) == 3;
  const int major_arcana_count = DrawSpreadCards(AnySpreadAllowed);
  platform::SetWorkAtStake(true);
  // Kept before the cards are shown, so a reading the board reached is never lost.
  KeepBoardReading(false);
  DrawBoard(true);
  if (major_arcana_count < kMinimumMajorArcana) SpreadWarning();
}
