/*
 * Builds the cross form as rows of code page 437 text and sends it to Lst. The spread on the board
 * and a journal reading differ only in where cards, date, question and note come from; both end in
 * PrintForm. That lays out the page first, then prints it, the ten meanings and the note. Since
 * one byte is one column, names are placed by overwriting bytes of a row.
 */
#include "board/spread_form.h"

#include "deck/cards.h"
#include "deck/current_reading.h"
#include "deck/meaning_text.h"
#include "deck/spread_form_template.h"
#include "platform/dos/printer.h"
#include "platform/dos/timing.h"

const std::array<FormNamePlace, kPositionCount + 1> FormNamePlaces = {{
    {0, 0, 0},
    {25, 9, 10},
    {35, 17, 18},
    {30, 22, 23},
    {11, 13, 14},
    {30, 4, 5},
    {49, 13, 14},
    {69, 22, 23},
    {69, 16, 17},
    {69, 10, 11},
    {69, 4, 5},
}};

namespace {

// Pads but never cuts: 5 in width 2 gives " 5", while a value wider than the field keeps all its
// digits.
std::string RightAligned(unsigned value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// The template line each row of the page comes from. Boxes 5 and 10 and boxes 3 and 7 have
// a single interior line in the template, line 4, which every one of their two rows uses.
constexpr std::array<int, kFormPageRows + 1> kTemplateLineOfRow = {0,  1,  2,  3,  4,  4,  5,  6,  7,  8, 9, 10, 11,
                                                                   12, 13, 14, 15, 16, 17, 18, 19, 20, 4, 4, 21};

// The form of a spread with its date line, the ten meanings and the note, ending with a form
// feed: what both printers of the form print.
void PrintForm(const TSpread& spread, const std::string& date_line, const TReadingNote& note);

}  // namespace

std::string FormDateLine(uint16_t day, uint16_t month, uint16_t year, std::string_view question) {
  std::string line = RightAligned(day, 2) + "." + RightAligned(month, 2) + "." + RightAligned(year, 4) + "  \"";
  line += question;
  line += '"';
  // With a four-digit year 13 characters precede the question, so one longer than kFormWidth - 14
  // loses the closing quotation mark first, then its own end.
  if (line.size() > static_cast<size_t>(kFormWidth)) line.resize(kFormWidth);
  return line;
}

void PlaceFormName(std::string& row, int centre_column, std::string_view text) {
  const int length = static_cast<int>(text.size());
  // Half the length, rounded up: five letters at centre 25 fill columns 23 to 27, four fill 24 to
  // 27.
  const int shift = length / 2 + length % 2;
  for (int j = 1; j <= length; ++j) {
    const int column = centre_column - shift + j;
    // Characters beyond either end of the row are dropped; the row never grows.
    if (column >= 1 && column <= static_cast<int>(row.size()))
      row[static_cast<size_t>(column - 1)] = text[static_cast<size_t>(j - 1)];
  }
}

TFormPage BuildFormPage(const TSpread& spread, const std::string& date_line) {
  const auto& lines = SpreadFormTemplate();
  TFormPage page;
  for (int r = 1; r <= kFormPageRows; ++r)
    page[static_cast<size_t>(r)] = lines[static_cast<size_t>(kTemplateLineOfRow[static_cast<size_t>(r)])];
  // Replaces the whole template row; the names go in afterwards, from row 4 down.
  page[2] = date_line;
  for (int p = 1; p <= kPositionCount; ++p) {
    const CardIndex c = spread[p];
    const FormNamePlace& place = FormNamePlaces[static_cast<size_t>(p)];
    PlaceFormName(page[static_cast<size_t>(place.title_row)], place.centre_column, CardTitle(c));
    PlaceFormName(page[static_cast<size_t>(place.subtitle_row)], place.centre_column, CardSubtitle(c));
  }
  return page;
}

void PrintReadingNote(const TReadingNote& note) {
  size_t used = 0;
  // Finds the last line with text, so blank lines between paragraphs survive: "a", "", "b", ""
  // prints three lines.
  for (size_t i = 0; i < note.size(); ++i)
    if (!note[i].empty()) used = i + 1;
  if (used == 0) return;
  Lst.WriteLn();
  for (size_t i = 0; i < used; ++i) Lst.WriteLn(note[i]);
}

void PrintSpreadForm() {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
  uint16_t day_of_week = 0;
  GetDate(year, month, day, day_of_week);
  // Today's date is already filled in; an own date replaces all three parts together.
  if (const auto& own = CurrentReading.own_date) {
    year = static_cast<uint16_t>(own->year);
    month = static_cast<uint16_t>(own->month);
    day = static_cast<uint16_t>(own->day);
  }
  PrintForm(Spread, FormDateLine(day, month, year, QuestionText), CurrentReading.note);
}

void PrintReadingForm(const TReading& reading) {
  TSpread spread;
  // A reading counts its cards from 0, a spread its positions from 1.
  for (int p = 1; p <= kPositionCount; ++p) spread[p] = reading.cards[static_cast<size_t>(p - 1)];
  const auto part = [](int value) { return static_cast<uint16_t>(value); };
  PrintForm(spread,
            FormDateLine(part(reading.time.day), part(reading.time.month), part(reading.time.year), reading.question),
            reading.note);
}

namespace {

void PrintForm(const TSpread& spread, const std::string& date_line, const TReadingNote& note) {
  const TFormPage page = BuildFormPage(spread, date_line);
  Lst.WriteLn(page[1]);
  Lst.WriteLn();
  Lst.WriteLn(page[2]);
  Lst.WriteLn();
  // Starts at 3 because rows 1 and 2 went out above, each followed by a blank line that is not
  // part of the page.
  for (int r = 3; r <= kFormPageRows; ++r) Lst.WriteLn(page[static_cast<size_t>(r)]);
  for (int p = 1; p <= kPositionCount; ++p) {
    Lst.WriteLn();
    PrintMeaningNumbered(spread[p], p);
  }
  PrintReadingNote(note);
  Lst.Write('\f');
  Lst.WriteLn();
}

}  // namespace
