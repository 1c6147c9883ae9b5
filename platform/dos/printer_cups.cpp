// The CUPS printer target: each printout becomes one print job on a queue of the CUPS server
// that the environment names (CUPS_SERVER, client.conf), sent as the same PDF the pdf: target
// writes, on the queue's default paper, so the form looks the same on every printer. Every
// request goes through libcups with the queue name as its own value: no shell, no command line.
//
// A server may accept the connection and never answer. Every request therefore runs on a
// thread of its own with a time limit on each answer, and the program only waits for it as
// long as it can spare: a status question briefly, a job while it keeps the window's events
// flowing, so that closing the window still ends the program.
#include <cups/cups.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/dos/printer_targets.h"
#include "platform/dos/printout_file.h"
#include "platform/dos/printout_pdf.h"
#include "platform/dos/printout_target.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The board asks for the status on every pass of its idle loop; the server is asked at most
// this often, the answer in between comes from the last question.
constexpr uint64_t kStatusRefreshMs = 1000;
// How long the server may take to accept the connection, and then for each answer. libcups
// first waits a second for an early refusal of a request, then this long for the answer:
// a server that does not answer costs 3 s a question.
constexpr int kConnectLimitMs = 3000;
constexpr double kAnswerLimitSeconds = 2.0;
// How long the key loop waits for the answer to a status question before it goes on with the
// last one it had; the first question, asked at start before the window opens and before
// there is any answer, is waited for in full.
constexpr auto kStatusWait = milliseconds(200);
constexpr auto kFirstStatusWait = milliseconds(kConnectLimitMs) + milliseconds(2500) * 3;
// A job is waited for until it is through; this only guards against a thread that never ends.
constexpr auto kJobLimit = std::chrono::seconds(60);

// Work for a thread of its own whose result the program may stop waiting for: the thread
// then finishes by the time limits of its requests and drops the result.
template <typename Result>
class Errand {
 public:
  explicit Errand(std::function<Result()> work) : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_, work = std::move(work)]() mutable {
      Result result = work();
      const std::lock_guard lock(shared->mutex);
      shared->result = std::move(result);
      shared->done.notify_all();
    }).detach();
  }

  // Waits at most this long; true when the result is there.
  bool WaitFor(Clock::duration limit) {
    std::unique_lock lock(shared_->mutex);
    return shared_->done.wait_for(lock, limit, [&] { return shared_->result.has_value(); });
  }

  Result Take() {
    const std::lock_guard lock(shared_->mutex);
    return std::move(*shared_->result);
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
  };
  std::shared_ptr<Shared> shared_;
};

// A connection to the server the environment names now, each answer limited in time.
class Connection {
 public:
  Connection() {
    cupsSetServer(nullptr);  // libcups remembers a server; the environment may have changed
    server_ = cupsServer();
    http_ = httpConnect2(server_.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectLimitMs, nullptr);
    if (http_ != nullptr) httpSetTimeout(http_, kAnswerLimitSeconds, nullptr, nullptr);
  }
  ~Connection() {
    if (http_ != nullptr) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* http() const { return http_; }
  std::string NoConnection() const { return "no connection to the CUPS server " + server_; }
  // Why the last request failed, when the reason is the server rather than the queue.
  std::optional<std::string> ServerProblem() const {
    if (httpError(http_) == ETIMEDOUT) return "the CUPS server " + server_ + " did not answer in time";
    if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || cupsLastError() == IPP_STATUS_ERROR_INTERNAL) {
      return "the CUPS server " + server_ + " did not answer (" + cupsLastErrorString() + ")";
    }
    return std::nullopt;
  }

 private:
  std::string server_;
  http_t* http_ = nullptr;
};

struct QueueState {
  bool exists = false;
  bool accepting = false;
  Paper paper = kPaperA4;
};

QueueState AskQueueState(http_t* http, const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAttributes[] = {"printer-is-accepting-jobs", "media-default"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
  ipp_t* response = cupsDoRequest(http, request, "/");
  QueueState state;
  if (response != nullptr && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    state.exists = true;
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.accepting = accepting != nullptr && ippGetBoolean(accepting, 0) != 0;
    // A4 unless the queue's paper is Letter ("na_letter_8.5x11in").
    ipp_attribute_t* media = ippFindAttribute(response, "media-default", IPP_TAG_ZERO);
    const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
    if (name != nullptr && std::string_view(name).find("letter") != std::string_view::npos) state.paper = kPaperLetter;
  }
  ippDelete(response);
  return state;
}

// What a question about the queue found out.
struct QueueAnswer {
  uint8_t status = kPrinterStatusNoPrinter;
  std::string problem;  // why it is not ready
  std::string queue;    // the queue asked about (the default one when none is named)
  bool exists = false;
  Paper paper = kPaperA4;
};

QueueAnswer AskQueue(const std::string& named_queue) {
  QueueAnswer answer;
  const Connection connection;
  if (connection.http() == nullptr) {
    answer.problem = connection.NoConnection();
    return answer;
  }
  answer.queue = named_queue;
  if (answer.queue.empty()) {
    // The user's default (LPDEST, PRINTER, lpoptions) or else the server's.
    const char* name = cupsGetDefault2(connection.http());
    if (name == nullptr || *name == '\0') {
      answer.problem = connection.ServerProblem().value_or("there is no default queue");
      return answer;
    }
    answer.queue = name;
  }
  const QueueState state = AskQueueState(connection.http(), answer.queue);
  answer.paper = state.paper;
  answer.exists = state.exists;
  if (!state.exists) {
    answer.problem = connection.ServerProblem().value_or("the queue " + answer.queue + " is unknown");
  } else if (!state.accepting) {
    answer.status = kPrinterStatusIoError;
    answer.problem = "the queue " + answer.queue + " rejects jobs";
  } else {
    answer.status = kPrinterStatusReady;
  }
  return answer;
}

// Sends the printout as one job; empty when it went through, else why not.
std::string SendJob(const std::string& named_queue, const std::string& printout, const std::string& printed_at) {
  const QueueAnswer queue = AskQueue(named_queue);
  if (queue.status != kPrinterStatusReady) return queue.problem;
  std::string pdf;
  if (RenderPrintoutPdf(printout, queue.paper, printed_at, [&pdf](std::string_view bytes) {
        pdf.append(bytes);
        return 0;
      }) != 0) {
    return "the PDF could not be made";
  }
  const Connection connection;
  http_t* http = connection.http();
  if (http == nullptr) return connection.NoConnection();
  const char* name = queue.queue.c_str();
  const int job = cupsCreateJob(http, name, "VESTREL", 0, nullptr);
  if (job <= 0) return connection.ServerProblem().value_or(cupsLastErrorString());
  if (cupsStartDocument(http, name, job, "VESTREL", CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE ||
      cupsFinishDocument(http, name) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    const std::string reason = connection.ServerProblem().value_or(cupsLastErrorString());
    cupsCancelJob2(http, name, job, 0);
    return reason;
  }
  return {};
}

class CupsPrinter final : public PrintoutTarget {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}

  uint8_t Status() override {
    const uint64_t now_ms = ActiveBackend().Milliseconds();
    if (!question_ && (!known_ || now_ms - asked_ms_ >= kStatusRefreshMs)) {
      question_.emplace([queue = queue_] { return AskQueue(queue); });
      asked_ms_ = now_ms;
      if (question_->WaitFor(answered_ ? kStatusWait : kFirstStatusWait)) TakeAnswer();
    } else if (question_ && question_->WaitFor(Clock::duration::zero())) {
      TakeAnswer();
    }
    return status_;
  }

  std::string Describe() const override {
    std::string description = queue_.empty() ? "cups" : "cups:" + queue_;
    if (!failure_.empty()) description += ": " + failure_;
    return description;
  }

  std::string Problem() const override { return problem_; }

 private:
  bool Deliver(std::string_view printout) override {
    known_ = false;  // whatever happens, the next status is asked afresh
    question_.reset();
    failure_.clear();
    Errand<std::string> job(
        [queue = queue_, printout = std::string(printout), printed_at = IsoTimestamp(ActiveBackend().Now())] {
          return SendJob(queue, printout, printed_at);
        });
    const auto give_up = Clock::now() + kJobLimit;
    while (!job.WaitFor(milliseconds(10))) {
      ActiveBackend().PumpEvents();  // the window's close button still works
      if (Clock::now() >= give_up) {
        failure_ = "the CUPS server took too long";
        return false;
      }
    }
    failure_ = job.Take();
    return failure_.empty();
  }

  void TakeAnswer() {
    QueueAnswer answer = question_->Take();
    question_.reset();
    status_ = answer.status;
    problem_ = std::move(answer.problem);
    known_ = true;
    answered_ = true;
  }

  std::string queue_;
  std::optional<Errand<QueueAnswer>> question_;
  uint8_t status_ = kPrinterStatusNoPrinter;
  std::string problem_;
  bool known_ = false;     // the last answer is recent enough to stand
  bool answered_ = false;  // there has been an answer at all
  uint64_t asked_ms_ = 0;
  std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterTarget> MakeCupsPrinter(std::string queue) {
  return std::make_unique<CupsPrinter>(std::move(queue));
}

std::optional<std::string> DefaultCupsQueue() {
  Errand<QueueAnswer> question([] { return AskQueue(""); });
  if (!question.WaitFor(kFirstStatusWait)) return std::nullopt;
  const QueueAnswer answer = question.Take();
  if (!answer.exists) return std::nullopt;
  return answer.queue;
}

}  // namespace platform
