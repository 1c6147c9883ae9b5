// Rendering the artwork's SVG documents with librsvg into opaque pixels.
#pragma once

#include <string>

#include "tools/databuild/rgba_image.h"

namespace databuild {

// The colour behind every picture, so that nothing comes out transparent: the leading colour
// of the deck's style, which is also the dark border of a thumbnail.
constexpr uint8_t kBackdrop[3] = {0x1b, 0x16, 0x20};

// Renders the whole document stretched to exactly width x height pixels (its own size when
// they are equal). Throws std::runtime_error when librsvg cannot read or draw it.
RgbaImage RenderSvg(const std::string& svg, int width, int height);

// The document as a little card: width x height with a border of `border` pixels in the
// backdrop colour, the picture inside it in its own shape, never stretched: scaled by one
// factor until it covers the interior, centred, and what is left over cut off. A square
// picture in an interior taller than wide loses equal strips at its left and right.
RgbaImage RenderSvgFramed(const std::string& svg, int width, int height, int border);

}  // namespace databuild
