// The CUPS printer target: each printout becomes one print job on a queue of the CUPS server
// that the environment names (CUPS_SERVER, client.conf), sent as the same PDF the pdf: target
// writes, on the queue's default paper, so the form looks the same on every printer. Every
// request is an IPP message (encoded by libcups) with the queue name as its own value: no
// shell, no command line.
//
// A server may accept the connection and never answer, answer a byte at a time or close the
// connection halfway. Every exchange therefore runs on a thread of its own under a deadline
// on the real clock, and the program never waits for one longer than that: the key loop not
// at all (a status question in flight is answered from the last answer), the start for the
// first answer at most its deadline, a printout for its job while the window's events keep
// flowing, so that closing the window still ends the program.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/backend.h"
#include "platform/printers/desktop/cups_exchange.h"
#include "platform/printers/desktop/errand.h"
#include "platform/printers/desktop/printer_targets.h"
#include "platform/printers/desktop/printout_file.h"
#include "platform/printers/desktop/printout_pdf.h"
#include "platform/printers/printout_target.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The board asks for the status on every pass of its idle loop; the server is asked at most
// this often, the answer in between comes from the last question.
constexpr auto kStatusRefresh = milliseconds(1000);
// A question about the queue, its answer included.
constexpr auto kStatusLimit = milliseconds(3000);
// A job, its answer included: at least this long, and a second more for every so many bytes
// of its PDF, as a slow network would need.
constexpr auto kJobLimitFloor = milliseconds(10000);
constexpr size_t kJobBytesPerSecond = 64 * 1024;
// How often the window's events are looked at while a job goes out.
constexpr auto kJobPumpInterval = milliseconds(10);

milliseconds JobLimit(size_t pdf_bytes) {
  return std::max(kJobLimitFloor, milliseconds(1000 * (pdf_bytes / kJobBytesPerSecond)));
}

Errand<CupsQueueAnswer> AskInTheBackground(const std::string& queue, const CupsDeadline& deadline) {
  return Errand<CupsQueueAnswer>(
      [queue, deadline](const Errand<CupsQueueAnswer>::Publish& publish) { publish(AskCupsQueue(queue, deadline)); });
}

class CupsPrinter final : public PrintoutTarget {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}
  CupsPrinter(std::string queue, CupsQueueAnswer answer) : queue_(std::move(queue)) {
    Take(std::move(answer));
    asked_at_ = Clock::now();
  }

  uint8_t Status() override {
    if (question_ && question_->Ready()) Take(question_->Take());
    if (!question_ && (!answered_ || Clock::now() - asked_at_ >= kStatusRefresh)) {
      const CupsDeadline deadline = CupsDeadline::In(kStatusLimit);
      question_.emplace(AskInTheBackground(queue_, deadline));
      asked_at_ = Clock::now();
      // Only the very first question, at start, before there is any answer, is waited for.
      if (!answered_) {
        if (question_->WaitUntil(deadline.end)) {
          Take(question_->Take());
        } else {
          CupsQueueAnswer silence;
          silence.problem = CupsSilence(deadline);
          Take(std::move(silence));
        }
      }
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
    failure_.clear();
    std::string pdf;
    if (RenderPrintoutPdf(printout, paper_, IsoTimestamp(ActiveBackend().Now()), [&pdf](std::string_view bytes) {
          pdf.append(bytes);
          return 0;
        }) != 0) {
      failure_ = "the PDF could not be made";
      return false;
    }
    const CupsDeadline deadline = CupsDeadline::In(JobLimit(pdf.size()));
    const std::string queue = queue_.empty() ? default_queue_ : queue_;
    Errand<std::string> job([queue, pdf = std::move(pdf), deadline](const Errand<std::string>::Publish& publish) {
      CupsJobOutcome outcome = SendCupsJob(queue, pdf, deadline);
      publish(outcome.problem);
      if (outcome.unfinished_job != 0) CancelCupsJob(queue, outcome.unfinished_job, CupsDeadline::In(kStatusLimit));
    });
    asked_at_ = {};  // whatever happens, the next status is asked afresh, and not waited for
    while (!job.WaitUntil(std::min(deadline.end, Clock::now() + kJobPumpInterval))) {
      ActiveBackend().PumpEvents();  // the window's close button still works
      if (deadline.Passed()) {
        failure_ = CupsSilence(deadline);
        return false;
      }
    }
    failure_ = job.Take();
    return failure_.empty();
  }

  void Take(CupsQueueAnswer answer) {
    question_.reset();
    status_ = answer.status;
    problem_ = std::move(answer.problem);
    if (answer.exists) {
      paper_ = answer.paper;
      default_queue_ = answer.queue;
    }
    answered_ = true;
  }

  std::string queue_;
  std::string default_queue_;  // the queue the last answer was about, when none is named
  Paper paper_ = kPaperA4;
  std::optional<Errand<CupsQueueAnswer>> question_;
  uint8_t status_ = kPrinterStatusNoPrinter;
  std::string problem_;
  bool answered_ = false;  // there has been an answer (or the first question's deadline passed)
  Clock::time_point asked_at_;
  std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterTarget> MakeCupsPrinter(std::string queue) {
  return std::make_unique<CupsPrinter>(std::move(queue));
}

std::unique_ptr<PrinterTarget> MakeDefaultCupsPrinter() {
  CupsDeadline deadline = CupsDeadline::In(kStatusLimit);
  Errand<CupsQueueAnswer> question = AskInTheBackground("", deadline);
  if (!question.WaitUntil(deadline.end)) return nullptr;
  CupsQueueAnswer answer = question.Take();
  if (!answer.exists) return nullptr;
  std::string queue = answer.queue;
  return std::make_unique<CupsPrinter>(std::move(queue), std::move(answer));
}

}  // namespace platform
