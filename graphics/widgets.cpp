/*
 * Draws bevelled boxes, captions and labels straight onto the screen, with the graphics library's
 * current colour, font and justification as shared state. Boxes are filled through FillBox, while
 * the drawing colour is read before the work and set back after it. A caption passes through
 * SplitHotkey, which makes a plain text and an overlay holding just the marked letter. DrawButton
 * also hands its caption to RegisterButton, so that the pointer follows what is drawn.
 */
#include "graphics/widgets.h"

#include <algorithm>
#include <array>

#include "platform/dos/timing.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"

namespace {

// Caps each run of blanks in an overlay. The marked letter must therefore lie within the first 40
// characters of the text, and in centred text at most 39 may follow it.
constexpr size_t kMaxOverlayBlanks = 39;

// Extra pixels below the text height, by font row and character size 1..10.
constexpr std::array<std::array<int, 10>, 6> kDescenderAllowance = {{
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},  // 0: 8x8 bitmap
    {4, 4, 5, 7, 9, 11, 14, 17, 21, 28},       // every other stroked font
    {1, 1, 1, 2, 2, 3, 4, 5, 6, 8},            // 2: small
    {7, 8, 9, 12, 16, 20, 24, 30, 36, 48},     // 5: script
    {6, 6, 7, 10, 13, 16, 20, 25, 30, 44},     // 9: european
    {6, 7, 8, 11, 14, 18, 22, 27, 33, 44},     // 10: bold
}};

// The result is a table row, not a font number: fonts 5, 9 and 10 use rows 3, 4 and 5, and any
// font not listed shares row 1.
int FontRow(int font) {
  switch (font) {
    case 0: return 0;
    case 2: return 2;
    case 5: return 3;
    case 9: return 4;
    case 10: return 5;
    default: return 1;
  }
}

// A button with a marked letter answers the pointer as that key while it is enabled. A button
// without a caption is left to the screen (grid cells, the boxes of the position map).
void RegisterButton(int x1, int y1, int x2, int y2, std::string_view caption, bool enabled) {
  if (caption.empty()) return;
  const HotRect rect{x1, y1, x2, y2};
  const size_t tilde = caption.find('~');
  // Exactly one character must stand between the tildes: "~X~" counts, "~Xy~" does not. The length
  // test comes first so that the read two places on stays inside the caption.
  const bool marked = tilde != std::string_view::npos && tilde + 2 < caption.size() && caption[tilde + 2] == '~';
  if (enabled && marked) {
    AddHotArea(rect, {UpCase(static_cast<uint8_t>(caption[tilde + 1]))});
  } else {
    // Drops the area of an earlier enabled drawing, which would otherwise go on sending the key.
    RemoveHotArea(rect);
  }
}

std::string Blanks(size_t count) { return std::string(std::min(count, kMaxOverlayBlanks), ' '); }

}  // namespace

void SaveTextSettings(int& colour, TextSettingsType& settings) {
  colour = GetColor();
  GetTextSettings(settings);
}

void RestoreTextSettings(int colour, const TextSettingsType& settings) {
  SetColor(colour);
  SetTextJustify(settings.horiz, settings.vert);
  SetTextStyle(settings.font, settings.direction, settings.char_size);
}

void Beep() {
  for (unsigned n = 30; n >= 10; --n) {
    Sound(n * 5);
    Delay(15);
  }
  NoSound();
}

HotkeyParts SplitHotkey(std::string_view caption) {
  std::string plain(caption);
  int removed = 0;
  for (size_t at = plain.find('~'); removed < 2 && at != std::string::npos; at = plain.find('~')) {
    plain.erase(at, 1);
    ++removed;
  }
  // A caption with a single tilde comes back untouched, tilde included, with nothing to overlay.
  if (removed != 2) return {std::string(caption), {}};
  // With the tildes gone, the marked letter stands where the first tilde was, so p serves both
  // strings: "e~X~it" has p 1, the text "eXit" and the overlay " X  ".
  const size_t p = caption.find('~');  // 0-based place of the first tilde
  std::string overlay = Blanks(p);
  overlay += plain[p];
  // Padded to the length of the text, the overlay also lands in place when centred, given a font
  // whose characters are equally wide.
  overlay += Blanks(plain.size() - p - 1);
  return {plain, overlay};
}

void DrawHotkeyText(int x, int y, std::string_view caption, bool highlight) {
  const int colour = GetColor();
  const HotkeyParts parts = SplitHotkey(caption);
  if (highlight) SetColor(15);
  OutTextXY(x, y, parts.text);
  SetColor(14);
  OutTextXY(x, y, parts.overlay);
  SetColor(colour);
}

void DrawBoxedText(int x, int y, std::string_view text, int box_colour, int text_colour) {
  int colour = 0;
  TextSettingsType settings;
  SaveTextSettings(colour, settings);
  const int w = TextWidth(text);
  const int h = TextHeight(text);
  // Works back from the anchor to the box's corner: centred text 80 pixels wide at x 100 starts at
  // 60.
  const int dx = settings.horiz == kCenterText ? w / 2 : (settings.horiz == kRightText ? w : 0);
  const int dy = settings.vert == kBottomText ? h : (settings.vert == kCenterText ? h / 2 : 0);
  // The table has columns for sizes 1 to 10 only, so any other size takes the nearest one.
  const int size = std::clamp<int>(settings.char_size, 1, 10);
  const int allowance = kDescenderAllowance[static_cast<size_t>(FontRow(settings.font))][static_cast<size_t>(size - 1)];
  const int left = x - dx;
  const int top = y - dy;
  FillBox(left, top, left + w, top + h + allowance, box_colour);
  SetColor(text_colour);
  OutTextXY(x, y, text);
  RestoreTextSettings(colour, settings);
}

void DrawLabel(int x, int y, int box_colour, int text_colour, std::string_view text, int cells) {
  const int colour = GetColor();
  FillBox(x, y, x + 8 * cells, y + 8, box_colour);
  SetColor(text_colour);
  OutTextXY(x, y, text);
  SetColor(colour);
}

void DrawNumberLabel(int x, int y, int box_colour, int text_colour, int value, int width) {
  std::string text = std::to_string(value);
  // A number longer than width is kept whole, but its box still has only width cells.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  DrawLabel(x, y, box_colour, text_colour, text, width);
}

void DrawInsetField(int x1, int y1, int x2, int y2, int colour) {
  const int previous = GetColor();
  FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, colour);
  // Colours 1 to 7 have their light form 8 higher; black takes light grey, and the light colours
  // take white.
  const int light = (colour >= 1 && colour <= 7) ? colour + 8 : (colour == 0 ? 7 : 15);
  SetColor(light);
  Rectangle(x1, y1, x2, y2);
  // The rectangle made all four sides light; the dark strokes must follow it to cover the left and
  // top.
  SetColor(8);
  Line(x1, y2, x1, y1);
  Line(x1, y1, x2, y1);
  SetColor(previous);
}

void DrawPanel(int x1, int y1, int x2, int y2, int colour) {
  const int previous = GetColor();
  FillBox(x1, y1, x2, y2, colour);
  SetColor(colour >= 8 ? colour - 8 : 8);
  Line(x1 + 2, y1 + 2, x2 - 2, y1 + 2);
  Line(x1 + 2, y1 + 2, x1 + 2, y2 - 2);
  Line(x1, y2, x2, y2);
  Line(x2, y1, x2, y2);
  SetColor(colour < 8 ? colour + 8 : 7);
  // The light lines stop one pixel short, which leaves the top right and bottom left corners to
  // the shadow.
  Line(x1, y1, x2 - 1, y1);
  Line(x1, y1, x1, y2 - 1);
  Line(x2 - 2, y1 + 3, x2 - 2, y2 - 2);
  Line(x1 + 3, y2 - 2, x2 - 2, y2 - 2);
  SetColor(previous);
}

void DrawButton(int x1, int y1, int x2, int y2, int colour, std::string_view caption, bool enabled, bool highlight) {
  int saved_colour = 0;
  TextSettingsType settings;
  SaveTextSettings(saved_colour, settings);
  // The shadow fills the whole box first. The face then spares two pixels of it at the right and
  // bottom, and one at the left and top for the light lines.
  FillBox(x1, y1, x2, y2, colour >= 8 ? colour - 8 : 8);
  FillBox(x1 + 1, y1 + 1, x2 - 2, y2 - 2, colour);
  SetColor(enabled ? (colour < 8 ? colour + 8 : 15) : 8);
  Line(x1, y1, x2 - 1, y1);
  Line(x1, y1, x1, y2 - 1);
  SetColor(enabled ? (highlight ? 15 : 0) : 8);
  const int cx = (x2 - x1) / 2;
  const int cy = (y2 - y1 + 1) / 2;
  SetTextJustify(kCenterText, kCenterText);
  std::string text(caption);
  // Without tildes the text gets no overlay, so a disabled button shows no yellow letter.
  if (!enabled) std::erase(text, '~');
  DrawHotkeyText(x1 + cx, y1 + cy, text, highlight);
  RestoreTextSettings(saved_colour, settings);
  RegisterButton(x1, y1, x2, y2, caption, enabled);
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  // The fill style stays changed after the call.
  SetFillStyle(kSolidFill, colour);
  Bar(x1, y1, x2, y2);
}
