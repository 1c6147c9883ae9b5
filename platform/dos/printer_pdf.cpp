// The PDF printer target: each printout becomes one A4 PDF file in a folder, set like the
// page of a line printer: a monospace font that has the box-drawing characters, 80 columns,
// a new page at a form feed and wherever a page is full. Files are named by the date and
// time of printing.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer_targets.h"
#include "platform/dos/printout_target.h"

namespace platform {
namespace {

constexpr double kPageWidthPt = 595.276;   // A4, 210 mm
constexpr double kPageHeightPt = 841.890;  // 297 mm
constexpr double kMarginPt = 56.693;       // 20 mm all round
constexpr double kFontSizePt = 10.0;       // 80 columns of DejaVu Sans Mono take 170 mm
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

// The file cairo writes into. A failed write is kept here: cairo does not report it through
// the surface's status, so a full disk would otherwise leave a cut-off PDF behind unnoticed.
struct PdfFile {
  int fd = -1;
  bool write_failed = false;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto& file = *static_cast<PdfFile*>(closure);
  while (length > 0) {
    const ssize_t written = ::write(file.fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      file.write_failed = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return CAIRO_STATUS_SUCCESS;
}

// Renders the printout into the open file; false when cairo could not.
bool RenderPdf(std::string_view printout, int fd, const std::string& printed_at) {
  PdfFile file{fd};
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFile, &file, kPageWidthPt, kPageHeightPt);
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
  const auto lines_per_page = static_cast<size_t>((kPageHeightPt - 2 * kMarginPt) / line_height);
  const double left = (kPageWidthPt - kColumns * font.max_x_advance) / 2;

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
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && !file.write_failed;
  cairo_surface_destroy(surface);
  return drawn && written;
}

// The time in a format with six number fields: year, month, day, hour, minute, second.
std::string Timestamp(const char* format, const LocalTime& time) {
  char text[48];
  std::snprintf(text, sizeof(text), format, time.year, time.month, time.day, time.hour, time.minute, time.second);
  return text;
}

class PdfPrinter final : public PrintoutTarget {
 public:
  explicit PdfPrinter(std::string folder) : folder_(std::move(folder)) {}

  uint8_t Status() override {
    struct stat info {};
    if (::stat(Folder().c_str(), &info) != 0) return kPrinterStatusNoPrinter;
    if (!S_ISDIR(info.st_mode) || ::access(Folder().c_str(), W_OK | X_OK) != 0) return kPrinterStatusIoError;
    return kPrinterStatusReady;
  }

  std::string Describe() const override {
    std::string description = "pdf:" + folder_;
    if (!failure_.empty()) description += ": " + failure_;
    return description;
  }

 private:
  bool Deliver(std::string_view printout) override {
    failure_.clear();
    const LocalTime now = ActiveBackend().Now();
    std::string path;
    const int fd = CreateFile(now, path);
    if (fd < 0) return Fail(std::string("cannot create a file: ") + std::strerror(errno));
    const bool rendered = RenderPdf(printout, fd, Timestamp("%04d-%02d-%02dT%02d:%02d:%02d", now));
    const bool closed = ::close(fd) == 0;
    if (rendered && closed) return true;
    ::unlink(path.c_str());  // no half-written file stays behind
    return Fail("cannot write " + path);
  }

  std::string Folder() const { return folder_.empty() ? "." : folder_; }

  // A new file vestrel-YYYY-MM-DD-HHMMSS.pdf, or with -2, -3 ... when that name is taken.
  int CreateFile(const LocalTime& now, std::string& path) const {
    const std::string stamp = Timestamp("vestrel-%04d-%02d-%02d-%02d%02d%02d", now);
    for (int number = 1;; ++number) {
      path = Folder() + "/" + stamp + (number == 1 ? "" : "-" + std::to_string(number)) + ".pdf";
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0 || errno != EEXIST) return fd;
    }
  }

  bool Fail(std::string reason) {
    failure_ = std::move(reason);
    return false;
  }

  std::string folder_;
  std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterTarget> MakePdfPrinter(std::string folder) {
  return std::make_unique<PdfPrinter>(std::move(folder));
}

}  // namespace platform
