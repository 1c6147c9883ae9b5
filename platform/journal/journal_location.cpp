/*
 * Turns the first usable setting into the journal's path, without checking that the path exists.
 */
#include "platform/journal/journal_location.h"

#include "platform/settings.h"

namespace platform {

std::optional<std::filesystem::path> JournalPathFromSettings() {
  // An empty value counts as unset; anything else but the exact word "off" is taken as a path,
  // even a relative one.
  if (const auto chosen = Setting("VESTREL_JOURNAL"); chosen && !chosen->empty()) {
    if (*chosen == "off") return std::nullopt;
    return std::filesystem::path(*chosen);
  }
  std::filesystem::path data_home;
  // The XDG base directory rules ignore a relative path.
  if (const auto xdg = Setting("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    data_home = *xdg;
  } else if (const auto home = Setting("HOME"); home && !home->empty()) {
    data_home = std::filesystem::path(*home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return data_home / "vestrel" / "tagebuch.jsonl";
}

}  // namespace platform
