// The fonts' test page: draws every font with German text, a meaning text set as the card
// browser sets it, and the spread form in box-drawing characters, on the headless screen,
// and writes the pictures as PNG files into the folder given.
//   vestrel_font_page FOLDER  ->  fonts.png, meaning.png, meaning14.png, extended.png,
//                             names.png, form.png
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/png.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"

namespace {

using platform::Utf8ToCp437;

// Flattens the table into three bytes per colour, so colour 7 fills bytes 21 to 23. The values are
// on the 0..63 scale of VGA colour registers, not 0..255. The pages rely on colour 7 as their
// light grey ground, 0 for text and 8 for guide lines.
void SetStandardColours() {
  // The sixteen standard colours, as the grid screens have them.
  static const uint8_t kColours[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {32, 32, 32}, {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  std::array<uint8_t, 48> rgb{};
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) rgb[static_cast<size_t>(i * 3 + c)] = kColours[i][c];
  }
  platform::WriteColourRegisters(0, 16, rgb.data());
}

// Bar takes the corner pixels themselves, hence the minus 1. The fill style stays changed
// afterwards.
void Clear(int colour) {
  SetFillStyle(kSolidFill, colour);
  Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

// The literals here are UTF-8, while the fonts are indexed by code page 437 byte, so text with
// umlauts or box characters has to come through here. Strings from Range are such bytes already
// and go straight to OutTextXY.
void Text(int x, int y, const std::string& utf8) { OutTextXY(x, y, Utf8ToCp437(utf8)); }

// Takes the pixels and colour registers as they stand at the call, so it has to follow the drawing
// of a page and precede the next Clear. A failure is reported and returned, and leaves the caller
// free to go on with the other pages.
bool Save(const std::string& folder, const std::string& name) {
  const platform::Screen& screen = platform::TheScreen();
  const std::string path = folder + "/" + name;
  if (!platform::WritePalettePng(path, screen.pixels, kScreenWidth, kScreenHeight, screen.registers)) {
    std::cerr << "vestrel_font_page: cannot write " << path << "\n";
    return false;
  }
  std::cout << path << "\n";
  return true;
}

// Both ends are included: Range(32, 79) has 48 characters. The counter is an int so that a range
// up to 255 ends; the cast then keeps the code page 437 byte.
std::string Range(int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(c);
  return s;
}

// Shows font 0 as a table of codes, then a block of five rows for each stroked font: two of ASCII,
// two of German text and one of the upper codes.
void DrawFontsPage() {
  Clear(7);
  SetColor(0);
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  Text(4, 2, "Font 0, 8x8, size 1: all 256 characters, 32 per row");
  for (int row = 0; row < 8; ++row) {
    std::string line;
    // Code 0 becomes a space, which keeps a NUL byte out of the string and leaves code 1 in the
    // second column.
    for (int c = row * 32; c < row * 32 + 32; ++c) line += c == 0 ? ' ' : static_cast<char>(c);
    OutTextXY(4, 14 + 10 * row, line);
    // The same row again, tightly set, to see neighbours meet.
    OutTextXY(324, 14 + 10 * row, line.substr(0, 32));
  }
  Text(4, 96, "Über Äpfel, Öl und Übermut: Größe, Süße, Mäßigung. Café à la crème.");
  struct Sample {
    int font;
    const char* label;
  };
  const Sample samples[] = {{kTriplexFont, "TRIP"}, {kSansSerifFont, "SANS"}, {kGothicFont, "GOTH"}};
  int y = 110;
  for (const Sample& sample : samples) {
    SetTextStyle(kDefaultFont, kHorizDir, 1);
    OutTextXY(4, y, sample.label);
    SetTextStyle(sample.font, kHorizDir, 4);
    // TextHeight depends on the style in force, so it is asked after SetTextStyle has chosen the
    // sample's font. The taller triplex font gets a wider gap.
    const int step = TextHeight("M") + (sample.font == kTriplexFont ? 10 : 6);
    OutTextXY(44, y, Range(32, 79));
    OutTextXY(44, y + step, Range(80, 126));
    Text(44, y + 2 * step, "Die Mässigkeit - Der Gehängte - König der Münzen - Fünf der Stäbe");
    Text(44, y + 3 * step, "Ängste, Öffnung, Übergang: schön, größer, süß. Häßliches Jüngste.");
    // Codes 176 to 223, the shading and box-drawing characters, are left out here; the extended
    // page and the form page show them.
    OutTextXY(44, y + 4 * step, Range(128, 175) + Range(224, 254));
    // Five rows stand at 0 to 4 steps, so the next font starts 5 steps down plus a gap of 6
    // pixels.
    y += 5 * step + 6;
  }
}

void DrawExtendedPage() {
  // Every character outside ASCII in each stroked font: symbols, letters, box drawing, Greek.
  Clear(7);
  SetColor(0);
  SetTextJustify(kLeftText, kTopText);
  const int fonts[] = {kTriplexFont, kSansSerifFont, kGothicFont};
  int y = 4;
  for (int font : fonts) {
    SetTextStyle(font, kHorizDir, 4);
    const int step = TextHeight("M") + (font == kTriplexFont ? 12 : 8);
    // Code page 437 has symbols at the control codes 1 to 31 and at 127. With the three rows
    // below, this covers 160 characters: 32, 48, 48 and 32.
    OutTextXY(4, y, Range(1, 31) + Range(127, 127));
    OutTextXY(4, y + step, Range(128, 175));
    OutTextXY(4, y + 2 * step, Range(176, 223));
    OutTextXY(4, y + 3 * step, Range(224, 255));
    y += 4 * step + 10;
  }
}

// Returns the lines of one section of a card file, in order and with their line breaks kept, since
// the page draws one row per line. Card 0 is read from card00.txt. If the file cannot be opened or
// lacks the section, the result is empty and the page is drawn without that text.
std::vector<std::string> MeaningLines(int card, int position) {
  char file[16];
  std::snprintf(file, sizeof file, "card%02d.txt", card);
  std::ifstream in(std::string(VESTREL_SOURCE_DIR) + "/data/meanings/" + file);
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      // A header switches copying on or off until the next one. std::stoi throws if no number
      // follows the @, so the files must have well-formed headers.
      inside = std::stoi(line.substr(1)) == position;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

// Lays out one card as the browser would, with all three stroked fonts on one page. The title and
// subtitle are centred on x 98, the texts start at their given x. Each change of font or
// justification holds for the calls after it, so the order of the blocks matters.
void DrawMeaningPage(int card, const std::string& title, const std::string& subtitle) {
  Clear(7);
  SetColor(0);
  // The card's names as the browser writes them, in the triplex font.
  SetTextJustify(kCenterText, kTopText);
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  Text(98, 36, title);
  Text(98, 243, subtitle);
  // The general meaning at x 200 and the meaning in position 1 at x 10, 15 pixels apart.
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetColor(8);
  Line(636, 33, 636, 270);
  SetColor(0);
  // Line k of the general meaning stands at 35 + 15k: a text of ten lines has its last at y 170,
  // well above the heading at 275.
  int y = 35;
  for (const std::string& line : MeaningLines(card, 0)) {
    Text(200, y, line);
    y += 15;
  }
  Text(10, 275, "Bedeutung der Karte in Position 1");
  // Three lines stand at y 295, 310 and 325, which leaves them clear of the card list that starts
  // at 396.
  y = 295;
  for (const std::string& line : MeaningLines(card, 1)) {
    Text(10, y, line);
    y += 15;
  }
  // The position map's card list and the quit dialog's lines, in the sans serif font.
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  const char* const kMapList[] = {"1 Die Hohepriesterin", "2 Die Mässigkeit", "3 König Münzen", "0 Fünf Stäbe"};
  for (int p = 0; p < 4; ++p) Text(10, 396 + 11 * p, kMapList[p]);
  // Now the text is centred vertically too, so y 420 and 440 are the middles of the lines and not
  // their tops.
  SetTextJustify(kCenterText, kCenterText);
  Text(420, 420, "Wollen Sie das Programm wirklich beenden?");
  Text(420, 440, "Drücken Sie [N] oder [Return] für \"Nein\"");
}

void DrawNamesPage() {
  // The card names in the triplex font as the browser centres them in its 185-pixel band
  // (x 5..189), and the grid screens' titles at (200, 1).
  // clang-format off
  static const char* const kNames[] = {
      "Der Narr",         "Der Magier",       "Die Hohepriesterin", "Die Herrscherin", "Der Herrscher",
      "Der Hohepriester", "Die Entscheidung", "Der Wagen",          "Die Gerechtigkeit", "Der Einsiedler",
      "Das Schicksalsrad", "Die Kraft",       "Der Hängende",       "Der Tod",          "Die Mässigkeit",
      "Das Böse",         "Der Turm",         "Der Stern",          "Der Mond",         "Die Sonne",
      "Die Auferstehung", "Die Welt",         "König",              "Stäbe",            "Münzen",
      "Knappe",           "Schwerter",        "Kelche"};
  // clang-format on
  Clear(7);
  SetColor(8);
  for (int column = 0; column < 3; ++column) {
    // The left and right edges of the band, repeated every 210 pixels: x 5 and 189, 215 and 399,
    // 425 and 609. A name that crosses a line is too wide for the browser.
    Line(5 + 210 * column, 40, 5 + 210 * column, 479);
    Line(189 + 210 * column, 40, 189 + 210 * column, 479);
  }
  SetColor(0);
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  Text(200, 1, "Eingabe einer externen Auslage");
  SetTextJustify(kCenterText, kTopText);
  // Fills the columns downwards, ten names to a column. Name 23 goes to column 2, row 3, at x 518
  // and y 171. The bound 28 has to match the length of kNames.
  for (int i = 0; i < 28; ++i) Text(98 + 210 * (i / 10), 42 + 43 * (i % 10), kNames[i]);
}

void DrawFormPage() {
  // The spread form as the external entry screen draws it: rows of the template in font 0.
  static const char* const kTemplate[] = {
      "                     ┌ 5 ───────────────┐                   ┌ 10 ──────────────┐",
      "                     │                  │                   │                  │",
      "                     └────────┬─────────┘                   └────────┬─────────┘",
      "                              │                                      │          ",
      "                ┌ 1 ───────────────┐                                 │          ",
      "                │                  │                        ┌ 9 ─────┴─────────┐",
      "                │                  │                        │                  │",
      "                └──────────────────┘                        │                  │",
      "  ┌ 4 ───────────────┐                  ┌ 6 ───────────────┐└────────┬─────────┘",
      "  │                  ├─── T A R O T ────┤                  │         │          ",
      "  │                  │                  │                  │         │          ",
      "  └──────────────────┘                  └──────────────────┘┌ 8 ─────┴─────────┐",
      "                          ┌ 2 ───────────────┐              │                  │",
      "                          │                  │              │                  │",
      "                          │                  │              └────────┬─────────┘",
      "                          └──────────────────┘                       │          ",
      "                              │                                      │          ",
      "                     ┌ 3 ─────┴─────────┐                   ┌ 7 ─────┴─────────┐",
      "                     └──────────────────┘                   └──────────────────┘",
  };
  // Template line (3..21) for each of the 32 rows.
  static const int kRowLine[32] = {3,  4,  4,  4,  4,  5,  6,  7,  8,  9,  9,  9, 10, 11, 12, 13,
                                   13, 13, 14, 15, 16, 16, 16, 17, 18, 19, 20, 4, 4,  4,  4,  21};
  Clear(7);
  SetColor(0);
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  for (int k = 0; k < 32; ++k) Text(0, 60 + 8 * k, kTemplate[kRowLine[k] - 3]);
  // Names in two boxes, as the entry writes them, in the sans serif font.
  SetTextJustify(kCenterText, kTopText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  // x 128 and 480 are columns 16 and 60 at 8 pixels each, the left sides of boxes 1 and 9. y 124
  // and 132 are the first rows inside these boxes, and the names stand two rows further down.
  Text(128 + 71, 124 + 16, "Die Hohepriesterin");
  Text(480 + 71, 132 + 16, "König der Schwerter");
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  Text(4, 330, "Box characters set side by side and row under row:");
  // Five identical rows, 8 pixels apart, let each character meet itself above and below and its
  // neighbours in code order at the sides.
  for (int row = 0; row < 5; ++row) OutTextXY(4, 344 + 8 * row, Range(176, 223));
  Text(4, 392, "Eingabe: ╔══╦══╗ ┌──┬──┐ ╒══╤══╕ ╓──╥──╖ ▄▄▀▀ ░▒▓█");
  Text(4, 400, "         ║  ║  ║ │  │  │ │  │  │ ║  ║  ║ ▐▌▐▌ ░▒▓█");
  Text(4, 408, "         ╠══╬══╣ ├──┼──┤ ╞══╪══╡ ╟──╫──╢ ▀▀▄▄ ░▒▓█");
  Text(4, 416, "         ╚══╩══╝ └──┴──┘ ╘══╧══╛ ╙──╨──╜ ▐▌▐▌ ░▒▓█");
}

}  // namespace

// Exit status 2 means wrong usage, 1 that at least one picture could not be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vestrel_font_page FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  // The backend, the fonts and the driver are all set up before InitGraph opens the screen; the
  // drawing calls come after it.
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(platform::HeadlessBackend::Options{}));
  RegisterProgramFonts();
  InstallUserDriver("Svga256", [] { return 2; });
  RegisterBGIdriver(Svga256Driver());
  int driver = kDetect;
  int mode = 0;
  InitGraph(driver, mode, "");
  SetStandardColours();
  DrawFontsPage();
  bool ok = Save(folder, "fonts.png");
  DrawMeaningPage(0, " ", "Der Narr");
  // Save stands to the left of &&, so it runs even when an earlier picture failed. The other way
  // round, the first failure would suppress all later files.
  ok = Save(folder, "meaning.png") && ok;
  DrawMeaningPage(14, "XIV", "Die Mässigkeit");
  ok = Save(folder, "meaning14.png") && ok;
  DrawExtendedPage();
  ok = Save(folder, "extended.png") && ok;
  DrawNamesPage();
  ok = Save(folder, "names.png") && ok;
  DrawFormPage();
  ok = Save(folder, "form.png") && ok;
  return ok ? 0 : 1;
}
