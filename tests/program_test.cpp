#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "deck/shared_state.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "shell/program.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;
using testing_support::SyntheticPalette;

// The moment a palette was first shown whole.
int64_t FirstShown(const platform::HeadlessBackend& backend, const std::array<uint8_t, 768>& palette) {
  for (const auto& write : backend.RegisterWrites()) {
    if (write.registers == palette) return static_cast<int64_t>(write.at_ms);
  }
  return -1;
}

TEST(Program, StartsWithTheTitleAndEndsWithTheClosingScreenAndTheFarewell) {
  ProgramEnvironment env("Esc J");
  testing::internal::CaptureStdout();
  const int code = RunVestrel({});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(QuitRequested);
  EXPECT_EQ(out, "\n    Quorbis\n(Gott w\xC3\xBCrfelt nicht!)\n");
  const auto& backend = env.Backend();
  // One second after the display starts the title fades in; its picture stays 15 seconds.
  EXPECT_EQ(FirstShown(backend, SyntheticPalette(120)), 1000 + 190);
  const int64_t closing = FirstShown(backend, SyntheticPalette(121));
  ASSERT_GT(closing, 16400);
  // The closing screen: 15 seconds, the fade out, then one more second before the end.
  EXPECT_EQ(backend.VirtualMs(), static_cast<uint64_t>(closing) + 10 + 15000 + 200 + 1000);
  EXPECT_EQ(backend.RegisterWrites().back().registers, (std::array<uint8_t, 768>{}));
  EXPECT_FALSE(GraphicsOpen());
}

TEST(Program, AWholeReading) {
  platform::LocalTime start;
  start.year = 1997;
  start.month = 3;
  start.day = 5;
  ProgramEnvironment env("M \"Wird mein Plan gelingen?\" Enter 1 2 3 4 5 6 7 8 9 P Esc J", start);
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrel({}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n    Quorbis\n(Gott w\xC3\xBCrfelt nicht!)\n");
  EXPECT_TRUE(SpreadLaid);
  EXPECT_TRUE(Spread.Complete());
  const std::string& printed = env.Printer().written;
  EXPECT_NE(printed.find(" 5. 3.1997  \"Wird mein Plan gelingen?\""), std::string::npos);
  EXPECT_NE(printed.find("10 - "), std::string::npos);
  ASSERT_GE(printed.size(), 3U);
  EXPECT_EQ(printed.substr(printed.size() - 3), "\x0C\r\n");
  EXPECT_TRUE(env.Backend().ScriptUsedUp());
}

TEST(Program, KeysTypedDuringTheTitleWaitForTheNextScreen) {
  // The whole script is typed while the title is shown (a quoted string arrives at once).
  ProgramEnvironment env("\"\x1bJ\"");
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrel({}), 0);
  testing::internal::GetCapturedStdout();
}

TEST(Program, UnusableDictionaryStopsBeforeTheTitle) {
  ProgramEnvironment env("");
  std::vector<uint8_t> broken(4547004, 0);
  broken[0] = 52;  // a stream type nobody registered
  testing_support::WriteFile("vestrel.obj", broken);
  try {
    RunVestrel({});
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kErrorRangeCheck);
    EXPECT_NE(end.Message().find("vestrel.obj"), std::string::npos);
  }
  EXPECT_EQ(FirstShown(env.Backend(), SyntheticPalette(120)), -1);
}

TEST(Program, MissingDataFileIsRunTimeError2AtTheTitle) {
  ProgramEnvironment env("");
  std::filesystem::remove("vestrel.obj");
  try {
    RunVestrel({});
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kErrorFileNotFound);
  }
}

// A data file that is there but may not be read. Root reads every file whatever its mode, so
// the run happens in a child process that, when the test runs as root, first gives up root
// for the user nobody; the open then fails as it does for any user without read permission.
TEST(Program, UnreadableDataFileIsRunTimeError5WithTheReason) {
  ProgramEnvironment env("");
  namespace fs = std::filesystem;
  fs::permissions(env.Folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  fs::permissions("vestrel.obj", fs::perms::none);
  std::FILE* standard_error = std::tmpfile();
  ASSERT_NE(standard_error, nullptr);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(99);
    }
    ::dup2(::fileno(standard_error), STDERR_FILENO);
    const int code = RunVestrelToTheEnd({});
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::string message(4096, '\0');
  std::rewind(standard_error);
  message.resize(std::fread(message.data(), 1, message.size(), standard_error));
  std::fclose(standard_error);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 99) << "could not give up root";
  EXPECT_EQ(WEXITSTATUS(status), kErrorFileAccessDenied) << message;
  EXPECT_EQ(message, "Runtime error 5: file access denied (cannot open vestrel.obj: Permission denied)\n");
}

// Something named vestrel.obj that is there but is not a file: the open says what it is, as
// run-time error 5, and a pipe nobody writes to does not hold the start.
TEST(Program, ADataFileThatIsNotAFileIsRunTimeError5WithWhatItIs) {
  namespace fs = std::filesystem;
  struct Case {
    std::function<void()> make;
    std::string what;
  };
  const std::vector<Case> cases = {
      {[] { fs::create_directory("vestrel.obj"); }, "it is a folder, not a file"},
      {[] { ::mkfifo("vestrel.obj", 0600); }, "it is a pipe, not a file"},
      {[] { fs::create_symlink("/dev/null", "vestrel.obj"); }, "it is a device, not a file"},
  };
  for (const Case& c : cases) {
    ProgramEnvironment env("");
    fs::remove("vestrel.obj");
    c.make();
    std::string message;
    int code = 0;
    try {
      RunVestrel({});
    } catch (const ProgramEnd& end) {
      code = end.ExitCode();
      message = end.Message();
    }
    EXPECT_EQ(code, kErrorFileAccessDenied) << c.what;
    EXPECT_EQ(message, "Runtime error 5: file access denied (cannot open vestrel.obj: " + c.what + ")");
  }
}

}  // namespace
