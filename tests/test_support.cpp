/*
 * Builds the surroundings a test needs: a headless backend, a capturing printer, scripted card
 * draws, a temporary current folder and small file helpers. The backend, the printer and the
 * random source are installed globally, so a later installation takes the place of an earlier one.
 * Functions that hand one over return a reference to it for the test to inspect.
 * ProgramEnvironment combines these pieces and then prepares fonts, shared state, display and
 * dictionary.
 */
#include "tests/test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <utility>

#include "deck/cards.h"
#include "deck/journal.h"
#include "deck/shared_state.h"
#include "deck/word_dictionary.h"
#include "graphics/display.h"
#include "graphics/fonts.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "platform/input/hot_areas.h"
#include "platform/input/key_buffer.h"
#include "platform/input/pointer.h"
#include "platform/input/test_hooks.h"
#include "tests/fixtures/synthetic_data_file.h"

namespace testing_support {

namespace {

// The suite runs the German edition whatever the locale of whoever runs it (the English tests
// choose theirs): before any test, VESTREL_LANG goes and LC_ALL is C.UTF-8, for the tests and
// for every program they start. CTest cannot do it for the discovered tests, as
// gtest_discover_tests turns a list of environment changes into separate properties.
const bool kGermanEditionForTheSuite = [] {
  ::unsetenv("VESTREL_LANG");
  ::setenv("LC_ALL", "C.UTF-8", 1);
  return true;
}();

// Key buffer, pointer and controls are reset as well, so that input left by an earlier test does
// not reach the new backend's script.
platform::HeadlessBackend& InstallHeadless(const std::string& key_script, bool record,
                                           const platform::LocalTime& start) {
  platform::HeadlessBackend::Options options;
  options.start = start;
  options.key_script = key_script;
  options.record = record;
  auto backend = std::make_unique<platform::HeadlessBackend>(options);
  // Taken before the move, which leaves the unique_ptr null while the object stays where it is.
  platform::HeadlessBackend& ref = *backend;
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::move(backend));
  platform::ResetPointer();
  platform::ResetControls();
  return ref;
}

// One static object serves every script, so a reference from an earlier UseScriptedDraws sees the
// newest script.
ScriptedDraws& TheDrawScript() {
  static ScriptedDraws script;
  return script;
}

// With cards {44, 58}, two card draws give 44 and 58 and a third throws; waiver draws in between
// take no card.
int ScriptedRandom(int range) {
  ScriptedDraws& script = TheDrawScript();
  if (range == 5) {
    ++script.waiver_draws;
    return script.waiver;
  }
  if (range != kCardCount) return 0;
  if (script.cards.empty()) throw std::logic_error("the test's card script is used up");
  const int card = script.cards.front();
  script.cards.pop_front();
  return card;
}

}  // namespace

ScriptedDraws& UseScriptedDraws(std::deque<int> cards, int waiver) {
  TheDrawScript() = ScriptedDraws{waiver, std::move(cards), 0};
  platform::SetRandomSource(ScriptedRandom);
  return TheDrawScript();
}

platform::HeadlessBackend& StartHeadless(const std::string& key_script, bool record) {
  return InstallHeadless(key_script, record, platform::LocalTime{});
}

// folder_ is the first member, so the temporary folder is already current when the body writes
// vestrel.obj by its relative name.
ProgramEnvironment::ProgramEnvironment(const std::string& key_script, const platform::LocalTime& start)
    : backend_(&InstallHeadless(key_script, true, start)), printer_(&CapturePrinter()) {
  WriteSyntheticDataFile("vestrel.obj");
  RegisterProgramFonts();
  ResetSharedState();
  // No journal unless the test chooses a file: a test never writes into the user's home.
  UseJournalFile(std::nullopt);
  OpenDisplay(2);
  RegisterObjects();
  LoadWordDictionary();
}

// The body runs before folder_ is destroyed, so the graphics are closed while the temporary folder
// still exists.
ProgramEnvironment::~ProgramEnvironment() {
  CloseGraph();
  platform::InstallPrinterTarget(platform::MakeNoPrinter());
}

// Closing first lets a test call this when graphics are already open.
void OpenTestGraphics() {
  CloseGraph();
  RegisterProgramFonts();
  InstallUserDriver("Svga256", [] { return 2; });
  RegisterBGIdriver(Svga256Driver());
  int driver = kDetect;
  int mode = 0;
  InitGraph(driver, mode, "");
}

CapturingPrinter& CapturePrinter() {
  auto printer = std::make_unique<CapturingPrinter>();
  CapturingPrinter& ref = *printer;
  platform::InstallPrinterTarget(std::move(printer));
  return ref;
}

TemporaryFolder::TemporaryFolder() {
  static std::atomic<int> counter{0};
  previous_ = std::filesystem::current_path();
  // The process id separates test programs running at once, the counter folders within one
  // process.
  path_ = std::filesystem::temp_directory_path() /
          ("vestrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
  // Leaves the folder before deleting it; the error_code overload keeps a failed removal from
  // throwing out of the destructor.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Pixels lie row by row: at a width of 640, (3, 2) is index 1283. The point must be on the screen.
int PixelAt(int x, int y) { return platform::TheScreen().pixels[static_cast<size_t>(y) * kScreenWidth + x]; }

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text can be read back at once.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
