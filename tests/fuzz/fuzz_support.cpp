/*
 * Runs one whole session of the program inside the fuzzing process and turns a broken state or an
 * unexpected ending into an abort. Sessions share the process's backend, key buffer, printer
 * target and current folder, so RunSession sets these up before the program starts and afterwards
 * puts back the folder, closes the graphics and drops the capturing printer. While the session
 * runs, the backend's snapshot hook calls CheckSharedState; the exit code goes back to the caller,
 * who passes it to ExpectExitCode.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "deck/shared_state.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/host/printer_target.h"
#include "platform/input/key_buffer.h"
#include "platform/input/test_hooks.h"
#include "shell/program.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace fuzzing {

namespace {

// The process id in the name keeps fuzzers running side by side out of each other's files. The
// destructor takes an error_code because an exception leaving it would terminate the process.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    path = std::filesystem::temp_directory_path() / ("vestrel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The current folder for one session; the previous one comes back afterwards, so that
// libFuzzer's relative paths keep working.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// Writes to stderr, since RunSession sends stdout to /dev/null.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "vestrel fuzz: %s\n", why.c_str());
  std::abort();
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static Scratch scratch;
  return scratch.path;
}

void CheckSharedState() {
  // How many positions hold each card. With card 5 at positions 2 and 7, its count reaches 2 at p
  // = 7 and the check fails there. The range test must come before the count, which uses the card
  // as an index.
  std::array<int, kCardCount> lying{};
  for (int p = 1; p <= kPositionCount; ++p) {
    const CardIndex c = Spread[p];
    if (c == kNoCard) continue;
    if (c < 0 || c >= kCardCount) Fail("position " + std::to_string(p) + " holds card " + std::to_string(c));
    if (++lying[static_cast<size_t>(c)] > 1) Fail("card " + std::to_string(c) + " lies twice");
  }
  // Compares both ways: a marked card that does not lie fails just as a lying card without its
  // mark does.
  for (int c = 0; c < kCardCount; ++c) {
    if (CardUsed[static_cast<size_t>(c)] != (lying[static_cast<size_t>(c)] == 1)) {
      Fail("CardUsed of card " + std::to_string(c) + " does not match the spread");
    }
  }
  // One direction only: a complete spread with SpreadLaid still false passes.
  if (SpreadLaid && !Spread.Complete()) Fail("SpreadLaid with an incomplete spread");
  if (ScreenState < kBoardScreen || ScreenState > kJournalStatsScreen) {
    Fail("ScreenState " + std::to_string(ScreenState));
  }
}

int RunSession(const std::filesystem::path& folder, const std::string& key_script,
               const std::vector<std::string>& arguments) {
  // The farewell lines of thousands of sessions would drown libFuzzer's report.
  static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
  (void)quiet;
  platform::HeadlessBackend::Options options;
  options.key_script = key_script;
  // The state is set up by the start-up; the first key can only come after it.
  options.at_snapshot = [] {
    if (ScreenState != 0) CheckSharedState();
  };
  // Keys left over from the session before must not mix with this script.
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
  testing_support::CapturePrinter();
  int code = 0;
  {
    // This scope brings the old folder back before the clean-up below, whether RunVestrel returns
    // or throws.
    InFolder in_folder(folder);
    try {
      code = RunVestrel(arguments);
    } catch (const ProgramEnd& end) {
      code = end.ExitCode();
    }
  }
  CloseGraph();
  platform::InstallPrinterTarget(platform::MakeNoPrinter());
  return code;
}

void ExpectExitCode(int code, std::initializer_list<int> expected) {
  for (int e : expected) {
    if (code == e) return;
  }
  Fail("unexpected exit code " + std::to_string(code));
}

const std::vector<uint8_t>& SyntheticDataFile() {
  // Built on the first call only; a target that alters the bytes works on its own copy.
  static const std::vector<uint8_t> bytes = [] {
    const std::filesystem::path path = ScratchFolder() / "synthetic.obj";
    testing_support::WriteSyntheticDataFile(path);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return all;
  }();
  return bytes;
}

// A file that cannot be opened also ends in Fail, as the stream is then already in a failed state.
void WriteBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write " + path.string());
}

}  // namespace fuzzing
