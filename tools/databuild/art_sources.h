// Where each picture of vestrel.obj comes from in data/art: the Major Arcana and court cards
// are SVG files of their own, the pip cards are built from their suit's emblem, the board,
// title and closing screens and the browser's two decorations are SVG files in screens/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace databuild {

// The file a card's picture is drawn from (relative to the art folder): major/NN.svg,
// court/NN.svg, or for a pip card its suit's emblem suits/NAME.svg.
std::filesystem::path CardArtFile(int card);
// True for the pip cards, whose file is only their suit's emblem.
bool IsPipCard(int card);

// The screens and decorations, relative to the art folder.
inline const std::filesystem::path kBoardArt = "screens/board.svg";
inline const std::filesystem::path kTitleArt = "screens/title.svg";
inline const std::filesystem::path kClosingArt = "screens/closing.svg";
inline const std::filesystem::path kTitleDecorationArt = "screens/decoration-title.svg";
inline const std::filesystem::path kSubtitleDecorationArt = "screens/decoration-subtitle.svg";

// A file's text, or nullopt when it is not there.
std::optional<std::string> ReadArt(const std::filesystem::path& art_folder, const std::filesystem::path& file);

// The SVG document of the card's picture; nullopt when its file is missing. Throws
// std::invalid_argument for an emblem the pip-card generator cannot use.
std::optional<std::string> CardPictureSvg(const std::filesystem::path& art_folder, int card);

}  // namespace databuild
