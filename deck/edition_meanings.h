// The meanings of an edition other than the German one: read from their own data file (a
// dictionary stream followed by the word tables), checked, and put in use in place of the
// built-in German tables and the dictionary of vestrel.obj.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deck/word_dictionary.h"

struct TEditionMeanings {
  TWordDictionary dictionary;
  std::vector<int16_t> start;   // by MeaningIndex, 858 entries
  std::vector<int16_t> tokens;  // counted from 1; entry 0 unused
};

// The file's meanings, or nothing when it cannot be read or does not hold 858 texts whose
// tokens all name words of its dictionary, each text ending where the next begins.
std::optional<TEditionMeanings> ReadEditionMeanings(const std::string& path);

// In the English edition, finds vestrel-en.obj as vestrel.obj is found and uses its meanings
// from now on; a file missing or unfit ends the program with a run-time error. In the German
// edition the built-in tables are in use.
void UseEditionMeanings();
