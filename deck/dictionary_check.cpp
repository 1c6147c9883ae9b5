/*
 * Stops the program unless the loaded dictionary exists, is usable and has the words the meaning
 * tables refer to, tested in that order because each test needs the one before it.
 */
#include "deck/dictionary_check.h"

#include <string>

#include "deck/data_file_layout.h"
#include "deck/meaning_tables.h"
#include "deck/word_dictionary.h"
#include "platform/dos/termination.h"

void CheckWordDictionary() {
  const std::string file = kDataFileName;
  if (!WordDictionary) RunError(kErrorRangeCheck, file + " holds no word dictionary");
  if (!WordDictionary->Usable()) {
    RunError(kErrorRangeCheck, file + " holds no usable word dictionary (stream type " +
                                   std::to_string(WordDictionary->type) + ", " + std::to_string(WordDictionary->count) +
                                   " words in " + std::to_string(WordDictionary->limit) + " slots)");
  }
  for (int t = 1; t <= kMeaningTokenCount; ++t) {
    const int16_t token = MeaningTokens[static_cast<size_t>(t)];
    // Negative tokens need no dictionary entry; the first missing word ends the program.
    if (token >= 0 && !WordDictionary->Present(token)) {
      RunError(kErrorRangeCheck, file + " lacks word " + std::to_string(token) + " of the meaning texts");
    }
  }
}
