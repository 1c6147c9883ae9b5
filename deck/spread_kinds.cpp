/*
 * Describes the spread kinds through two fixed tables and a few switches; the cross has no table,
 * so its position span is empty and its card count comes from kPositionCount.
 */
#include "deck/spread_kinds.h"

#include <array>

namespace {

constexpr std::array<SpreadKindPosition, 3> kThreePositions = {{
    {TextKey::kThreePast, 4},
    {TextKey::kThreePresent, 1},
    {TextKey::kThreeFuture, 6},
}};
constexpr std::array<SpreadKindPosition, 1> kDayPositions = {{{TextKey::kDayCardPosition, 0}}};

}  // namespace

// The spans point into static tables, so callers may keep them for the whole run.
std::span<const SpreadKindPosition> SpreadKindPositions(SpreadKind kind) {
  switch (kind) {
    case SpreadKind::kThree: return kThreePositions;
    case SpreadKind::kDay: return kDayPositions;
    case SpreadKind::kCross: break;
  }
  return {};
}

int SpreadKindCardCount(SpreadKind kind) {
  return kind == SpreadKind::kCross ? kPositionCount : static_cast<int>(SpreadKindPositions(kind).size());
}

std::string_view SpreadKindName(SpreadKind kind) {
  switch (kind) {
    case SpreadKind::kThree: return "drei";
    case SpreadKind::kDay: return "tag";
    case SpreadKind::kCross: break;
  }
  return "kreuz";
}

// Searches through SpreadKindName, so both directions share one set of words; an unknown name
// gives nothing, not the cross.
std::optional<SpreadKind> SpreadKindOfName(std::string_view name) {
  for (const SpreadKind kind : {SpreadKind::kCross, SpreadKind::kThree, SpreadKind::kDay})
    if (SpreadKindName(kind) == name) return kind;
  return std::nullopt;
}
