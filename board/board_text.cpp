/*
 * Turns the state of the board into labelled text blocks and, once a complete spread lies, into a
 * copy of the printed form for sharing. Names, position words and meanings come in code page 437
 * and become UTF-8 on their way into the blocks.
 */
#include "board/board_text.h"

#include <string>
#include <vector>

#include "board/spread_form.h"
#include "deck/cards.h"
#include "deck/meaning_text.h"
#include "deck/position_words.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

void PublishBoardText(int laid_through) {
  std::vector<TextBlock> blocks;
  bool any = false;
  // Both bounds matter: laid_through may exceed kPositionCount, and at 0 the loop is skipped,
  // which leaves the empty-board hint and no question.
  for (int p = 1; p <= laid_through && p <= kPositionCount; ++p) any = any || Spread[p] != kNoCard;
  if (any && !QuestionText.empty()) blocks.push_back(Cp437Block(TextRole::kHeading, QuestionText));
  blocks.push_back(
      {TextRole::kLabel, WordsUtf8(any ? TextKey::kScreenTextLaidBoardHint : TextKey::kScreenTextEmptyBoardHint), {}});
  for (int p = 1; p <= laid_through && p <= kPositionCount; ++p) {
    const CardIndex card = Spread[p];
    if (card == kNoCard) continue;
    const std::string number = std::to_string(p);
    const std::string name = platform::Cp437ToUtf8(CardFullName(card));
    // The same two keys that a tap on the laid card sends.
    blocks.push_back({TextRole::kCard, FilledWordsUtf8(TextKey::kScreenTextPositionCard, {number, name}),
                      "D " + std::string(1, PositionDigit(p))});
    const std::string words = platform::Cp437ToUtf8(PositionWords(p));
    blocks.push_back({TextRole::kLabel, FilledWordsUtf8(TextKey::kScreenTextPositionWords, {words}), {}});
    blocks.push_back(Cp437Block(TextRole::kMeaning, MeaningLines(card, p)));
  }
  SetScreenText(std::move(blocks));
  // The whole spread, once it lies, as the printed form has it.
  const bool whole = laid_through >= kPositionCount && SpreadLaid && Spread.Complete();
  SetReadingToShare(whole ? platform::CapturePrintout(PrintSpreadForm) : "", WordsUtf8(TextKey::kActionCopyAsText));
}

void PublishCardPauseText() {
  SetScreenText({{TextRole::kMessage, WordsUtf8(TextKey::kScreenTextCardPause), "Space"}});
}
