#include "tools/databuild/quantise.h"

#include <libimagequant.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace databuild {
namespace {

// The display keeps 6 bits of each component: libimagequant is told to ignore the lowest two,
// so every colour it chooses is one the display can show and its dithering works with the
// colours that will really be seen.
constexpr int kIgnoredBits = 2;

struct AttrDeleter {
  void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageDeleter {
  void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultDeleter {
  void operator()(liq_result* r) const { liq_result_destroy(r); }
};
struct HistogramDeleter {
  void operator()(liq_histogram* h) const { liq_histogram_destroy(h); }
};
using Attr = std::unique_ptr<liq_attr, AttrDeleter>;
using Image = std::unique_ptr<liq_image, ImageDeleter>;
using Result = std::unique_ptr<liq_result, ResultDeleter>;

// 6-bit register value to the 8 bits libimagequant works in, as the display spreads it.
uint8_t Widen(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
liq_color ToLiq(Rgb6 c) { return liq_color{Widen(c.r), Widen(c.g), Widen(c.b), 255}; }
Rgb6 FromLiq(const liq_color& c) { return ToRgb6(c.r, c.g, c.b); }

void Check(liq_error error, const char* what) {
  if (error != LIQ_OK)
    throw std::runtime_error(std::string("libimagequant: ") + what + " failed (" + std::to_string(error) + ")");
}

Attr MakeAttr(int colours) {
  Attr attr(liq_attr_create());
  if (!attr) throw std::runtime_error("libimagequant: out of memory");
  Check(liq_set_max_colors(attr.get(), colours), "setting the number of colours");
  Check(liq_set_min_posterization(attr.get(), kIgnoredBits), "setting the colour precision");
  // The slowest and best setting: the whole file still takes only a second or two.
  Check(liq_set_speed(attr.get(), 1), "setting the speed");
  return attr;
}

Image MakeImage(const liq_attr* attr, const RgbaImage& picture) {
  Image image(liq_image_create_rgba(attr, picture.rgba.data(), picture.width, picture.height, 0));
  if (!image) throw std::runtime_error("libimagequant: cannot take the picture");
  return image;
}

}  // namespace

void RoundToDisplay(RgbaImage& picture) {
  for (size_t i = 0; i < picture.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    const auto v6 = static_cast<uint8_t>((picture.rgba[i] * 63 + 127) / 255);
    picture.rgba[i] = Widen(v6);
  }
}

std::vector<Rgb6> ChooseColours(std::span<const RgbaImage* const> pictures, int free_colours,
                                std::span<const Rgb6> kept) {
  const int total = std::min(256, free_colours + static_cast<int>(kept.size()));
  Attr attr = MakeAttr(total);
  std::unique_ptr<liq_histogram, HistogramDeleter> histogram(liq_histogram_create(attr.get()));
  if (!histogram) throw std::runtime_error("libimagequant: out of memory");
  for (const RgbaImage* picture : pictures) {
    Image image = MakeImage(attr.get(), *picture);
    Check(liq_histogram_add_image(histogram.get(), attr.get(), image.get()), "counting the colours");
  }
  for (const Rgb6& colour : kept)
    Check(liq_histogram_add_fixed_color(histogram.get(), ToLiq(colour), 0), "keeping a colour");
  liq_result* raw = nullptr;
  Check(liq_histogram_quantize(histogram.get(), attr.get(), &raw), "choosing the colours");
  Result result(raw);
  const liq_palette* palette = liq_get_palette(result.get());

  // The kept colours come back among the chosen ones; take each of them out once.
  std::vector<Rgb6> chosen;
  std::vector<bool> kept_seen(kept.size(), false);
  for (unsigned i = 0; i < palette->count; ++i) {
    const Rgb6 colour = FromLiq(palette->entries[i]);
    bool is_kept = false;
    for (size_t k = 0; k < kept.size() && !is_kept; ++k) {
      if (!kept_seen[k] && kept[k] == colour) kept_seen[k] = is_kept = true;
    }
    if (!is_kept && std::find(chosen.begin(), chosen.end(), colour) == chosen.end()) chosen.push_back(colour);
  }
  if (static_cast<int>(chosen.size()) > free_colours) chosen.resize(static_cast<size_t>(free_colours));
  return chosen;
}

std::vector<uint8_t> RemapDithered(const RgbaImage& picture, std::span<const Rgb6> colours) {
  if (colours.empty() || colours.size() > 256) throw std::invalid_argument("remapping needs 1..256 colours");
  // libimagequant wants at least two colours; one colour needs no remapping.
  if (colours.size() == 1) return std::vector<uint8_t>(picture.PixelCount(), 0);
  // Every target colour is a fixed colour and there is no room for others, so libimagequant's
  // palette is exactly the given colours, in an order of its own.
  Attr attr = MakeAttr(static_cast<int>(colours.size()));
  Image image = MakeImage(attr.get(), picture);
  for (const Rgb6& colour : colours) Check(liq_image_add_fixed_color(image.get(), ToLiq(colour)), "fixing a colour");
  liq_result* raw = nullptr;
  Check(liq_image_quantize(image.get(), attr.get(), &raw), "preparing the remapping");
  Result result(raw);
  Check(liq_set_dithering_level(result.get(), 1.0f), "setting the dithering");
  std::vector<uint8_t> pixels(picture.PixelCount());
  Check(liq_write_remapped_image(result.get(), image.get(), pixels.data(), pixels.size()), "remapping");

  const liq_palette* palette = liq_get_palette(result.get());
  std::array<uint8_t, 256> to_ours{};
  for (unsigned i = 0; i < palette->count; ++i) {
    const Rgb6 colour = FromLiq(palette->entries[i]);
    const auto found = std::find(colours.begin(), colours.end(), colour);
    if (found == colours.end())
      throw std::runtime_error("libimagequant: remapping produced a colour that was not asked for");
    to_ours[i] = static_cast<uint8_t>(found - colours.begin());
  }
  for (uint8_t& p : pixels) {
    if (p >= palette->count) throw std::runtime_error("libimagequant: remapped pixel outside the palette");
    p = to_ours[p];
  }
  return pixels;
}

}  // namespace databuild
