// The CUPS printer target: each printout becomes one print job of UTF-8 text on a queue of
// the CUPS server that the environment names (CUPS_SERVER, client.conf). Every request goes
// through libcups with the queue name as its own value: no shell, no command line.
#include <cups/cups.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/dos/printer_targets.h"
#include "platform/dos/printout_target.h"
#include "platform/dos/printout_text.h"

namespace platform {
namespace {

// The board asks for the status on every pass of its idle loop; the server is asked at most
// this often, the answer in between comes from the last question.
constexpr uint64_t kStatusRefreshMs = 1000;
// A server that does not answer must not freeze the screen for long.
constexpr int kConnectTimeoutMs = 3000;

// A connection to the server the environment names now. libcups remembers the server of its
// first request; forgetting it makes a target chosen later follow CUPS_SERVER as it is then.
http_t* ConnectToServer() {
  cupsSetServer(nullptr);
  return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
}

struct QueueState {
  bool exists = false;
  bool accepting = false;
};

QueueState AskQueueState(http_t* http, const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAttributes[] = {"printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, kAttributes);
  ipp_t* response = cupsDoRequest(http, request, "/");
  QueueState state;
  if (response != nullptr && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    state.exists = true;
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.accepting = accepting != nullptr && ippGetBoolean(accepting, 0) != 0;
  }
  ippDelete(response);
  return state;
}

// The user's default (LPDEST, PRINTER, lpoptions) or else the server's.
std::optional<std::string> AskDefaultQueue(http_t* http) {
  const char* name = cupsGetDefault2(http);
  if (name == nullptr || *name == '\0') return std::nullopt;
  return std::string(name);
}

class CupsPrinter final : public PrintoutTarget {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}
  ~CupsPrinter() override { Disconnect(); }

  uint8_t Status() override {
    const uint64_t now_ms = ActiveBackend().Milliseconds();
    if (status_known_ && now_ms - status_asked_ms_ < kStatusRefreshMs) return status_;
    status_ = AskStatus();
    status_asked_ms_ = now_ms;
    status_known_ = true;
    return status_;
  }

  std::string Describe() const override {
    std::string description = queue_.empty() ? "cups" : "cups:" + queue_;
    if (!failure_.empty()) description += ": " + failure_;
    return description;
  }

 private:
  bool Deliver(std::string_view printout) override {
    status_known_ = false;  // whatever happens, the next status is asked afresh
    failure_.clear();
    http_t* http = Connection();
    if (http == nullptr) return Fail("no connection to the CUPS server");
    const std::optional<std::string> queue = Queue(http);
    if (!queue) return Fail("no default queue");
    const int job = cupsCreateJob(http, queue->c_str(), "VESTREL", 0, nullptr);
    if (job <= 0) return Fail(cupsLastErrorString());
    const std::string text = PrintoutAsUtf8Text(printout);
    if (cupsStartDocument(http, queue->c_str(), job, "VESTREL", CUPS_FORMAT_TEXT, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http, text.data(), text.size()) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(http, queue->c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      const std::string reason = cupsLastErrorString();
      cupsCancelJob2(http, queue->c_str(), job, 0);
      return Fail(reason);
    }
    return true;
  }

  uint8_t AskStatus() {
    http_t* http = Connection();
    if (http == nullptr) return kPrinterStatusNoPrinter;
    const std::optional<std::string> queue = Queue(http);
    const QueueState state = queue ? AskQueueState(http, *queue) : QueueState{};
    // A server that went away leaves a dead connection behind; the next question reconnects.
    if (cupsLastError() >= IPP_STATUS_ERROR_INTERNAL) Disconnect();
    if (!state.exists) return kPrinterStatusNoPrinter;
    return state.accepting ? kPrinterStatusReady : kPrinterStatusIoError;
  }

  std::optional<std::string> Queue(http_t* http) {
    if (!queue_.empty()) return queue_;
    return AskDefaultQueue(http);
  }

  http_t* Connection() {
    if (http_ == nullptr) http_ = ConnectToServer();
    return http_;
  }

  void Disconnect() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

  bool Fail(std::string reason) {
    failure_ = std::move(reason);
    Disconnect();
    return false;
  }

  std::string queue_;
  http_t* http_ = nullptr;
  uint8_t status_ = kPrinterStatusNoPrinter;
  bool status_known_ = false;
  uint64_t status_asked_ms_ = 0;
  std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterTarget> MakeCupsPrinter(std::string queue) {
  return std::make_unique<CupsPrinter>(std::move(queue));
}

std::optional<std::string> DefaultCupsQueue() {
  http_t* http = ConnectToServer();
  if (http == nullptr) return std::nullopt;
  std::optional<std::string> queue = AskDefaultQueue(http);
  if (queue && !AskQueueState(http, *queue).exists) queue.reset();
  httpClose(http);
  return queue;
}

}  // namespace platform
