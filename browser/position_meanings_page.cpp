#include "browser/position_meanings_page.h"

#include <array>
#include <string>
#include <string_view>

#include "browser/browser_state.h"
#include "browser/card_view.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"

namespace {

struct PageLine {
  int y;
  std::string_view text;  // UTF-8
};

// Each position's first line stands 5 pixels above its digit, a second one 12 pixels lower.
constexpr std::array<PageLine, 13> kPageLines = {{
    {63, "zeigt die momentane Lage und den Kern des Problems"},
    {75, "und gibt Hinweise auf seine Ursache."},
    {91, "deutet auf das grösste Hindernis bei der Lösung des Problems."},
    {119, "zeigt die Grundlagen der Situation auf"},
    {131, "und weist auf das, was bei der Lösung hilft."},
    {147, "steht für Einflüsse aus der Vergangenheit."},
    {175, "zeigt Ziele und mögliche Entwicklungen auf,"},
    {187, "weist aber auch darauf hin, was man vermeiden sollte."},
    {203, "steht für das, was in der Zukunft zu erwarten ist."},
    {231, "betrifft den Fragenden direkt und sagt ihm, was er für sich suchen soll."},
    {259, "bedeutet Einflüsse aus der Umgebung und Hilfe von anderen."},
    {287, "betrifft die Ängste des Fragenden und sagt ihm, was er meiden soll."},
    {315, "zeigt, wohin sich die Lage entwickeln wird und wie das Endergebnis aussehen kann."},
}};

struct PageTexts {
  std::string heading = platform::Utf8ToCp437("Allgemeine Bedeutung der Positionen");
  std::array<std::string, 13> lines = [] {
    std::array<std::string, 13> result;
    for (size_t i = 0; i < kPageLines.size(); ++i) result[i] = platform::Utf8ToCp437(kPageLines[i].text);
    return result;
  }();
};

const PageTexts& Texts() {
  static const PageTexts texts;
  return texts;
}

constexpr int DigitY(int position) { return 40 + 28 * position; }

void DrawPage() {
  DrawPanel(0, 30, 639, 359, 7);
  // Drawn in colour 0, which the browser's key loop has left selected.
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  OutTextXY(10, 40, Texts().heading);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  for (int position = 1; position <= kPositionCount; ++position) {
    OutTextXY(20, DigitY(position), std::string(1, PositionDigit(position)));
  }
  SetTextStyle(kGothicFont, kHorizDir, 4);
  for (size_t i = 0; i < kPageLines.size(); ++i) OutTextXY(40, kPageLines[i].y, Texts().lines[i]);
}

}  // namespace

void PositionMeaningsPage() {
  DrawPage();
  {
    // Any key leaves the page, and so does a tap anywhere.
    const ControlsLayer page;
    AddHotArea(kWholePicture, {' '});
    SetScreenActions({KeyAction("Space", "Zurück")});
    if (ReadKey() == 0) ReadKey();
  }
  DrawPanel(0, 30, 639, 359, 7);
  DrawCardPicture(BrowserSelected);
  DrawGeneralMeaning(BrowserSelected);
  if (BrowserPosition != -1) DrawPositionMeaning(BrowserSelected, BrowserPosition);
}
