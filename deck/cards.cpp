/*
 * Turns card numbers into names, and position digits into numbers and back. Names come from the
 * text catalogue by adding an offset to a first key, so the catalogue's order of ranks, Major
 * names and suits must match the card numbering. The two arrays hold the German names, while the
 * functions use the edition in use.
 */
#include "deck/cards.h"

#include "platform/dos/termination.h"
#include "texts/catalogue.h"

namespace {

// Refuses -1, the mark for no card, as well as 78 and above, before the number is used as an
// index.
void RequireCard(CardIndex c) {
  if (c < 0 || c >= kCardCount) RunError(kErrorRangeCheck, "card " + std::to_string(c));
}

// Rank 0 is the king and rank 13 the ace, so the fourteen keys must stay consecutive.
TextKey RankKey(int rank) { return static_cast<TextKey>(static_cast<int>(TextKey::kRankKing) + rank); }

// The 22 Major Arcana, then the four suits, as the catalogue orders them.
TextKey SubtitleKey(int index) { return static_cast<TextKey>(static_cast<int>(TextKey::kMajor0) + index); }

}  // namespace

// clang-format off
const std::array<std::string, 36> TitleNames = {
    " ",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
    "12", "13", "14", "15", "16", "17", "18", "19", "20", "21",
    WordsIn(Edition::kGerman, RankKey(0)), WordsIn(Edition::kGerman, RankKey(1)),
    WordsIn(Edition::kGerman, RankKey(2)), WordsIn(Edition::kGerman, RankKey(3)),
    WordsIn(Edition::kGerman, RankKey(4)), WordsIn(Edition::kGerman, RankKey(5)),
    WordsIn(Edition::kGerman, RankKey(6)), WordsIn(Edition::kGerman, RankKey(7)),
    WordsIn(Edition::kGerman, RankKey(8)), WordsIn(Edition::kGerman, RankKey(9)),
    WordsIn(Edition::kGerman, RankKey(10)), WordsIn(Edition::kGerman, RankKey(11)),
    WordsIn(Edition::kGerman, RankKey(12)), WordsIn(Edition::kGerman, RankKey(13))};
// clang-format on

const std::array<std::string, 26> SubtitleNames = [] {
  // Indexes 0 to 21 are the Major names and 22 to 25 the suits.
  std::array<std::string, 26> names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = WordsIn(Edition::kGerman, SubtitleKey(static_cast<int>(i)));
  return names;
}();

std::string CardTitle(CardIndex c) {
  RequireCard(c);
  // Card 40 is 18 past the Majors, so its rank is 18 % 14 = 4; a Major's numeral needs no
  // translation.
  return IsMajorArcana(c) ? TitleNames[c] : Words(RankKey(CardRank(c)));
}

std::string CardSubtitle(CardIndex c) {
  RequireCard(c);
  // For card 40 the suit is 18 / 14 = 1, which gives index 23.
  return Words(SubtitleKey(IsMajorArcana(c) ? c : kMajorCount + CardSuit(c)));
}

std::string CardFullName(CardIndex c) {
  // A number out of range is not a Major and so reaches the check in CardTitle.
  if (IsMajorArcana(c)) return CardSubtitle(c);
  return CardTitle(c) + Words(TextKey::kFullNameJoin) + CardSubtitle(c);
}

std::string CardShortName(CardIndex c) {
  if (IsMajorArcana(c)) return CardSubtitle(c);
  return CardTitle(c) + Words(TextKey::kShortNameJoin) + CardSubtitle(c);
}

// Expects 1 to 10; other values are not checked.
char PositionDigit(int position) { return position == 10 ? '0' : static_cast<char>('0' + position); }

// The reverse of PositionDigit; 0 can mean "no position" because positions start at 1.
int PositionOfDigit(uint8_t key) {
  if (key == '0') return 10;
  if (key >= '1' && key <= '9') return key - '0';
  return 0;
}
