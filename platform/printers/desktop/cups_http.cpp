#include "platform/printers/desktop/cups_http.h"

#include <cups/cups.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

namespace platform {
namespace {

// A resource path with every byte but the unreserved ones and '/' percent-encoded, so that
// no queue name can change the request line.
std::string EncodedPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

// A header value may hold no control character and no blank.
bool IsToken(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

ssize_t AppendBytes(void* context, ipp_uchar_t* bytes, size_t count) {
  static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(bytes), count);
  return static_cast<ssize_t>(count);
}

struct ByteSource {
  std::string_view bytes;
  size_t at = 0;
};

ssize_t TakeBytes(void* context, ipp_uchar_t* bytes, size_t count) {
  auto& source = *static_cast<ByteSource*>(context);
  const size_t taken = std::min(count, source.bytes.size() - source.at);
  std::memcpy(bytes, source.bytes.data() + source.at, taken);
  source.at += taken;
  return static_cast<ssize_t>(taken);
}

std::optional<std::string> EncodedIpp(ipp_t* request) {
  std::string bytes;
  ippSetState(request, IPP_STATE_IDLE);
  // Written into memory the encoding ends in one call; the bound only keeps a fault finite.
  for (int round = 0; round < 64; ++round) {
    const ipp_state_t state = ippWriteIO(&bytes, AppendBytes, 1, nullptr, request);
    if (state == IPP_STATE_DATA) return bytes;
    if (state == IPP_STATE_ERROR) break;
  }
  return std::nullopt;
}

IppMessage DecodedIpp(std::string_view body) {
  IppMessage message(ippNew());
  ByteSource source{body};
  for (int round = 0; round < 64; ++round) {
    const ipp_state_t state = ippReadIO(&source, TakeBytes, 1, nullptr, message.get());
    if (state == IPP_STATE_DATA) return message;
    if (state == IPP_STATE_ERROR) break;
  }
  return nullptr;
}

std::string RequestHead(const CupsServer& server, std::string_view resource, size_t length, bool with_document,
                        const std::string& login) {
  // The Host a client of a local socket names is localhost, as cupsd expects.
  std::string host = server.host.starts_with("/") ? "localhost" : server.host;
  if (host.find(':') != std::string::npos && !host.starts_with("[")) host = "[" + host + "]";
  std::string head = "POST " + EncodedPath(resource) + " HTTP/1.1\r\nHost: " + host +
                     "\r\nContent-Type: application/ipp\r\nContent-Length: " + std::to_string(length) +
                     "\r\nConnection: close\r\n";
  if (with_document) head += "Expect: 100-continue\r\n";
  if (!login.empty()) head += "Authorization: " + login + "\r\n";
  return head + "\r\n";
}

// Why an answer other than 200 brought no IPP message.
std::string HttpProblem(const CupsServer& server, const HttpHead& head, std::string_view what) {
  const std::string named = "the CUPS server " + server.Name();
  const std::string status = "HTTP " + std::to_string(head.status);
  if (head.status == 401 || head.status == 403) {
    return named + " asks for a login for " + std::string(what) + " (" + status + "), which VESTREL does not give";
  }
  if (head.status == 426) {
    return named + " asks for an encrypted connection (" + status + "), which VESTREL does not make";
  }
  if (head.status >= 300 && head.status < 400) {
    const std::string to = head.location.empty() ? "" : " to " + head.location;
    return named + " sends " + std::string(what) + " elsewhere (" + status + to + "), which VESTREL does not follow";
  }
  if (head.status >= 500) return named + " failed on " + std::string(what) + " (" + status + ")";
  return named + " answered " + std::string(what) + " with " + status;
}

// One attempt: connect, send, read the answer; `head` is the answer's head when one came.
IppReply Attempt(const CupsServer& server, std::string_view ipp, std::string_view resource, std::string_view document,
                 std::string_view what, const CupsDeadline& deadline, const std::string& login, HttpHead& head) {
  IppReply reply;
  CupsWire wire(server, deadline);
  if (!wire.Connect()) {
    reply.problem = wire.Problem();
    return reply;
  }
  const bool with_document = !document.empty();
  bool sent = wire.Send(RequestHead(server, resource, ipp.size() + document.size(), with_document, login));
  if (sent && with_document) sent = wire.AwaitContinue();
  if (sent) sent = wire.Send(ipp) && wire.Send(document);
  if (sent) wire.RequestSent();
  std::string body;
  const std::optional<HttpHead> answer = sent || wire.answered_early() ? wire.Answer(body) : std::nullopt;
  if (!answer) {
    reply.problem = wire.Problem();
    return reply;
  }
  head = *answer;
  if (answer->status != 200) {
    reply.problem = HttpProblem(server, *answer, what);
    return reply;
  }
  reply.answer = DecodedIpp(body);
  if (!reply.answer) {
    reply.problem = "the CUPS server " + server.Name() + " gave an answer that cannot be read";
  } else if (!sent) {
    // Whatever it says, a server that answers before it has the request did not take it.
    reply.problem = "the CUPS server " + server.Name() + " answered before it had the whole " +
                    std::string(what.starts_with("the ") ? what.substr(4) : what) + " (" +
                    ippErrorString(ippGetStatusCode(reply.answer.get())) + ")";
    reply.answer.reset();
  }
  return reply;
}

}  // namespace

IppReply ExchangeIpp(const CupsServer& server, ipp_t* request, std::string_view resource, std::string_view document,
                     std::string_view what, const CupsDeadline& deadline) {
  IppReply reply;
  if (server.wants_encryption) {
    reply.problem =
        "the CUPS settings ask for an encrypted connection to " + server.Name() + ", which VESTREL does not make";
    return reply;
  }
  const std::optional<std::string> ipp = EncodedIpp(request);
  if (!ipp) {
    reply.problem = "the request to the CUPS server " + server.Name() + " could not be made";
    return reply;
  }
  HttpHead head;
  reply = Attempt(server, *ipp, resource, document, what, deadline, "", head);
  // A local socket's server may ask who is asking (PeerCred): it sees the user by the
  // socket itself, so the request is made once more with that login and no password.
  const std::string user = cupsUser();
  if (head.status == 401 && server.host.starts_with("/") && head.authenticate.find("peercred") != std::string::npos &&
      IsToken(user)) {
    head = {};
    reply = Attempt(server, *ipp, resource, document, what, deadline, "PeerCred " + user, head);
  }
  return reply;
}

}  // namespace platform
