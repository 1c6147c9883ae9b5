#include "tools/databuild/art_sources.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "deck/cards.h"
#include "tools/art/pip_cards.h"

namespace databuild {
namespace {

constexpr int kCourtRanks = 4;  // König, Dame, Ritter, Knappe come first in each suit

std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

bool IsPipCard(int card) {
  return !IsMajorArcana(static_cast<CardIndex>(card)) && CardRank(static_cast<CardIndex>(card)) >= kCourtRanks;
}

std::filesystem::path CardArtFile(int card) {
  const auto c = static_cast<CardIndex>(card);
  if (IsMajorArcana(c)) return std::filesystem::path("major") / (TwoDigits(card) + ".svg");
  if (!IsPipCard(card)) return std::filesystem::path("court") / (TwoDigits(card) + ".svg");
  return std::filesystem::path("suits") / (std::string(SuitEmblemName(CardSuit(c))) + ".svg");
}

std::optional<std::string> ReadArt(const std::filesystem::path& art_folder, const std::filesystem::path& file) {
  std::ifstream in(art_folder / file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> CardPictureSvg(const std::filesystem::path& art_folder, int card) {
  std::optional<std::string> svg = ReadArt(art_folder, CardArtFile(card));
  if (!svg || !IsPipCard(card)) return svg;
  const auto c = static_cast<CardIndex>(card);
  return PipCardSvg(CardSuit(c), kSuitSize - CardRank(c), *svg);
}

}  // namespace databuild
