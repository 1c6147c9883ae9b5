/*
 * Tries the settings in order and lets the first usable one decide the journal's path; it only
 * builds names and leaves it to others to create folders or open the file.
 */
#include "platform/journal/journal_location.h"

#include "platform/settings.h"

namespace platform {

JournalLocation JournalLocationFromSettings() {
  if (const auto chosen = Setting("VESTREL_JOURNAL"); chosen && !chosen->empty()) {
    // Both members stay empty, which tells a journal switched off from one without a folder, where
    // why_none is set.
    if (*chosen == "off") return {};
    return {std::filesystem::path(*chosen), {}};
  }
  // The XDG base directory rules ignore a relative path; so does the journal for HOME.
  if (const auto xdg = Setting("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return {std::filesystem::path(*xdg) / "vestrel" / "tagebuch.jsonl", {}};
  }
  const auto home = Setting("HOME");
  if (!home || home->empty()) return {std::nullopt, "weder HOME noch XDG_DATA_HOME nennt einen Ordner"};
  if (home->front() != '/') return {std::nullopt, "HOME ist kein absoluter Pfad: " + *home};
  return {std::filesystem::path(*home) / ".local" / "share" / "vestrel" / "tagebuch.jsonl", {}};
}

std::optional<std::filesystem::path> JournalPathFromSettings() { return JournalLocationFromSettings().path; }

}  // namespace platform
