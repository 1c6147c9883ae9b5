/*
 * Turns a card number into its German names, and a cross position into its key and back. Both name
 * tables hold the Major entries first and the ranks or suits after them, so the offset kMajorCount
 * leads to the second part. CardTitle and CardSubtitle check the number; the two longer forms rely
 * on them for cards that are not Major.
 */
#include "deck/cards.h"

#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"

namespace {

using platform::Utf8ToCp437;

// Ends the program before a bad number, kNoCard included, can index a name table.
void RequireCard(CardIndex c) {
  if (c < 0 || c >= kCardCount) RunError(kErrorRangeCheck, "card " + std::to_string(c));
}

}  // namespace

// clang-format off
const std::array<std::string, 36> TitleNames = {
    " ",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
    "12", "13", "14", "15", "16", "17", "18", "19", "20", "21",
    Utf8ToCp437("König"), "Dame", "Ritter", "Knappe", "Zehn", "Neun", "Acht", "Sieben", "Sechs",
    Utf8ToCp437("Fünf"), "Vier", "Drei", "Zwei", "As"};
// clang-format on

// clang-format off
const std::array<std::string, 26> SubtitleNames = {
    "Der Narr",           "Der Magier",          "Die Hohepriesterin",
    "Die Herrscherin",    "Der Herrscher",       "Der Hohepriester",
    "Die Entscheidung",   "Der Wagen",           "Die Gerechtigkeit",
    "Der Einsiedler",     "Das Schicksalsrad",   "Die Kraft",
    Utf8ToCp437("Der Hängende"), "Der Tod",      Utf8ToCp437("Die Mässigkeit"),
    Utf8ToCp437("Das Böse"),     "Der Turm",     "Der Stern",
    "Der Mond",           "Die Sonne",           "Die Auferstehung",
    "Die Welt",           Utf8ToCp437("Stäbe"),  "Kelche",
    "Schwerter",          Utf8ToCp437("Münzen")};
// clang-format on

std::string CardTitle(CardIndex c) {
  RequireCard(c);
  // Card 77: (77 - 22) % 14 is 13, so the title is entry 35, "As"; its suit, 55 / 14 = 3, is
  // subtitle entry 25.
  return IsMajorArcana(c) ? TitleNames[c] : TitleNames[kMajorCount + CardRank(c)];
}

std::string CardSubtitle(CardIndex c) {
  RequireCard(c);
  return IsMajorArcana(c) ? SubtitleNames[c] : SubtitleNames[kMajorCount + CardSuit(c)];
}

std::string CardFullName(CardIndex c) {
  // A negative number is not Major and so reaches the check in CardTitle.
  if (IsMajorArcana(c)) return SubtitleNames[c];
  return CardTitle(c) + " der " + CardSubtitle(c);
}

std::string CardShortName(CardIndex c) {
  if (IsMajorArcana(c)) return SubtitleNames[c];
  return CardTitle(c) + " " + CardSubtitle(c);
}

char PositionDigit(int position) { return position == 10 ? '0' : static_cast<char>('0' + position); }

int PositionOfDigit(uint8_t key) {
  // Position 10 has the key 0, which leaves the result 0 free to mean no position.
  if (key == '0') return 10;
  if (key >= '1' && key <= '9') return key - '0';
  return 0;
}
