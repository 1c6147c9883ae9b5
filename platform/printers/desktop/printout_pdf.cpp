#include "platform/printers/desktop/printout_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/dos/cp437.h"

namespace platform {
namespace {

// At least 20 mm on every side, more at the sides when the paper is wider than the text:
// inside what every printer can print, so no printer needs to shrink or cut the page.
constexpr double kMarginPt = 56.693;
constexpr double kFontSizePt = 10.0;  // 80 columns of DejaVu Sans Mono take 170 mm
constexpr int kColumns = 80;
constexpr int kTabColumns = 8;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

using Page = std::vector<std::string>;  // lines of code page 437 characters

// Lays the printout out as a printer would: CR returns to the start of the line, LF ends it,
// a form feed ends the page, a line longer than the page is wide goes on in the next line,
// other control bytes print nothing.
std::vector<Page> LayOutPages(std::string_view printout, size_t lines_per_page) {
  std::vector<Page> pages;
  Page page;
  std::string line;
  size_t column = 0;
  bool page_started = false;
  auto end_line = [&] {
    page.push_back(line);
    line.clear();
    column = 0;
    page_started = true;
    if (page.size() == lines_per_page) {
      pages.push_back(std::move(page));
      page.clear();
      page_started = false;
    }
  };
  auto put = [&](char c) {
    if (column == kColumns) end_line();
    if (line.size() <= column) line.resize(column + 1, ' ');
    line[column++] = c;
    page_started = true;
  };
  for (const char byte : printout) {
    const auto code = static_cast<uint8_t>(byte);
    if (byte == '\r') {
      column = 0;
    } else if (byte == '\n') {
      end_line();
    } else if (byte == '\x0C') {
      if (!line.empty()) end_line();
      if (page_started) pages.push_back(std::move(page));
      page.clear();
      page_started = false;
    } else if (byte == '\t') {
      put(' ');
      while (column % kTabColumns != 0) put(' ');
    } else if (code >= 0x20 && code != 0x7F) {
      put(byte);
    }
  }
  if (!line.empty()) end_line();
  if (page_started) pages.push_back(std::move(page));
  if (pages.empty()) pages.emplace_back();  // a printout of nothing still comes out as a sheet
  return pages;
}

// cairo does not report a failed write through the surface's status, so a full disk would
// otherwise leave a cut-off PDF behind unnoticed: the first failure is kept here.
struct SinkState {
  const PdfSink* sink;
  int error = 0;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto& state = *static_cast<SinkState*>(closure);
  if (state.error == 0) state.error = (*state.sink)(std::string_view(reinterpret_cast<const char*>(data), length));
  return state.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

int RenderPrintoutPdf(std::string_view printout, const Paper& paper, const std::string& printed_at,
                      const PdfSink& sink) {
  SinkState state{&sink};
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToSink, &state, paper.width_pt, paper.height_pt);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "VESTREL");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VESTREL");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, printed_at.c_str());
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSizePt);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // The font's own line spacing: its box-drawing lines then meet from one line to the next.
  const double line_height = font.ascent + font.descent;
  const auto lines_per_page = static_cast<size_t>((paper.height_pt - 2 * kMarginPt) / line_height);
  const double left = (paper.width_pt - kColumns * font.max_x_advance) / 2;

  for (const Page& page : LayOutPages(printout, lines_per_page)) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (size_t i = 0; i < page.size(); ++i) {
      const size_t end = page[i].find_last_not_of(' ');
      if (end == std::string::npos) continue;
      cairo_move_to(cr, left, kMarginPt + font.ascent + static_cast<double>(i) * line_height);
      cairo_show_text(cr, Cp437ToUtf8(std::string_view(page[i]).substr(0, end + 1)).c_str());
    }
    cairo_show_page(cr);
  }
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (state.error != 0) return state.error;
  return drawn && finished ? 0 : EIO;
}

}  // namespace platform
