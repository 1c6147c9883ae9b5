/*
 * Draws a three-card reading, puts it on view and adds it to the journal, and maps its places to
 * cross positions through the spread-kind table.
 */
#include "deck/three_cards.h"

#include "deck/day_card.h"
#include "deck/journal.h"
#include "deck/spread_kinds.h"
#include "platform/dos/timing.h"

std::optional<TReading> ThreeCardsShown;
int ThreeCardsOpened = 0;

TReading DrawThreeCards(const std::string& question) {
  TReading reading;
  reading.time = ClockNow();
  reading.id = NewReadingId(reading.time);
  reading.spread = SpreadKind::kThree;
  reading.question = question.substr(0, kReadingQuestionLength);
  Randomize();
  for (int place = 0; place < kThreeCardCount; ++place) {
    CardIndex card = kNoCard;
    bool taken = true;
    // Repeats the draw until the card differs from those at earlier places: with 5 and 9 laid,
    // another 9 is thrown away.
    while (taken) {
      card = static_cast<CardIndex>(Random(kCardCount));
      taken = false;
      for (int before = 0; before < place; ++before)
        taken = taken || reading.cards[static_cast<size_t>(before)] == card;
    }
    reading.cards[static_cast<size_t>(place)] = card;
  }
  ThreeCardsShown = reading;
  AddReading(reading);
  return reading;
}

// The index is not checked, so place must be 1..3; place 3 reads entry 2 and gives 6.
int ThreeCardsCrossPosition(int place) {
  return SpreadKindPositions(SpreadKind::kThree)[static_cast<size_t>(place - 1)].cross_position;
}
