// The pip cards of the four suits (Zwei .. Zehn and the As), built as SVG pictures from the
// suit's emblem. The data-file builder renders them like every other card picture.
#pragma once

#include <string>

// The picture's size in pixels; it is square.
constexpr int kPipCardSize = 185;

// The suits in card order: 0 Stäbe, 1 Kelche, 2 Schwerter, 3 Münzen.
constexpr int kPipSuitCount = 4;

// The emblem's file name without ".svg": "staebe", "kelche", "schwerter", "muenzen".
const char* SuitEmblemName(int suit);

// The card number of the pip card that shows `count` emblems: 22.. for Stäbe, 36.. for
// Kelche, 50.. for Schwerter, 64.. for Münzen; the Zehn is rank 4, the As rank 13.
int PipCardNumber(int suit, int count);

// A complete 185x185 SVG document for the card of `suit` (0..3) that shows `count` (1..10)
// emblems on a background in the suit's colours. `emblem_svg` is the emblem's own SVG
// document (its root needs a viewBox, or a width and height); its content is inlined once as
// a symbol. Tall emblems (staves, swords) stand in one or two rows, round ones (cups, coins)
// in the columns of a playing card; the As is one large emblem held by a hand from a cloud.
// Throws std::invalid_argument for a suit or count out of range or an emblem it cannot read.
std::string PipCardSvg(int suit, int count, const std::string& emblem_svg);
