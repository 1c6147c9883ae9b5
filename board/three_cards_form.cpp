/*
 * Prints a three-card reading: a head of eight rows, then each place's words with its card's
 * meaning, then the note. The boxes are drawn in UTF-8 and converted to code page 437 before the
 * names are written in, because PlaceFormName counts bytes as columns. Date line, name placement
 * and note printing are shared with the cross's form.
 */
#include "board/three_cards_form.h"

#include "board/spread_form.h"
#include "deck/meaning_text.h"
#include "deck/spread_form_template.h"
#include "deck/spread_kinds.h"
#include "deck/three_cards.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "texts/catalogue.h"

namespace {

// Counts both edges, so the boxes span columns 2 to 21, 30 to 49 and 58 to 77.
constexpr int kBoxWidth = 20;
// The first column of each box (counted from 1), as box 4 of the cross begins.
constexpr std::array<int, kThreeCardCount> kBoxColumns = {2, 30, 58};

// Takes a string, not a character, because a line-drawing sign is several bytes in UTF-8.
std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// "┌ Vergangenheit ───┐" in UTF-8: the place's words (code page 437) in the top edge as the
// cross's boxes carry their numbers.
std::string TopEdge(const std::string& words) {
  // The 4 are two corners and two blanks: 13 letters leave 3 rules. Words of more than 16 letters
  // get none and widen the edge. The size is taken before conversion, while a byte is still a
  // column.
  const int rules = kBoxWidth - 4 - static_cast<int>(words.size());
  return "┌ " + platform::Cp437ToUtf8(words) + " " + Repeated("─", rules > 0 ? rules : 0) + "┐";
}

}  // namespace

// Rows 2 and 4 stay empty and print as blank lines; the boxes take rows 5 to 8.
std::array<std::string, kThreeFormHeadRows + 1> BuildThreeCardsFormHead(const TReading& reading) {
  std::array<std::string, kThreeFormHeadRows + 1> rows;
  rows[1] = SpreadFormTemplate()[1];
  rows[3] = FormDateLine(static_cast<uint16_t>(reading.time.day), static_cast<uint16_t>(reading.time.month),
                         static_cast<uint16_t>(reading.time.year), reading.question);
  std::array<std::string, 4> box_rows;  // top, title, subtitle, bottom, in UTF-8 first
  for (int place = 1; place <= kThreeCardCount; ++place) {
    const int start = kBoxColumns[static_cast<size_t>(place - 1)];
    // Measures the row in code page 437, since its UTF-8 size would overstate the columns. Before
    // the second box a row of 21 columns gets 8 blanks and ends at column 29.
    const auto pad = [&](std::string& row) {
      while (static_cast<int>(platform::Utf8ToCp437(row).size()) < start - 1) row += ' ';
    };
    for (std::string& row : box_rows) pad(row);
    box_rows[0] += TopEdge(Words(SpreadKindPositions(SpreadKind::kThree)[static_cast<size_t>(place - 1)].words));
    box_rows[1] += "│" + std::string(kBoxWidth - 2, ' ') + "│";
    box_rows[2] += "│" + std::string(kBoxWidth - 2, ' ') + "│";
    box_rows[3] += "└" + Repeated("─", kBoxWidth - 2) + "┘";
  }
  for (size_t r = 0; r < box_rows.size(); ++r) rows[5 + r] = platform::Utf8ToCp437(box_rows[r]);
  for (int place = 1; place <= kThreeCardCount; ++place) {
    // Column 11 for the first box, as for position 4 of the cross. A name of 18 characters then
    // fills columns 3 to 20, exactly the interior.
    const int centre = kBoxColumns[static_cast<size_t>(place - 1)] + 9;
    const CardIndex card = reading.cards[static_cast<size_t>(place - 1)];
    PlaceFormName(rows[6], centre, CardTitle(card));
    PlaceFormName(rows[7], centre, CardSubtitle(card));
  }
  return rows;
}

void PrintThreeCardsForm(const TReading& reading) {
  const auto rows = BuildThreeCardsFormHead(reading);
  for (int r = 1; r <= kThreeFormHeadRows; ++r) Lst.WriteLn(rows[static_cast<size_t>(r)]);
  for (int place = 1; place <= kThreeCardCount; ++place) {
    const SpreadKindPosition& position = SpreadKindPositions(SpreadKind::kThree)[static_cast<size_t>(place - 1)];
    Lst.WriteLn();
    Lst.WriteLn(Words(position.words) + ":");
    // The meaning is looked up by the cross position assigned to this place, not by the place's
    // own number.
    PrintMeaningForCard(reading.cards[static_cast<size_t>(place - 1)], position.cross_position);
  }
  PrintReadingNote(reading.note);
  Lst.Write('\f');
  Lst.WriteLn();
}
