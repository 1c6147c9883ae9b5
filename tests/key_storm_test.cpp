// A storm of random keys through every screen and dialog of the program, run as the program
// runs (headless, -k): after every key the shared state must still hold together and the
// memory must stay flat; at the end Esc J ends the program with exit code 0.
//
// VESTREL_STORM_KEYS sets the number of keys: 20,000 in the suite, a million in the ctest
// key_storm_million (label stress, `make stress`).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/graph/screen.h"
#include "platform/host/calendar.h"
#include "platform/host/printer_target.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"
#include "platform/input/test_hooks.h"
#include "shell/program.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

// One key as it enters the buffer: a code, or 0 and a scan code.
struct Key {
  uint8_t code;
  uint8_t scan = 0;
};

struct WeightedKey {
  Key key;
  double weight;
};

// The keys of the storm with their shares: every kind of key a person can type, and the
// screens' own command keys on top, so that every screen and dialog comes round often. J
// never comes: in the quit dialog it would end the program before the storm is over.
std::vector<WeightedKey> StormKeys() {
  std::vector<WeightedKey> keys;
  auto add_group = [&](const std::vector<Key>& group, double share) {
    for (const Key& key : group) keys.push_back({key, share / static_cast<double>(group.size())});
  };
  std::vector<Key> letters;
  for (char c = 'a'; c <= 'z'; ++c) {
    if (c == 'j') continue;
    letters.push_back({static_cast<uint8_t>(c)});
    letters.push_back({static_cast<uint8_t>(c - 'a' + 'A')});
  }
  add_group(letters, 0.30);
  std::vector<Key> digits;
  for (char c = '0'; c <= '9'; ++c) digits.push_back({static_cast<uint8_t>(c)});
  add_group(digits, 0.13);
  std::vector<Key> umlauts;
  for (const char32_t letter : {U'ä', U'ö', U'ü', U'Ä', U'Ö', U'Ü', U'ß'}) {
    umlauts.push_back({*platform::UnicodeToCp437(letter)});
  }
  add_group(umlauts, 0.04);
  std::vector<Key> control = {{kKeyEnter}, {kKeyEsc}, {' '}, {kKeyBackspace}, {kKeyTab}};
  for (uint8_t code = 1; code <= 26; ++code) control.push_back({code});  // Ctrl+A .. Ctrl+Z
  add_group(control, 0.12);
  std::vector<Key> extended;
  for (const uint8_t scan :
       {kScanUp, kScanDown, kScanLeft, kScanRight, kScanHome, kScanEnd, kScanDel, kScanIns, kScanPgUp, kScanPgDn}) {
    extended.push_back({0, scan});
  }
  for (uint8_t f = 0; f < 10; ++f) extended.push_back({0, static_cast<uint8_t>(kScanF1 + f)});
  add_group(extended, 0.25);
  const std::vector<WeightedKey> commands = {{{'M'}, 0.03}, {{kKeyEnter}, 0.03}, {{'D'}, 0.02}, {{'E'}, 0.015},
                                             {{'A'}, 0.02}, {{'P'}, 0.01},       {{'N'}, 0.02}, {{'I'}, 0.01}};
  keys.insert(keys.end(), commands.begin(), commands.end());
  return keys;
}

class KeyGenerator {
 public:
  explicit KeyGenerator(uint32_t seed) : random_(seed) {
    std::vector<double> weights;
    for (const WeightedKey& key : StormKeys()) {
      keys_.push_back(key.key);
      weights.push_back(key.weight);
    }
    pick_ = std::discrete_distribution<size_t>(weights.begin(), weights.end());
  }
  Key Next() { return keys_[pick_(random_)]; }

 private:
  std::mt19937 random_;
  std::vector<Key> keys_;
  std::discrete_distribution<size_t> pick_;
};

// Where a key goes, told from the screen: the modal panels lie at fixed places in fixed
// colours, and the synthetic data file's pictures never use colour 7.
enum Place { kBoard, kQuestion, kWarning, kExternal, kBrowser, kPositionsPage, kQuitDialog, kJournal, kPlaces };
constexpr std::array<const char*, kPlaces> kPlaceNames = {"board",   "question dialog", "warning",     "external entry",
                                                          "browser", "positions page",  "quit dialog", "journal"};

int Pixel(int x, int y) { return platform::TheScreen().pixels[static_cast<size_t>(y) * 640 + x]; }

bool QuitDialogShown(int outer, int edge, int face) {
  return Pixel(470, 250) == outer && Pixel(170, 250) == edge && Pixel(171, 191) == face && Pixel(468, 294) == face;
}

Place PlaceNow() {
  switch (ScreenState) {
    case kBoardScreen:
      if (QuitDialogShown(226, 75, 254)) return kQuitDialog;
      if (Pixel(70, 230) == 75 && Pixel(71, 230) == 254 && Pixel(570, 230) == 226) return kQuestion;
      if (Pixel(480, 250) == 83 && Pixel(160, 250) == 215 && Pixel(161, 191) == 204) return kWarning;
      return kBoard;
    case kExternalScreen: return QuitDialogShown(8, 15, 7) ? kQuitDialog : kExternal;
    case kJournalScreen: return QuitDialogShown(8, 15, 7) ? kQuitDialog : kJournal;
    default:
      if (QuitDialogShown(8, 15, 7)) return kQuitDialog;
      return Pixel(98, 110) == 7 ? kPositionsPage : kBrowser;  // between two lines of the page
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The printer takes everything and keeps only counts; it goes off line for a while now and
// then, so that the print buttons come and go.
class CountingPrinter final : public platform::PrinterTarget {
 public:
  uint8_t Status() override { return ready ? platform::kPrinterStatusReady : platform::kPrinterStatusNoPrinter; }
  bool Write(std::string_view bytes) override {
    printouts += std::count(bytes.begin(), bytes.end(), '\f');
    return true;
  }
  std::string Describe() const override { return "counting"; }
  bool ready = true;
  long printouts = 0;
};

struct StormReport {
  uint64_t keys = 0;
  std::array<uint64_t, kPlaces> keys_at{};  // keys typed at each place
  std::array<uint64_t, kPlaces> visits{};   // times each place was entered
  uint64_t spreads = 0;                     // spreads laid or changed
  std::vector<long> resident_kb;            // every 10,000 keys
  std::vector<std::string> faults;
};

// The headless backend's rules (virtual clock, a key typed only when the program finds the
// keyboard empty), with an endless script: the storm, then Esc J until the program ends.
class StormBackend final : public platform::Backend {
 public:
  // clicks_in_ten: of every ten inputs of the storm, about this many are a press and release
  // of the pointer at a random point of the picture instead of a key.
  StormBackend(uint64_t keys, StormReport& report, CountingPrinter& printer, int clicks_in_ten = 0)
      : keys_(keys), report_(report), printer_(printer), generator_(19961119), clicks_in_ten_(clicks_in_ten) {}

  void PumpEvents() override {}
  void IdleAfterEmptyPoll() override {
    ++now_ms_;
    TypeNextKey();
  }
  void WaitForKey() override { TypeNextKey(); }
  void Delay(unsigned ms) override { now_ms_ += ms; }
  void Tone(unsigned) override {}
  platform::LocalTime Now() override { return platform::AddMilliseconds({}, now_ms_); }
  uint64_t Milliseconds() override { return now_ms_; }
  uint64_t ending_keys = 0;

 private:
  void TypeNextKey() {
    if (typed_ < keys_) {
      Check();
      if (clicks_in_ten_ > 0 && static_cast<int>(pointer_() % 10) < clicks_in_ten_) {
        const int x = static_cast<int>(pointer_() % 640);
        const int y = static_cast<int>(pointer_() % 480);
        platform::PushPointerButton(true, x, y);
        platform::PushPointerButton(false, x, y);
        ++typed_;
        return;
      }
      const Key key = generator_.Next();
      platform::PushKey(key.code);
      if (key.code == 0) platform::PushKey(key.scan);
    } else {
      platform::PushKey(ending_keys++ % 2 == 0 ? 27 : 'J');
    }
    ++typed_;
  }

  void Fault(const std::string& what) {
    if (report_.faults.size() < 20) report_.faults.push_back("before key " + std::to_string(typed_) + ": " + what);
  }

  // The state after the key before.
  void Check() {
    if (ScreenState < kBoardScreen || ScreenState > kJournalScreen) Fault("ScreenState " + std::to_string(ScreenState));
    std::array<int, kCardCount> lying{};
    for (int p = 1; p <= kPositionCount; ++p) {
      const CardIndex card = Spread[p];
      if (card == kNoCard) continue;
      if (card < 0 || card >= kCardCount) {
        Fault("position " + std::to_string(p) + " holds " + std::to_string(card));
        continue;
      }
      if (++lying[static_cast<size_t>(card)] == 2) Fault("card " + std::to_string(card) + " lies twice");
    }
    for (int card = 0; card < kCardCount; ++card) {
      if (CardUsed[static_cast<size_t>(card)] != (lying[static_cast<size_t>(card)] > 0)) {
        Fault("CardUsed of card " + std::to_string(card) + " does not match the spread");
      }
    }
    if (SpreadLaid && !Spread.Complete()) Fault("SpreadLaid without a full spread");

    const Place place = PlaceNow();
    ++report_.keys_at[place];
    if (place != last_place_) ++report_.visits[place];
    last_place_ = place;
    if (Spread != last_spread_) ++report_.spreads;
    last_spread_ = Spread;
    if (typed_ % 10000 == 0 || typed_ + 1 == keys_) report_.resident_kb.push_back(ResidentKilobytes());
    if (typed_ % 5000 == 0) printer_.ready = (typed_ / 5000) % 4 != 3;
    report_.keys = typed_ + 1;
  }

  uint64_t keys_;
  StormReport& report_;
  CountingPrinter& printer_;
  KeyGenerator generator_;
  int clicks_in_ten_;
  std::mt19937 pointer_{19961120};
  uint64_t typed_ = 0;
  uint64_t now_ms_ = 0;
  Place last_place_ = kPlaces;
  TSpread last_spread_;
};

uint64_t StormLength() {
  const char* setting = std::getenv("VESTREL_STORM_KEYS");
  return setting != nullptr ? std::strtoull(setting, nullptr, 10) : 20000;
}

// What one storm leaves: the screens' report, the printouts and the keys Esc J took to end.
struct StormRun {
  StormReport report;
  long printouts = 0;
  uint64_t ending_keys = 0;
};

// Runs the whole program through a storm of KEYS, CLICKS_IN_TEN of every ten of them clicks;
// the program must end by Esc J with exit code 0.
StormRun RunStorm(uint64_t keys, int clicks_in_ten) {
  testing_support::ProgramEnvironment env;
  auto printer_owned = std::make_unique<CountingPrinter>();
  CountingPrinter& printer = *printer_owned;
  platform::InstallPrinterTarget(std::move(printer_owned));
  StormRun run;
  auto backend_owned = std::make_unique<StormBackend>(keys, run.report, printer, clicks_in_ten);
  StormBackend& backend = *backend_owned;
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::move(backend_owned));

  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrel({"-k"}), 0);
  testing::internal::GetCapturedStdout();

  EXPECT_TRUE(QuitRequested);
  run.printouts = printer.printouts;
  run.ending_keys = backend.ending_keys;
  return run;
}

TEST(KeyStorm, EveryScreenKeepsItsStateAndItsMemory) {
  const uint64_t keys = StormLength();
  const StormRun run = RunStorm(keys, 0);
  const StormReport& report = run.report;
  EXPECT_EQ(report.keys, keys);
  EXPECT_LE(run.ending_keys, 6U) << "Esc J ends the program from any screen or dialog within three tries";
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;

  // Every screen and dialog is reached often, and keys are typed in each.
  std::string reach = "keys, visits:";
  for (int place = 0; place < kPlaces; ++place) {
    reach += std::string(" ") + kPlaceNames[static_cast<size_t>(place)] + " " +
             std::to_string(report.keys_at[static_cast<size_t>(place)]) + ", " +
             std::to_string(report.visits[static_cast<size_t>(place)]) + ";";
    EXPECT_GE(report.visits[static_cast<size_t>(place)], keys / 4000) << kPlaceNames[static_cast<size_t>(place)];
  }
  EXPECT_GE(report.spreads, keys / 1000);
  EXPECT_GE(run.printouts, static_cast<long>(keys / 2000));
  std::printf("%s spreads %llu; printouts %ld; Esc J keys %llu\n", reach.c_str(),
              static_cast<unsigned long long>(report.spreads), run.printouts,
              static_cast<unsigned long long>(run.ending_keys));

  // The memory settles in the first ten thousand keys and stays there. AddressSanitizer keeps
  // freed memory in quarantine, so there only its own leak check counts.
  ASSERT_GE(report.resident_kb.size(), 3U);
  const long settled = report.resident_kb[1];
  const long peak = *std::max_element(report.resident_kb.begin() + 1, report.resident_kb.end());
  std::printf("resident memory: %ld kB after 10,000 keys, at most %ld kB, %ld kB at the end\n", settled, peak,
              report.resident_kb.back());
  if (!kAddressSanitizer) {
    EXPECT_LE(peak - settled, 1024) << "the resident memory grew";
  }
}

// Clicks anywhere among the keys: the hot areas of every screen and dialog press only keys
// their screen takes, so the state holds together as under keys alone, and Esc J still ends.
TEST(KeyStorm, ClicksAmongTheKeysKeepTheState) {
  const StormRun run = RunStorm(20000, 4);
  const StormReport& report = run.report;
  EXPECT_LE(run.ending_keys, 6U);
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  // The warning needs a spread short of Major Arcana and the waiver, and the journal a T typed
  // on the board (it has no button there), both too rare for this length.
  for (int place = 0; place < kPlaces; ++place) {
    if (place == kWarning || place == kJournal) continue;
    EXPECT_GT(report.visits[static_cast<size_t>(place)], 0U) << kPlaceNames[static_cast<size_t>(place)];
  }
}

}  // namespace
