// Where the journal lives, as the settings say.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// VESTREL_JOURNAL=off: no journal; VESTREL_JOURNAL=FILE: that file; else
// $XDG_DATA_HOME/vestrel/tagebuch.jsonl, with ~/.local/share for an unset or relative
// XDG_DATA_HOME. Nothing when neither it nor HOME is set.
std::optional<std::filesystem::path> JournalPathFromSettings();

}  // namespace platform
