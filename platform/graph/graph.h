// The graphics library the program draws with: a 640x480 screen of palette indices, solid
// primitives, stroked and bitmap fonts, and screen images in the ImageBlock format.
// Rectangles include both corners; everything is clipped to the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/graph/screen_size.h"

// Driver start-up. The program installs its own detection routine for "Svga256", registers
// the driver it carries and lets InitGraph detect the adapter.
using DetectRoutine = int (*)();
constexpr int kDetect = 0;
constexpr int kAdapterMcga = 2;
constexpr int kAdapterVga = 9;
constexpr int kGraphError = -11;
// The only mode the driver serves: 640 x 480 in 256 colours.
constexpr int kSvga640x480x256 = 2;

int InstallUserDriver(std::string_view name, DetectRoutine detect);
int RegisterBGIdriver(const void* driver);
void DetectGraph(int& driver, int& mode);
void InitGraph(int& driver, int& mode, std::string_view path);
void CloseGraph();
bool GraphicsOpen();
// The driver image the program registers: the library needs nothing from it but its address.
const void* Svga256Driver();

void SetColor(int colour);
int GetColor();
constexpr int kSolidFill = 1;
void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
// Outline ellipse with radii r across and r * 11100 / 10000 down.
void Circle(int x, int y, int r);
struct PointType {
  int16_t x;
  int16_t y;
};
void FillPoly(int count, const PointType* points);
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);

// ImageBlock: width-1, height-1 (16-bit little-endian each), then the rows of pixels.
// The size rule pads the width to a multiple of 8.
constexpr long long ImageBlockBytes(long long width, long long height) { return (width + 7) / 8 * 8 * height + 6; }
// ImageBlockBytes of the rectangle; 0 when that does not fit in 16 bits.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* buffer);
constexpr int kCopyPut = 0;
// Draws nothing when the block would cross the left, top or right edge; cut at the bottom.
// The buffer must hold as many pixels as the block's header says (a GetImage buffer does).
void PutImage(int x, int y, const void* buffer, int mode);
// The same for a block read into a buffer of block.size() bytes, whose header nobody checked:
// it is drawn with its own width and height, but only the whole rows the buffer holds.
void PutImage(int x, int y, std::span<const uint8_t> block, int mode);

// Text. Font 0 is the 8x8 bitmap font; 1 triplex, 3 sans serif, 4 gothic stroked fonts.
constexpr int kDefaultFont = 0;
constexpr int kTriplexFont = 1;
constexpr int kSansSerifFont = 3;
constexpr int kGothicFont = 4;
constexpr int kHorizDir = 0;
constexpr int kLeftText = 0;
constexpr int kCenterText = 1;
constexpr int kRightText = 2;
constexpr int kBottomText = 0;
constexpr int kTopText = 2;

struct TextSettingsType {
  uint16_t font = 0;
  uint16_t direction = 0;
  uint16_t char_size = 1;
  uint16_t horiz = kLeftText;
  uint16_t vert = kTopText;
};

// Registers a stroked font file held in memory; the font number comes from the name in
// its header. Returns the font number, or a negative value for a file it cannot use.
int RegisterBGIfont(std::span<const uint8_t> font_file);
void SetTextStyle(int font, int direction, int char_size);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& settings);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
