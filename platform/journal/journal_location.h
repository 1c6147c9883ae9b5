// Where the journal lives, as the settings say.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct JournalLocation {
  std::optional<std::filesystem::path> path;  // nothing: no journal is kept
  std::string why_none;                       // UTF-8, when there is none though VESTREL_JOURNAL did not say off
};

// VESTREL_JOURNAL=off: no journal; VESTREL_JOURNAL=FILE: that file; else
// $XDG_DATA_HOME/vestrel/tagebuch.jsonl, with ~/.local/share for an unset or relative
// XDG_DATA_HOME. None, with the reason, when neither gives an absolute folder.
JournalLocation JournalLocationFromSettings();
std::optional<std::filesystem::path> JournalPathFromSettings();

}  // namespace platform
