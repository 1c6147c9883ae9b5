// A printout set as PDF pages the way a line printer sets it: a monospace font that has the
// box-drawing characters, 80 columns, a new page at a form feed and wherever a page is full.
// The pdf: target writes it into a file, the cups target sends it as the job.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct Paper {
  double width_pt;
  double height_pt;
};
constexpr Paper kPaperA4{595.276, 841.890};  // 210 x 297 mm
constexpr Paper kPaperLetter{612.0, 792.0};  // 8.5 x 11 in

// Takes the next piece of the PDF; returns 0, or the errno of a failed write.
using PdfSink = std::function<int(std::string_view bytes)>;

// Renders the printout (code page 437 as the program writes it) on paper of that size.
// printed_at is the PDF's creation date, "YYYY-MM-DDTHH:MM:SS". Returns 0, or the errno of
// the write that failed (EIO when cairo itself failed).
int RenderPrintoutPdf(std::string_view printout, const Paper& paper, const std::string& printed_at,
                      const PdfSink& sink);

}  // namespace platform
