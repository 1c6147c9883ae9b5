// Builds the 255 characters of a stroked font. A glyph is first made as paths in font units
// (y upwards from the baseline, x anywhere), then placed on the integer grid: narrowed when
// it is wider than its cell allows, centred in its advance width, and given its accent.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "tools/fonts/font_design.h"
#include "tools/fonts/hershey.h"

namespace fonts {
namespace {

using Paths = std::vector<Polyline>;

constexpr int kHersheyBaseline = 9;   // Hershey y of the baseline
constexpr double kHersheyCap = 21.0;  // Hershey height of the capitals
constexpr int kSmallCap = 9;          // the grid on which symbols and accents are drawn

enum class Accent { kNone, kDiaeresis, kAcute, kGrave, kCircumflex, kRing, kTilde, kCedilla };

// An accented letter: its base letter, the mark, and whether the base loses its dot first.
struct Composed {
  char base;
  Accent accent;
  bool dotless = false;
};

const std::map<int, Composed>& ComposedLetters() {
  // clang-format off
  static const std::map<int, Composed> kTable = {
      {128, {'C', Accent::kCedilla}},    {129, {'u', Accent::kDiaeresis}}, {130, {'e', Accent::kAcute}},
      {131, {'a', Accent::kCircumflex}}, {132, {'a', Accent::kDiaeresis}}, {133, {'a', Accent::kGrave}},
      {134, {'a', Accent::kRing}},       {135, {'c', Accent::kCedilla}},   {136, {'e', Accent::kCircumflex}},
      {137, {'e', Accent::kDiaeresis}},  {138, {'e', Accent::kGrave}},     {139, {'i', Accent::kDiaeresis, true}},
      {140, {'i', Accent::kCircumflex, true}}, {141, {'i', Accent::kGrave, true}}, {142, {'A', Accent::kDiaeresis}},
      {143, {'A', Accent::kRing}},       {144, {'E', Accent::kAcute}},     {147, {'o', Accent::kCircumflex}},
      {148, {'o', Accent::kDiaeresis}},  {149, {'o', Accent::kGrave}},     {150, {'u', Accent::kCircumflex}},
      {151, {'u', Accent::kGrave}},      {152, {'y', Accent::kDiaeresis}}, {153, {'O', Accent::kDiaeresis}},
      {154, {'U', Accent::kDiaeresis}},  {160, {'a', Accent::kAcute}},     {161, {'i', Accent::kAcute, true}},
      {162, {'o', Accent::kAcute}},      {163, {'u', Accent::kAcute}},     {164, {'n', Accent::kTilde}},
      {165, {'N', Accent::kTilde}},
  };
  // clang-format on
  return kTable;
}

// Greek letters of code page 437 and where the Hershey Greek set keeps them.
const std::map<int, char>& GreekLetters() {
  static const std::map<int, char> kTable = {{224, 'a'}, {226, 'G'}, {227, 'p'}, {228, 'S'}, {229, 's'},
                                             {230, 'm'}, {231, 't'}, {232, 'F'}, {233, 'Q'}, {234, 'W'},
                                             {235, 'd'}, {237, 'f'}, {238, 'e'}};
  return kTable;
}

// Symbols drawn on the 9-unit grid (capitals 9, small letters 6, descenders -3), scaled to
// the font: points "x,y" separated by blanks, paths by ';'. A path of one point is a dot.
const std::map<int, std::string>& SymbolDrawings() {
  static const std::map<int, std::string> kTable = {
      {1, "2,0 4,0 6,2 6,6 4,8 2,8 0,6 0,2 2,0; 2,5; 4,5; 1,3 2,2 4,2 5,3"},
      {2, "2,0 4,0 6,2 6,6 4,8 2,8 0,6 0,2 2,0; 1,1 5,1; 1,2 5,2; 1,3 5,3; 1,4 5,4; 1,6 5,6; 1,7 5,7; 1,5; 3,5; 5,5"},
      {3, "3,0 0,4 0,6 1,7 2,7 3,6 4,7 5,7 6,6 6,4 3,0"},
      {4, "3,0 0,4 3,8 6,4 3,0"},
      {5, "3,0 3,3; 1,0 5,0; 3,4 2,5 3,7 4,5 3,4; 1,2 0,3 1,4 2,3 1,2; 5,2 4,3 5,4 6,3 5,2"},
      {6, "3,8 0,4 0,3 1,2 2,2 3,3 4,2 5,2 6,3 6,4 3,8; 3,3 3,0; 1,0 5,0"},
      {7, "2,3 4,3; 2,4 4,4; 3,2 3,5"},
      {8, "0,-2 6,-2 6,8 0,8 0,-2; 2,3 4,3; 2,4 4,4; 3,2 3,5"},
      {9, "2,1 4,1 5,2 5,5 4,6 2,6 1,5 1,2 2,1"},
      {10, "0,-2 6,-2 6,8 0,8 0,-2; 2,1 4,1 5,2 5,5 4,6 2,6 1,5 1,2 2,1"},
      {11, "1,0 3,0 4,1 4,3 3,4 1,4 0,3 0,1 1,0; 3,4 6,7; 4,7 6,7 6,5"},
      {12, "1,4 3,4 4,5 4,7 3,8 1,8 0,7 0,5 1,4; 2,4 2,0; 0,2 4,2"},
      {13, "4,1 4,8 6,6; 4,1 3,0 1,0 0,1 1,2 3,2 4,1"},
      {14, "2,1 2,8 6,9 6,2; 2,1 1,0 0,1 1,2 2,1; 6,2 5,1 4,2 5,3 6,2"},
      {15, "2,2 4,2 4,4 2,4 2,2; 3,0 3,1; 3,5 3,6; 0,3 1,3; 5,3 6,3; 1,1; 5,5; 1,5; 5,1"},
      {16, "0,0 6,4 0,8 0,0; 1,1 1,7; 2,1 2,7; 3,2 3,6; 4,3 4,5; 5,4"},
      {17, "6,0 0,4 6,8 6,0; 5,1 5,7; 4,1 4,7; 3,2 3,6; 2,3 2,5; 1,4"},
      {18, "3,-1 3,8; 1,6 3,8 5,6; 1,1 3,-1 5,1"},
      {19, "1,9 1,3; 1,0; 4,9 4,3; 4,0"},
      {20, "3,9 1,9 0,8 0,6 1,5 3,5; 3,9 3,-2; 5,9 5,-2; 3,9 5,9"},
      {21, "4,8 3,9 1,9 0,8 1,6 3,5 4,4 3,3; 1,6 0,5 1,4 3,3 4,2 3,0 1,0 0,1"},
      {22, "0,1 6,1; 0,2 6,2; 0,3 6,3"},
      {23, "3,0 3,8; 1,6 3,8 5,6; 1,2 3,0 5,2; 0,-2 6,-2"},
      {24, "3,0 3,8; 1,6 3,8 5,6"},
      {25, "3,8 3,0; 1,2 3,0 5,2"},
      {26, "0,4 6,4; 4,6 6,4 4,2"},
      {27, "6,4 0,4; 2,6 0,4 2,2"},
      {28, "0,6 0,1 6,1"},
      {29, "0,4 6,4; 2,6 0,4 2,2; 4,6 6,4 4,2"},
      {30, "0,0 3,6 6,0 0,0; 1,1 5,1; 2,2 4,2; 2,3 4,3; 3,4 3,5"},
      {31, "0,6 3,0 6,6 0,6; 1,5 5,5; 2,4 4,4; 2,3 4,3; 3,2 3,1"},
      {127, "0,0 0,4 3,7 6,4 6,0 0,0"},
      {156, "5,8 4,9 3,9 2,8 2,1 1,0; 0,0 6,0; 0,5 4,5"},
      {159, "5,9 4,9 3,8 3,-2 2,-3 1,-3; 1,5 5,5"},
      {169, "0,2 0,4 6,4"},
      {170, "0,4 6,4 6,2"},
      {171, "0,8 1,9 1,5; 5,9 1,0; 3,3 4,4 5,4 6,3 6,2 3,0 6,0"},
      {172, "0,8 1,9 1,5; 5,9 1,0; 5,0 5,4 3,1 6,1"},
      {174, "2,5 0,3 2,1; 5,5 3,3 5,1"},
      {175, "0,5 2,3 0,1; 3,5 5,3 3,1"},
      {236, "3,3 2,4 1,4 0,3 1,2 2,2 3,3 4,4 5,4 6,3 5,2 4,2 3,3"},
      {239, "0,0 0,4 1,6 5,6 6,4 6,0"},
      {240, "0,2 6,2; 0,4 6,4; 0,6 6,6"},
      {241, "3,8 3,2; 0,5 6,5; 0,0 6,0"},
      {242, "0,8 6,5 0,2; 0,0 6,0"},
      {243, "6,8 0,5 6,2; 0,0 6,0"},
      {244, "6,8 5,9 4,9 3,8 3,-3"},
      {245, "3,9 3,-1 2,-2 1,-2 0,-1"},
      {246, "0,4 6,4; 3,7; 3,1"},
      {247, "0,3 1,4 2,4 4,2 5,2 6,3; 0,6 1,7 2,7 4,5 5,5 6,6"},
      {248, "1,9 2,9 3,8 3,7 2,6 1,6 0,7 0,8 1,9"},
      {249, "1,3 2,3; 1,4 2,4"},
      {250, "1,3"},
      {251, "0,3 1,4 3,-1 5,9 6,9"},
      {254, "1,1 5,1; 1,2 5,2; 1,3 5,3; 1,4 5,4; 1,5 5,5"},
  };
  return kTable;
}

// Letters the simplex set draws in a way that does not read at 9-unit capitals, drawn on the
// 9-unit grid instead: the two-storey a (the simplex a is taken for an o), and in the gothic
// font's fixed cell a capital I with bars, told apart from l.
const std::map<char, std::string>& SimplexOverrides(bool fixed_pitch) {
  static const std::map<char, std::string> kProportional = {
      {'a', "0,5 1,6 3,6 4,5 4,0; 4,3 1,3 0,2 0,1 1,0 3,0 4,1"},
  };
  static const std::map<char, std::string> kFixed = [] {
    auto table = kProportional;
    table['I'] = "1,0 3,0; 2,0 2,9; 1,9 3,9";
    return table;
  }();
  return fixed_pitch ? kFixed : kProportional;
}

// The sharp s, which the Hershey sets lack, drawn in their simplex style (Hershey units).
const char* const kSharpS =
    "-6,9 -6,-5 -5,-9 -3,-11 -1,-12 1,-12 3,-11 4,-9 4,-7 3,-5 0,-4 3,-3 5,-1 6,2 6,4 5,7 3,9 0,9 -2,8";

Paths ParsePaths(const std::string& text, double scale) {
  Paths paths;
  std::istringstream all(text);
  for (std::string part; std::getline(all, part, ';');) {
    Polyline line;
    std::istringstream points(part);
    for (std::string point; points >> point;) {
      const auto comma = point.find(',');
      line.push_back({std::stod(point.substr(0, comma)) * scale, std::stod(point.substr(comma + 1)) * scale});
    }
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }

struct XRange {
  double min = 0;
  double max = 0;
  bool empty = true;
};

XRange RangeOf(const Paths& paths) {
  XRange range;
  for (const auto& path : paths) {
    for (const Point& p : path) {
      if (range.empty) {
        range = {p.x, p.x, false};
      } else {
        range.min = std::min(range.min, p.x);
        range.max = std::max(range.max, p.x);
      }
    }
  }
  return range;
}

void Transform(Paths& paths, double sx, double sy, double dx, double dy) {
  for (auto& path : paths) {
    for (Point& p : path) p = {p.x * sx + dx, p.y * sy + dy};
  }
}

void Append(Paths& to, const Paths& from) { to.insert(to.end(), from.begin(), from.end()); }

// Symbols drawn on the 9-unit grid and enlarged for the 18-unit font get their lines doubled,
// so that they keep the triplex weight and filled shapes stay filled.
void Thicken(Paths& paths) {
  const Paths thin = paths;
  for (const double dx : {1.0, 0.0}) {
    Paths copy = thin;
    Transform(copy, 1, 1, dx, 1 - dx);
    Append(paths, copy);
  }
}

// A glyph on the grid, with the columns its body covers (for the accents).
struct Placed {
  FontGlyph glyph;
  int left = 0;
  int right = 0;
};

class FontMaker {
 public:
  FontMaker(const FontStyle& style, std::vector<HersheyGlyph> text, std::vector<HersheyGlyph> greek)
      : style_(style), unit_(style.cap / kSmallCap), text_(std::move(text)), greek_(std::move(greek)) {}

  FontGlyph Make(int code) const {
    if (code == ' ' || code == 255) return {Blank(code), {}};
    if (code > ' ' && code < 127)
      return Place(Letter(static_cast<char>(code)), Advance(code, NaturalAdvance(code))).glyph;
    if (auto it = ComposedLetters().find(code); it != ComposedLetters().end()) return MakeComposed(code, it->second);
    if (auto it = GreekLetters().find(code); it != GreekLetters().end()) {
      return Fit(FromHershey(greek_.at(static_cast<size_t>(it->second - ' '))), code).glyph;
    }
    if (code >= 176 && code <= 223) return MakeCellGraphic(code);
    if (auto made = MakeSpecial(code)) return *made;
    if (auto it = SymbolDrawings().find(code); it != SymbolDrawings().end()) {
      Paths paths = ParsePaths(it->second, unit_);
      if (unit_ > 1) Thicken(paths);
      return Fit(paths, code).glyph;
    }
    return {Advance(code, 0), {}};  // a deliberate empty glyph
  }

 private:
  // Hershey units to font units: the capitals' height becomes the font's cap height.
  Paths FromHershey(const HersheyGlyph& glyph) const {
    Paths paths = glyph.strokes;
    const double sy = style_.cap / kHersheyCap;
    for (auto& path : paths) {
      for (Point& p : path) p = {p.x * style_.x_scale, (kHersheyBaseline - p.y) * sy};
    }
    return paths;
  }

  Paths Letter(char c) const {
    // The Hershey sets draw the circumflex character as an arrow.
    if (c == '^') return ParsePaths("1,6 3,9 5,6", unit_);
    if (unit_ == 1) {
      const auto& overrides = SimplexOverrides(style_.fixed_pitch);
      if (auto it = overrides.find(c); it != overrides.end()) return ParsePaths(it->second, 1);
    }
    return FromHershey(text_.at(static_cast<size_t>(c - ' ')));
  }

  double NaturalAdvance(int code) const {
    const HersheyGlyph& glyph = text_.at(static_cast<size_t>(code - ' '));
    return (glyph.right - glyph.left) * style_.x_scale;
  }

  int XHeight() const { return 6 * unit_; }

  int Blank(int code) const {
    if (style_.fixed_pitch) return 7;
    if (style_.name == "TRIP") return code == 255 ? 8 : 6;
    return code == 255 ? 5 : 3;
  }

  // Advance widths: the gothic cell is always 7; triplex letters and digits 9 (I and i 4,
  // W and w 10); sans serif capitals and digits 6 (I 2) and small letters mostly 5; marks as
  // wide as they need; characters above 127 5 to 8.
  int Advance(int code, double natural) const {
    if (style_.fixed_pitch) return 7;
    const bool triplex = style_.name == "TRIP";
    if (code >= 128 || code < 32) {
      return triplex ? 8 : std::clamp(static_cast<int>(std::lround(natural)) + 2, 5, 8);
    }
    if (triplex) {
      if (code == 'I' || code == 'i' || code == 'l') return 4;
      if (code == 'W' || code == 'w') return 10;
      if (code == 'M' || code == 'm') return 11;  // condensed to 9 they turn into a blot
      if (IsUpper(code) || IsLower(code) || IsDigit(code)) return 9;
      return std::clamp(static_cast<int>(std::lround(natural)), 6, 10);
    }
    if (code == 'I' || code == 'i' || code == 'l') return 2;
    if (IsUpper(code) || IsDigit(code)) return 6;
    if (code == 'j') return 3;
    if (code == 'f' || code == 't' || code == 'r') return 4;
    if (code == 'm' || code == 'w') return 7;
    if (IsLower(code)) return 5;
    return std::clamp(static_cast<int>(std::lround(natural)), 4, 14);
  }

  // Places paths whose advance depends on their own width.
  Placed Fit(const Paths& paths, int code) const {
    const XRange range = RangeOf(paths);
    return Place(paths, Advance(code, range.empty ? 0 : range.max - range.min));
  }

  // Narrows the paths to leave at least one free column, centres them in the cell and puts
  // them on the grid.
  Placed Place(const Paths& paths, int width) const {
    Placed placed;
    placed.glyph.width = width;
    const XRange range = RangeOf(paths);
    if (range.empty) return placed;
    const int max_body = std::max(0, width - 2);
    const double natural = range.max - range.min;
    const int body = std::min(static_cast<int>(std::lround(natural)), max_body);
    const double scale = natural > 0 ? body / natural : 0;
    placed.left = (width - 1 - body) / 2;
    placed.right = placed.left + body;
    for (const auto& path : paths) {
      std::vector<GridPoint> line;
      for (const Point& p : path) {
        line.push_back({placed.left + static_cast<int>(std::lround((p.x - range.min) * scale)),
                        static_cast<int>(std::lround(p.y))});
      }
      placed.glyph.strokes.push_back(line);
    }
    return placed;
  }

  FontGlyph MakeComposed(int code, const Composed& composed) const {
    Paths base = Letter(composed.base);
    if (composed.dotless) {
      // The dot of the i is every path lying wholly above the small letters.
      std::erase_if(base, [&](const Polyline& path) {
        return std::all_of(path.begin(), path.end(), [&](const Point& p) { return p.y > XHeight() + 0.5; });
      });
    }
    const int width =
        style_.fixed_pitch || style_.name == "TRIP" ? Advance(code, 0) : std::clamp(Advance(composed.base, 0), 5, 8);
    Placed placed = Place(base, width);
    AddAccent(placed, composed.accent, IsUpper(composed.base) ? style_.cap : XHeight());
    return placed.glyph;
  }

  // Accents stand one free row above the letter; on the 18-unit font they are drawn twice
  // as large.
  void AddAccent(Placed& placed, Accent accent, int letter_top) const {
    const int u = unit_;
    const int y = letter_top + 2 * u;
    const int cx = (placed.left + placed.right) / 2;
    auto add = [&](std::vector<GridPoint> line) { placed.glyph.strokes.push_back(std::move(line)); };
    auto dot = [&](int x) {
      for (int row = 0; row < u; ++row) add({{x, y + row}, {x + u - 1, y + row}});
    };
    switch (accent) {
      case Accent::kNone: break;
      case Accent::kDiaeresis: {
        const int left = placed.right - placed.left >= 3 ? placed.left + 1 : cx - 1;
        const int right = placed.right - placed.left >= 3 ? placed.right - u : cx + 1;
        dot(left);
        dot(right);
        break;
      }
      case Accent::kAcute: add({{cx - (u - 1), y}, {cx + u, y + 2 * u - 1}}); break;
      case Accent::kGrave: add({{cx + (u - 1), y}, {cx - u, y + 2 * u - 1}}); break;
      case Accent::kCircumflex: add({{cx - u, y}, {cx, y + u}, {cx + u, y}}); break;
      case Accent::kRing:
        if (u == 1) {
          add({{cx, y - 1}, {cx + 1, y}, {cx, y + 1}, {cx - 1, y}, {cx, y - 1}});
        } else {
          add({{cx - 1, y - 1},
               {cx + 1, y - 1},
               {cx + 2, y},
               {cx + 2, y + 1},
               {cx + 1, y + 2},
               {cx - 1, y + 2},
               {cx - 2, y + 1},
               {cx - 2, y},
               {cx - 1, y - 1}});
        }
        break;
      case Accent::kTilde: add({{cx - 2 * u, y}, {cx - u, y + u}, {cx + u, y}, {cx + 2 * u, y + u}}); break;
      case Accent::kCedilla: add({{cx, 0}, {cx, -u}, {cx + u, -2 * u}, {cx - u, -3 * u}}); break;
    }
  }

  // Characters made from letters: ligatures, turned marks, superscripts, struck letters.
  std::optional<FontGlyph> MakeSpecial(int code) const {
    auto ligature = [&](char first, char second) {
      Paths a = Letter(first);
      Paths b = Letter(second);
      const XRange ra = RangeOf(a);
      const XRange rb = RangeOf(b);
      Transform(b, 1, 1, ra.max - rb.min - 0.15 * (rb.max - rb.min), 0);
      Append(a, b);
      return Fit(a, code).glyph;
    };
    auto turned = [&](char c) {
      Paths p = Letter(c);
      Transform(p, -1, -1, 0, XHeight());
      return Fit(p, code).glyph;
    };
    auto superscript = [&](char c, bool underline) {
      Paths p = Letter(c);
      Transform(p, 0.6, 0.55, 0, style_.cap * 0.45);
      Placed placed = Fit(p, code);
      if (underline) placed.glyph.strokes.push_back({{placed.left, 2 * unit_}, {placed.right, 2 * unit_}});
      return placed.glyph;
    };
    auto struck = [&](char c, std::vector<double> heights, bool vertical) {
      Placed placed = Fit(Letter(c), code);
      const int cx = (placed.left + placed.right + 1) / 2;
      for (double h : heights) {
        const int y = static_cast<int>(std::lround(h * unit_));
        if (vertical) {
          placed.glyph.strokes.push_back({{cx, -unit_}, {cx, XHeight() + unit_}});
        } else {
          placed.glyph.strokes.push_back({{placed.left, y}, {placed.right, y}});
        }
      }
      return placed.glyph;
    };
    switch (code) {
      case 145: return ligature('a', 'e');
      case 146: return ligature('A', 'E');
      case 158: return ligature('P', 't');
      case 155: return struck('c', {0}, true);
      case 157: return struck('Y', {2, 4}, false);
      case 166: return superscript('a', true);
      case 167: return superscript('o', true);
      case 168: return turned('?');
      case 173: return turned('!');
      case 225: {
        HersheyGlyph sharp_s;
        sharp_s.strokes = ParsePaths(kSharpS, 1);
        if (unit_ > 1) sharp_s.strokes.push_back({{-5, 9}, {-5, -5}});
        return Place(FromHershey(sharp_s), style_.fixed_pitch ? 7 : unit_ > 1 ? 8 : 6).glyph;
      }
      case 252: return superscript('n', false);
      case 253: return superscript('2', false);
      default: return std::nullopt;
    }
  }

  // Shades, box drawing and blocks fill the whole cell, from the bottom of the descenders to
  // the top of the capitals, and reach its left and right edges so that neighbours join.
  FontGlyph MakeCellGraphic(int code) const {
    FontGlyph glyph;
    glyph.width = Advance(code, 4);
    const int w = glyph.width;
    const int bottom = -3 * unit_;
    const int top = style_.cap;
    const int xm = (w - 1) / 2;
    const int ym = style_.cap / 2;
    auto line = [&](int x1, int y1, int x2, int y2) { glyph.strokes.push_back({{x1, y1}, {x2, y2}}); };
    if (code <= 178) {  // shades: diagonal hatching, denser from 176 to 178
      const int step = code == 176 ? 3 : 2;
      for (int k = bottom - w; k <= top; k += step) {
        const int x1 = std::max(0, bottom - k);
        const int x2 = std::min(w - 1, top - k);
        if (x1 <= x2) line(x1, k + x1, x2, k + x2);
        if (code == 178 && x1 <= x2) line(w - 1 - x1, k + x1, w - 1 - x2, k + x2);
      }
      return glyph;
    }
    if (code >= 219) {  // blocks
      const int y1 = code == 220 ? bottom : code == 223 ? ym : bottom;
      const int y2 = code == 220 ? ym : top;
      const int x1 = code == 222 ? xm + 1 : 0;
      const int x2 = code == 221 ? xm : w - 1;
      for (int y = y1; y <= y2; ++y) line(x1, y, x2, y);
      return glyph;
    }
    AddBoxLines(glyph, code, xm, ym, bottom, top);
    return glyph;
  }

  void AddBoxLines(FontGlyph& glyph, int code, int xm, int ym, int bottom, int top) const {
    // Arms up, down, left, right: 0 none, 1 single, 2 double.
    static const std::map<int, std::array<int, 4>> kArms = {
        {179, {1, 1, 0, 0}}, {180, {1, 1, 1, 0}}, {181, {1, 1, 2, 0}}, {182, {2, 2, 1, 0}}, {183, {0, 2, 1, 0}},
        {184, {0, 1, 2, 0}}, {185, {2, 2, 2, 0}}, {186, {2, 2, 0, 0}}, {187, {0, 2, 2, 0}}, {188, {2, 0, 2, 0}},
        {189, {2, 0, 1, 0}}, {190, {1, 0, 2, 0}}, {191, {0, 1, 1, 0}}, {192, {1, 0, 0, 1}}, {193, {1, 0, 1, 1}},
        {194, {0, 1, 1, 1}}, {195, {1, 1, 0, 1}}, {196, {0, 0, 1, 1}}, {197, {1, 1, 1, 1}}, {198, {1, 1, 0, 2}},
        {199, {2, 2, 0, 1}}, {200, {2, 0, 0, 2}}, {201, {0, 2, 0, 2}}, {202, {2, 0, 2, 2}}, {203, {0, 2, 2, 2}},
        {204, {2, 2, 0, 2}}, {205, {0, 0, 2, 2}}, {206, {2, 2, 2, 2}}, {207, {1, 0, 2, 2}}, {208, {2, 0, 1, 1}},
        {209, {0, 1, 2, 2}}, {210, {0, 2, 1, 1}}, {211, {2, 0, 0, 1}}, {212, {1, 0, 0, 2}}, {213, {0, 1, 0, 2}},
        {214, {0, 2, 0, 1}}, {215, {2, 2, 1, 1}}, {216, {1, 1, 2, 2}}, {217, {1, 0, 1, 0}}, {218, {0, 1, 0, 1}},
    };
    const auto [up, down, left, right] = kArms.at(code);
    const int d = unit_;
    const int dv = std::max(up, down) == 2 ? d : 0;     // half the gap of the vertical rails
    const int dh = std::max(left, right) == 2 ? d : 0;  // of the horizontal rails
    auto rails = [&](int style) { return style == 2 ? std::vector<int>{d, -d} : std::vector<int>{0}; };
    auto line = [&](int x1, int y1, int x2, int y2) { glyph.strokes.push_back({{x1, y1}, {x2, y2}}); };
    // Each rail stops at the rail of the crossing arm that closes its corner.
    for (int o : right ? rails(right) : std::vector<int>{}) {
      const int inward = o > 0 ? up : o < 0 ? down : (up && down);
      line(xm + (inward ? dv : -dv), ym + o, glyph.width, ym + o);
    }
    for (int o : left ? rails(left) : std::vector<int>{}) {
      const int inward = o > 0 ? up : o < 0 ? down : (up && down);
      line(0, ym + o, xm - (inward ? dv : -dv), ym + o);
    }
    for (int o : up ? rails(up) : std::vector<int>{}) {
      const int inward = o < 0 ? left : o > 0 ? right : (left && right);
      line(xm + o, top, xm + o, ym + (inward ? dh : -dh));
    }
    for (int o : down ? rails(down) : std::vector<int>{}) {
      const int inward = o < 0 ? left : o > 0 ? right : (left && right);
      line(xm + o, bottom, xm + o, ym - (inward ? dh : -dh));
    }
  }

  const FontStyle& style_;
  int unit_;
  std::vector<HersheyGlyph> text_;
  std::vector<HersheyGlyph> greek_;
};

// Removes repeated points and points in the middle of a straight run, and joins a path to
// the one before when it starts where that one ended.
void Tidy(FontGlyph& glyph) {
  std::vector<std::vector<GridPoint>> tidy;
  for (const auto& path : glyph.strokes) {
    std::vector<GridPoint> line;
    for (const GridPoint& p : path) {
      if (!line.empty() && line.back().x == p.x && line.back().y == p.y) continue;
      if (line.size() >= 2) {
        const GridPoint& a = line[line.size() - 2];
        const GridPoint& b = line.back();
        const long cross = static_cast<long>(b.x - a.x) * (p.y - b.y) - static_cast<long>(b.y - a.y) * (p.x - b.x);
        const long dot = static_cast<long>(b.x - a.x) * (p.x - b.x) + static_cast<long>(b.y - a.y) * (p.y - b.y);
        if (cross == 0 && dot > 0)
          line.back() = p;
        else
          line.push_back(p);
      } else {
        line.push_back(p);
      }
    }
    if (line.empty()) continue;
    if (!tidy.empty() && tidy.back().back().x == line.front().x && tidy.back().back().y == line.front().y &&
        line.size() > 1) {
      tidy.back().insert(tidy.back().end(), line.begin() + 1, line.end());
    } else {
      tidy.push_back(line);
    }
  }
  glyph.strokes = std::move(tidy);
}

}  // namespace

bool BuildFont(const FontStyle& style, const std::string& hershey_dir, FontFileContents& font, std::string& error) {
  auto text = ReadHersheyFile(hershey_dir + "/" + style.source + ".jhf", error);
  if (!text) return false;
  auto greek = ReadHersheyFile(hershey_dir + "/greek.jhf", error);
  if (!greek) return false;
  if (text->size() < 95 || greek->size() < 95) {
    error = "a Hershey set has fewer than the 95 characters 32..126";
    return false;
  }
  const FontMaker maker(style, std::move(*text), std::move(*greek));
  font.name = style.name;
  font.description = style.description;
  font.cap_top = style.cap;
  font.baseline = 0;
  font.descender = style.header_descender;
  for (int code = 1; code < 256; ++code) {
    font.glyphs[code] = maker.Make(code);
    Tidy(font.glyphs[code]);
  }
  return true;
}

}  // namespace fonts
