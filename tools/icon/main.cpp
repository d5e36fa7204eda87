// Draws the game's icon at the sizes that desktops ask for: latchkey-N.png for each N given.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: latchkey-icon DRAWING FOLDER SIZE...\n");
    return 2;
  }
  GError* error = nullptr;
  RsvgHandle* drawing = rsvg_handle_new_from_file(argv[1], &error);
  if (drawing == nullptr) {
    std::fprintf(stderr, "latchkey-icon: %s\n", error->message);
    return 1;
  }
  std::filesystem::create_directories(argv[2]);
  int status = 0;
  for (int n = 3; n < argc; ++n) {
    const int size = std::stoi(argv[n]);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    const std::string file =
        (std::filesystem::path(argv[2]) / ("latchkey-" + std::to_string(size) + ".png")).string();
    if (rsvg_handle_render_document(drawing, cairo, &viewport, &error) == 0 ||
        cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "latchkey-icon: could not draw %s\n", file.c_str());
      status = 1;
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  g_object_unref(drawing);
  return status;
}
