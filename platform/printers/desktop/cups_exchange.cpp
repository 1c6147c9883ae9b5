/*
 * Builds the IPP requests that question a queue, make a print job and cancel one, and turns the
 * answers into status, paper and problem texts. Printing takes two exchanges: Create-Job yields a
 * number, and Send-Document delivers the PDF under it. If the second fails, the number goes back
 * to the caller, who can pass it to CancelCupsJob. The steps of one call share its deadline, so
 * time spent finding the default queue is missing for the rest. No state is kept between calls.
 */
#include "platform/printers/desktop/cups_exchange.h"

#include <cups/cups.h>

#include <algorithm>
#include <string_view>

#include "platform/dos/printer.h"
#include "platform/printers/desktop/cups_http.h"
#include "platform/settings.h"

namespace platform {
namespace {

// IPP numbers its successes below its errors, so this also accepts an answer that ignored or
// substituted some attributes.
bool Succeeded(ipp_t* response) { return ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE; }

std::string PrinterUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.c_str());
  return uri;
}

// Why the server refused what was asked of it.
std::string Refused(const CupsServer& server, std::string_view what, const std::string& queue, ipp_status_t status) {
  if (status == IPP_STATUS_ERROR_NOT_FOUND) return "the queue " + queue + " is unknown";
  if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) return "the queue " + queue + " rejects jobs";
  return "the CUPS server " + server.Name() + " refused " + std::string(what) + ": " + ippErrorString(status);
}

Paper MediaPaper(ipp_t* response) {
  // A4 unless the queue's paper is Letter ("na_letter_8.5x11in").
  ipp_attribute_t* media = ippFindAttribute(response, "media-default", IPP_TAG_ZERO);
  // The lookup takes any value tag because media may come as a keyword or a name. A missing
  // attribute or a value that is no string gives null, and so A4.
  const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
  if (name != nullptr && std::string_view(name).find("letter") != std::string_view::npos) return kPaperLetter;
  return kPaperA4;
}

// The request with the attributes every request to a queue carries.
IppMessage QueueRequest(ipp_op_t operation, const std::string& queue) {
  // ippNewRequest puts the charset and language first, as IPP demands, and the printer's URI must
  // follow them; callers add their own attributes after that.
  IppMessage request(ippNewRequest(operation));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue).c_str());
  return request;
}

// The user's default queue (LPDEST, else PRINTER unless it is "lp", as libcups has it),
// else the server's; empty with the reason when there is none.
std::string DefaultQueue(const CupsServer& server, const CupsDeadline& deadline, std::string& problem) {
  // A name from the settings is not checked with the server here; a wrong one shows only in the
  // caller's next request.
  if (const auto lpdest = Setting("LPDEST"); lpdest && !lpdest->empty()) return *lpdest;
  if (const auto printer = Setting("PRINTER"); printer && !printer->empty() && *printer != "lp") return *printer;
  IppMessage request(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT));
  static const char* const kAttributes[] = {"printer-name"};
  ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, kAttributes);
  IppReply reply = ExchangeIpp(server, request.get(), "/", "", "the question for the default queue", deadline);
  if (!reply.answer) {
    problem = reply.problem;
    return "";
  }
  ipp_attribute_t* name = ippFindAttribute(reply.answer.get(), "printer-name", IPP_TAG_NAME);
  const char* found = Succeeded(reply.answer.get()) && name != nullptr ? ippGetString(name, 0, nullptr) : nullptr;
  if (found == nullptr || *found == '\0') {
    problem = "there is no default queue";
    return "";
  }
  // The pointer reaches into the reply's message, so the name is copied into the returned string
  // before the reply goes out of scope.
  return found;
}

// Fills the answer in place. A failed exchange or a refusal sets only the problem, so the status
// keeps the value AskCupsQueue gave it beforehand.
void AskQueueState(const CupsServer& server, const CupsDeadline& deadline, CupsQueueAnswer& answer) {
  IppMessage request = QueueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, answer.queue);
  static const char* const kAttributes[] = {"printer-is-accepting-jobs", "media-default"};
  ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
  const std::string what = "the question about the queue " + answer.queue;
  const IppReply reply = ExchangeIpp(server, request.get(), "/", "", what, deadline);
  if (!reply.answer) {
    answer.problem = reply.problem;
  } else if (!Succeeded(reply.answer.get())) {
    answer.problem = Refused(server, what, answer.queue, ippGetStatusCode(reply.answer.get()));
  } else {
    answer.exists = true;
    answer.paper = MediaPaper(reply.answer.get());
    ipp_attribute_t* accepting = ippFindAttribute(reply.answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A missing attribute counts as rejecting. Accepting is all that ready means here: a stopped
    // queue can still accept jobs.
    if (accepting != nullptr && ippGetBoolean(accepting, 0) != 0) {
      answer.status = kPrinterStatusReady;
    } else {
      answer.status = kPrinterStatusIoError;
      answer.problem = "the queue " + answer.queue + " rejects jobs";
    }
  }
}

// The job's number, or 0 with the reason.
int CreateJob(const CupsServer& server, const CupsDeadline& deadline, const std::string& queue, std::string& problem) {
  IppMessage request = QueueRequest(IPP_OP_CREATE_JOB, queue);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "VESTREL");
  // The name goes in unencoded because ExchangeIpp encodes the path itself; encoding it here too
  // would turn "a b" into a%2520b.
  const IppReply reply = ExchangeIpp(server, request.get(), "/printers/" + queue, "", "the job", deadline);
  int job = 0;
  if (!reply.answer) {
    problem = reply.problem;
  } else if (!Succeeded(reply.answer.get())) {
    problem = Refused(server, "the job", queue, ippGetStatusCode(reply.answer.get()));
  } else if (ipp_attribute_t* id = ippFindAttribute(reply.answer.get(), "job-id", IPP_TAG_INTEGER); id != nullptr) {
    job = ippGetInteger(id, 0);
  }
  // A success without a usable job-id has set no problem yet, so one is supplied here. Together
  // with the clamp below, this makes 0 the one sign of failure, with a reason beside it.
  if (job <= 0 && problem.empty()) problem = Refused(server, "the job", queue, IPP_STATUS_ERROR_INTERNAL);
  return std::max(job, 0);
}

// Empty when the whole document was sent and the server answered after it that it took it.
std::string SendDocument(const CupsServer& server, const CupsDeadline& deadline, const std::string& queue, int job,
                         const std::string& pdf) {
  IppMessage request = QueueRequest(IPP_OP_SEND_DOCUMENT, queue);
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, "VESTREL");
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
  // Closes the job; without it the server would keep the job open for further documents.
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "last-document", 1);
  const IppReply reply = ExchangeIpp(server, request.get(), "/printers/" + queue, pdf, "the document", deadline);
  // ExchangeIpp withholds an answer that came before the whole request was sent, so an early
  // success from the server ends here as a problem.
  if (!reply.answer) return reply.problem;
  if (!Succeeded(reply.answer.get()))
    return Refused(server, "the document", queue, ippGetStatusCode(reply.answer.get()));
  return "";
}

}  // namespace

CupsQueueAnswer AskCupsQueue(const std::string& queue, const CupsDeadline& deadline) {
  const CupsServer server = CupsServer::FromEnvironment();
  CupsQueueAnswer answer;
  // Set before any exchange, so it stands when no default queue is found or the question gets no
  // usable answer.
  answer.status = kPrinterStatusNoPrinter;
  answer.queue = queue.empty() ? DefaultQueue(server, deadline, answer.problem) : queue;
  if (!answer.queue.empty()) AskQueueState(server, deadline, answer);
  return answer;
}

CupsJobOutcome SendCupsJob(const std::string& queue, const std::string& pdf, const CupsDeadline& deadline) {
  const CupsServer server = CupsServer::FromEnvironment();
  CupsJobOutcome outcome;
  const std::string name = queue.empty() ? DefaultQueue(server, deadline, outcome.problem) : queue;
  // DefaultQueue has already put its reason into the outcome.
  if (name.empty()) return outcome;
  const int job = CreateJob(server, deadline, name, outcome.problem);
  if (job == 0) return outcome;
  outcome.problem = SendDocument(server, deadline, name, job, pdf);
  // Failures before this point leave the number at 0, which tells the caller there is no known job
  // to cancel.
  if (!outcome.problem.empty()) outcome.unfinished_job = job;
  return outcome;
}

std::string CupsSilence(const CupsDeadline& deadline) { return CupsServer::FromEnvironment().Silence(deadline); }

// The queue must be named, as an empty name is not replaced by the default queue here. A job is
// often left over because its deadline passed, so the caller should bring a fresh one.
void CancelCupsJob(const std::string& queue, int job, const CupsDeadline& deadline) {
  IppMessage request = QueueRequest(IPP_OP_CANCEL_JOB, queue);
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // The reply is dropped: a cancellation that fails is not reported to the caller.
  ExchangeIpp(CupsServer::FromEnvironment(), request.get(), "/jobs/", "", "the cancelling of the job", deadline);
}

}  // namespace platform
