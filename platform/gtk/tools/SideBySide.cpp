// Puts two screenshots side by side in one small PNG, each scaled to the
// same height: the README's picture of the app (scripts/readme-picture).
// Usage: fjordpost-side-by-side OUTPUT.png HEIGHT LEFT.png RIGHT.png
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kGap = 12;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s OUTPUT.png HEIGHT LEFT.png RIGHT.png\n", argv[0]);
    return 2;
  }
  int height = std::atoi(argv[2]);
  if (height < 16 || height > 4096) {
    std::fprintf(stderr, "not a height: %s\n", argv[2]);
    return 2;
  }
  cairo_surface_t* images[2] = {cairo_image_surface_create_from_png(argv[3]),
                                cairo_image_surface_create_from_png(argv[4])};
  double scales[2] = {0, 0};
  int width = kGap;
  for (int i = 0; i < 2; ++i) {
    if (cairo_surface_status(images[i]) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_height(images[i]) <= 0) {
      std::fprintf(stderr, "cannot read %s\n", argv[3 + i]);
      return 1;
    }
    scales[i] = static_cast<double>(height) / cairo_image_surface_get_height(images[i]);
    width += static_cast<int>(cairo_image_surface_get_width(images[i]) * scales[i] + 0.5);
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(out);
  double x = 0;
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    cairo_scale(cr, scales[i], scales[i]);
    cairo_set_source_surface(cr, images[i], 0, 0);
    // A smooth filter: the pictures shrink to about a half.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    x += cairo_image_surface_get_width(images[i]) * scales[i] + kGap;
    cairo_surface_destroy(images[i]);
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(out, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
  }
  return ok ? 0 : 1;
}
