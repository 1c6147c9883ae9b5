#include "tools/databuild/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace databuild {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

std::string TakeMessage(GError* error, const char* what) {
  std::string message = what;
  if (error) {
    message += ": ";
    message += error->message;
    g_error_free(error);
  }
  return message;
}

// Where the document goes on the surface: drawn scaled into the rectangle (x, y, w, h) of the
// surface's pixels (a fraction of a pixel is fine) and cut off at the clip rectangle.
struct Placement {
  double x, y, w, h;
  int clip_x, clip_y, clip_w, clip_h;
};

// Stretched into the clip rectangle, or scaled by one factor to cover it and centred in it.
Placement Place(int x, int y, int w, int h, double own_width, double own_height, bool keep_shape) {
  if (!keep_shape)
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h), x, y, w, h};
  const double scale = std::max(w / own_width, h / own_height);
  const double drawn_w = own_width * scale, drawn_h = own_height * scale;
  return {x + (w - drawn_w) / 2, y + (h - drawn_h) / 2, drawn_w, drawn_h, x, y, w, h};
}

// Draws the document into the rectangle (x, y, w, h) of a fresh opaque surface.
RgbaImage Render(const std::string& svg, int width, int height, int x, int y, int w, int h, bool keep_shape) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle) throw std::runtime_error(TakeMessage(error, "librsvg cannot read the document"));
  gdouble own_width = 0, own_height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &own_width, &own_height) || own_width <= 0 ||
      own_height <= 0) {
    throw std::runtime_error("the document has no size in pixels (width, height or viewBox)");
  }

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), kBackdrop[0] / 255.0, kBackdrop[1] / 255.0, kBackdrop[2] / 255.0);
  cairo_paint(cr.get());
  const Placement at = Place(x, y, w, h, own_width, own_height, keep_shape);
  cairo_rectangle(cr.get(), at.clip_x, at.clip_y, at.clip_w, at.clip_h);
  cairo_clip(cr.get());
  cairo_translate(cr.get(), at.x, at.y);
  cairo_scale(cr.get(), at.w / own_width, at.h / own_height);
  const RsvgRectangle viewport{0, 0, own_width, own_height};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
    throw std::runtime_error(TakeMessage(error, "librsvg cannot draw the document"));
  }
  cr.reset();
  cairo_surface_flush(surface.get());

  // Cairo keeps premultiplied native-endian ARGB words; the backdrop makes every pixel opaque.
  RgbaImage image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int row = 0; row < height; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
    uint8_t* out = image.rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
    for (int col = 0; col < width; ++col) {
      const uint32_t argb = in[col];
      out[4 * col + 0] = static_cast<uint8_t>(argb >> 16);
      out[4 * col + 1] = static_cast<uint8_t>(argb >> 8);
      out[4 * col + 2] = static_cast<uint8_t>(argb);
      out[4 * col + 3] = 255;
    }
  }
  return image;
}

}  // namespace

RgbaImage RenderSvg(const std::string& svg, int width, int height) {
  return Render(svg, width, height, 0, 0, width, height, false);
}

RgbaImage RenderSvgFramed(const std::string& svg, int width, int height, int border) {
  return Render(svg, width, height, border, border, width - 2 * border, height - 2 * border, true);
}

}  // namespace databuild
