// Calendar arithmetic for the clocks of the backends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/backend.h"

namespace platform {

constexpr int kClockFirstYear = 1980;
constexpr int kClockLastYear = 2099;

// "YYYY-MM-DDTHH:MM:SS.hh" with the year in 1980..2099; nullopt when the text is not such a time.
std::optional<LocalTime> ParseClockSetting(std::string_view text);
// The message that ends the program when VESTREL_CLOCK holds text that is not such a time.
std::string BadClockSettingMessage(std::string_view text);
// The time ms milliseconds after start, with the day of week filled in.
LocalTime AddMilliseconds(const LocalTime& start, uint64_t ms);
// The host's local time now.
LocalTime HostLocalTime();

}  // namespace platform
