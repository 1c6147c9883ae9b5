/*
 * Finds the catalogue lines that describe a position through a table of spans into one list of
 * keys, and joins their words on request.
 */
#include "deck/position_words.h"

#include <array>

#include "deck/cards.h"
#include "texts/catalogue.h"

namespace {

struct PositionWordSpan {
  size_t first;
  size_t count;
};

constexpr std::array<TextKey, 13> kLines = {
    TextKey::kPositionsPageLine1,  TextKey::kPositionsPageLine2,  TextKey::kPositionsPageLine3,
    TextKey::kPositionsPageLine4,  TextKey::kPositionsPageLine5,  TextKey::kPositionsPageLine6,
    TextKey::kPositionsPageLine7,  TextKey::kPositionsPageLine8,  TextKey::kPositionsPageLine9,
    TextKey::kPositionsPageLine10, TextKey::kPositionsPageLine11, TextKey::kPositionsPageLine12,
    TextKey::kPositionsPageLine13,
};

// Indexed by position 1..10.
constexpr std::array<PositionWordSpan, kPositionCount + 1> kSpans = {
    {{0, 0}, {0, 2}, {2, 1}, {3, 2}, {5, 1}, {6, 2}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}};

}  // namespace

std::span<const TextKey> PositionWordLines(int position) {
  // Another position gives an empty span, and so an empty text from PositionWords.
  if (position < 1 || position > kPositionCount) return {};
  const PositionWordSpan& span = kSpans[static_cast<size_t>(position)];
  return std::span<const TextKey>(kLines).subspan(span.first, span.count);
}

std::string PositionWords(int position) {
  std::string words;
  for (TextKey line : PositionWordLines(position)) {
    if (!words.empty()) words += ' ';
    words += Words(line);
  }
  return words;
}
