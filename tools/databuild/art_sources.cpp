/*
 * Turns a card number into the path of its SVG file below the art folder and loads that file
 * whole; a file that cannot be opened comes back as nullopt, not as an exception.
 */
#include "tools/databuild/art_sources.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "deck/cards.h"

namespace databuild {
namespace {

constexpr int kCourtRanks = 4;           // König, Dame, Ritter, Knappe come first in each suit
constexpr int kAceRank = kSuitSize - 1;  // then Zehn down to Zwei, and the Ace last

std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

const char* MinorArcanaFolder(int rank) {
  if (rank < kCourtRanks) return "court";
  return rank == kAceRank ? "aces" : "numbered";
}

}  // namespace

// The rank picks a folder only for cards outside the Major Arcana, while the file name keeps the
// deck-wide number: card 5 gives major/05.svg, card 35 (rank 13 of Stäbe) aces/35.svg.
std::filesystem::path CardArtFile(int card) {
  const auto c = static_cast<CardIndex>(card);
  const char* folder = IsMajorArcana(c) ? "major" : MinorArcanaFolder(CardRank(c));
  return std::filesystem::path(folder) / (TwoDigits(card) + ".svg");
}

// Binary mode keeps line endings as stored. An empty file yields an empty string, which callers
// must tell apart from nullopt.
std::optional<std::string> ReadArt(const std::filesystem::path& art_folder, const std::filesystem::path& file) {
  std::ifstream in(art_folder / file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> CardPictureSvg(const std::filesystem::path& art_folder, int card) {
  return ReadArt(art_folder, CardArtFile(card));
}

}  // namespace databuild
