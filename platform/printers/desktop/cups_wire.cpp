/*
 * Carries one HTTP exchange over a non-blocking socket. Connect opens it, Send and AwaitContinue
 * move the request out while watching for an answer, and Answer collects the body. The reading
 * goes through Receive, which appends to in_, cuts finished heads off its front and sets
 * final_head_, so that from then on in_ begins with the body. RequestSent belongs after the last
 * Send, because a final answer stops the sending only until it is called. A failure leaves its
 * text in problem_, and once that is set Receive takes nothing more.
 */
#include "platform/printers/desktop/cups_wire.h"

#include <cups/cups.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// A server answers a request with one "100 Continue" at most; a few more are let pass.
constexpr int kInterimLimit = 4;
// How long the headers of a document wait for the server's "100 Continue" before the
// document follows anyway, as for a server that does not know the header.
constexpr auto kContinueWait = milliseconds(1000);
// The request goes out in pieces of this size, the server's side looked at between them.
constexpr size_t kPiece = 16 * 1024;

std::string Seconds(milliseconds limit) {
  const auto ms = limit.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The head of an answer, its empty line left off; nothing when it is not HTTP/1.x.
std::optional<HttpHead> ParsedHead(std::string_view text) {
  HttpHead head;
  size_t end = text.find("\r\n");
  const std::string_view status_line = text.substr(0, end);
  // Twelve characters are the shortest usable line, "HTTP/1.1 200": the space is at index 8 and
  // the status digits at 9 to 11.
  if (status_line.size() < 12 || !status_line.starts_with("HTTP/1.") || status_line[8] != ' ') return std::nullopt;
  for (size_t i = 9; i < 12; ++i) {
    if (!IsDigit(status_line[i])) return std::nullopt;
    head.status = head.status * 10 + (status_line[i] - '0');
  }
  // Receive passes the head with the CR LF of its last line still on, so the loop ends when
  // nothing follows a line end. "HTTP/1.1 200 OK" and its CR LF are 17 characters with end at 15,
  // and 15 + 2 is not below 17: no fields.
  while (end != std::string_view::npos && end + 2 < text.size()) {
    const size_t start = end + 2;
    end = text.find("\r\n", start);
    const std::string_view line = text.substr(start, end - start);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = Lower(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // The length stays text here and is checked in Answer, where a bad one can become a problem.
    // If the field is repeated, the last one counts.
    if (name == "content-length") head.content_length = value;
    if (name == "transfer-encoding") head.chunked = Lower(value).find("chunked") != std::string::npos;
    if (name == "location") head.location = value;
    // A server may offer several schemes in fields of their own, so they are joined, a comma after
    // each, and not overwritten.
    if (name == "www-authenticate") head.authenticate += Lower(value) + ",";
  }
  return head;
}

}  // namespace

CupsServer CupsServer::FromEnvironment() {
  CupsServer server;
  cupsSetServer(nullptr);  // libcups remembers a server; the environment may have changed
  server.host = cupsServer();
  server.port = ippPort();
  const http_encryption_t encryption = cupsEncryption();
  // Encryption that is merely used if requested does not count as wanted.
  server.wants_encryption = encryption == HTTP_ENCRYPTION_REQUIRED || encryption == HTTP_ENCRYPTION_ALWAYS;
  return server;
}

std::string CupsServer::Name() const { return host.starts_with("/") ? host : host + ":" + std::to_string(port); }

std::string CupsServer::Silence(const CupsDeadline& deadline) const {
  return "the CUPS server " + Name() + " did not answer within " + Seconds(deadline.limit);
}

CupsWire::~CupsWire() {
  if (fd_ >= 0) ::close(fd_);
}

bool CupsWire::Connect() {
  if (server_.host.starts_with("/")) {
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    // The closing zero byte must fit as well, so a path exactly as long as sun_path is already too
    // long.
    if (server_.host.size() >= sizeof(local.sun_path)) return Fail(ENAMETOOLONG);
    std::memcpy(local.sun_path, server_.host.c_str(), server_.host.size() + 1);
    connected_ = TryAddress(AF_UNIX, reinterpret_cast<const sockaddr*>(&local), sizeof(local));
    return connected_;
  }
  addrinfo hints{};
  // Without a socket type getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  const std::string port = std::to_string(server_.port);
  std::string host = server_.host;  // an IPv6 address may come in brackets
  // "[::1]" becomes "::1", the form getaddrinfo takes.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (const int found = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses); found != 0) {
    problem_ = "no connection to the CUPS server " + server_.Name() + " (" + ::gai_strerror(found) + ")";
    return false;
  }
  bool connected = false;
  // The addresses are tried in order until one connects. When none does, the message tells of the
  // first failure, since Fail and Wait keep a problem that is already set.
  for (const addrinfo* a = addresses; a != nullptr && !connected; a = a->ai_next) {
    connected = TryAddress(a->ai_family, a->ai_addr, a->ai_addrlen);
  }
  ::freeaddrinfo(addresses);
  if (connected) problem_.clear();  // an earlier address may have failed
  connected_ = connected;
  return connected;
}

bool CupsWire::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const short events = Wait(POLLOUT | POLLIN, deadline_.end);
    if (events == 0) return false;
    if ((events & POLLIN) != 0 && !Receive()) return false;
    if (answered_early()) return false;
    // An error or hang-up goes on to send, which gives the errno for it. Skipping it here would
    // make poll return at once again and again until the deadline.
    if ((events & (POLLOUT | POLLERR | POLLHUP)) == 0) continue;
    // MSG_NOSIGNAL turns a broken connection into EPIPE; without it SIGPIPE could end the program.
    // Fewer bytes may go than were offered, so only those sent are dropped: 40000 bytes take at
    // least three rounds, 16384, 16384 and 7232.
    const ssize_t sent = ::send(fd_, bytes.data(), std::min(bytes.size(), kPiece), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (sent < 0) return Fail(errno);
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

bool CupsWire::AwaitContinue() {
  const auto until = std::min(deadline_.end, Clock::now() + kContinueWait);
  // An interim answer that came while the headers were still going out has been counted by
  // Receive, so there is then no wait at all.
  while (interim_ == 0) {
    if (Wait(POLLIN, until) == 0) return problem_.empty();  // no answer yet: the document follows
    if (!Receive() || answered_early()) return false;
  }
  return true;
}

std::optional<HttpHead> CupsWire::Answer(std::string& body) {
  while (!final_head_) {
    if (!Receive()) return std::nullopt;
  }
  if (final_head_->chunked) return Chunks(body) ? final_head_ : std::nullopt;
  if (!final_head_->content_length.empty()) {
    const std::string& text = final_head_->content_length;
    // The digit check also refuses a sign, which stoul would accept, and nine digits at most keep
    // stoul from overflowing.
    if (text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit)) return Unreadable();
    const size_t length = std::stoul(text);
    if (length > kCupsAnswerLimit) return TooLarge();
    while (in_.size() < length) {
      if (!Receive()) return std::nullopt;
    }
    body = in_.substr(0, length);
    return final_head_;
  }
  while (Receive()) {
  }
  // Receive also returns false on an error or at the deadline, and a body cut off that way must
  // not pass for a whole one.
  if (!closed_ || !problem_.empty()) return std::nullopt;  // an answer without a length ends with the connection
  body = in_;
  return final_head_;
}

std::string CupsWire::Problem() const {
  if (!problem_.empty()) return problem_;
  if (closed_) return "the CUPS server " + server_.Name() + " closed the connection before it had answered";
  return server_.Silence(deadline_);
}

bool CupsWire::TryAddress(int family, const sockaddr* address, socklen_t length) {
  // Closes the socket of the address tried before, so that only one is ever open.
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return Fail(errno);
  if (::connect(fd_, address, length) == 0) return true;
  if (errno != EINPROGRESS) return Fail(errno);
  if (Wait(POLLOUT, deadline_.end) == 0) return false;
  int error = 0;
  socklen_t size = sizeof(error);
  // A socket becomes writable when connecting has failed too; only SO_ERROR tells which it was.
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  return error == 0 || Fail(error);
}

// The events that came before `until`; none when it came first (at the deadline, that
// is the problem).
short CupsWire::Wait(short events, Clock::time_point until) {
  for (auto now = Clock::now(); now < until; now = Clock::now()) {
    // Rounded up, because with less than a millisecond left poll would get 0 and spin until the
    // time came.
    const auto left = duration_cast<milliseconds>(until - now).count() + 1;
    pollfd ready{fd_, events, 0};
    const int found = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 60'000)));
    if (found > 0) return ready.revents;
    if (found < 0 && errno != EINTR) {
      Fail(errno);
      return 0;
    }
  }
  // The shorter wait of AwaitContinue may run out without being a problem; only the deadline is
  // one.
  if (until >= deadline_.end && problem_.empty()) problem_ = server_.Silence(deadline_);
  return 0;
}

// Takes what the server has sent, up to the limit, and the answer's head from it once it
// is whole; false when nothing more can come.
bool CupsWire::Receive() {
  if (closed_ || !problem_.empty() || Wait(POLLIN, deadline_.end) == 0) return false;
  char bytes[16 * 1024];
  const ssize_t got = ::recv(fd_, bytes, sizeof(bytes), MSG_DONTWAIT);
  // True with nothing new taken: callers loop on their own condition and come back.
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (got < 0) return Fail(errno);
  if (got == 0) {
    closed_ = true;
    return false;
  }
  // Counted before heads are cut from in_, so interim answers and heads use up the limit too.
  received_ += static_cast<size_t>(got);
  if (received_ > kCupsAnswerLimit) return TooLarge().has_value();
  in_.append(bytes, static_cast<size_t>(got));
  // One read may bring an interim answer and the final head together, so heads are taken until the
  // final one is found or the rest is incomplete.
  while (!final_head_) {
    const size_t end = in_.find("\r\n\r\n");
    if (end == std::string::npos) break;
    const std::optional<HttpHead> head = ParsedHead(std::string_view(in_).substr(0, end + 2));
    in_.erase(0, end + 4);
    if (!head) return Unreadable().has_value();
    // Below 200 an answer is interim and another must follow. With a limit of 4, the fifth is the
    // problem.
    if (head->status >= 200) {
      final_head_ = head;
    } else if (++interim_ > kInterimLimit) {
      problem_ = "the CUPS server " + server_.Name() + " sent interim answers (HTTP " + std::to_string(head->status) +
                 ") without end";
      return false;
    }
  }
  return true;
}

bool CupsWire::Chunks(std::string& body) {
  size_t at = 0;
  while (true) {
    size_t end = in_.find("\r\n", at);
    while (end == std::string::npos) {
      if (!Receive()) return false;
      end = in_.find("\r\n", at);
    }
    // This view points into in_, which Receive may move, so the size is worked out before more is
    // read.
    const std::string_view line = std::string_view(in_).substr(at, end - at);
    const size_t digits = std::min(line.find(';'), line.size());
    // Six hex digits keep stoul in range; a size such as ffffff still cannot get past the byte
    // limit in Receive.
    if (digits == 0 || digits > 6 || !std::all_of(line.begin(), line.begin() + digits, IsHexDigit)) {
      return Unreadable().has_value();
    }
    const size_t size = std::stoul(std::string(line.substr(0, digits)), nullptr, 16);
    if (size == 0) return true;  // the trailers that may follow are not needed
    while (in_.size() < end + 2 + size + 2) {
      if (!Receive()) return false;
    }
    body.append(in_, end + 2, size);
    // Skips the size line, the data and its CR LF. For a chunk of 5 at 0, end is 1, the data
    // starts at 3 and the next size line at 1 + 2 + 5 + 2 = 10.
    at = end + 2 + size + 2;
  }
}

// Always gives nothing, so Answer can return it directly, while Receive and Chunks turn it into
// false with has_value.
std::optional<HttpHead> CupsWire::Unreadable() {
  problem_ = "the CUPS server " + server_.Name() + " gave an answer that cannot be read";
  return std::nullopt;
}

std::optional<HttpHead> CupsWire::TooLarge() {
  problem_ = "the CUPS server " + server_.Name() + " sent an answer of more than " +
             std::to_string(kCupsAnswerLimit / (1024 * 1024)) + " MB";
  return std::nullopt;
}

// Always false, for use in a return. The first problem stays, and a passed deadline is named
// before the errno, which may only be its result.
bool CupsWire::Fail(int error) {
  if (!problem_.empty()) return false;
  if (deadline_.Passed()) {
    problem_ = server_.Silence(deadline_);
  } else if (!connected_) {
    problem_ = "no connection to the CUPS server " + server_.Name() + " (" + std::strerror(error) + ")";
  } else if (error == EPIPE || error == ECONNRESET) {
    problem_ = "the CUPS server " + server_.Name() + " closed the connection before it had answered";
  } else {
    problem_ = "the connection to the CUPS server " + server_.Name() + " failed (" + std::strerror(error) + ")";
  }
  return false;
}

}  // namespace platform
