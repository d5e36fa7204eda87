// Draws the game's icon at the sizes that desktops ask for: latchkey-N.png for each N given, and beside it
// latchkey-N.bmp, which the window reads with SDL's own loader.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// A 32-bit bitmap with alpha, its rows top first, in straight alpha as SDL reads it.
bool writeBmp(cairo_surface_t* surface, const std::string& file) {
  // Cairo may still hold drawing back, and its pixels may be read directly only after a flush.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  // Rows are stepped by the stride, since cairo decides how many bytes a row takes.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> out;
  // Appends the low byte first, the order that BMP uses on any machine.
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  // The file header and the version 4 header together, which is also the offset of the first
  // pixel. A 16 by 16 icon has 1024 bytes of pixels and makes a file of 1146.
  constexpr std::uint32_t headers = 14 + 108;
  const auto pixels = static_cast<std::uint32_t>(4 * w * h);
  out.push_back('B');
  out.push_back('M');
  put(headers + pixels, 4);
  put(0, 4);
  put(headers, 4);
  // The version 4 header, whose masks say where alpha is.
  put(108, 4);
  put(static_cast<std::uint32_t>(w), 4);
  // A negative height tells the reader that the top row comes first; without the sign the icon
  // would stand on its head.
  put(static_cast<std::uint32_t>(-h), 4);
  put(1, 2);
  put(32, 2);
  put(3, 4);  // Bit fields.
  put(pixels, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  // Red, green, blue, alpha: the order is the format's, and the masks must agree with how each
  // pixel is packed below.
  for (const std::uint32_t mask : {0x00FF0000U, 0x0000FF00U, 0x000000FFU, 0xFF000000U}) put(mask, 4);
  put(0x73524742, 4);  // The colours are sRGB.
  // These 48 bytes fill the header up to its declared 108. They hold colour endpoints and gamma,
  // which do not count for sRGB.
  for (int i = 0; i < 12; ++i) put(0, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t pixel = 0;
      for (int i = 0; i < 4; ++i) pixel |= std::uint32_t(data[y * stride + 4 * x + i]) << (8 * i);
      const std::uint32_t alpha = pixel >> 24;
      const auto straight = [&](int shift) {
        const std::uint32_t value = pixel >> shift & 0xFF;
        // Cairo stores colours already multiplied by alpha, so this divides it out: 64 at alpha
        // 128 becomes 127. Alpha 0 would divide by zero, and the cap keeps a channel from spilling
        // into the next one.
        return (alpha == 0 ? 0 : std::min(255U, value * 255 / alpha)) << shift;
      };
      put(alpha << 24 | straight(16) | straight(8) | straight(0), 4);
    }
  }
  std::ofstream bmp(file, std::ios::binary);
  bmp.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // Flushing first brings a late write error into the result. A file that could not be opened
  // gives false as well.
  return static_cast<bool>(bmp.flush());
}

}  // namespace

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
  // Once a size fails this stays 1, even if a later size succeeds.
  int status = 0;
  for (int n = 3; n < argc; ++n) {
    const int size = std::stoi(argv[n]);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cairo = cairo_create(surface);
    // The viewport scales the drawing to the size asked for, whatever its own size.
    const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    const std::string file =
        (std::filesystem::path(argv[2]) / ("latchkey-" + std::to_string(size) + ".png")).string();
    // The steps run in this order and stop at the first failure, as both files are written from
    // the finished surface. Cutting three letters leaves the dot, so latchkey-16.png becomes
    // latchkey-16.bmp.
    if (rsvg_handle_render_document(drawing, cairo, &viewport, &error) == 0 ||
        cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS ||
        !writeBmp(surface, file.substr(0, file.size() - 3) + "bmp")) {
      std::fprintf(stderr, "latchkey-icon: could not draw %s\n", file.c_str());
      status = 1;
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  g_object_unref(drawing);
  return status;
}
