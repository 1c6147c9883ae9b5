// The journal's line reader on any bytes: a line is refused or read as a reading whose every
// card lies once in 0..77 and whose texts are no longer than the program keeps; written again
// and read back, it is the same reading, and so is the line rewritten with its own id and note.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "deck/journal_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto reading = ReadingFromJsonLine(line);
  if (!reading) return 0;
  std::array<bool, kCardCount> seen{};
  for (const CardIndex c : reading->cards) {
    if (c < 0 || c >= kCardCount || seen[static_cast<size_t>(c)]) std::abort();
    seen[static_cast<size_t>(c)] = true;
  }
  if (reading->question.size() > kReadingQuestionLength) std::abort();
  for (const std::string& note_line : reading->note)
    if (note_line.size() > kNoteLineLength) std::abort();
  const std::string written = ReadingToJsonLine(*reading);
  if (written.find('\n') != std::string::npos) std::abort();
  const auto again = ReadingFromJsonLine(written);
  if (!again || !(*again == *reading)) std::abort();
  const auto rewritten = RewrittenReadingLine(line, reading->id, reading->note);
  if (!rewritten || rewritten->find('\n') != std::string::npos) std::abort();
  const auto kept = ReadingFromJsonLine(*rewritten);
  if (!kept || !(*kept == *reading)) std::abort();
  return 0;
}
