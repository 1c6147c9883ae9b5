// The 78 cards: their numbering, suits and ranks, and the name forms the screens and the
// printouts show. Names are code page 437 byte strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// 0..21 the Major Arcana by number; 22..77 four suits of 14, king first, ace last.
using CardIndex = int16_t;
constexpr CardIndex kNoCard = -1;
constexpr int kCardCount = 78;
constexpr int kMajorCount = 22;
constexpr int kSuitSize = 14;

// A place of the cross spread, 1..10; typed and shown as "1".."9" and "0" for 10.
using PositionIndex = int16_t;
constexpr int kPositionCount = 10;

constexpr bool IsMajorArcana(CardIndex c) { return c >= 0 && c < kMajorCount; }
constexpr int CardSuit(CardIndex c) { return (c - kMajorCount) / kSuitSize; }
constexpr int CardRank(CardIndex c) { return (c - kMajorCount) % kSuitSize; }

// " ", "1".."21", then the ranks "König" .. "As": the German names.
extern const std::array<std::string, 36> TitleNames;
// The 22 Major names, then the suits "Stäbe", "Kelche", "Schwerter", "Münzen", in German.
// The functions below name the cards in the edition in use.
extern const std::array<std::string, 26> SubtitleNames;

// The Major number (a blank for card 0) or the rank.
std::string CardTitle(CardIndex c);
// The Major name or the suit.
std::string CardSubtitle(CardIndex c);
// "Der Narr", "Ritter der Kelche".
std::string CardFullName(CardIndex c);
// "Der Narr", "Ritter Kelche".
std::string CardShortName(CardIndex c);

// '1'..'9', '0' for position 10.
char PositionDigit(int position);
// The position a digit key selects, or 0 for any other key.
int PositionOfDigit(uint8_t key);
