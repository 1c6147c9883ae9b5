#include "board/board_text.h"

#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/meaning_text.h"
#include "deck/position_words.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/input/screen_text.h"

namespace {

constexpr const char* kEmptyBoardHint =
    "Noch liegen keine Karten. „Neue Frage“ (M) stellt eine Frage und legt die Karten, "
    "„Eigene Auslage“ (E) nimmt Karten auf, die Sie selbst gelegt haben.";
constexpr const char* kLaidBoardHint = "Eine Karte öffnet sie mit ihren Bedeutungen (D und die Ziffer ihrer Position).";

}  // namespace

void PublishBoardText(int laid_through) {
  std::vector<TextBlock> blocks;
  bool any = false;
  for (int p = 1; p <= laid_through && p <= kPositionCount; ++p) any = any || Spread[p] != kNoCard;
  if (any && !QuestionText.empty()) blocks.push_back(Cp437Block(TextRole::kHeading, QuestionText));
  blocks.push_back({TextRole::kLabel, any ? kLaidBoardHint : kEmptyBoardHint, {}});
  for (int p = 1; p <= laid_through && p <= kPositionCount; ++p) {
    const CardIndex card = Spread[p];
    if (card == kNoCard) continue;
    const std::string digit(1, PositionDigit(p));
    blocks.push_back({TextRole::kCard,
                      "Position " + std::to_string(p) + ": " + platform::Cp437ToUtf8(CardFullName(card)),
                      "D " + digit});
    blocks.push_back({TextRole::kLabel, "Die Position " + PositionWords(p), {}});
    blocks.push_back(Cp437Block(TextRole::kMeaning, MeaningLines(card, p)));
  }
  SetScreenText(std::move(blocks));
}

void PublishCardPauseText() {
  SetScreenText({{TextRole::kMessage, "Die nächste Karte folgt auf eine beliebige Taste.", "Space"}});
}
