/*
 * Defines the globals the screens share and the checked access to the spread and the used-card
 * flags. Writing through an index changes that one entry only, so code that places or removes a
 * card must update Spread and CardUsed together.
 */
#include "deck/shared_state.h"

#include "deck/current_reading.h"
#include "platform/dos/termination.h"
#include "platform/dos/work_at_stake.h"

TSpread Spread;
TSpread SavedSpread;
TCardUsed CardUsed;
bool SpreadLaid = false;
bool QuestionConfirmed = false;
bool AnySpreadAllowed = false;
bool StepMode = true;
bool QuitRequested = false;
uint16_t ScreenState = 0;
uint16_t SuppressStepPause = 0;
uint16_t PrintButtonShown = 0;
std::string QuestionText;

CardIndex& TSpread::operator[](int position) {
  // Positions count from 1 and the array from 0: position 1 is cards[0], position 10 is cards[9].
  if (position < 1 || position > kPositionCount) RunError(kErrorRangeCheck, "position " + std::to_string(position));
  return cards[static_cast<size_t>(position - 1)];
}

CardIndex TSpread::operator[](int position) const {
  if (position < 1 || position > kPositionCount) RunError(kErrorRangeCheck, "position " + std::to_string(position));
  return cards[static_cast<size_t>(position - 1)];
}

bool& TCardUsed::operator[](int card) {
  if (card < 0 || card >= kCardCount) RunError(kErrorRangeCheck, "card " + std::to_string(card));
  return used[static_cast<size_t>(card)];
}

bool TCardUsed::operator[](int card) const {
  if (card < 0 || card >= kCardCount) RunError(kErrorRangeCheck, "card " + std::to_string(card));
  return used[static_cast<size_t>(card)];
}

bool TSpread::Complete() const {
  for (CardIndex c : cards) {
    // An empty position holds a negative value. Only emptiness is tested here, not whether a card
    // lies twice.
    if (c < 0) return false;
  }
  return true;
}

void ResetSharedState() {
  Spread = TSpread{};
  SavedSpread = TSpread{};
  CardUsed.fill(false);
  SpreadLaid = false;
  QuestionConfirmed = false;
  AnySpreadAllowed = false;
  StepMode = true;
  QuitRequested = false;
  ScreenState = 0;
  SuppressStepPause = 0;
  PrintButtonShown = 0;
  QuestionText.clear();
  // The work-at-stake flag and the current reading are kept outside these globals but describe the
  // same spread, so they are cleared along with it.
  platform::SetWorkAtStake(false);
  CurrentReading = {};
}
