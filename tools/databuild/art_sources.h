// Where each picture of vestrel.obj comes from in data/art: every card is an SVG file of its
// own (major/, court/, aces/, numbered/), and the board, title and closing screens and the
// browser's two decorations are SVG files in screens/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace databuild {

// The file a card's picture is drawn from (relative to the art folder): major/NN.svg for the
// Major Arcana, court/NN.svg for König, Dame, Ritter and Knappe, aces/NN.svg for the Aces and
// numbered/NN.svg for the scenes of Zwei to Zehn.
std::filesystem::path CardArtFile(int card);

// The screens and decorations, relative to the art folder.
inline const std::filesystem::path kBoardArt = "screens/board.svg";
inline const std::filesystem::path kTitleArt = "screens/title.svg";
inline const std::filesystem::path kClosingArt = "screens/closing.svg";
inline const std::filesystem::path kTitleDecorationArt = "screens/decoration-title.svg";
inline const std::filesystem::path kSubtitleDecorationArt = "screens/decoration-subtitle.svg";
// The English edition's title and closing screens, with their lettering in English.
inline const std::filesystem::path kEnglishTitleArt = "screens/en/title.svg";
inline const std::filesystem::path kEnglishClosingArt = "screens/en/closing.svg";

// A file's text, or nullopt when it is not there.
std::optional<std::string> ReadArt(const std::filesystem::path& art_folder, const std::filesystem::path& file);

// The SVG document of the card's picture; nullopt when its file is missing.
std::optional<std::string> CardPictureSvg(const std::filesystem::path& art_folder, int card);

}  // namespace databuild
