// The program-wide state that the screens share: the spread, the cards in use and the flags.
// Plain globals that live for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "deck/cards.h"

// One card per position 1..10, kNoCard for an empty position.
struct TSpread {
  std::array<CardIndex, kPositionCount> cards{kNoCard, kNoCard, kNoCard, kNoCard, kNoCard,
                                              kNoCard, kNoCard, kNoCard, kNoCard, kNoCard};
  CardIndex& operator[](int position);
  CardIndex operator[](int position) const;
  bool operator==(const TSpread&) const = default;
  bool Complete() const;
};

// Whether each card lies in the spread, indexed by card 0..77; like TSpread, an index
// outside that range is run-time error 213.
struct TCardUsed {
  std::array<bool, kCardCount> used{};
  bool& operator[](int card);
  bool operator[](int card) const;
  void fill(bool value) { used.fill(value); }
  auto begin() { return used.begin(); }
  auto end() { return used.end(); }
  auto begin() const { return used.begin(); }
  auto end() const { return used.end(); }
};

// The current spread.
extern TSpread Spread;
// The copy the external entry takes when it is entered, to undo and to detect changes.
extern TSpread SavedSpread;
// True exactly for the cards lying in Spread.
extern TCardUsed CardUsed;

extern bool SpreadLaid;         // a complete spread exists
extern bool QuestionConfirmed;  // the question dialog ended with Enter
extern bool AnySpreadAllowed;   // the current draw skips the Major Arcana rule
extern bool StepMode;           // pause for a key after each laid card
extern bool QuitRequested;      // the user confirmed the end
extern uint16_t ScreenState;    // 1 board, 2 external entry, 3 browser, 4 journal, 5 the card of the day,
                                // 6 three cards, 7 one of the three, 8 the journal's Auswertung
extern uint16_t SuppressStepPause;
extern uint16_t PrintButtonShown;
extern std::string QuestionText;  // code page 437, at most 255 characters

constexpr uint16_t kBoardScreen = 1;
constexpr uint16_t kExternalScreen = 2;
constexpr uint16_t kBrowserScreen = 3;
constexpr uint16_t kJournalScreen = 4;
constexpr uint16_t kDayCardScreen = 5;
constexpr uint16_t kThreeCardsScreen = 6;
constexpr uint16_t kThreeCardViewScreen = 7;
constexpr uint16_t kJournalStatsScreen = 8;

// The values at program start: no spread, no card used, every flag and word zero, step mode
// on (the command-line switch may turn it off afterwards).
void ResetSharedState();
