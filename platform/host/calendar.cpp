/*
 * Turns calendar dates into day counts and back, so that checking a date and adding time become
 * integer arithmetic. ParseClockSetting tests the shape of the text, reads and range-checks the
 * fields, then sends the date through both conversions. AddMilliseconds splits a millisecond total
 * into whole days and a time of day. HostLocalTime stands apart and reads the system clock.
 */
#include "platform/host/calendar.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace platform {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March, so January and February belong to the year before and a leap
  // day falls at the year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year, from 0: 1 April has month index 1, and (153 + 2) / 5 + 1 - 1
  // gives 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days so that dividing by 365 gives the year: for the era's
  // last day, 146096, it is 145999 / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// Exactly that many decimal digits: no sign, no blank.
bool ReadNumber(std::string_view text, size_t at, size_t digits, int& value) {
  if (at + digits > text.size()) return false;
  // from_chars would accept a minus sign, so the characters are tested first.
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + digits, value);
  return ec == std::errc{} && end == text.data() + at + digits;
}

}  // namespace

std::string BadClockSettingMessage(std::string_view text) {
  return "VESTREL_CLOCK: expected YYYY-MM-DDTHH:MM:SS.hh, a time from " + std::to_string(kClockFirstYear) + " to " +
         std::to_string(kClockLastYear) + ", got \"" + std::string(text) + "\"";
}

std::optional<LocalTime> ParseClockSetting(std::string_view text) {
  LocalTime t;
  // The length is tested first, so the fixed positions after it can be indexed.
  if (text.size() != 22 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != '.') {
    return std::nullopt;
  }
  if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) || !ReadNumber(text, 8, 2, t.day) ||
      !ReadNumber(text, 11, 2, t.hour) || !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second) ||
      !ReadNumber(text, 20, 2, t.hundredths)) {
    return std::nullopt;
  }
  // The years the clock of the old machine could hold.
  if (t.year < kClockFirstYear || t.year > kClockLastYear || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
      t.hour > 23 || t.minute > 59 || t.second > 59 || t.hundredths > 99) {
    return std::nullopt;
  }
  int y = 0, m = 0, d = 0;
  // A day past the month's end comes back as another date: 2023-02-31 returns as 3 March.
  CivilFromDays(DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)), y, m, d);
  if (y != t.year || m != t.month || d != t.day) return std::nullopt;  // 31 February and the like
  // Adding nothing fills in day_of_week, which the text does not carry.
  return AddMilliseconds(t, 0);
}

LocalTime AddMilliseconds(const LocalTime& start, uint64_t ms) {
  const int64_t start_day =
      DaysFromCivil(start.year, static_cast<unsigned>(start.month), static_cast<unsigned>(start.day));
  const int64_t start_ms =
      ((static_cast<int64_t>(start.hour) * 60 + start.minute) * 60 + start.second) * 1000 + start.hundredths * 10;
  const int64_t total = start_ms + static_cast<int64_t>(ms);
  // From 23:59:59.50, adding 600 ms makes the total 86400100: one day more and 100 ms left, so
  // 00:00:00.10.
  const int64_t day = start_day + total / 86400000;
  int64_t rest = total % 86400000;
  LocalTime t;
  CivilFromDays(day, t.year, t.month, t.day);
  // The remainder is negative for days before 1970; adding 11 keeps the sum positive, and day 0
  // gives 4.
  t.day_of_week = static_cast<int>(((day % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.hour = static_cast<int>(rest / 3600000);
  rest %= 3600000;
  t.minute = static_cast<int>(rest / 60000);
  rest %= 60000;
  t.second = static_cast<int>(rest / 1000);
  t.hundredths = static_cast<int>((rest % 1000) / 10);
  return t;
}

LocalTime HostLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.day_of_week = local.tm_wday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.hundredths = static_cast<int>(ms / 10);
  return t;
}

}  // namespace platform
