#include "tools/art/pip_cards.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kSize = kPipCardSize;
constexpr double kMid = kSize / 2;
// Emblems at least this many times as tall as wide stand in rows like a fence.
constexpr double kTallAspect = 1.8;

// A number as SVG wants it: at most two decimals, no trailing zeros.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

struct Emblem {
  double x = 0, y = 0, w = 0, h = 0;  // the viewBox
  std::string attributes;             // the root's presentation attributes, kept for a <g>
  std::string content;                // everything inside the root element
  double Aspect() const { return h / w; }
};

// Reads the root <svg> element of an emblem document: its viewBox (or width and height),
// the attributes that style its content, and the content itself.
Emblem ParseEmblem(const std::string& doc) {
  size_t pos = 0;
  size_t root = std::string::npos;
  while ((pos = doc.find('<', pos)) != std::string::npos) {
    if (doc.compare(pos, 4, "<!--") == 0) {
      pos = doc.find("-->", pos);
      if (pos == std::string::npos) break;
      pos += 3;
    } else if (doc.compare(pos, 2, "<?") == 0 || doc.compare(pos, 2, "<!") == 0) {
      pos = doc.find('>', pos);
      if (pos == std::string::npos) break;
      ++pos;
    } else {
      if (doc.compare(pos, 4, "<svg") == 0 && pos + 4 < doc.size() &&
          (std::isspace(static_cast<unsigned char>(doc[pos + 4])) || doc[pos + 4] == '>' ||
           doc[pos + 4] == '/')) {
        root = pos;
      }
      break;
    }
  }
  if (root == std::string::npos) throw std::invalid_argument("emblem: no <svg> root element");
  const size_t tag_end = doc.find('>', root);
  if (tag_end == std::string::npos) throw std::invalid_argument("emblem: unterminated <svg> tag");
  const bool self_closing = doc[tag_end - 1] == '/';
  const std::string tag = doc.substr(root + 4, tag_end - root - 4 - (self_closing ? 1 : 0));

  Emblem e;
  double width = 0, height = 0;
  bool has_view_box = false;
  static const std::regex attr(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*("([^"]*)"|'([^']*)'))re");
  for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attr); it != std::sregex_iterator();
       ++it) {
    const std::string name = (*it)[1];
    const std::string value = (*it)[3].matched ? (*it)[3].str() : (*it)[4].str();
    if (name == "viewBox") {
      std::string v = value;
      std::replace(v.begin(), v.end(), ',', ' ');
      has_view_box = std::sscanf(v.c_str(), "%lf %lf %lf %lf", &e.x, &e.y, &e.w, &e.h) == 4;
    } else if (name == "width") {
      width = std::atof(value.c_str());
    } else if (name == "height") {
      height = std::atof(value.c_str());
    } else if (name.rfind("xmlns", 0) != 0 && name != "version" && name != "x" && name != "y" &&
               name != "preserveAspectRatio" && name != "id") {
      e.attributes += " " + (*it)[0].str();
    }
  }
  if (!has_view_box) {
    e.x = e.y = 0;
    e.w = width;
    e.h = height;
  }
  if (!(e.w > 0 && e.h > 0)) throw std::invalid_argument("emblem: no usable viewBox or size");
  if (!self_closing) {
    const size_t close = doc.rfind("</svg>");
    if (close == std::string::npos || close < tag_end)
      throw std::invalid_argument("emblem: no closing </svg>");
    e.content = doc.substr(tag_end + 1, close - tag_end - 1);
  }
  return e;
}

// The colours of a suit's pictures and the ground the emblems stand on.
struct Theme {
  const char* name;
  const char* sky_top;
  const char* sky_bottom;
  const char* ground;  // a flat band at the foot of the card, its top edge outlined
};

constexpr Theme kThemes[kPipSuitCount] = {
    {"Stäbe", "#f0a020", "#f8e6a0",
     R"(<path d="M0 152 Q46 144 92 151 Q138 158 185 148 L185 185 L0 185 Z" fill="#d8a060" stroke-width="3"/>)"},
    {"Kelche", "#5f95d0", "#cfe4f4",
     R"(<path d="M0 152 Q11.5 147 23 152 T46 152 T69 152 T92 152 T115 152 T138 152 T161 152 T184 152 T207 152 L185 185 L0 185 Z" fill="#2f5fa8" stroke-width="3"/>)"},
    {"Schwerter", "#8a98b0", "#d8dce4",
     R"(<path d="M0 150 L26 144 L48 152 L80 142 L112 152 L142 144 L185 152 L185 185 L0 185 Z" fill="#9a98a0" stroke-width="3"/>)"},
    {"Münzen", "#b4d888", "#f8e6a0",
     R"(<path d="M0 152 Q92 140 185 152 L185 185 L0 185 Z" fill="#5aa040" stroke-width="3"/>)"},
};

// Where the fist of the As grips a tall emblem (staves, swords), as a share of its height
// from the top; round emblems rest on an open palm instead.
constexpr double kGripShare[kPipSuitCount] = {0.62, 0.5, 0.83, 0.5};

constexpr const char* kCountNames[11] = {"",       "As",   "Zwei", "Drei",   "Vier", "Fünf",
                                         "Sechs",  "Sieben", "Acht", "Neun", "Zehn"};

struct Point {
  double x, y;
};

// A set of emblem places and the box each emblem is fitted into.
struct Layout {
  std::vector<Point> places;
  double cell_w, cell_h;
};

// Round emblems in the columns of a playing card: the side columns hold pairs of rows, the
// middle column takes the odd emblem and, for seven, eight and ten, the ones between rows.
Layout RoundLayout(int count) {
  constexpr double L4 = 55, R4 = kSize - 55;  // columns of the two- and three-row cards
  constexpr double L3 = 45, R3 = kSize - 45;  // columns of the cards with a middle column
  constexpr double T3 = 38, B3 = kSize - 38;  // top and bottom row of three rows
  const double rows4[4] = {31, 72.17, 112.83, 154};
  switch (count) {
    case 2: return {{{kMid, 50}, {kMid, kSize - 50}}, 76, 76};
    case 3: return {{{kMid, T3}, {kMid, kMid}, {kMid, B3}}, 50, 50};
    case 4: return {{{L4, 55}, {R4, 55}, {L4, kSize - 55}, {R4, kSize - 55}}, 64, 64};
    case 5:
      return {{{L3 + 4, 47}, {R3 - 4, 47}, {kMid, kMid}, {L3 + 4, kSize - 47}, {R3 - 4, kSize - 47}},
              52, 52};
    case 6:
      return {{{L4, T3}, {R4, T3}, {L4, kMid}, {R4, kMid}, {L4, B3}, {R4, B3}}, 50, 50};
    case 7:
    case 8: {
      Layout l{{{L3, T3}, {R3, T3}, {kMid, (T3 + kMid) / 2}, {L3, kMid}, {R3, kMid}}, 46, 46};
      if (count == 8) l.places.push_back({kMid, (kMid + B3) / 2});
      l.places.push_back({L3, B3});
      l.places.push_back({R3, B3});
      return l;
    }
    case 9:
    case 10: {
      Layout l{{}, 39, 39};
      for (int r = 0; r < 4; ++r) {
        l.places.push_back({L3, rows4[r]});
        l.places.push_back({R3, rows4[r]});
        if (count == 10 && (r == 0 || r == 2)) l.places.push_back({kMid, (rows4[r] + rows4[r + 1]) / 2});
        if (count == 9 && r == 1) l.places.push_back({kMid, kMid});
      }
      return l;
    }
  }
  return {};
}

// Tall emblems stand side by side: up to four in one row, more in two rows with the longer
// row on top, an odd lower row set into the gaps of the upper one.
Layout TallLayout(int count) {
  Layout l;
  if (count <= 4) {
    const double pitch = count == 2 ? 52 : count == 3 ? 46 : 40;
    l.cell_w = pitch - 4;
    l.cell_h = 150;
    for (int i = 0; i < count; ++i) l.places.push_back({kMid + (i - (count - 1) / 2.0) * pitch, kMid});
    return l;
  }
  const int top = (count + 1) / 2;
  const int rows[2] = {top, count - top};
  const double pitch = top == 3 ? 46 : top == 4 ? 39 : 33;
  l.cell_w = pitch - 4;
  l.cell_h = 78;
  const double ys[2] = {51, kSize - 51};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < rows[r]; ++i)
      l.places.push_back({kMid + (i - (rows[r] - 1) / 2.0) * pitch, ys[r]});
  return l;
}

std::string Use(double x, double y, double w, double h) {
  return "<use href=\"#pip-emblem\" x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
         "\" height=\"" + Num(h) + "\"/>\n";
}

// The fitted size of the emblem in a w x h box.
Point Fit(const Emblem& e, double w, double h) {
  const double scale = std::min(w / e.w, h / e.h);
  return {e.w * scale, e.h * scale};
}

// The emblem's strokes are drawn for its viewBox seen at one pixel per unit. Scaled by s,
// a line of width w would be w * s pixels wide: hairlines on a Zehn, heavy bars on an As.
// Lines are drawn w * sqrt(s) wide instead, and never under 1.5 pixels.
std::string AdjustStrokes(const std::string& text, double s) {
  static const std::regex width(R"re(stroke-width\s*=\s*(["'])([0-9]*\.?[0-9]+)\1)re");
  std::string out;
  auto last = text.cbegin();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), width); it != std::sregex_iterator();
       ++it) {
    const double w = std::atof((*it)[2].str().c_str());
    const double px = std::max(1.5, w * std::sqrt(s));
    out.append(last, (*it)[0].first);
    out += "stroke-width=\"" + Num(px / s) + "\"";
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

// The As's landscape below the emblem, one per suit.
std::string Landscape(int suit) {
  switch (suit) {
    case 0:  // the desert with pyramids far away
      return R"(<!-- the far pyramids -->
<path d="M4 146 L26 118 L48 146 Z M140 146 L162 118 L184 146 Z" fill="#f0c878" stroke-width="2.5"/>
<path d="M26 118 L32 146 M162 118 L168 146" fill="none" stroke-width="2"/>
<!-- the desert -->
<path d="M0 146 Q50 138 92 146 Q140 154 185 142 L185 185 L0 185 Z" fill="#d8a060" stroke-width="3"/>
<path d="M14 166 Q30 160 46 166 M124 172 Q142 166 160 172" fill="none" stroke="#b87a3c" stroke-width="2"/>
)";
    case 1:  // the sea with its waves
      return R"(<!-- the sea -->
<path d="M0 150 Q12 145 24 150 T48 150 T72 150 T96 150 T120 150 T144 150 T168 150 T192 150 L185 185 L0 185 Z" fill="#2f5fa8" stroke-width="3"/>
<path d="M10 164 Q20 160 30 164 M60 172 Q70 168 80 172 M118 164 Q128 160 138 164 M150 175 Q160 171 170 175" fill="none" stroke="#8fc0e8" stroke-width="2"/>
)";
    case 2:  // grey mountains with snow on the peaks
      return R"(<!-- the mountains -->
<path d="M0 156 L20 124 L34 140 L56 112 L84 152 L112 118 L136 146 L160 120 L185 150 L185 185 L0 185 Z" fill="#9a98a0" stroke-width="3"/>
<path d="M50 121 L56 112 L62 121 L58 119 L55 123 Z M106 127 L112 118 L118 127 L114 125 L111 129 Z" fill="#f8f6f0" stroke-width="1.5"/>
<path d="M0 170 Q46 158 92 168 Q140 178 185 164 L185 185 L0 185 Z" fill="#6a6872" stroke-width="3"/>
)";
    default:  // a garden: a hedge with an arch and red roses, and the lawn
      return R"(<!-- the garden hedge with its arch, and the lawn -->
<path d="M0 136 L124 136 L124 158 Q124 138 146 138 Q168 138 168 158 L168 136 L185 136 L185 166 L0 166 Z" fill="#2f6e34" stroke-width="3"/>
<rect x="0" y="164" width="185" height="21" fill="#5aa040" stroke-width="3"/>
<g fill="#c0302a" stroke-width="1.5"><circle cx="92" cy="150" r="3"/><circle cx="110" cy="146" r="3"/><circle cx="176" cy="148" r="3"/></g>
)";
  }
}

// A cloud whose open side lies on the right, past the card's edge; placed with a transform.
constexpr const char* kCloud = R"(  <path d="M48 20 L-12 20 A9 9 0 0 1 -22 6 A11 11 0 0 1 -12 -10 A13 13 0 0 1 10 -20 A13 13 0 0 1 32 -17 L48 -17 Z" fill="#f8f6f0" stroke-width="2.5"/>
  <path d="M-12 6 Q-6 0 2 4 M10 -8 Q18 -12 24 -6" fill="none" stroke="#8fc0e8" stroke-width="2"/>
)";

// Where the emblems go: one box per emblem, all of one size.
struct Placement {
  std::vector<Point> corners;  // top left of each box
  Point size;
};

Placement Place(const Emblem& e, int count) {
  Placement p;
  if (count == 1) {
    // The As: tall emblems upright a little left of the middle, round ones above the palm.
    const bool tall = e.Aspect() >= kTallAspect;
    p.size = tall ? Fit(e, 60, 156) : Fit(e, 96, 104);
    p.corners.push_back(tall ? Point{86 - p.size.x / 2, 12} : Point{kMid + 6 - p.size.x / 2, 130 - p.size.y});
    return p;
  }
  const Layout l = e.Aspect() >= kTallAspect ? TallLayout(count) : RoundLayout(count);
  p.size = Fit(e, l.cell_w, l.cell_h);
  for (const Point& c : l.places) p.corners.push_back({c.x - p.size.x / 2, c.y - p.size.y / 2});
  return p;
}

// The hand of the As from a cloud: a fist around the grip of a tall emblem, reaching from the
// right, or an open palm under a round one, reaching from the left.
std::string AceHand(int suit, const Emblem& e, const Placement& p) {
  std::string s = "<!-- the hand from the cloud -->\n";
  if (e.Aspect() >= kTallAspect) {
    const double gx = p.corners[0].x + p.size.x / 2;
    const double gy = p.corners[0].y + p.size.y * kGripShare[suit];
    const double cx = 154, cy = gy + 4;
    const std::string arm = "M" + Num(gx + 6) + " " + Num(gy + 2) + " L" + Num(cx) + " " + Num(cy + 2);
    s += "<path d=\"" + arm + "\" stroke-width=\"15\"/>\n";
    s += "<path d=\"" + arm + "\" stroke=\"#f0c8a0\" stroke-width=\"11\"/>\n";
    s += "<g transform=\"translate(" + Num(gx) + " " + Num(gy) + ")\">\n";
    s += "  <rect x=\"-11\" y=\"-12\" width=\"22\" height=\"24\" rx=\"6\" fill=\"#f0c8a0\" stroke-width=\"2.5\"/>\n";
    s += "  <path d=\"M-11 -4 L3 -4 M-11 4 L3 4\" fill=\"none\" stroke-width=\"1.8\"/>\n";
    s += "  <path d=\"M8 -11 Q0 -16 -8 -10 Q-2 -8 6 -6\" fill=\"#f0c8a0\" stroke-width=\"2\"/>\n";
    s += "</g>\n";
    s += "<g transform=\"translate(" + Num(cx) + " " + Num(cy) + ")\">\n" + kCloud + "</g>\n";
  } else {
    const double hx = p.corners[0].x + p.size.x / 2, hy = p.corners[0].y + p.size.y;
    const std::string arm = "M" + Num(hx - 20) + " " + Num(hy + 8) + " L32 " + Num(hy + 18);
    s += "<path d=\"" + arm + "\" stroke-width=\"15\"/>\n";
    s += "<path d=\"" + arm + "\" stroke=\"#f0c8a0\" stroke-width=\"11\"/>\n";
    s += "<g transform=\"translate(" + Num(hx) + " " + Num(hy) + ")\">\n";
    s += "  <path d=\"M-24 1 L18 1 Q28 1 28 7 Q28 14 16 14 L-24 14 Z\" fill=\"#f0c8a0\" stroke-width=\"2.5\"/>\n";
    s += "  <path d=\"M14 3 Q16 -7 22 -6 Q28 -5 26 4 Z\" fill=\"#f0c8a0\" stroke-width=\"2\"/>\n";
    s += "  <path d=\"M-18 3 Q-20 -8 -13 -9 Q-8 -8 -9 3 Z\" fill=\"#f0c8a0\" stroke-width=\"2\"/>\n";
    s += "  <path d=\"M-4 9 L14 9\" fill=\"none\" stroke-width=\"1.5\"/>\n";
    s += "</g>\n";
    s += "<g transform=\"translate(30 " + Num(hy + 20) + ") scale(-1 1)\">\n" + kCloud + "</g>\n";
  }
  return s;
}

// Every line of `text` moved right by `n` spaces; blank lines dropped.
std::string Indent(const std::string& text, int n) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    if (line.find_first_not_of(" \t\r") != std::string::npos) out += std::string(n, ' ') + line + "\n";
    pos = end + 1;
  }
  return out;
}

// The emblem's content with its own indentation removed, so it can be set at any depth.
std::string Dedent(const std::string& text) {
  size_t common = std::string::npos;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const size_t first = text.find_first_not_of(" \t", pos);
    if (first < end && text[first] != '\r') common = std::min(common, first - pos);
    pos = end + 1;
  }
  if (common == std::string::npos || common == 0) return text;
  std::string out;
  pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    out += (line.size() >= common ? line.substr(common) : std::string()) + "\n";
    pos = end + 1;
  }
  return out;
}

}  // namespace

const char* SuitEmblemName(int suit) {
  static constexpr const char* kNames[kPipSuitCount] = {"staebe", "kelche", "schwerter", "muenzen"};
  if (suit < 0 || suit >= kPipSuitCount) throw std::invalid_argument("suit out of range");
  return kNames[suit];
}

int PipCardNumber(int suit, int count) {
  if (suit < 0 || suit >= kPipSuitCount) throw std::invalid_argument("suit out of range");
  if (count < 1 || count > 10) throw std::invalid_argument("count out of range");
  return 22 + suit * 14 + 14 - count;
}

std::string PipCardSvg(int suit, int count, const std::string& emblem_svg) {
  if (suit < 0 || suit >= kPipSuitCount) throw std::invalid_argument("suit out of range");
  if (count < 1 || count > 10) throw std::invalid_argument("count out of range");
  const Emblem e = ParseEmblem(emblem_svg);
  const Theme& t = kThemes[suit];
  const Placement p = Place(e, count);
  const double scale = p.size.x / e.w;

  // The emblem, drawn once; its line widths suit the size it is shown at.
  std::string symbol = AdjustStrokes(Dedent(e.content), scale);
  if (!e.attributes.empty()) symbol = "<g" + AdjustStrokes(e.attributes, scale) + ">\n" + Indent(symbol, 2) + "</g>\n";

  std::string body = "<!-- the sky -->\n";
  body += "<rect x=\"0\" y=\"0\" width=\"185\" height=\"185\" fill=\"url(#pip-sky)\" stroke=\"none\"/>\n";
  if (count == 1) {
    const Point c{p.corners[0].x + p.size.x / 2, p.corners[0].y + p.size.y / 2};
    body += "<!-- the light behind the emblem -->\n";
    body += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"70\" fill=\"url(#pip-glow)\" stroke=\"none\"/>\n";
    body += Landscape(suit);
  } else {
    body += std::string("<!-- the ground -->\n") + t.ground + "\n";
  }
  body += count == 1 ? "<!-- the emblem -->\n" : "<!-- the emblems -->\n";
  for (const Point& c : p.corners) body += Use(c.x, c.y, p.size.x, p.size.y);
  if (count == 1) body += AceHand(suit, e, p);
  body += "<!-- the frame -->\n";
  body += "<rect x=\"1.5\" y=\"1.5\" width=\"182\" height=\"182\" fill=\"none\" stroke-width=\"3\"/>\n";

  std::string s;
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"185\" height=\"185\" viewBox=\"0 0 185 185\">\n";
  s += std::string("  <!-- ") + kCountNames[count] + " der " + t.name +
       (count == 1 ? ": one large emblem held by a hand from a cloud -->\n" : " -->\n");
  s += "  <defs>\n";
  s += "    <linearGradient id=\"pip-sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
  s += std::string("      <stop offset=\"0\" stop-color=\"") + t.sky_top + "\"/>\n";
  s += std::string("      <stop offset=\"1\" stop-color=\"") + t.sky_bottom + "\"/>\n";
  s += "    </linearGradient>\n";
  if (count == 1) {
    s += "    <radialGradient id=\"pip-glow\">\n";
    s += "      <stop offset=\"0.6\" stop-color=\"#fff8e0\"/>\n";
    s += "      <stop offset=\"1\" stop-color=\"#fff8e0\" stop-opacity=\"0\"/>\n";
    s += "    </radialGradient>\n";
  }
  s += "    <!-- the suit's emblem -->\n";
  s += "    <symbol id=\"pip-emblem\" viewBox=\"" + Num(e.x) + " " + Num(e.y) + " " + Num(e.w) + " " +
       Num(e.h) + "\">\n";
  s += Indent(symbol, 6);
  s += "    </symbol>\n";
  s += "  </defs>\n";
  s += "  <g stroke=\"#1b1620\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  s += Indent(body, 4);
  s += "  </g>\n";
  s += "</svg>\n";
  return s;
}
