#include "tools/fonts/font_design.h"

namespace fonts {

const FontStyle* FindFontStyle(const std::string& name) {
  // Triplex: the Roman triplex set, capitals 18 units high, condensed to the screens' widths.
  // Sans serif: the simplex set at 9-unit capitals, narrow. (The simplex Roman and sans sets
  // share their letters; the sans set's full stop, colon and comma float above the baseline.)
  // Gothic: carries the meaning texts, so it is the most legible of the three: the simplex set
  // at 9-unit capitals, every glyph centred in a fixed 7-unit cell (the Hershey gothic sets
  // blur at this size).
  static const FontStyle kStyles[] = {
      {"TRIP", "VESTREL triplex stroked font, from the Hershey Roman triplex set", "rowmant", 18, -3, 0.39, false},
      {"SANS", "VESTREL sans serif stroked font, from the Hershey simplex set", "rowmans", 9, -2, 0.30, false},
      {"GOTH", "VESTREL text stroked font, from the Hershey simplex Roman set", "rowmans", 9, -2, 0.34, true},
  };
  for (const FontStyle& style : kStyles) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

}  // namespace fonts
