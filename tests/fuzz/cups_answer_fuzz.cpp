// The CUPS client's reading of an HTTP answer on any bytes: a server on a local socket of the
// fuzz target's own sends them and closes, and the client either takes a final answer whose
// status is 200 or more, whose body is no larger than kCupsAnswerLimit and as long as its
// Content-Length says, or says why not; never does it wait for more than the closed
// connection can bring. The first byte chooses how the request went: answered at once, after
// waiting for "100 Continue", or while the request was still being sent.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/printers/desktop/cups_wire.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The listening socket, made once per process.
const platform::CupsServer& Server(int& listener) {
  static int fd = -1;
  static platform::CupsServer server;
  if (fd < 0) {
    server.host = (fuzzing::ScratchFolder() / "cups.sock").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (server.host.size() >= sizeof(address.sun_path)) std::abort();
    std::memcpy(address.sun_path, server.host.c_str(), server.host.size() + 1);
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 4) != 0) {
      std::abort();
    }
  }
  listener = fd;
  return server;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;  // a local socket holds the whole answer at once
  const unsigned how = data[0] % 3;
  const std::string_view answer(reinterpret_cast<const char*>(data) + 1, size - 1);

  int listener = -1;
  const platform::CupsServer& server = Server(listener);
  const auto deadline = platform::CupsDeadline::In(std::chrono::seconds(5));
  platform::CupsWire wire(server, deadline);
  if (!wire.Connect()) std::abort();
  const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (peer < 0) std::abort();
  // The request is not read: the answer is all there, then the server closes.
  const bool sent = WriteAll(peer, answer);
  ::shutdown(peer, SHUT_WR);

  bool whole_request = true;
  if (how == 1) whole_request = wire.AwaitContinue();
  if (how == 2) whole_request = wire.Send("POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
  wire.RequestSent();
  std::string body;
  const auto head = whole_request || wire.answered_early() ? wire.Answer(body) : std::nullopt;
  ::close(peer);
  if (!sent) return 0;

  if (deadline.Passed()) std::abort();  // it waited for bytes that could never come
  if (!head) {
    if (wire.Problem().empty()) std::abort();
    return 0;
  }
  if (head->status < 200 || head->status > 999) std::abort();
  if (body.size() > platform::kCupsAnswerLimit || body.size() >= size) std::abort();
  if (head->chunked) return 0;
  // A body by its length or by the connection's end is the bytes as they were sent.
  if (answer.find(body) == std::string_view::npos) std::abort();
  if (!head->content_length.empty() && body.size() != std::stoul(head->content_length)) std::abort();
  return 0;
}
