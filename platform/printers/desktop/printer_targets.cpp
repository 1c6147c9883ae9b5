// Choosing the desktop's printer target from its setting.
#include "platform/printers/desktop/printer_targets.h"

#include <sys/stat.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/dos/files.h"
#include "platform/dos/printer.h"
#include "platform/dos/termination.h"
#include "platform/settings.h"

namespace platform {
namespace {

// An empty path or a failed stat counts as no folder. stat follows symbolic links, so a link to a
// folder passes.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The beginning of a small file of settings, up to a size no such file comes near; nothing,
// after one line on standard error that says why, when it is there but is not a file (a
// pipe or a device would hold the program or feed it without end).
std::optional<std::string> SmallSettingsFile(const std::string& file) {
  constexpr size_t kLimit = 64 * 1024;
  ReadOnlyFile in;
  if (in.Open(file) != 0) {
    if (in.NotAFile()) AnnouncePrinter(file + " is not read: " + in.ErrorText());
    return std::nullopt;
  }
  std::string text(kLimit, '\0');
  size_t size = 0;
  while (size < kLimit) {
    const long got = in.ReadSome(text.data() + size, kLimit - size);
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  text.resize(size);
  return text;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted path, "$HOME/..." or
// absolute, as xdg-user-dirs writes it.
std::optional<std::string> DocumentsEntry(const std::string& file, const std::string& home) {
  const std::optional<std::string> text = SmallSettingsFile(file);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    if (!line.starts_with(kKey)) continue;
    const size_t end = line.rfind('"');
    if (end < kKey.size()) return std::nullopt;
    std::string value = line.substr(kKey.size(), end - kKey.size());
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (!value.starts_with("/")) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::string DocumentsFolder() {
  const std::string home = Setting("HOME").value_or("");
  std::string config = Setting("XDG_CONFIG_HOME").value_or("");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    // An entry counts only if its folder exists now; a stale one falls through to the home folder.
    if (auto documents = DocumentsEntry(config + "/user-dirs.dirs", home); documents && IsFolder(*documents)) {
      return *documents;
    }
  }
  return IsFolder(home) ? home : "";
}

// The prefixes are compared exactly, case included. A bare "cups:" or "raw:" names no queue or
// path and ends up at the error below, while a bare "pdf:" or "text:" is accepted and means the
// current folder.
std::unique_ptr<PrinterTarget> MakePrinterTarget(std::string_view setting) {
  if (setting.empty() || setting == "auto") {
    // The machine's printer when it has one; otherwise the printout still reaches the user,
    // as a PDF file among their documents.
    if (auto cups = MakeDefaultCupsPrinter()) return cups;
    return MakePdfPrinter(DocumentsFolder());
  }
  if (setting == "none") return MakeNoPrinter();
  if (setting == "cups") return MakeCupsPrinter("");
  if (setting.starts_with("cups:") && setting.size() > 5) return MakeCupsPrinter(std::string(setting.substr(5)));
  if (setting.starts_with("pdf:")) return MakePdfPrinter(std::string(setting.substr(4)));
  if (setting.starts_with("text:")) return MakeTextPrinter(std::string(setting.substr(5)));
  if (setting.starts_with("raw:") && setting.size() > 4) return MakeRawPrinter(std::string(setting.substr(4)));
  EndProgram(1, "VESTREL_PRINTER: unknown printer target \"" + std::string(setting) +
                    "\" (use auto, cups, cups:QUEUE, pdf:FOLDER, text:FOLDER, raw:PATH or none)");
}

std::unique_ptr<PrinterTarget> MakePrinterTargetFromSettings() {
  return MakePrinterTarget(Setting("VESTREL_PRINTER").value_or("auto"));
}

}  // namespace platform
