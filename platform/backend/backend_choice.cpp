// The desktop's backends: the sdl window or the headless one, as VESTREL_VIDEO says. (The
// browser build has its own choice, in backend/web.)
#include "platform/backend/backend.h"
#include "platform/backend/calendar.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/dos/termination.h"
#include "platform/folders.h"
#include "platform/settings.h"

namespace platform {
namespace {

std::unique_ptr<Backend> MakeHeadlessFromSettings() {
  HeadlessBackend::Options options;
  options.key_script = Setting("VESTREL_KEYS").value_or("");
  options.snapshot_folder = Setting("VESTREL_SNAPSHOTS");
  if (options.snapshot_folder) {
    // A folder that cannot take the pictures would leave the user with none and no word why.
    const std::string problem = FolderProblem(options.snapshot_folder->empty() ? "." : *options.snapshot_folder);
    if (!problem.empty()) EndProgram(1, "VESTREL_SNAPSHOTS: \"" + *options.snapshot_folder + "\": " + problem);
  }
  if (auto clock = Setting("VESTREL_CLOCK")) {
    auto start = ParseClockSetting(*clock);
    if (!start) {
      EndProgram(1, "VESTREL_CLOCK: expected YYYY-MM-DDTHH:MM:SS.hh, a time from " + std::to_string(kClockFirstYear) +
                        " to " + std::to_string(kClockLastYear) + ", got \"" + *clock + "\"");
    }
    options.start = *start;
  }
  try {
    return std::make_unique<HeadlessBackend>(std::move(options));
  } catch (const KeyScriptError& error) {
    EndProgram(1, std::string("VESTREL_KEYS: ") + error.what());
  }
}

}  // namespace

// Without a chosen backend the services run headless with no keys, as in unit tests.
std::unique_ptr<Backend> MakeDefaultBackend() { return std::make_unique<HeadlessBackend>(HeadlessBackend::Options{}); }

std::unique_ptr<Backend> MakeBackendFromSettings() {
  const std::string video = Setting("VESTREL_VIDEO").value_or("sdl");
  if (video == "headless") return MakeHeadlessFromSettings();
  if (video == "sdl" || video.empty()) return MakeSdlBackend();
  EndProgram(1, "VESTREL_VIDEO: unknown backend \"" + video + "\" (use sdl or headless)");
}

}  // namespace platform
