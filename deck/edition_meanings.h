// The meanings of an edition other than the German one: read from their own data file (a
// dictionary stream followed by the word tables, and after them the edition's title and
// closing screens as strip records), checked, and put in use in place of the built-in German
// tables and the dictionary of vestrel.obj.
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
  uint64_t meanings_bytes = 0;  // where the meanings end in the file
  bool has_screens = false;     // the title's and the closing's strips follow them
};

// The file's meanings, or nothing when it cannot be read or does not hold 858 texts whose
// tokens all name words of its dictionary, each text ending where the next begins.
std::optional<TEditionMeanings> ReadEditionMeanings(const std::string& path);

// In the English edition, finds vestrel-en.obj as vestrel.obj is found and uses its meanings
// from now on; a file missing or unfit ends the program with a run-time error. In the German
// edition the built-in tables are in use.
void UseEditionMeanings();

// The strips of the title or the closing screen (by its first strip record in vestrel.obj) of
// the edition in use, back to back, when its file has screens of its own; empty otherwise, and
// the German screen is shown. A read that fails ends the program with its run-time error.
std::vector<uint8_t> EditionScreenStrips(int first_strip_record);
