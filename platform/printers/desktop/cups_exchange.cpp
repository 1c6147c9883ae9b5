#include "platform/printers/desktop/cups_exchange.h"

#include <cups/cups.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/dos/printer.h"

namespace platform {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// libcups waits this long for a byte before it asks whether to go on waiting; the answer is
// no once the deadline has passed, so a server that trickles meets the deadline too.
constexpr double kQuietCheckSeconds = 0.25;
// The document goes to the server in pieces of this size, the deadline looked at between them.
constexpr size_t kDocumentPiece = 16 * 1024;

const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;  // a server that asks for a password gets none, and no prompt is shown
}

// The errno of one attempt to connect to the address within the deadline; 0 when it worked.
int TryToConnect(int family, const sockaddr* address, socklen_t length, const CupsDeadline& deadline) {
  const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  int error = ::connect(fd, address, length) == 0 ? 0 : errno;
  if (error == EINPROGRESS) {
    pollfd ready{fd, POLLOUT, 0};
    const auto left = duration_cast<milliseconds>(deadline.end - std::chrono::steady_clock::now()).count();
    socklen_t size = sizeof(error);
    const bool ended = ::poll(&ready, 1, static_cast<int>(std::max<long long>(left, 0))) == 1;
    if (!ended || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = ETIMEDOUT;
  }
  ::close(fd);
  return error;
}

// Why a connection to the server cannot be made, found by trying once more: libcups keeps
// the error of its attempt to itself and leaves an errno that may say something else.
std::string WhyNoConnection(const std::string& host, int port, const CupsDeadline& deadline) {
  int error = 0;
  if (host.starts_with("/")) {
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    std::strncpy(local.sun_path, host.c_str(), sizeof(local.sun_path) - 1);
    error = TryToConnect(AF_UNIX, reinterpret_cast<const sockaddr*>(&local), sizeof(local), deadline);
  } else {
    addrinfo* addresses = nullptr;
    if (const int found = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), nullptr, &addresses); found != 0) {
      return ::gai_strerror(found);
    }
    for (const addrinfo* a = addresses; a != nullptr; a = a->ai_next) {
      if (a->ai_socktype != SOCK_STREAM) continue;
      error = TryToConnect(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
      if (error == 0) break;
    }
    ::freeaddrinfo(addresses);
  }
  return error == 0 ? "" : std::strerror(error);
}

int GoOnWaiting(http_t*, void* deadline) { return static_cast<const CupsDeadline*>(deadline)->Passed() ? 0 : 1; }

std::string Seconds(milliseconds limit) {
  const auto ms = limit.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

// A connection to the server the environment names now, every exchange on it bounded by
// one deadline.
class Connection {
 public:
  explicit Connection(const CupsDeadline& deadline) : deadline_(deadline) {
    cupsSetServer(nullptr);  // libcups remembers a server; the environment may have changed
    cupsSetPasswordCB2(NoPassword, nullptr);
    const std::string host = cupsServer();
    // A server on a local socket is its path; one on the network is host and port.
    server_ = host.starts_with("/") ? host : host + ":" + std::to_string(ippPort());
    const auto left = duration_cast<milliseconds>(deadline_.end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    http_ =
        httpConnect2(host.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, static_cast<int>(left), nullptr);
    if (http_ != nullptr) {
      httpSetTimeout(http_, kQuietCheckSeconds, GoOnWaiting, &deadline_);
    } else if (!deadline_.Passed()) {
      connect_error_ = WhyNoConnection(host, ippPort(), deadline_);
    }
  }
  ~Connection() {
    if (http_ != nullptr) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* http() const { return http_; }
  const CupsDeadline& deadline() const { return deadline_; }

  std::string NoConnection() const {
    if (deadline_.Passed()) return NoAnswer();
    if (connect_error_.empty()) return "no connection to the CUPS server " + server_;
    return "no connection to the CUPS server " + server_ + " (" + connect_error_ + ")";
  }

  std::string NoAnswer() const {
    return "the CUPS server " + server_ + " did not answer within " + Seconds(deadline_.limit);
  }

  // Why a request brought no answer that could be read.
  std::string Unanswered() const {
    const int error = http_ != nullptr ? httpError(http_) : 0;
    if (deadline_.Passed() || error == ETIMEDOUT) return NoAnswer();
    // libcups lets go of a connection the server closed in the middle of an answer.
    if (error == EPIPE || error == ECONNRESET || (http_ != nullptr && httpGetFd(http_) < 0)) {
      return "the CUPS server " + server_ + " closed the connection before it had answered";
    }
    if (error != 0) return "the connection to the CUPS server " + server_ + " failed (" + std::strerror(error) + ")";
    const http_status_t status = httpGetStatus(http_);
    if (status >= HTTP_STATUS_BAD_REQUEST) {
      return "the CUPS server " + server_ + " answered with HTTP status " + std::to_string(static_cast<int>(status));
    }
    return "the CUPS server " + server_ + " gave an answer that cannot be read";
  }

  // Why the server refused what was asked of it.
  std::string Refused(std::string_view what, const std::string& queue, ipp_status_t status) const {
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return "the queue " + queue + " is unknown";
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) return "the queue " + queue + " rejects jobs";
    return "the CUPS server " + server_ + " refused " + std::string(what) + ": " + ippErrorString(status);
  }

 private:
  CupsDeadline deadline_;
  std::string server_;
  std::string connect_error_;
  http_t* http_ = nullptr;
};

bool Succeeded(ipp_t* response) { return ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE; }

std::string PrinterUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.c_str());
  return uri;
}

Paper MediaPaper(ipp_t* response) {
  // A4 unless the queue's paper is Letter ("na_letter_8.5x11in").
  ipp_attribute_t* media = ippFindAttribute(response, "media-default", IPP_TAG_ZERO);
  const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
  if (name != nullptr && std::string_view(name).find("letter") != std::string_view::npos) return kPaperLetter;
  return kPaperA4;
}

void AskQueueState(const Connection& connection, CupsQueueAnswer& answer) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(answer.queue).c_str());
  static const char* const kAttributes[] = {"printer-is-accepting-jobs", "media-default"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
  ipp_t* response = cupsDoRequest(connection.http(), request, "/");
  if (response == nullptr) {
    answer.problem = connection.Unanswered();
  } else if (!Succeeded(response)) {
    answer.problem =
        connection.Refused("the question about the queue " + answer.queue, answer.queue, ippGetStatusCode(response));
  } else {
    answer.exists = true;
    answer.paper = MediaPaper(response);
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting != nullptr && ippGetBoolean(accepting, 0) != 0) {
      answer.status = kPrinterStatusReady;
    } else {
      answer.status = kPrinterStatusIoError;
      answer.problem = "the queue " + answer.queue + " rejects jobs";
    }
  }
  ippDelete(response);
}

// The job's number, or 0 with the reason.
int CreateJob(const Connection& connection, const std::string& queue, std::string& problem) {
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "VESTREL");
  ipp_t* response = cupsDoRequest(connection.http(), request, ("/printers/" + queue).c_str());
  int job = 0;
  if (response == nullptr) {
    problem = connection.Unanswered();
  } else if (!Succeeded(response)) {
    problem = connection.Refused("the job", queue, ippGetStatusCode(response));
  } else if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER); id != nullptr) {
    job = ippGetInteger(id, 0);
  }
  if (job <= 0 && problem.empty()) problem = connection.Refused("the job", queue, IPP_STATUS_ERROR_INTERNAL);
  ippDelete(response);
  return std::max(job, 0);
}

// Empty when the server took the whole document and answered that it did.
std::string SendDocument(const Connection& connection, const std::string& queue, int job, const std::string& pdf) {
  http_t* http = connection.http();
  const char* name = queue.c_str();
  http_status_t sent = cupsStartDocument(http, name, job, "VESTREL", CUPS_FORMAT_PDF, 1);
  for (size_t at = 0; sent == HTTP_STATUS_CONTINUE && at < pdf.size(); at += kDocumentPiece) {
    if (connection.deadline().Passed()) return connection.NoAnswer();
    sent = cupsWriteRequestData(http, pdf.data() + at, std::min(kDocumentPiece, pdf.size() - at));
  }
  const bool whole = sent == HTTP_STATUS_CONTINUE;
  ipp_t* response = cupsGetResponse(http, ("/printers/" + queue).c_str());
  std::string problem;
  if (response == nullptr) {
    problem = connection.Unanswered();
  } else if (!Succeeded(response)) {
    problem = connection.Refused("the document", queue, ippGetStatusCode(response));
  } else if (!whole) {
    problem = connection.Refused("the document before it was whole", queue, IPP_STATUS_ERROR_INTERNAL);
  }
  ippDelete(response);
  return problem;
}

}  // namespace

CupsQueueAnswer AskCupsQueue(const std::string& queue, const CupsDeadline& deadline) {
  CupsQueueAnswer answer;
  answer.status = kPrinterStatusNoPrinter;
  const Connection connection(deadline);
  if (connection.http() == nullptr) {
    answer.problem = connection.NoConnection();
    return answer;
  }
  answer.queue = queue;
  if (answer.queue.empty()) {
    // The user's default (LPDEST, PRINTER, lpoptions) or else the server's.
    const char* name = cupsGetDefault2(connection.http());
    if (name == nullptr || *name == '\0') {
      const bool answered = !deadline.Passed() && httpError(connection.http()) == 0;
      answer.problem = answered ? "there is no default queue" : connection.Unanswered();
      return answer;
    }
    answer.queue = name;
  }
  AskQueueState(connection, answer);
  return answer;
}

CupsJobOutcome SendCupsJob(const std::string& queue, const std::string& pdf, const CupsDeadline& deadline) {
  CupsJobOutcome outcome;
  const Connection connection(deadline);
  if (connection.http() == nullptr) {
    outcome.problem = connection.NoConnection();
    return outcome;
  }
  std::string name = queue;
  if (name.empty()) {
    const char* found = cupsGetDefault2(connection.http());
    if (found == nullptr || *found == '\0') {
      const bool answered = !deadline.Passed() && httpError(connection.http()) == 0;
      outcome.problem = answered ? "there is no default queue" : connection.Unanswered();
      return outcome;
    }
    name = found;
  }
  const int job = CreateJob(connection, name, outcome.problem);
  if (job == 0) return outcome;
  outcome.problem = SendDocument(connection, name, job, pdf);
  if (!outcome.problem.empty()) outcome.unfinished_job = job;
  return outcome;
}

std::string CupsSilence(const CupsDeadline& deadline) {
  const Connection no_connection({std::chrono::steady_clock::now(), deadline.limit});  // passed: no connection
  return no_connection.NoAnswer();
}

void CancelCupsJob(const std::string& queue, int job, const CupsDeadline& deadline) {
  const Connection connection(deadline);
  if (connection.http() != nullptr) cupsCancelJob2(connection.http(), queue.c_str(), job, 0);
}

}  // namespace platform
