// One IPP request to the CUPS server and its answer, over HTTP by a small client of our own,
// so that no server can hold or flood the program however it answers: the deadline is looked
// at whenever a byte may come or go, an answer is 1 MB at most, interim answers ("100
// Continue") are taken a few times at most, a redirect is named and never followed, and a
// request is sent once (a second time only with the local socket's own login). The bytes go
// through CupsWire; libcups only names the server and encodes and decodes the IPP messages.
#pragma once

#include <cups/ipp.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/printers/desktop/cups_deadline.h"
#include "platform/printers/desktop/cups_wire.h"

namespace platform {

struct IppDelete {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

// An answer read whole, or why there is none.
struct IppReply {
  IppMessage answer;
  std::string problem;
};

// Sends the request, with the document after it, to the resource ("/", "/printers/QUEUE")
// and reads the answer, all before the deadline. `what` names the request in the messages
// ("the document"). An answer that comes before the whole document has been sent is a
// problem whatever it says.
IppReply ExchangeIpp(const CupsServer& server, ipp_t* request, std::string_view resource, std::string_view document,
                     std::string_view what, const CupsDeadline& deadline);

}  // namespace platform
