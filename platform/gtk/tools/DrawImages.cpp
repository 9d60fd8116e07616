// Draws the app's images as PNG files at build time: the menu icon, the
// logo, the home screen's header background and the toolbar's four arrows;
// and, with --icons, the app's icon for the desktop's icon theme, as a
// scalable SVG and a PNG for each usual size, drawn by the same code.
// Usage: fjordpost-draw-images OUTPUT_FOLDER
//        fjordpost-draw-images --icons OUTPUT_FOLDER SIZE...   (OUTPUT_FOLDER/hicolor/...)
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// The app's icon on a square of `size`: a rounded badge in the paper's blue
// with its initials and the red rule of the header, as in the app's logo.
void appIcon(cairo_t* cr, double size) {
  cairo_scale(cr, size / 128.0, size / 128.0);
  double x = 8, y = 8, side = 112, radius = 24;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + side - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + side);
  cairo_pattern_add_color_stop_rgb(gradient, 0, kPaperBlue.r, kPaperBlue.g, kPaperBlue.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, kDeepBlue.r, kDeepBlue.g, kDeepBlue.b);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  // The rule is clipped to the badge, so its ends follow the corners.
  cairo_clip(cr);
  cairo_set_source_rgb(cr, kRed.r, kRed.g, kRed.b);
  cairo_rectangle(cr, x, y + side - 22, side, 8);
  cairo_fill(cr);
  cairo_reset_clip(cr);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 72);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "fp", &extents);
  cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
  cairo_move_to(cr, 64 - extents.width / 2 - extents.x_bearing, 74);
  cairo_show_text(cr, "fp");
}

bool makeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
  }
  return !error;
}

// The icon in the layout of the hicolor theme, under the app's id.
bool drawIcons(const std::string& out, const std::vector<int>& sizes) {
  const std::string name = "no.fp.fjordpost";
  bool ok = makeFolder(out + "hicolor/scalable/apps");
  if (ok) {
    std::string file = out + "hicolor/scalable/apps/" + name + ".svg";
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), 128, 128);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    appIcon(cr, 128);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
    }
  }
  for (int size : sizes) {
    std::string folder =
        out + "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    ok = ok && makeFolder(folder) &&
         draw(folder + "/" + name + ".png", size, size, [size](cairo_t* cr) { appIcon(cr, size); });
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--icons") {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
      int size = std::atoi(argv[i]);
      if (size < 16 || size > 1024) {
        std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
        return 2;
      }
      sizes.push_back(size);
    }
    return drawIcons(std::string(argv[2]) + "/", sizes) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER | --icons OUTPUT_FOLDER SIZE...\n", argv[0]);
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
