// Benchmark, not a test: the journal with 10,000 readings. Loading it takes at most 100 ms,
// adding a reading (an appended line synced to the disk) at most 5 ms, and the journal screen
// answers every key that scrolls its list within one refresh (16.7 ms). The journal lies in a
// new folder under the current one (a real disk, not a tmpfs); run where vestrel.obj can be
// found (the build folder).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "deck/journal.h"
#include "deck/shared_state.h"
#include "deck/word_dictionary.h"
#include "graphics/display.h"
#include "graphics/fonts.h"
#include "journal/journal_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/graph/graph.h"
#include "platform/input/key_buffer.h"
#include "platform/input/test_hooks.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kReadings = 10000;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

bool Report(const char* figure, double measured_ms, const char* detail, double goal_ms) {
  const bool ok = measured_ms <= goal_ms;
  std::printf("%-52s %8.2f ms %-28s goal <= %.1f ms %s\n", figure, measured_ms, detail, goal_ms, ok ? "ok" : "MISSED");
  std::fflush(stdout);
  return ok;
}

TReading Reading(int i) {
  TReading reading;
  reading.id = "bench-" + std::to_string(i);
  reading.time = {2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60, i % 100};
  reading.question = "Wird mein Plan gelingen, und was bringt das Jahr? Nummer " + std::to_string(i);
  for (int p = 0; p < kPositionCount; ++p)
    reading.cards[static_cast<size_t>(p)] = static_cast<CardIndex>((i + 7 * p) % kCardCount);
  reading.note = {"Es kam, wie die Karten sagten.", "", ""};
  return reading;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each key's time, from the moment it is typed to the moment the screen waits again.
std::vector<double> ScrollKeys(const std::string& keys) {
  std::vector<Clock::time_point> moments;
  platform::HeadlessBackend::Options options;
  options.key_script = keys;
  options.at_snapshot = [&] { moments.push_back(Clock::now()); };
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
  RegisterProgramFonts();
  ResetSharedState();
  OpenDisplay(kSvga640x480x256);
  RegisterObjects();
  LoadWordDictionary();
  ScreenState = kJournalScreen;
  JournalScreen();
  CloseGraph();
  std::vector<double> per_key;
  // The first moment is the first key, after the screen's entry; the last is the Esc.
  for (size_t i = 1; i + 1 < moments.size(); ++i) per_key.push_back(MsBetween(moments[i - 1], moments[i]));
  return per_key;
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::current_path() / ("journal-bench-" + std::to_string(::getpid()));
  const std::filesystem::path file = folder / "tagebuch.jsonl";
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kReadings; ++i) out << ReadingToJsonLine(Reading(i)) << '\n';
  }
  UseJournalFile(file);
  bool ok = true;

  std::vector<double> loads;
  size_t loaded = 0;
  for (int run = 0; run < 7; ++run) {
    const Clock::time_point start = Clock::now();
    loaded = LoadJournal().size();
    loads.push_back(MsBetween(start, Clock::now()));
  }
  ok &= Report("loading 10,000 readings (median of 7)", Median(loads), loaded == kReadings ? "" : "NOT ALL LOADED",
               100) &&
        loaded == kReadings;

  std::vector<double> adds;
  for (int i = 0; i < 100; ++i) {
    const Clock::time_point start = Clock::now();
    ok &= AddReading(Reading(kReadings + i));
    adds.push_back(MsBetween(start, Clock::now()));
  }
  char detail[64];
  std::snprintf(detail, sizeof detail, "(worst of 100: %.2f ms)", *std::max_element(adds.begin(), adds.end()));
  ok &= Report("adding a reading, synced (median of 100)", Median(adds), detail, 5);

  std::string keys;
  for (int i = 0; i < 60; ++i) keys += "Down ";
  for (int i = 0; i < 60; ++i) keys += "PgDn ";
  keys += "End Home PgUp Up Esc";
  const std::vector<double> per_key = ScrollKeys(keys);
  std::snprintf(detail, sizeof detail, "(median %.2f ms, %zu keys)", Median(per_key), per_key.size());
  ok &= Report("journal screen: a key that scrolls, worst", *std::max_element(per_key.begin(), per_key.end()), detail,
               1000.0 / 60);

  UseJournalFile(std::nullopt);
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
