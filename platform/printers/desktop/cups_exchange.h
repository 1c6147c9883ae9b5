// The exchanges of the CUPS target with the server: a question about a queue and a print
// job. Each is one whole exchange under one deadline, the answer included, so that a server
// that stalls, trickles, floods or closes the connection meets it like one that never
// answers; each says in words what went wrong. They block, and run on threads of their own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/printers/desktop/cups_deadline.h"
#include "platform/printers/desktop/printout_pdf.h"

namespace platform {

// What a question about a queue found out.
struct CupsQueueAnswer {
  uint8_t status = 0x30;  // the printer status byte: ready, rejecting (I/O error) or no printer
  std::string problem;    // why it is not ready
  std::string queue;      // the queue asked about (the default one when none was named)
  bool exists = false;
  Paper paper = kPaperA4;
};

// Asks the server the environment names now about the queue, or about its default queue
// when the name is empty.
CupsQueueAnswer AskCupsQueue(const std::string& queue, const CupsDeadline& deadline);

struct CupsJobOutcome {
  // Empty only when the whole document was sent and CUPS answered after it that it took
  // the job and the document; otherwise why not.
  std::string problem;
  int unfinished_job = 0;  // a job created but left without its document, to be cancelled
};

// Sends the PDF as one job to the queue (the default queue when the name is empty).
CupsJobOutcome SendCupsJob(const std::string& queue, const std::string& pdf, const CupsDeadline& deadline);

// What is said of a server that did not answer before the deadline.
std::string CupsSilence(const CupsDeadline& deadline);

// Cancels a job that was left without its document, so the queue does not hold it.
void CancelCupsJob(const std::string& queue, int job, const CupsDeadline& deadline);

}  // namespace platform
