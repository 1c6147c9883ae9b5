// A CUPS server that fails the program in the ways a network or a hostile server can: it
// stalls after taking the job, stalls after the document, trickles its answers a byte every
// 100 ms (never quiet long enough for a check on silence), closes the connection halfway, answers with an error, sends
// an answer without end or "100 Continue" without end, redirects, asks for a login, or answers OK before it has the
// document. The whole program runs against a fake server of the test's own; a printout is never lost without a word,
// nothing waits beyond its deadline (3 s for a question about the queue, 10 s for a small job), the program's memory
// stays bounded and the server is asked no more often than the program means to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/termination.h"
#include "tests/fixtures/fake_ipp_server.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Behaviour = testing_support::FakeIppServer::Behaviour;
using std::chrono::milliseconds;

// The program in a process of its own, its standard error in a file.
class ProgramProcess {
 public:
  ProgramProcess(const std::vector<std::string>& environment, const fs::path& errors) : errors_(errors) {
    const fs::path program = fs::path(VESTREL_BUILD_DIR) / "vestrel";
    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ != 0) {
      // The end is noticed when it comes, whichever process the test waits for first.
      waiter_ = std::thread([this] {
        int status = 0;
        rusage usage{};
        ::wait4(pid_, &status, 0, &usage);
        ended_ = Clock::now();
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        peak_kb_ = usage.ru_maxrss;
      });
      return;
    }
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDIN_FILENO);
    std::vector<std::string> whole = environment;
    // The sanitizers' settings of a sanitizer build reach the program too.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) whole.push_back(std::string(name) + "=" + value);
    }
    std::vector<char*> env;
    for (const std::string& entry : whole) env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>("vestrel"), const_cast<char*>("-k"), nullptr};
    ::execve(program.c_str(), argv, env.data());
    ::_exit(127);
  }

  ~ProgramProcess() { Wait(); }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // Waits for the end; the exit code.
  int Wait() {
    if (waiter_.joinable()) waiter_.join();
    return exit_code_;
  }
  std::string StandardError() const { return testing_support::ReadText(errors_); }
  Clock::time_point Started() const { return started_; }
  Clock::time_point Ended() const { return ended_; }
  // The most memory the program held at once (its peak resident set), in kB.
  long PeakKb() const { return peak_kb_; }

 private:
  fs::path errors_;
  pid_t pid_ = -1;
  Clock::time_point started_;
  Clock::time_point ended_;
  int exit_code_ = -1;
  long peak_kb_ = 0;
  std::thread waiter_;
};

TEST(CupsServerFaults, EveryFailureIsRunTimeError160WithItsReasonWithinItsDeadline) {
  struct Case {
    Behaviour behaviour;
    int exit_code;
    std::string said;         // how standard error ends
    milliseconds bound;       // from the job's creation (or the start) to the end of the program
    bool from_start = false;  // the bound counts from the program's start: no job is made
  };
  const std::string kFailed = "Runtime error 160: printer write failed (cups:vestrel: the CUPS server ";
  // Case 0 is the healthy server, whose run the others' memory is measured against.
  const std::vector<Case> cases = {
      {Behaviour::kAnswers, 0, "", milliseconds(3000)},
      {Behaviour::kTricklesTheStatus, 0, " did not answer within 3 s\n", milliseconds(4500), true},
      {Behaviour::kStallsAfterCreateJob, 160, " did not answer within 10 s)\n", milliseconds(11000)},
      {Behaviour::kStallsAfterDocument, 160, " did not answer within 10 s)\n", milliseconds(11000)},
      {Behaviour::kTricklesTheAnswer, 160, " did not answer within 10 s)\n", milliseconds(11000)},
      {Behaviour::kClosesMidAnswer, 160, " closed the connection before it had answered)\n", milliseconds(3000)},
      {Behaviour::kRefusesTheDocument, 160, " refused the document: server-error-internal-error)\n",
       milliseconds(3000)},
      {Behaviour::kStreamsTheStatus, 0, " sent an answer of more than 1 MB\n", milliseconds(4500), true},
      {Behaviour::kRedirectsEverything, 0,
       " sends the question about the queue vestrel elsewhere (HTTP 301 to /), which VESTREL does not follow\n",
       milliseconds(4500), true},
      {Behaviour::kStreamsTheAnswer, 160, " sent an answer of more than 1 MB)\n", milliseconds(3000)},
      {Behaviour::kFloodsContinue, 160, " sent interim answers (HTTP 100) without end)\n", milliseconds(3000)},
      {Behaviour::kAnswersBeforeTheDocument, 160, " answered before it had the whole document (successful-ok))\n",
       milliseconds(3000)},
      {Behaviour::kAsksForALogin, 160, " asks for a login for the document (HTTP 401), which VESTREL does not give)\n",
       milliseconds(3000)},
      {Behaviour::kRedirectsTheDocument, 160,
       " sends the document elsewhere (HTTP 301 to /elsewhere), which VESTREL does not follow)\n", milliseconds(3000)},
      {Behaviour::kFailsOnTheDocument, 160, " failed on the document (HTTP 500))\n", milliseconds(3000)},
      {Behaviour::kAnswersInChunks, 0, "", milliseconds(3000)},
  };
  // Beyond what a healthy run needs, an answer of 1 MB at most and what is made of it.
  constexpr long kMoreMemoryKb = 32 * 1024;
  testing_support::TemporaryFolder folder;
  const fs::path empty = folder.Path() / "empty";
  fs::create_directory(empty);
  struct Run {
    std::unique_ptr<testing_support::FakeIppServer> server;
    std::unique_ptr<ProgramProcess> program;
    fs::path socket;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < cases.size(); ++i) {
    Run run;
    run.socket = folder.Path() / ("ipp-" + std::to_string(i) + ".sock");
    run.server = std::make_unique<testing_support::FakeIppServer>(run.socket, cases[i].behaviour);
    run.program = std::make_unique<ProgramProcess>(
        std::vector<std::string>{"VESTREL_VIDEO=headless", "VESTREL_PRINTER=cups:vestrel",
                                 "VESTREL_KEYS=M \"Wie geht es weiter?\" Enter wait=10 P Esc J",
                                 "CUPS_SERVER=" + run.socket.string(), "CUPS_SERVERROOT=" + empty.string(),
                                 "HOME=" + empty.string()},
        folder.Path() / ("errors-" + std::to_string(i)));
    runs.push_back(std::move(run));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Run& run = runs[i];
    const int code = run.program->Wait();
    const std::string said = run.program->StandardError();
    SCOPED_TRACE("case " + std::to_string(i) + ": " + said);
    EXPECT_EQ(code, c.exit_code);
    if (c.exit_code == kErrorPrinterWrite) {
      EXPECT_TRUE(said.starts_with(kFailed + run.socket.string()) && said.ends_with(c.said));
    } else {
      EXPECT_TRUE(said.ends_with(c.said));
    }
    const auto created = run.server->JobCreatedAt();
    const Clock::time_point from = c.from_start ? run.program->Started() : created.value_or(Clock::time_point());
    EXPECT_EQ(created.has_value(), !c.from_start);
    EXPECT_LT(run.program->Ended() - from, c.bound);
    const std::vector<std::string> documents = run.server->Documents();
    const bool whole = documents.size() == 1 && documents[0].find("%PDF") != std::string::npos;
    EXPECT_EQ(whole, c.behaviour == Behaviour::kAnswers || c.behaviour == Behaviour::kTricklesTheAnswer ||
                         c.behaviour == Behaviour::kAnswersInChunks);
    EXPECT_LT(run.program->PeakKb(), runs[0].program->PeakKb() + kMoreMemoryKb);
    // The queue is asked about at start and at most once a second after that; a job is two
    // requests; nothing is asked again because of the answer.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(run.program->Ended() - run.program->Started());
    EXPECT_LE(run.server->Requests(), 4 + seconds.count());
  }
}

}  // namespace
