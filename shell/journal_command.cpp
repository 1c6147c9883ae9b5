/*
 * Merges a file of readings into the journal through MergeJournalFile, for the command line and
 * for a C caller, and turns the result into messages and a number. The command line path depends
 * on JournalOn, so main calls UseJournalFile first.
 */
#include "shell/journal_command.h"

#include <cstdio>

#include "deck/journal.h"
#include "texts/catalogue.h"

namespace {

constexpr const char* kImportSwitch = "--tagebuch-einlesen";

}  // namespace

std::optional<int> RunJournalCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != kImportSwitch) return std::nullopt;
  // The switch takes exactly one file: a second file name gives 2 as well, and nothing is merged.
  if (arguments.size() != 2) {
    std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageImportUsage, {kImportSwitch}).c_str());
    return 2;
  }
  if (!JournalOn()) {
    if (WhyNoJournal().empty()) {
      std::fprintf(stderr, "%s\n", WordsUtf8(TextKey::kMessageImportJournalOff).c_str());
    } else {
      std::fprintf(stderr, "%s\n",
                   FilledWordsUtf8(TextKey::kMessageImportNoJournalKept, {arguments[1], WhyNoJournal()}).c_str());
    }
    return 1;
  }
  const TMergeResult result = MergeJournalFile(arguments[1]);
  if (!result.problem.empty()) {
    std::fprintf(stderr, "%s\n",
                 FilledWordsUtf8(TextKey::kMessageImportFailed, {arguments[1], result.problem}).c_str());
    return 1;
  }
  // JournalPath is dereferenced unchecked here, which relies on the JournalOn test above.
  std::printf("%s\n",
              FilledWordsUtf8(TextKey::kMessageImportDone, {std::to_string(result.added), std::to_string(result.known),
                                                            std::to_string(result.unreadable), JournalPath()->string()})
                  .c_str());
  return 0;
}

// The attributes keep the function in the binary and visible from outside, even when no C++ code
// calls it.
extern "C" __attribute__((used, visibility("default"))) int vestrel_journal_import(const char* path) {
  const TMergeResult result = MergeJournalFile(path);
  if (!result.problem.empty()) {
    std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageImportNotImported, {result.problem}).c_str());
    // Failures are negative because 0 is a success: a merge that found nothing new.
    return result.no_journal ? -2 : -1;
  }
  return result.added;
}
