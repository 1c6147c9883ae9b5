// The desktop's backends: the sdl window or the headless one, as VESTREL_VIDEO says. (The
// browser build has its own choice, in backend/web.)

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/dos/files.h"
#include "platform/dos/termination.h"
#include "platform/folders.h"
#include "platform/host/backend.h"
#include "platform/host/calendar.h"
#include "platform/settings.h"

namespace platform {
namespace {

// The whole of a file, or why it cannot be read. A script of ten million keys is far below
// the limit; a file beyond it is not a key script and would only fill the memory.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason) {
  constexpr size_t kLimit = 64 * 1024 * 1024;
  ReadOnlyFile file;
  if (file.Open(path) != 0) {
    reason = file.NotAFile() ? "it is not a file" : file.ErrorText();
    return std::nullopt;
  }
  std::string content;
  char piece[65536];
  for (long got; (got = file.ReadSome(piece, sizeof piece)) != 0;) {
    if (got < 0) {
      reason = std::strerror(errno);
      return std::nullopt;
    }
    content.append(piece, static_cast<size_t>(got));
    if (content.size() > kLimit) {
      reason = "it is larger than " + std::to_string(kLimit / (1024 * 1024)) + " MB";
      return std::nullopt;
    }
  }
  return content;
}

// The key script: VESTREL_KEYS itself, or with @FILE the file's content, for scripts longer
// than the environment takes. A lone @, or @ followed by a blank, is still the key @.
std::string KeyScriptFromSettings() {
  std::string keys = Setting("VESTREL_KEYS").value_or("");
  if (keys.size() < 2 || keys[0] != '@' || std::isspace(static_cast<unsigned char>(keys[1]))) return keys;
  std::string reason;
  std::optional<std::string> script = ReadWholeFile(keys.substr(1), reason);
  if (!script) EndProgram(1, "VESTREL_KEYS: \"" + keys + "\": the key script cannot be read (" + reason + ")");
  return *script;
}

std::unique_ptr<Backend> MakeHeadlessFromSettings() {
  HeadlessBackend::Options options;
  options.key_script = KeyScriptFromSettings();
  options.snapshot_folder = Setting("VESTREL_SNAPSHOTS");
  if (options.snapshot_folder) {
    // A folder that cannot take the pictures would leave the user with none and no word why.
    const std::string problem = FolderProblem(options.snapshot_folder->empty() ? "." : *options.snapshot_folder);
    if (!problem.empty()) EndProgram(1, "VESTREL_SNAPSHOTS: \"" + *options.snapshot_folder + "\": " + problem);
  }
  if (auto clock = Setting("VESTREL_CLOCK")) {
    auto start = ParseClockSetting(*clock);
    if (!start) EndProgram(1, BadClockSettingMessage(*clock));
    options.start = *start;
  }
  try {
    return std::make_unique<HeadlessBackend>(std::move(options));
  } catch (const KeyScriptError& error) {
    EndProgram(1, std::string("VESTREL_KEYS: ") + error.what());
  }
}

}  // namespace

std::unique_ptr<Backend> MakeBackendFromSettings() {
  const std::string video = Setting("VESTREL_VIDEO").value_or("sdl");
  if (video == "headless") return MakeHeadlessFromSettings();
  if (video == "sdl" || video.empty()) return MakeSdlBackend();
  EndProgram(1, "VESTREL_VIDEO: unknown backend \"" + video + "\" (use sdl or headless)");
}

}  // namespace platform
