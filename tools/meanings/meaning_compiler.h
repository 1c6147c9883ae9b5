// The build's compiler of the meaning texts: reads the 78 card files, checks every rule of
// their shape, and produces the program's word-number tables and the dictionary words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace meanings {

constexpr int kCards = 78;
constexpr int kTextsPerCard = 11;
constexpr int kTexts = kCards * kTextsPerCard;

struct Line {
  int source_line = 0;
  std::vector<std::string> words;  // code page 437
  std::string Joined() const;
};

struct Text {
  int card = 0;
  int position = 0;  // 0 general meaning, 1..10 positions
  std::vector<Line> lines;
};

struct CardFile {
  std::string path;
  int card = 0;
  std::vector<Text> texts;  // positions 0..10 in order when well-formed
};

struct Problem {
  std::string where;  // "data/meanings/card25.txt:37: card 25, position 10, line 1"
  std::string what;
  std::string ToString() const { return where + ": " + what; }
};

// Parses one card file (UTF-8 source). Format problems are added to problems.
CardFile ParseCardFile(const std::string& path, const std::string& contents, int card, std::vector<Problem>& problems);

// Which edition's texts: the German ones have the exact shape of the program's built-in
// tables; the English ones share every limit of a line and of a text, so that each fits
// where its German counterpart fits, but no totals.
enum class TextEdition { kGerman, kEnglish };

// The per-line and per-text rules: line counts, words and characters per line, words per text,
// spelling.
void CheckTextRules(const CardFile& file, std::vector<Problem>& problems, TextEdition edition = TextEdition::kGerman);

// No two texts share a sentence: every sentence (up to a word ending in . ! or ?, across lines)
// stands in one text only.
void CheckSharedSentences(const std::vector<CardFile>& files, std::vector<Problem>& problems);

struct Tables {
  std::vector<int16_t> start;           // MeaningStart, 858 entries
  std::vector<int16_t> tokens;          // MeaningTokens, 1-based: tokens[0] is unused
  std::vector<std::string> dictionary;  // sorted by code page 437 bytes
  int words = 0;
  int line_ends = 0;
  int texts = 0;
  size_t dictionary_stream_bytes = 0;
};

// Numbers the words and lays the texts out back to back.
Tables BuildTables(const std::vector<CardFile>& files);

// The exact shape the program's tables have: totals, limits and the example rows.
void CheckShape(const std::vector<CardFile>& files, const Tables& tables, std::vector<Problem>& problems);

// The English edition's shape: tables the program can hold (16-bit token numbers, a
// dictionary within one collection).
void CheckEditionShape(const Tables& tables, std::vector<Problem>& problems);

// A short report: totals against their targets and the dictionary's size against its limit
// (the English edition's totals have no targets).
std::string Report(const Tables& tables, TextEdition edition = TextEdition::kGerman);

}  // namespace meanings
