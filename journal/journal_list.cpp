/*
 * Keeps the journal list's selection and scroll position in range and turns readings and long
 * texts into lines for the screen. A key first moves the selection freely, and ClampJournalCursor
 * then brings it and the first shown row back inside the list.
 */
#include "journal/journal_list.h"

#include <algorithm>
#include <cstdio>

#include "deck/current_reading.h"
#include "platform/input/keyboard.h"

namespace {

constexpr size_t kQuestionColumns = 23;
constexpr size_t kCardColumns = 18;

// Cuts as well as pads, so the column after it starts at the same place in every row.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

bool MovesJournalCursor(uint8_t scan_code) {
  switch (scan_code) {
    case kScanUp:
    case kScanDown:
    case kScanPgUp:
    case kScanPgDn:
    case kScanHome:
    case kScanEnd: return true;
    default: return false;
  }
}

void MoveJournalCursor(JournalListCursor& cursor, uint8_t scan_code, int count) {
  switch (scan_code) {
    case kScanUp: --cursor.selected; break;
    case kScanDown: ++cursor.selected; break;
    case kScanPgUp: cursor.selected -= kJournalListRows; break;
    case kScanPgDn: cursor.selected += kJournalListRows; break;
    case kScanHome: cursor.selected = 0; break;
    // With no readings this gives -1, which the clamp below turns into 0.
    case kScanEnd: cursor.selected = count - 1; break;
    default: break;
  }
  ClampJournalCursor(cursor, count);
}

void ClampJournalCursor(JournalListCursor& cursor, int count) {
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
  // order.
  cursor.selected = std::clamp(cursor.selected, 0, std::max(count - 1, 0));
  if (cursor.selected < cursor.top) cursor.top = cursor.selected;
  // Scrolls just far enough: with top 0 and 28 rows, selecting 30 makes top 3, and rows 3 to 30
  // show.
  if (cursor.selected >= cursor.top + kJournalListRows) cursor.top = cursor.selected - kJournalListRows + 1;
  // After deletions, pulls top back so no rows stay blank needlessly: 40 readings allow at most
  // 12.
  cursor.top = std::clamp(cursor.top, 0, std::max(count - kJournalListRows, 0));
}

std::string JournalRowText(const TReading& reading) {
  const TReadingTime& t = reading.time;
  char moment[32];
  std::snprintf(moment, sizeof moment, "%02d.%02d.%04d %02d:%02d ", t.day, t.month, t.year, t.hour, t.minute);
  return moment + Padded(ShownQuestion(reading), kQuestionColumns) + " " +
         Padded(CardShortName(reading.cards[0]), kCardColumns) + " " + CardShortName(reading.cards[kPositionCount - 1]);
}

std::vector<std::string> WrappedText(const std::string& text, size_t columns) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (text.size() - start > columns) {
    // The search starts one past the last column, so a word that exactly fills the line stays
    // whole.
    size_t end = text.rfind(' ', start + columns);
    if (end == std::string::npos || end <= start) end = start + columns;
    lines.push_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == ' ') ++start;
  }
  // An empty text still gives one empty line.
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}
