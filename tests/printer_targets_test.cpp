// The printer targets behind Lst: PDF files read back with pdftotext, and CUPS jobs sent to a
// private cupsd whose queues capture what they receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "deck/spread_form_template.h"
#include "graphics/printer_ready.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/host/calendar.h"
#include "platform/host/printer_target.h"
#include "platform/printers/printout_text.h"
#include "tests/fixtures/private_cupsd.h"
#include "tests/fixtures/tool_output.h"
#include "tests/test_support.h"

namespace {

using testing_support::ToolOutput;

namespace fs = std::filesystem;

// The text must be one that ParseClockSetting accepts, since its result is dereferenced at once.
// The time given here comes back in the names of the printouts: 1997-03-05T14:30:12.00 leads to
// vestrel-1997-03-05-143012, so the tests can name their files beforehand.
void StartHeadlessAt(const char* clock) {
  platform::HeadlessBackend::Options options;
  options.start = *platform::ParseClockSetting(clock);
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
}

// Replaces the target that Lst prints to, for the whole process; a fixture that sets one has to
// set "none" again before its folder or server goes.
void UseTarget(const std::string& setting) { platform::InstallPrinterTarget(platform::MakePrinterTarget(setting)); }

// What the form's printout ends with: the form feed and its line end.
void EndPrintout() {
  // The form feed completes the printout, so the file is written or the job sent within this call,
  // and a failure is raised here.
  Lst.Write('\x0C');
  // Its CR LF arrives when the printout is already complete. The targets have to take it as part
  // of that printout and not as the start of another.
  Lst.WriteLn();
}

// The form's 21 lines as the program prints them, box characters and trailing blanks included.
void PrintFormTemplate() {
  // The template counts its lines from 1, so the loop runs up to and including kFormTemplateLines.
  for (int line = 1; line <= kFormTemplateLines; ++line) Lst.WriteLn(SpreadFormTemplate()[line]);
  EndPrintout();
}

// The form as the text target should write it: code page 437 turned into UTF-8, one LF after each
// line and no form feed at the end. Blanks stay as they are, because a text file is compared
// exactly while a PDF goes through SingleBlanks.
std::string FormTemplateAsUtf8Text() {
  std::string text;
  for (int line = 1; line <= kFormTemplateLines; ++line) {
    text += platform::Cp437ToUtf8(SpreadFormTemplate()[line]) + "\n";
  }
  return text;
}

// pdftotext places the words of a line by their positions and may be a blank off here and
// there; lines are compared with their runs of blanks made single.
std::string SingleBlanks(std::string_view line) {
  std::string out;
  for (const char c : line) {
    // A blank is dropped at the start of the line as well as after another blank, so the
    // indentation goes entirely: "  a   b " becomes "a b ", and the step after the loop takes the
    // last blank.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  // The loop leaves at most one blank at the end, so removing one is enough.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// -layout keeps the words of a printed line together on one line, and "-" sends the text to
// standard output. pdftotext ends each page with a form feed, which is how the tests count pages.
std::string PdfText(const fs::path& pdf) { return ToolOutput({"pdftotext", "-layout", pdf.string(), "-"}); }

// A set makes the order in which the folder lists its entries irrelevant, and comparing all the
// names also catches a file too many.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The run-time error that the code raises, or 0.
template <typename Code>
int RunTimeErrorOf(Code code, std::string& message) {
  // Only ProgramEnd is caught; another exception goes on to the test framework. The message is
  // written only when there is an error, so the caller's string stays as it was after a 0.
  try {
    code();
  } catch (const ProgramEnd& end) {
    message = end.Message();
    return end.ExitCode();
  }
  return 0;
}

// Each test gets a fresh folder and the same fixed clock. TearDown runs before the members are
// destroyed, so the target is gone before the folder it writes to.
class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadlessAt("1997-03-05T14:30:12.00"); }
  void TearDown() override { UseTarget("none"); }
  // The tests that print to "pdf:" and "pdf:." look for their files here, so they count on this
  // folder being the current one.
  testing_support::TemporaryFolder folder_;
};

TEST_F(PdfPrinter, TheFormComesBackWithItsBoxLinesInTheMonospaceFont) {
  SKIP_WITHOUT_TOOLS("pdftotext", "pdffonts");
  UseTarget("pdf:" + folder_.Path().string());
  ASSERT_TRUE(PrinterReady());
  PrintFormTemplate();
  // The form feed completed the printout: the file is there before the program ends, and the
  // line end after it makes no printout of its own when the program ends.
  EXPECT_EQ(FileNames(folder_.Path()), std::set<std::string>{"vestrel-1997-03-05-143012.pdf"});
  // Completes whatever is still open, as the end of the program does. A line end kept back from
  // EndPrintout would now become a second file.
  platform::FinishPrinting();
  ASSERT_EQ(FileNames(folder_.Path()), std::set<std::string>{"vestrel-1997-03-05-143012.pdf"});
  const fs::path pdf = folder_.Path() / "vestrel-1997-03-05-143012.pdf";

  const std::string text = PdfText(pdf);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
  std::istringstream lines(text);
  std::vector<std::string> read_back;
  // What follows the form feed of the page counts as a line here too, so the size is checked below
  // as a minimum and not exactly.
  for (std::string line; std::getline(lines, line);) read_back.push_back(SingleBlanks(line));
  ASSERT_GE(read_back.size(), static_cast<size_t>(kFormTemplateLines));
  for (int line = 1; line <= kFormTemplateLines; ++line) {
    // read_back counts from 0 and the template from 1. Both sides lose their indentation and
    // trailing blanks, so this compares the characters and their order, not their columns.
    EXPECT_EQ(read_back[line - 1], SingleBlanks(platform::Cp437ToUtf8(SpreadFormTemplate()[line]))) << "line " << line;
  }
  // pdffonts lists the fonts the file uses. The name may carry a prefix or a suffix, so it is
  // searched for and not compared.
  EXPECT_NE(ToolOutput({"pdffonts", pdf.string()}).find("DejaVuSansMono"), std::string::npos);
}

TEST_F(PdfPrinter, EveryPrintoutIsAFileOfItsOwn) {
  SKIP_WITHOUT_TOOLS("pdftotext");
  UseTarget("pdf:");  // the current folder
  Lst.WriteLn("Erste Seite");
  EndPrintout();
  Lst.WriteLn("Zweite Seite");
  EndPrintout();
  // Without a form feed this printout stays open: two files exist until FinishPrinting completes
  // the third.
  Lst.WriteLn("ohne Seitenvorschub");
  EXPECT_EQ(FileNames(folder_.Path()).size(), 2U) << "the third printout is not complete yet";
  platform::FinishPrinting();

  // The clock gives all three printouts the same second, so the first has the plain name and the
  // later ones count on from -2. None may overwrite an earlier one.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"vestrel-1997-03-05-143012.pdf", "Erste Seite"},
      {"vestrel-1997-03-05-143012-2.pdf", "Zweite Seite"},
      {"vestrel-1997-03-05-143012-3.pdf", "ohne Seitenvorschub"},
  };
  ASSERT_EQ(FileNames(folder_.Path()).size(), expected.size());
  for (const auto& [name, line] : expected) {
    const std::string text = PdfText(folder_.Path() / name);
    EXPECT_NE(text.find(line), std::string::npos) << name;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << name << ": the CR LF after a form feed starts no page";
  }
}

TEST_F(PdfPrinter, AFullPageGoesOnOnTheNextOne) {
  SKIP_WITHOUT_TOOLS("pdftotext");
  UseTarget("pdf:.");
  // 150 lines need three pages only if a page holds 50 to 74 of them, and the check for at least
  // 60 narrows that to 60 to 74. At 60 the pages hold 60, 60 and 30 lines.
  constexpr int kLines = 150;
  for (int line = 1; line <= kLines; ++line) Lst.WriteLn("Zeile " + std::to_string(line));
  EndPrintout();
  const std::string text = PdfText(folder_.Path() / "vestrel-1997-03-05-143012.pdf");

  std::istringstream pages(text);
  std::vector<int> lines_per_page;
  // Counts on across the pages, so a line lost, repeated or swapped at a page break shows as a
  // wrong number.
  int expected_line = 1;
  for (std::string page; std::getline(pages, page, '\f');) {
    // A piece that is empty or holds only line ends is no page and must not enter the count.
    if (page.find_first_not_of('\n') == std::string::npos) continue;
    std::istringstream lines(page);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      EXPECT_EQ(line, "Zeile " + std::to_string(expected_line++));
      ++count;
    }
    lines_per_page.push_back(count);
  }
  // The number was raised once more after the last line, so it ends at 151.
  EXPECT_EQ(expected_line, kLines + 1);
  ASSERT_EQ(lines_per_page.size(), 3U);
  EXPECT_EQ(lines_per_page[0], lines_per_page[1]) << "a page is filled before the next begins";
  EXPECT_GE(lines_per_page[0], 60) << "a printer's page holds about 60 lines";
}

TEST_F(PdfPrinter, AFileThatCannotBeWrittenIsRunTimeError160) {
  const fs::path gone = folder_.Path() / "gone";
  fs::create_directory(gone);
  UseTarget("pdf:" + gone.string());
  EXPECT_TRUE(PrinterReady());
  // The folder goes after the target was made and found ready. PrinterReady therefore has to look
  // at the folder again instead of keeping its first answer.
  fs::remove(gone);
  EXPECT_FALSE(PrinterReady());

  // Only gathers text: this call stands outside RunTimeErrorOf, so an error raised here would end
  // the test.
  Lst.WriteLn("Auslage");
  std::string message;
  // The form feed alone is written, not EndPrintout, because completing the printout is the step
  // that opens the file and fails.
  EXPECT_EQ(RunTimeErrorOf([] { Lst.Write('\x0C'); }, message), kErrorPrinterWrite);
  EXPECT_NE(message.find("Runtime error 160"), std::string::npos) << message;
  // The message names the target by its whole setting, so the user sees which folder was meant.
  EXPECT_NE(message.find("pdf:" + gone.string()), std::string::npos) << message;
}

TEST(PrintoutAsUtf8Text, CodePage437AndLineEndsBecomeTheTextOfAFile) {
  struct Case {
    std::string printout;
    std::string text;
  };
  // In the first case the literal is split because a hex escape takes in every hex digit that
  // follows, and "e" is one. Each CR LF becomes LF. A form feed at the very end is dropped, one
  // between two pages stays, and a last line without an end gets none.
  const std::vector<Case> cases = {
      {"Gr\x81\xE1"
       "e\r\n\x0C",
       "Grüße\n"},                                                   // the form feed ends it
      {"\xC9\xCD\xBB\r\n\xC8\xCD\xBC\r\n", "╔═╗\n╚═╝\n"},            // box lines, no form feed
      {"Seite 1\r\n\x0CSeite 2\r\n\x0C", "Seite 1\n\x0CSeite 2\n"},  // a page ended early stays a page
      {"ohne Zeilenende", "ohne Zeilenende"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PrintoutAsUtf8Text(c.printout), c.text) << c.text;
}

// The same clock, folder and clean-up under a suite name of its own. No PDF tools are needed, as
// the files are read directly.
class TextPrinter : public PdfPrinter {};

TEST_F(TextPrinter, EveryPrintoutIsAUtf8FileNamedLikeThePdfs) {
  UseTarget("text:" + folder_.Path().string());
  ASSERT_TRUE(PrinterReady());
  // Starts after the check for readiness, so what is captured comes from the printing alone.
  testing::internal::CaptureStderr();
  PrintFormTemplate();
  Lst.WriteLn("Zweite Seite");
  EndPrintout();
  const std::string announced = testing::internal::GetCapturedStderr();
  const fs::path first = folder_.Path() / "vestrel-1997-03-05-143012.txt";
  const fs::path second = folder_.Path() / "vestrel-1997-03-05-143012-2.txt";
  ASSERT_EQ(FileNames(folder_.Path()), (std::set<std::string>{first.filename(), second.filename()}));
  EXPECT_EQ(testing_support::ReadText(first), FormTemplateAsUtf8Text());
  EXPECT_EQ(testing_support::ReadText(second), "Zweite Seite\n");
  // An exact comparison: one line for each printout, in the order of printing, and nothing else on
  // standard error.
  EXPECT_EQ(announced, "VESTREL: printout written to " + first.string() + "\nVESTREL: printout written to " +
                           second.string() + "\n");
}

// Without a CUPS server printouts go into the user's documents folder, else the home folder.
TEST(AutoPrinter, WithoutACupsServerPrintsToPdfAmongTheDocuments) {
  testing_support::TemporaryFolder folder;
  // The socket path lies in the new folder, where no server listens, so a CUPS server running on
  // the machine plays no part in the choice.
  testing_support::CupsClientEnvironment no_server(folder.Path() / "no-cupsd.sock", folder.Path());
  const fs::path home = folder.Path() / "home";
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Dokumente");
  fs::create_directories(folder.Path() / "Ablage");
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  struct Case {
    std::string user_dirs;  // what ~/.config/user-dirs.dirs holds; "-" for no such file
    std::string folder;
  };
  // In order: $HOME is replaced and the desktop entry before it passed over; an absolute path
  // outside the home folder is taken as it stands; a folder that does not exist gives way to the
  // home folder; and so does a missing file.
  const std::vector<Case> cases = {
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       (home / "Dokumente").string()},
      {"XDG_DOCUMENTS_DIR=\"" + (folder.Path() / "Ablage").string() + "\"\n", (folder.Path() / "Ablage").string()},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Verschwunden\"\n", home.string()},
      {"-", home.string()},
  };
  for (const Case& c : cases) {
    // Without this the "-" case would still read the file of the case before it. In the first
    // round there is nothing to remove, which is no error.
    fs::remove(home / ".config/user-dirs.dirs");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the target is chosen.
    if (c.user_dirs != "-") std::ofstream(home / ".config/user-dirs.dirs") << c.user_dirs;
    // No setting at all means the same as "auto".
    for (const char* setting : {"", "auto"}) {
      EXPECT_EQ(platform::MakePrinterTarget(setting)->Describe(), "pdf:" + c.folder) << c.user_dirs;
    }
  }
}

// A private cupsd with a default queue, a queue whose name is full of shell syntax, the queue
// a shell would make of that name (what comes before its ";") and a queue that refuses jobs;
// each test of this suite runs against a fresh one.
class CupsPrinter : public ::testing::Test {
 protected:
  static constexpr const char* kDefaultQueue = "vestrel-test";
  static constexpr const char* kShellQueue = "a;b$(x)|c&`d`*";
  static constexpr const char* kShellSplitQueue = "a";
  static constexpr const char* kRefusingQueue = "refusing";

  void SetUp() override {
    StartHeadlessAt("1997-03-05T14:30:12.00");
    // The first flag says whether the queue accepts jobs, the second whether it is the default;
    // only the first queue is the default and only the last refuses.
    cupsd_.emplace(std::vector<testing_support::PrivateCupsd::Queue>{{kDefaultQueue, true, true},
                                                                     {kShellQueue, true, false},
                                                                     {kShellSplitQueue, true, false},
                                                                     {kRefusingQueue, false, false}});
    // Skipping here keeps the test's body from running, while TearDown still runs and has to cope
    // with a server that did not start.
    if (!cupsd_->Started()) GTEST_SKIP() << "no private cupsd for the CUPS tests: " << cupsd_->Problem();
  }
  // The CUPS target is replaced while its server still exists; only then does the server end.
  void TearDown() override {
    UseTarget("none");
    cupsd_.reset();
  }
  // Empty until SetUp, which needs the list of queues to build it.
  std::optional<testing_support::PrivateCupsd> cupsd_;
};

// The text of a job's PDF, read back as the PDF printouts are.
std::string JobText(const std::string& job) {
  // A job holds raw PDF bytes, hence the binary mode. The text is read before the folder goes at
  // the end of the function.
  testing_support::TemporaryFolder folder;
  std::ofstream(folder.Path() / "job.pdf", std::ios::binary) << job;
  return PdfText(folder.Path() / "job.pdf");
}

TEST_F(CupsPrinter, ThePrintoutIsOneJobOfThePdfThatThePdfTargetWrites) {
  UseTarget(std::string("cups:") + kDefaultQueue);
  ASSERT_TRUE(PrinterReady());
  PrintFormTemplate();
  platform::FinishPrinting();  // nothing left over: the CR LF after the form feed was the printout's
  const std::vector<std::string> jobs = cupsd_->WaitForJobs(kDefaultQueue, 1);
  ASSERT_EQ(jobs.size(), 1U);

  testing_support::TemporaryFolder folder;
  UseTarget("pdf:" + folder.Path().string());
  PrintFormTemplate();
  // Both printouts were made under the same clock, so even the bytes must agree. Comparing inside
  // EXPECT_TRUE keeps two whole PDFs out of the failure message.
  EXPECT_TRUE(jobs[0] == testing_support::ReadText(folder.Path() / "vestrel-1997-03-05-143012.pdf"))
      << "the job differs from the PDF file";
}

TEST_F(CupsPrinter, AQueueNameWithShellCharactersReachesCupsAsOneName) {
  SKIP_WITHOUT_TOOLS("pdftotext");
  UseTarget(std::string("cups:") + kShellQueue);
  ASSERT_TRUE(PrinterReady());
  Lst.WriteLn(
      "Gr\x81\xE1"
      "e");  // "Grüße" in code page 437
  EndPrintout();
  const std::vector<std::string> jobs = cupsd_->WaitForJobs(kShellQueue, 1);
  ASSERT_EQ(jobs.size(), 1U);
  EXPECT_NE(JobText(jobs[0]).find("Grüße"), std::string::npos);
  // The job has arrived in its own queue by now, so one that went astray would be looked for in
  // the two queues it could have reached.
  EXPECT_TRUE(cupsd_->WaitForJobs(kDefaultQueue, 0).empty());
  EXPECT_TRUE(cupsd_->WaitForJobs(kShellSplitQueue, 0).empty()) << "no shell cut the name at its \";\"";
}

TEST_F(CupsPrinter, ReadyWhileTheQueueExistsAndAcceptsJobs) {
  struct Case {
    std::string setting;
    bool ready;
    std::string describe;
    std::string problem;  // what standard error says when it is not ready
  };
  // "auto" describes itself by the default queue it found, while "cups" names none. A refusing
  // queue and an unknown one are both not ready but give different reasons.
  const std::vector<Case> cases = {
      {"cups", true, "cups", ""},
      {"auto", true, std::string("cups:") + kDefaultQueue, ""},
      {std::string("cups:") + kDefaultQueue, true, std::string("cups:") + kDefaultQueue, ""},
      {std::string("cups:") + kRefusingQueue, false, std::string("cups:") + kRefusingQueue,
       std::string("the queue ") + kRefusingQueue + " rejects jobs"},
      {"cups:no-such-queue", false, "cups:no-such-queue", "the queue no-such-queue is unknown"},
  };
  for (const Case& c : cases) {
    // Starts before the target is chosen, so anything said while choosing it would break the exact
    // comparison below too.
    testing::internal::CaptureStderr();
    UseTarget(c.setting);
    EXPECT_EQ(PrinterReady(), c.ready) << c.setting;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::ActivePrinterTarget().Describe(), c.describe) << c.setting;
    EXPECT_EQ(said, c.ready ? "" : "VESTREL: printer " + c.describe + " is not ready: " + c.problem + "\n");
  }
}

TEST(CupsWithoutADefaultQueue, CupsIsNotReadyAndAutoPrintsToPdf) {
  StartHeadlessAt("1997-03-05T14:30:12.00");
  // The second flag is false, so the server runs but has no default queue: "cups" has nowhere to
  // print and "auto" falls back to PDF.
  testing_support::PrivateCupsd cupsd({{"vestrel-test", true, false}});
  if (!cupsd.Started()) GTEST_SKIP() << "no private cupsd for the CUPS tests: " << cupsd.Problem();
  testing::internal::CaptureStderr();
  UseTarget("cups");
  EXPECT_FALSE(PrinterReady());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "VESTREL: printer cups is not ready: there is no default queue\n");
  // Only the start is compared, because the folder after it depends on the user's own settings.
  EXPECT_TRUE(platform::MakePrinterTarget("auto")->Describe().starts_with("pdf:"));
  UseTarget("none");
}

TEST_F(CupsPrinter, WhenTheServerGoesAwayThePrinterIsOffLineWithinASecond) {
  UseTarget(std::string("cups:") + kDefaultQueue);
  EXPECT_TRUE(PrinterReady());
  cupsd_->Stop();
  // The board asks on every pass of its idle loop and never waits for the server: the last
  // answer stands until the next one, and the server is asked once a second of real time.
  const auto stopped = std::chrono::steady_clock::now();
  // The server is gone, yet the answer from before still holds, which shows that this call did not
  // ask again.
  EXPECT_TRUE(PrinterReady());
  // Asks every 5 milliseconds, like an idle loop, until the answer changes. The limit of three
  // seconds ends the loop if it never does.
  while (PrinterReady() && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(3)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto took = std::chrono::steady_clock::now() - stopped;
  EXPECT_FALSE(PrinterReady());
  // The next question to the server is due within a second; the other second leaves room for a
  // slow machine.
  EXPECT_LT(took, std::chrono::milliseconds(2000));
}

// Nobody asks PrinterReady first, so the refusal comes only when the form feed sends the job. It
// ends in the same error as a file that cannot be written.
TEST_F(CupsPrinter, AJobTheQueueRefusesIsRunTimeError160) {
  UseTarget(std::string("cups:") + kRefusingQueue);
  Lst.WriteLn("Auslage");
  std::string message;
  EXPECT_EQ(RunTimeErrorOf([] { Lst.Write('\x0C'); }, message), kErrorPrinterWrite);
  EXPECT_NE(message.find(std::string("cups:") + kRefusingQueue), std::string::npos) << message;
}

// The plain "cups" setting leaves the choice of queue to the server, so the job has to turn up in
// the default one.
TEST_F(CupsPrinter, TheDefaultQueuePrintsWhenNoQueueIsNamed) {
  SKIP_WITHOUT_TOOLS("pdftotext");
  UseTarget("cups");
  Lst.WriteLn("Auslage");
  EndPrintout();
  const std::vector<std::string> jobs = cupsd_->WaitForJobs(kDefaultQueue, 1);
  ASSERT_EQ(jobs.size(), 1U);
  EXPECT_NE(JobText(jobs[0]).find("Auslage"), std::string::npos);
}

}  // namespace
