// The kinds of spread beside the cross: each kind's positions, the words that name them and
// the cross position whose meanings explain them, and the kind's name in a journal line. The
// cross itself stays TSpread's ten positions.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "deck/cards.h"
#include "texts/text_keys.h"

enum class SpreadKind { kCross, kThree, kDay };

struct SpreadKindPosition {
  TextKey words;       // the position's name ("Vergangenheit")
  int cross_position;  // the cross position whose meanings explain it; 0: the general meaning
};

// The positions of a kind other than the cross, in order; the cross's are its ten positions.
std::span<const SpreadKindPosition> SpreadKindPositions(SpreadKind kind);
// How many cards a reading of the kind holds.
int SpreadKindCardCount(SpreadKind kind);
// "kreuz", "drei", "tag": the kind's name in a journal line, and back.
std::string_view SpreadKindName(SpreadKind kind);
std::optional<SpreadKind> SpreadKindOfName(std::string_view name);
