#include "shell/journal_command.h"

#include <cstdio>

#include "deck/journal.h"

namespace {

constexpr const char* kImportSwitch = "--tagebuch-einlesen";

}  // namespace

std::optional<int> RunJournalCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != kImportSwitch) return std::nullopt;
  if (arguments.size() != 2) {
    std::fprintf(stderr, "VESTREL: Aufruf: vestrel %s DATEI\n", kImportSwitch);
    return 2;
  }
  if (!JournalOn()) {
    if (WhyNoJournal().empty()) {
      std::fprintf(stderr, "VESTREL: das Tagebuch ist ausgeschaltet (VESTREL_JOURNAL=off)\n");
    } else {
      std::fprintf(stderr, "VESTREL: %s nicht eingelesen: es wird kein Tagebuch geführt: %s\n", arguments[1].c_str(),
                   WhyNoJournal().c_str());
    }
    return 1;
  }
  const TMergeResult result = MergeJournalFile(arguments[1]);
  if (!result.problem.empty()) {
    std::fprintf(stderr, "VESTREL: %s nicht eingelesen: %s\n", arguments[1].c_str(), result.problem.c_str());
    return 1;
  }
  std::printf("VESTREL: %d Lesung(en) eingelesen, %d schon im Tagebuch, %d Zeile(n) nicht lesbar (%s)\n", result.added,
              result.known, result.unreadable, JournalPath()->c_str());
  return 0;
}

extern "C" __attribute__((used, visibility("default"))) int vestrel_journal_import(const char* path) {
  const TMergeResult result = MergeJournalFile(path);
  if (!result.problem.empty()) {
    std::fprintf(stderr, "VESTREL: Tagebuch nicht eingelesen: %s\n", result.problem.c_str());
    return result.no_journal ? -2 : -1;
  }
  return result.added;
}
