/*
 * Turns a reading into one line of JSON and back, with texts in code page 437 in memory and in
 * UTF-8 in the file. ParseJournalLine first sorts a line into blank, broken, other version or
 * candidate; ReadingOfObject then checks the fields, and the first check that fails refuses the
 * whole line. RewrittenReadingLine works on the line's own JSON instead of a TReading, so long
 * texts and unknown fields survive a changed note. Both ways of writing share NoteJson, so a note
 * has the same form in either.
 */
#include "deck/journal_reading.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/dos/cp437.h"

namespace {

using nlohmann::json;

constexpr std::string_view kLaid = "laid";
constexpr std::string_view kEntered = "entered";

// What the file says, in code page 437 and no longer than the program keeps.
std::string Cp437Text(const json& value, size_t max_length) {
  // Converted before it is cut: code page 437 has one byte per character, while a cut in UTF-8
  // could split one. The value must be a string, since get throws on another type; the callers
  // test that with PlainText.
  std::string text = platform::Utf8ToCp437(value.get<std::string>());
  if (text.size() > max_length) text.resize(max_length);
  return text;
}

// A control character in UTF-8: below the blank, DEL, or U+0080..U+009F (C2 80..C2 9F).
bool HasControlCharacter(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // The second byte counts only after C2: C2 85 is a control character, but the 9F in "ß" (C3
    // 9F) must pass.
    if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) return true;
  }
  return false;
}

bool PlainText(const json& value) {
  return value.is_string() && !HasControlCharacter(value.get_ref<const std::string&>());
}

// Empty lines at the end are dropped, those in between kept so that later lines hold their place:
// {"a", "", "b"} gives three entries, {"a", "", ""} gives one, and an empty note gives [].
json NoteJson(const TReadingNote& reading_note) {
  json note = json::array();
  size_t used = 0;
  for (size_t i = 0; i < reading_note.size(); ++i)
    if (!reading_note[i].empty()) used = i + 1;
  for (size_t i = 0; i < used; ++i) note.push_back(platform::Cp437ToUtf8(reading_note[i]));
  return note;
}

bool ReadCards(const json& value, TReading& reading) {
  if (!value.is_array() || value.size() != static_cast<size_t>(kPositionCount)) return false;
  std::array<bool, kCardCount> seen{};
  for (int p = 0; p < kPositionCount; ++p) {
    const json& card = value[static_cast<size_t>(p)];
    if (!card.is_number_integer()) return false;
    // Taken as 64 bits so that 4294967296 fails the range check instead of being cut down to card
    // 0.
    const auto c = card.get<int64_t>();
    if (c < 0 || c >= kCardCount || seen[static_cast<size_t>(c)]) return false;
    seen[static_cast<size_t>(c)] = true;
    reading.cards[static_cast<size_t>(p)] = static_cast<CardIndex>(c);
  }
  return true;
}

// A missing note leaves the lines empty, and fewer than kNoteLines entries are accepted, since
// NoteJson leaves out the empty ones at the end.
bool ReadNote(const json& object, TReading& reading) {
  const auto note = object.find("note");
  if (note == object.end()) return true;
  if (!note->is_array() || note->size() > static_cast<size_t>(kNoteLines)) return false;
  for (size_t i = 0; i < note->size(); ++i) {
    if (!PlainText((*note)[i])) return false;
    reading.note[i] = Cp437Text((*note)[i], kNoteLineLength);
  }
  return true;
}

// The Gregorian calendar's days of the month: a line that says 30 February is no time.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1996 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// contains must come first: operator[] on a const object may not be given a missing key.
bool IsString(const json& object, const char* key) { return object.contains(key) && object[key].is_string(); }

}  // namespace

std::string ReadingTimeText(const TReadingTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.hundredths);
  return text;
}

std::optional<TReadingTime> ParseReadingTime(std::string_view text) {
  // Exactly YYYY-MM-DDTHH:MM:SS.hh, every field a digit.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  const auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  TReadingTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), number(20, 2)};
  // The month is tested before DaysInMonth uses it as an index. Hundredths need no test, as two
  // digits end at 99.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

std::string ReadingToJsonLine(const TReading& reading) {
  // nlohmann's ordered_json keeps the fields in this order, which reads better by hand.
  nlohmann::ordered_json line;
  line["version"] = kReadingFormatVersion;
  line["id"] = reading.id;
  line["time"] = ReadingTimeText(reading.time);
  line["question"] = platform::Cp437ToUtf8(reading.question);
  line["cards"] = reading.cards;
  line["kind"] = reading.entered ? kEntered : kLaid;
  line["rule_waived"] = reading.rule_waived;
  line["note"] = NoteJson(reading.note);
  // Indent -1 writes no line breaks and dump escapes those inside texts, so a reading stays one
  // line. Bytes that are not UTF-8 become U+FFFD instead of an exception.
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

std::optional<TReading> ReadingOfObject(const json& object) {
  if (!IsString(object, "id") || !IsString(object, "time") || !IsString(object, "question") ||
      !IsString(object, "kind") || !object.contains("cards")) {
    return std::nullopt;
  }
  TReading reading;
  reading.id = object["id"].get<std::string>();
  if (reading.id.empty()) return std::nullopt;
  const auto time = ParseReadingTime(object["time"].get<std::string>());
  if (!time) return std::nullopt;
  reading.time = *time;
  // Checked while still in UTF-8: in code page 437 the bytes 80 to 9F are letters, such as ü (81).
  if (!PlainText(object["question"])) return std::nullopt;
  reading.question = Cp437Text(object["question"], kReadingQuestionLength);
  const std::string kind = object["kind"].get<std::string>();
  if (kind != kLaid && kind != kEntered) return std::nullopt;
  reading.entered = kind == kEntered;
  // The field may be missing, which leaves false; a value that is no boolean refuses the line.
  if (object.contains("rule_waived")) {
    if (!object["rule_waived"].is_boolean()) return std::nullopt;
    reading.rule_waived = object["rule_waived"].get<bool>();
  }
  if (!ReadCards(object["cards"], reading) || !ReadNote(object, reading)) return std::nullopt;
  return reading;
}

}  // namespace

TJournalLine ParseJournalLine(std::string_view line) {
  if (line.find_first_not_of(" \t\r") == std::string_view::npos) return {JournalLineKind::kBlank, std::nullopt};
  const json object = json::parse(line, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return {};
  const auto version = object.find("version");
  if (version == object.end() || !version->is_number_integer()) return {};
  // Settled before the other fields are looked at, so that a line of another version with other
  // fields does not count as broken.
  if (version->get<int64_t>() != kReadingFormatVersion) return {JournalLineKind::kOtherVersion, std::nullopt};
  auto reading = ReadingOfObject(object);
  if (!reading) return {};
  return {JournalLineKind::kReading, std::move(reading)};
}

std::optional<TReading> ReadingFromJsonLine(std::string_view line) { return ParseJournalLine(line).reading; }

std::optional<std::string> RewrittenReadingLine(std::string_view line, std::string_view id, const TReadingNote& note) {
  // ordered_json keeps the fields where the line had them.
  nlohmann::ordered_json object = nlohmann::ordered_json::parse(line, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return std::nullopt;
  // Assigning to a key the line has keeps its place; a missing key is added at the end.
  object["id"] = std::string(id);
  object["note"] = NoteJson(note);
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A strict order, as sorting needs: equal time and id give false both ways. Times compare in the
// order TReadingTime declares its fields, so year must stay first and hundredths last.
bool NewerReading(const TReading& a, const TReading& b) {
  if (a.time != b.time) return a.time > b.time;
  return a.id > b.id;
}
