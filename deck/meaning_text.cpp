/*
 * Walks a meaning text in the token table and hands it on line by line. WalkMeaning is the one
 * place that reads tokens; drawing, printing and the joined text each pass it a function that
 * takes the finished lines. The tables in use are shared by the whole program, so switching them
 * changes what every later walk reads.
 */
#include "deck/meaning_text.h"

#include "deck/meaning_tables.h"
#include "deck/word_dictionary.h"
#include "platform/dos/printer.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"

namespace {

constexpr size_t kMaxLine = 255;

// A view holds spans, not the numbers themselves: tables given to UseMeaningTables must live as
// long as they are in use.
MeaningTableView& ActiveTables() {
  static MeaningTableView tables = BuiltInMeaningTables();
  return tables;
}

int16_t TokenAt(const MeaningTableView& tables, int place) {
  if (place < 1 || place >= static_cast<int>(tables.tokens.size())) {
    RunError(kErrorRangeCheck, "meaning token " + std::to_string(place));
  }
  return tables.tokens[static_cast<size_t>(place)];
}

std::string Word(int number) {
  if (!WordDictionary) RunError(kErrorRangeCheck, "word " + std::to_string(number) + " without a dictionary");
  return WordDictionary->At(number);
}

void PrintMeaning(CardIndex card, int position, bool with_prefix) {
  WalkMeaning(card, position, [&](const std::string& line, bool first) {
    if (first && with_prefix) {
      Lst.Write(static_cast<long>(position), 2);
      Lst.Write(" - ");
    }
    Lst.WriteLn(line);
  });
}

}  // namespace

const MeaningTableView& BuiltInMeaningTables() {
  static const MeaningTableView tables{MeaningStart, MeaningTokens};
  return tables;
}

void UseMeaningTables(const MeaningTableView& tables) { ActiveTables() = tables; }

void UseBuiltInMeaningTables() { ActiveTables() = BuiltInMeaningTables(); }

void WalkMeaning(CardIndex card, int position, const std::function<void(const std::string& line, bool first)>& emit) {
  const MeaningTableView& tables = ActiveTables();
  // position must be 0..10, since the check below guards the ends of the table only: card 2 with
  // position 11 would give 33, which is card 3 with position 0.
  const int index = MeaningIndex(card, position);
  if (index < 0 || index >= static_cast<int>(tables.start.size())) {
    RunError(kErrorRangeCheck, "meaning text " + std::to_string(index));
  }
  int t = tables.start[static_cast<size_t>(index)];
  bool first = true;
  std::string line;
  line.reserve(kMaxLine + 1);
  for (;;) {
    line.clear();
    // A negative token ends the line. The tokens 5, 8, kLineEnd, 3, kTextEnd give two lines: words
    // 5 and 8 with first true, then word 3 with first false.
    for (int16_t token = TokenAt(tables, t); token >= 0; token = TokenAt(tables, ++t)) {
      line += Word(token);
      line += ' ';
      // What goes beyond the limit is dropped, not carried to the next line.
      if (line.size() > kMaxLine) line.resize(kMaxLine);
    }
    emit(line, first);
    if (TokenAt(tables, t) == kLineEnd) {
      ++t;
      first = false;
    }
    // Tested after a line end has been stepped over, so kLineEnd followed by kTextEnd adds no
    // empty line.
    if (TokenAt(tables, t) == kTextEnd) return;
  }
}

void DrawMeaning(int x, int y, CardIndex card, int position, int colour) {
  SetColor(colour);
  WalkMeaning(card, position, [&](const std::string& line, bool) {
    OutTextXY(x, y, line);
    y += 15;
  });
}

void PrintMeaningNumbered(CardIndex card, int position) { PrintMeaning(card, position, true); }

void PrintMeaningForCard(CardIndex card, int position) { PrintMeaning(card, position, position > 0); }

std::string MeaningLines(CardIndex card, int position) {
  std::string text;
  WalkMeaning(card, position, [&](const std::string& line, bool) {
    if (!text.empty()) text += '\n';
    // A line cut at 255 characters may end inside a word, so the last character goes only if it is
    // a blank.
    text += line.ends_with(' ') ? line.substr(0, line.size() - 1) : line;
  });
  return text;
}
