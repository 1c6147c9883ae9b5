// Settings that cannot work end the program at start with exit code 1 and a message that
// names the setting and shows its value as the user wrote it; the program itself is run, in
// an environment of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exit_code = -1;
  std::string standard_error;
};

const fs::path kProgram = fs::path(VESTREL_BUILD_DIR) / "vestrel";
constexpr uid_t kNobody = 65534;

// Runs the program with exactly this environment. The user nobody runs it when as_nobody is
// set and the test runs as root, for whom no folder is read-only.
ProgramRun RunProgram(const std::vector<std::string>& environment, bool as_nobody, const fs::path& program = kProgram) {
  const fs::path errors = fs::temp_directory_path() / ("vestrel-settings-" + std::to_string(::getpid()));
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDIN_FILENO);
    if (as_nobody && ::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    std::vector<char*> env;
    for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>("vestrel"), nullptr};
    ::execve(program.c_str(), argv, env.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.standard_error = testing_support::ReadText(errors);
  fs::remove(errors);
  return run;
}

// Whether the user nobody can run the program at this path: every folder above it must let
// others in, which a build folder below a home folder of mode 0700 does not.
bool NobodyCanRun(const fs::path& program) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Settings, WhatCannotWorkEndsTheProgramAtStartAndSaysSo) {
  testing_support::TemporaryFolder folder;
  const std::string f = folder.Path().string();
  fs::create_directory(folder.Path() / "schreibgeschützt");
  fs::permissions(folder.Path() / "schreibgeschützt", fs::perms::owner_read | fs::perms::owner_exec |
                                                          fs::perms::group_read | fs::perms::group_exec |
                                                          fs::perms::others_read | fs::perms::others_exec);
  std::ofstream(folder.Path() / "Bilder.png") << "x";
  fs::permissions(folder.Path(), fs::perms::all);  // the user nobody reaches into it
  const std::string kClockMessage = "VESTREL_CLOCK: expected YYYY-MM-DDTHH:MM:SS.hh, a time from 1980 to 2099, got ";
  struct Case {
    std::vector<std::string> environment;
    std::string message;  // the whole of standard error
    bool as_nobody = false;
  };
  const std::vector<Case> cases = {
      {{"VESTREL_SNAPSHOTS=" + f + "/Schnappschüsse"},
       "VESTREL_SNAPSHOTS: \"" + f + "/Schnappschüsse\": the folder does not exist\n"},
      {{"VESTREL_SNAPSHOTS=" + f + "/Bilder.png"}, "VESTREL_SNAPSHOTS: \"" + f + "/Bilder.png\": it is not a folder\n"},
      {{"VESTREL_SNAPSHOTS=" + f + "/schreibgeschützt"},
       "VESTREL_SNAPSHOTS: \"" + f + "/schreibgeschützt\": the folder is read-only\n",
       true},
      {{"VESTREL_CLOCK=1996-11-19T-1:00:00.00"}, kClockMessage + "\"1996-11-19T-1:00:00.00\"\n"},
      {{"VESTREL_CLOCK=1979-12-31T23:59:59.99"}, kClockMessage + "\"1979-12-31T23:59:59.99\"\n"},
      {{"VESTREL_CLOCK=2100-01-01T00:00:00.00"}, kClockMessage + "\"2100-01-01T00:00:00.00\"\n"},
      {{"VESTREL_CLOCK=1996-11-19T24:00:00.00"}, kClockMessage + "\"1996-11-19T24:00:00.00\"\n"},
      {{"VESTREL_CLOCK=1996-11-19T09:00:00.-1"}, kClockMessage + "\"1996-11-19T09:00:00.-1\"\n"},
      {{"VESTREL_CLOCK=1996-11-19T09:00:00. 5"}, kClockMessage + "\"1996-11-19T09:00:00. 5\"\n"},
      {{"VESTREL_PRINTER=Ausdrücke"},
       "VESTREL_PRINTER: unknown printer target \"Ausdrücke\" (use auto, cups, cups:QUEUE, pdf:FOLDER, "
       "text:FOLDER, raw:PATH or none)\n"},
      {{"VESTREL_KEYS=Größe"}, "VESTREL_KEYS: key script: unknown key \"Größe\" (quote text to type it)\n"},
      {{"VESTREL_VIDEO=sdl", "VESTREL_TIMING_LOG=" + f + "/fehlt/zeiten.log"},
       "VESTREL_TIMING_LOG: \"" + f + "/fehlt/zeiten.log\": No such file or directory\n"},
  };
  // As root the user nobody runs a copy of the program in the test's folder, which nobody
  // reaches unless the temporary folder itself is closed to others.
  fs::path nobodys_program = kProgram;
  std::string nobody_cannot_run;
  if (::getuid() == 0) {
    nobodys_program = folder.Path() / "vestrel";
    fs::copy_file(kProgram, nobodys_program);
    fs::permissions(nobodys_program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    if (!NobodyCanRun(nobodys_program)) nobody_cannot_run = "the user nobody cannot reach " + nobodys_program.string();
  }
  for (const Case& c : cases) {
    if (c.as_nobody && !nobody_cannot_run.empty()) continue;
    std::vector<std::string> environment = c.environment;
    environment.push_back("VESTREL_VIDEO=headless");
    environment.push_back("VESTREL_PRINTER=none");  // the case's own comes first and counts
    const ProgramRun run = RunProgram(environment, c.as_nobody, c.as_nobody ? nobodys_program : kProgram);
    EXPECT_EQ(run.exit_code, 1) << c.environment[0];
    EXPECT_EQ(run.standard_error, c.message) << c.environment[0];
  }
  if (!nobody_cannot_run.empty()) GTEST_SKIP() << "the read-only folder is left untried: " << nobody_cannot_run;
}

// Every file a setting names is opened without waiting and taken only when it is what the
// setting needs: a pipe nobody writes to or reads, a device that takes nothing or gives
// without end, each is refused with its reason; a file the program makes in a setting's
// folder is made afresh, whatever stood under its name. None of these may hang the program:
// the test's own time limit is the proof.
TEST(Settings, NoFileASettingNamesCanHoldTheProgramAtItsOpen) {
  testing_support::TemporaryFolder folder;
  const std::string f = folder.Path().string();
  const std::string pipe = f + "/rohr";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const char* home : {"pipe-home", "zero-home"}) fs::create_directories(folder.Path() / home / ".config");
  ASSERT_EQ(::mkfifo((folder.Path() / "pipe-home/.config/user-dirs.dirs").c_str(), 0600), 0);
  // A pipe where a snapshot is first written before it takes its name.
  fs::create_directory(folder.Path() / "bilder");
  ASSERT_EQ(::mkfifo((folder.Path() / "bilder/snapshot-0001.png.part").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.Path() / "zero-home/.config/user-dirs.dirs");
  std::ofstream(folder.Path() / "riesig").close();
  fs::resize_file(folder.Path() / "riesig", 65 * 1024 * 1024);  // all but empty on the disk
  // The automatic printer looks for the documents folder when there is no CUPS server.
  const std::vector<std::string> no_cups = {"CUPS_SERVER=" + f + "/kein.sock", "CUPS_SERVERROOT=" + f,
                                            "VESTREL_KEYS=Esc J", "VESTREL_PRINTER=auto"};
  struct Case {
    std::vector<std::string> environment;
    int exit_code;
    std::string message;  // the whole of standard error
  };
  std::vector<Case> cases = {
      {{"VESTREL_VIDEO=sdl", "VESTREL_TIMING_LOG=" + pipe},
       1,
       "VESTREL_TIMING_LOG: \"" + pipe + "\": it is a pipe that nobody reads\n"},
      {{"VESTREL_VIDEO=sdl", "VESTREL_TIMING_LOG=/dev/full"},
       1,
       "VESTREL_TIMING_LOG: \"/dev/full\": No space left on device\n"},
      {{"VESTREL_KEYS=@" + pipe},
       1,
       "VESTREL_KEYS: \"@" + pipe + "\": the key script cannot be read (it is not a file)\n"},
      {{"VESTREL_KEYS=@" + f + "/riesig"},
       1,
       "VESTREL_KEYS: \"@" + f + "/riesig\": the key script cannot be read (it is larger than 64 MB)\n"},
      {{"VESTREL_KEYS=@/dev/zero"},
       1,
       "VESTREL_KEYS: \"@/dev/zero\": the key script cannot be read (it is not a file)\n"},
      {{"HOME=" + f + "/pipe-home"},
       0,
       "VESTREL: " + f + "/pipe-home/.config/user-dirs.dirs is not read: it is a pipe, not a file\n"},
      {{"HOME=" + f + "/zero-home"},
       0,
       "VESTREL: " + f + "/zero-home/.config/user-dirs.dirs is not read: it is a device, not a file\n"},
      {{"VESTREL_SNAPSHOTS=" + f + "/bilder", "VESTREL_KEYS=Esc J"}, 0, ""},
      {{"VESTREL_JOURNAL=" + pipe, "VESTREL_KEYS=T Esc Esc J"},
       0,
       "VESTREL: Tagebuch nicht gelesen: der Pfad ist eine Pipe, keine Datei (Lesen " + pipe + ")\n"},
  };
  for (Case& c : cases) {
    if (c.environment[0].starts_with("HOME="))
      c.environment.insert(c.environment.end(), no_cups.begin(), no_cups.end());
    std::vector<std::string> environment = c.environment;
    environment.push_back("VESTREL_VIDEO=headless");
    environment.push_back("VESTREL_PRINTER=none");  // the case's own comes first and counts
    environment.push_back("VESTREL_JOURNAL=off");
    const ProgramRun run = RunProgram(environment, false);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.environment[0];
    EXPECT_EQ(run.standard_error, c.message) << c.environment[0];
  }
  EXPECT_TRUE(fs::is_regular_file(folder.Path() / "bilder/snapshot-0001.png"));
}

// A display is named, but nothing answers there: the message names that display.
TEST(Settings, ADisplayThatDoesNotAnswerIsNamed) {
  const ProgramRun run = RunProgram({"DISPLAY=:97", "VESTREL_PRINTER=none"}, false);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(
      run.standard_error.find("VESTREL needs a graphical display, and the display DISPLAY=:97 could not be opened"),
      std::string::npos)
      << run.standard_error;
}

// Control characters in what the messages echo (settings, paths, queue names, key-script
// tokens) reach the terminal escaped, so no setting can write a control sequence to it;
// UTF-8 text stays as it is.
TEST(Settings, ControlCharactersInWhatIsEchoedAreShownEscaped) {
  testing_support::TemporaryFolder folder;
  const std::string f = folder.Path().string();
  struct Case {
    std::vector<std::string> environment;
    std::string message;  // how standard error begins
  };
  const std::vector<Case> cases = {
      {{"VESTREL_VIDEO=sdl\x1b[2J"}, "VESTREL_VIDEO: unknown backend \"sdl\\e[2J\" (use sdl or headless)\n"},
      {{"VESTREL_PRINTER=Drucker\x07"}, "VESTREL_PRINTER: unknown printer target \"Drucker\\x07\""},
      {{"VESTREL_KEYS=Grö\x1b]0;x\x07"}, "VESTREL_KEYS: key script: unknown key \"Grö\\e]0;x\\x07\""},
      {{"VESTREL_SNAPSHOTS=" + f + "/Bilder\x1b[5m"}, "VESTREL_SNAPSHOTS: \"" + f + "/Bilder\\e[5m\": the folder"},
      {{"VESTREL_CLOCK=1996\x9b"},
       "VESTREL_CLOCK: expected YYYY-MM-DDTHH:MM:SS.hh, a time from 1980 to 2099, got \"1996\x9b\"\n"},
      {{"VESTREL_CLOCK=1996\xc2\x9b"
        "31m"},
       "VESTREL_CLOCK: expected YYYY-MM-DDTHH:MM:SS.hh, a time from 1980 to 2099, got \"1996\\u009b31m\"\n"},
      {{"VESTREL_PRINTER=cups:Büro\x1b[31m", "CUPS_SERVER=" + f + "/kein.sock", "CUPS_SERVERROOT=" + f, "HOME=" + f,
        "VESTREL_KEYS=Esc J"},
       "VESTREL: printer cups:Büro\\e[31m is not ready: no connection to the CUPS server " + f +
           "/kein.sock (No such file or directory)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> environment = c.environment;
    environment.push_back("VESTREL_VIDEO=headless");
    environment.push_back("VESTREL_PRINTER=none");  // the case's own comes first and counts
    const ProgramRun run = RunProgram(environment, false);
    EXPECT_TRUE(run.standard_error.starts_with(c.message)) << c.environment[0] << ": " << run.standard_error;
    const bool no_control = std::none_of(run.standard_error.begin(), run.standard_error.end(), [](char byte) {
      return (static_cast<unsigned char>(byte) < 0x20 && byte != '\n') || byte == 0x7F;
    });
    EXPECT_TRUE(no_control) << c.environment[0];
  }
}

// VESTREL_KEYS=@FILE reads the key script from the file, beyond what the environment can
// hold; a lone @ is still the key @.
TEST(Settings, TheKeyScriptComesFromAFileAfterAnAt) {
  testing_support::TemporaryFolder folder;
  const fs::path script = folder.Path() / "tasten.txt";
  std::string keys;
  for (int key = 0; key < 200000; ++key) keys += "Space ";
  std::ofstream(script) << keys << "Esc J";
  std::string at_script = "@";
  at_script += script.string();
  std::string at_folder = "@";
  at_folder += folder.Path().string();
  struct Case {
    std::string keys;
    int exit_code;
    std::string said;
  };
  const std::vector<Case> cases = {
      {at_script, 0, ""},
      {"@ Esc J", 0, ""},
      {at_script + ".fehlt", 1,
       "VESTREL_KEYS: \"" + at_script + ".fehlt\": the key script cannot be read (No such file or directory)\n"},
      {at_folder, 1, "VESTREL_KEYS: \"" + at_folder + "\": the key script cannot be read (it is not a file)\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run =
        RunProgram({"VESTREL_VIDEO=headless", "VESTREL_PRINTER=none", "VESTREL_KEYS=" + c.keys}, false);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.keys.substr(0, 80);
    EXPECT_EQ(run.standard_error, c.said) << c.keys.substr(0, 80);
  }
}

}  // namespace
