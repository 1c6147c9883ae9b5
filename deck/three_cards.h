// Three cards (Drei Karten): Vergangenheit, Gegenwart and Zukunft, explained by the meanings of
// the cross's positions 4, 1 and 6. A reading of its own kind beside the cross: drawing it
// never touches the cross's spread, its question or its flags.
#pragma once

#include <optional>
#include <string>

#include "deck/journal_reading.h"

constexpr int kThreeCardCount = 3;

// The three-card reading on view, and the card (1..3) opened from it; nothing and 0 outside.
extern std::optional<TReading> ThreeCardsShown;
extern int ThreeCardsOpened;

// Three distinct cards drawn now for question (code page 437), as a reading of this moment,
// kept in the journal and made the one on view.
TReading DrawThreeCards(const std::string& question);
// The cross position whose meanings explain place 1..3.
int ThreeCardsCrossPosition(int place);
