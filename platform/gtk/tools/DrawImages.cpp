// Draws the app's images as PNG files at build time: the menu icon, the
// logo, the home screen's header background and the toolbar's four arrows.
// Usage: fjordpost-draw-images OUTPUT_FOLDER
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kPaperBlue{0.043, 0.239, 0.431};
constexpr Rgb kDeepBlue{0.027, 0.165, 0.302};
constexpr Rgb kRed{0.784, 0.063, 0.180};
constexpr Rgb kGrey{0.604, 0.604, 0.604};

bool draw(const std::string& file, int width, int height,
          const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
  }
  return ok;
}

void menuIcon(cairo_t* cr) {
  cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y : {6.5, 12.0, 17.5}) {
    cairo_move_to(cr, 3, y);
    cairo_line_to(cr, 21, y);
  }
  cairo_stroke(cr);
}

void logo(cairo_t* cr) {
  // A white badge with the paper's initials, then its name.
  cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
  double x = 4, y = 8, size = 28, radius = 6;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + size - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + size - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 17);
  cairo_set_source_rgb(cr, kPaperBlue.r, kPaperBlue.g, kPaperBlue.b);
  cairo_move_to(cr, x + 3.5, y + 20.5);
  cairo_show_text(cr, "fp");
  cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
  cairo_set_font_size(cr, 15);
  cairo_move_to(cr, x + size + 5, y + 19.5);
  cairo_show_text(cr, "Fjordpost");
}

void headerBackground(cairo_t* cr) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 64);
  cairo_pattern_add_color_stop_rgb(gradient, 0, kPaperBlue.r, kPaperBlue.g, kPaperBlue.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, kDeepBlue.r, kDeepBlue.g, kDeepBlue.b);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  // A thin red rule at the foot, the paper's accent.
  cairo_set_source_rgb(cr, kRed.r, kRed.g, kRed.b);
  cairo_rectangle(cr, 0, 62, 320, 2);
  cairo_fill(cr);
}

void chevron(cairo_t* cr, Rgb colour, bool pointsBack) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  double tip = pointsBack ? 8 : 16;
  double tail = pointsBack ? 16 : 8;
  cairo_move_to(cr, tail, 4);
  cairo_line_to(cr, tip, 12);
  cairo_line_to(cr, tail, 20);
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::string out = std::string(argv[1]) + "/";
  bool ok = true;
  ok &= draw(out + "menu_white.png", 24, 24, menuIcon);
  ok &= draw(out + "fp.png", 120, 44, logo);
  ok &= draw(out + "navBarHomeBg.png", 320, 64, headerBackground);
  ok &= draw(out + "back_thin_red.png", 24, 24, [](cairo_t* cr) { chevron(cr, kRed, true); });
  ok &= draw(out + "back_thin_grey.png", 24, 24, [](cairo_t* cr) { chevron(cr, kGrey, true); });
  ok &= draw(out + "forward_thin_red.png", 24, 24, [](cairo_t* cr) { chevron(cr, kRed, false); });
  ok &= draw(out + "forward_thin_grey.png", 24, 24, [](cairo_t* cr) { chevron(cr, kGrey, false); });
  return ok ? 0 : 1;
}
