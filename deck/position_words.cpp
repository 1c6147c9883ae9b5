#include "deck/position_words.h"

#include <array>

#include "deck/cards.h"

namespace {

struct PositionWordSpan {
  size_t first;
  size_t count;
};

constexpr std::array<std::string_view, 13> kLines = {
    "zeigt die momentane Lage und den Kern des Problems",
    "und gibt Hinweise auf seine Ursache.",
    "deutet auf das grösste Hindernis bei der Lösung des Problems.",
    "zeigt die Grundlagen der Situation auf",
    "und weist auf das, was bei der Lösung hilft.",
    "steht für Einflüsse aus der Vergangenheit.",
    "zeigt Ziele und mögliche Entwicklungen auf,",
    "weist aber auch darauf hin, was man vermeiden sollte.",
    "steht für das, was in der Zukunft zu erwarten ist.",
    "betrifft den Fragenden direkt und sagt ihm, was er für sich suchen soll.",
    "bedeutet Einflüsse aus der Umgebung und Hilfe von anderen.",
    "betrifft die Ängste des Fragenden und sagt ihm, was er meiden soll.",
    "zeigt, wohin sich die Lage entwickeln wird und wie das Endergebnis aussehen kann.",
};

// Indexed by position 1..10.
constexpr std::array<PositionWordSpan, kPositionCount + 1> kSpans = {
    {{0, 0}, {0, 2}, {2, 1}, {3, 2}, {5, 1}, {6, 2}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}};

}  // namespace

std::span<const std::string_view> PositionWordLines(int position) {
  if (position < 1 || position > kPositionCount) return {};
  const PositionWordSpan& span = kSpans[static_cast<size_t>(position)];
  return std::span<const std::string_view>(kLines).subspan(span.first, span.count);
}

std::string PositionWords(int position) {
  std::string words;
  for (std::string_view line : PositionWordLines(position)) {
    if (!words.empty()) words += ' ';
    words += line;
  }
  return words;
}
