// One connection to the CUPS server for one HTTP exchange, every wait on it bounded by the
// deadline and every byte it takes counted: the server named, the connection made, the
// request sent while the server's side is watched (an answer may come early), and the final
// answer read whole by its length, its chunks or the connection's end, 1 MB at most, after a
// few interim answers at most. It knows nothing of IPP.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printers/desktop/cups_deadline.h"

namespace platform {

// The largest answer taken: a question about a queue or a job is answered in a few kB.
constexpr size_t kCupsAnswerLimit = 1024 * 1024;

// The server the environment names now (CUPS_SERVER, client.conf): a local socket's path,
// or a host and its port.
struct CupsServer {
  std::string host;
  int port = 631;
  bool wants_encryption = false;  // the settings ask for an encrypted connection

  static CupsServer FromEnvironment();
  // As messages name it: the socket's path, or host:port.
  std::string Name() const;
  // What is said of it when it did not answer before the deadline.
  std::string Silence(const CupsDeadline& deadline) const;
};

// The status and the fields of an HTTP answer that matter here.
struct HttpHead {
  int status = 0;
  std::string content_length;
  bool chunked = false;
  std::string location;
  std::string authenticate;  // the schemes offered, in lower case
};

class CupsWire {
 public:
  CupsWire(const CupsServer& server, const CupsDeadline& deadline) : server_(server), deadline_(deadline) {}
  ~CupsWire();
  CupsWire(const CupsWire&) = delete;
  CupsWire& operator=(const CupsWire&) = delete;

  bool Connect();
  // Sends the bytes; false when they could not all go, or when the server's final answer
  // began to come first (answered_early).
  bool Send(std::string_view bytes);
  // Waits a moment for the server's "100 Continue" to the headers; false when it gave its
  // final answer instead, or failed.
  bool AwaitContinue();
  // From now on an answer is an answer to the whole request.
  void RequestSent() { request_sent_ = true; }
  bool answered_early() const { return final_head_ && !request_sent_; }
  // The final answer's head, its body in `body`; nothing when it did not come whole.
  std::optional<HttpHead> Answer(std::string& body);
  // Why the exchange went wrong.
  std::string Problem() const;

 private:
  using Clock = std::chrono::steady_clock;

  bool TryAddress(int family, const sockaddr* address, socklen_t length);
  short Wait(short events, Clock::time_point until);
  bool Receive();
  bool Chunks(std::string& body);
  std::optional<HttpHead> Unreadable();
  std::optional<HttpHead> TooLarge();
  bool Fail(int error);

  const CupsServer& server_;
  const CupsDeadline& deadline_;
  int fd_ = -1;
  bool connected_ = false;
  std::string in_;       // what has come and is not yet taken
  size_t received_ = 0;  // every byte that came, heads included
  int interim_ = 0;      // "100 Continue" and its kind
  bool closed_ = false;
  bool request_sent_ = false;
  std::optional<HttpHead> final_head_;
  std::string problem_;
};

}  // namespace platform
