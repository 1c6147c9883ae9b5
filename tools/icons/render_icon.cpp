// Build tool: renders the program's SVG icon as a square PNG of the given size, transparent
// where the icon is, for the hicolor theme's fixed sizes.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vestrel_render_icon ICON.svg SIZE OUT.png\n";
    return 2;
  }
  const int size = std::atoi(argv[2]);
  // atoi gives 0 for text without a leading number, so such an argument is refused here too.
  if (size < 1 || size > 1024) {
    std::cerr << "vestrel_render_icon: size must be 1..1024, not " << argv[2] << "\n";
    return 2;
  }
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
  if (!handle) {
    std::cerr << "vestrel_render_icon: cannot read " << argv[1] << ": " << (error ? error->message : "?") << "\n";
    return 1;
  }
  // A new ARGB32 surface starts fully transparent, so whatever the icon does not paint stays so.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // The viewport spans the whole surface, which scales the drawing to the size asked for.
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  // From here failures set the status instead of returning, so the surface and a possible error
  // are released on every path. The surface outlives cr because it has its own reference.
  int status = 0;
  if (!drawn) {
    std::cerr << "vestrel_render_icon: cannot draw " << argv[1] << ": " << (error ? error->message : "?") << "\n";
    status = 1;
  } else if (cairo_surface_write_to_png(surface, argv[3]) != CAIRO_STATUS_SUCCESS) {
    std::cerr << "vestrel_render_icon: cannot write " << argv[3] << "\n";
    status = 1;
  }
  cairo_surface_destroy(surface);
  if (error) g_error_free(error);
  return status;
}
