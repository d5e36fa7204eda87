#include "raster.hpp"

#include <librsvg/rsvg.h>
#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "element.hpp"

namespace latchkey::bake {
namespace {

// Raise it when a change here alters the pictures, so that every one is drawn again.
constexpr int rasterVersion = 3;
constexpr Rect farthestReach{-900, -600, 1800, 1200};
constexpr double probeScale = 0.25;
constexpr double softScale = 0.5;
constexpr double eyeDistance = 520;
// A large picture is written as bands of about this many rows, each a picture of its own, so that the game
// can decode them side by side. Smaller ones gain too little to pay for the bands' own headers. A picture of
// 434 by 434 pixels decodes in 1.1 ms as four bands against 2.4 ms whole, and grows 3 %.
constexpr int rowsABand = 128;
constexpr int fewestPixelsToBand = 100'000;
constexpr int mostRowsWhole = 160;

/// Premultiplied ARGB, as cairo draws it.
struct Bitmap {
  Bitmap(const Rect& area, double pixelsToAUnit)
      : origin{std::floor(area.x), std::floor(area.y)},
        scale(pixelsToAUnit),
        w(static_cast<int>(std::ceil((area.x + area.w - origin.x) * scale))),
        h(static_cast<int>(std::ceil((area.y + area.h - origin.y) * scale))),
        pixels(static_cast<size_t>(w * h)) {}

  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y * w + x)]; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
  uint32_t under(Point p) const {
    const double x = (p.x - origin.x) * scale;
    const double y = (p.y - origin.y) * scale;
    return x >= 0 && y >= 0 && x < w && y < h ? at(static_cast<int>(x), static_cast<int>(y)) : 0;
  }

  Rect inked() const {
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (at(x, y) >> 24 == 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = y;
      }
    }
    return {origin.x + left / scale, origin.y + top / scale, (right + 1 - left) / scale,
            (bottom + 1 - top) / scale};
  }

  Point origin;
  double scale;
  int w;
  int h;
  std::vector<uint32_t> pixels;
};

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

Bitmap render(const Drawing& drawing, const Rect& area, double scale) {
  Bitmap bitmap(area, scale);
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" color-interpolation-filters="sRGB" viewBox=")" +
      toText(bitmap.origin.x) + " " + toText(bitmap.origin.y) + " " + toText(bitmap.w / scale) + " " +
      toText(bitmap.h / scale) + "\">" + drawing.content + "</svg>";
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle != nullptr) {
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, bitmap.w, bitmap.h, bitmap.w * 4);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(bitmap.w), static_cast<double>(bitmap.h)};
    rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
  }
  if (error == nullptr) return bitmap;
  const std::string message = error->message;
  g_error_free(error);
  throw Mistake({.where = drawing.where}, message);
}

/// The perspective of a swing. It works on an upright hinge; a level one is the same with x and y exchanged.
class Projection {
 public:
  Projection(const Swing& swing, Point leafCentre)
      : upright_(swing.upright), hinge_(turned(swing.hinge).x), eye_(turned(swing.vanishingPoint)) {
    across_ = std::cos(toRadians(swing.degrees));
    away_ = std::sin(toRadians(swing.degrees)) * (turned(leafCentre).x < hinge_ ? -1 : 1);
  }

  Point toScreen(Point flat) const {
    const Point p = turned(flat);
    const double reach = p.x - hinge_;
    const double size = sizeAt(reach);
    return turned({eye_.x + (hinge_ + reach * across_ - eye_.x) * size, eye_.y + (p.y - eye_.y) * size});
  }

  Point toFlat(Point screen) const {
    const Point p = turned(screen);
    const double reach = eyeDistance * (hinge_ - p.x) / ((p.x - eye_.x) * away_ - eyeDistance * across_);
    return turned({hinge_ + reach, eye_.y + (p.y - eye_.y) / sizeAt(reach)});
  }

  /// The leaf darkens as it turns from the light.
  double brightness() const { return 1 - 0.4 * std::abs(away_); }

 private:
  Point turned(Point p) const { return upright_ ? p : Point{p.y, p.x}; }
  double sizeAt(double reach) const { return eyeDistance / (eyeDistance + reach * away_); }

  bool upright_;
  double hinge_;
  Point eye_;
  double across_;
  double away_;
};

Bitmap swung(const Bitmap& flat, const Swing& swing) {
  const Rect leaf = flat.inked();
  const Projection projection(swing, leaf.centre());
  Rect area;
  for (const double x : {leaf.x, leaf.x + leaf.w}) {
    for (const double y : {leaf.y, leaf.y + leaf.h}) {
      const Point corner = projection.toScreen({x, y});
      area = area.united({corner.x - 1, corner.y - 1, 2, 2});
    }
  }

  constexpr int samples = 4;  // Each way, as the leaf is squeezed several times over.
  Bitmap result(area.intersection(farthestReach), flat.scale);
  for (int y = 0; y < result.h; ++y) {
    for (int x = 0; x < result.w; ++x) {
      std::array<double, 4> sum{};
      for (int i = 0; i < samples * samples; ++i) {
        const int row = i / samples;
        const Point screen{result.origin.x + (x + (i % samples + 0.5) / samples) / result.scale,
                           result.origin.y + (y + (row + 0.5) / samples) / result.scale};
        const uint32_t pixel = flat.under(projection.toFlat(screen));
        for (size_t channel = 0; channel < 4; ++channel) sum[channel] += pixel >> (8 * channel) & 0xFF;
      }
      for (size_t channel = 0; channel < 4; ++channel) {
        const double value = sum[channel] / (samples * samples) * (channel < 3 ? projection.brightness() : 1);
        result.at(x, y) |= static_cast<uint32_t>(value) << (8 * channel);
      }
    }
  }
  return result;
}

uint32_t unpremultiplied(uint32_t pixel) {
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0 || alpha == 255) return pixel;
  const auto channel = [&](int shift) {
    return std::min(255U, (pixel >> shift & 0xFF) * 255 / alpha) << shift;
  };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// A multiple of 16 rows, so that no band cuts through a block of the lossy coding, and bands alike in
/// height.
int bandHeight(int w, int h) {
  if (w * h < fewestPixelsToBand || h <= mostRowsWhole) return h;
  const int bands = (h + rowsABand - 1) / rowsABand;
  return ((h + bands - 1) / bands + 15) / 16 * 16;
}

/// Returns whether the picture is opaque. A large one is written as horizontal bands, each a whole WebP
/// picture, one after the other in the file.
bool writeWebp(const Bitmap& bitmap, const Rect& box, const std::filesystem::path& file) {
  WebPPicture picture;
  WebPPictureInit(&picture);
  picture.use_argb = 1;
  picture.width = static_cast<int>(std::lround(box.w * bitmap.scale));
  picture.height = static_cast<int>(std::lround(box.h * bitmap.scale));
  if (WebPPictureAlloc(&picture) == 0) throw std::bad_alloc();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Point centre{box.x + (x + 0.5) / bitmap.scale, box.y + (y + 0.5) / bitmap.scale};
      picture.argb[y * picture.argb_stride + x] = unpremultiplied(bitmap.under(centre));
    }
  }
  const bool opaque = WebPPictureHasTransparency(&picture) == 0;

  WebPConfig config;
  WebPConfigPreset(&config, WEBP_PRESET_PICTURE, 90);
  config.method = 3;
  config.use_sharp_yuv = 1;
  config.lossless = bitmap.scale < pixelsPerUnit ? 1 : 0;  // Stretching would magnify any flaw.
  std::ofstream out(file, std::ios::binary);
  picture.custom_ptr = &out;
  picture.writer = [](const uint8_t* data, size_t size, const WebPPicture* from) {
    auto& stream = *static_cast<std::ofstream*>(from->custom_ptr);
    return stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size)) ? 1 : 0;
  };
  bool written = true;
  const int rows = bandHeight(picture.width, picture.height);
  for (int top = 0; written && top < picture.height; top += rows) {
    WebPPicture band;
    WebPPictureInit(&band);
    written =
        WebPPictureView(&picture, 0, top, picture.width, std::min(rows, picture.height - top), &band) != 0 &&
        WebPEncode(&config, &band) != 0;
    WebPPictureFree(&band);
  }
  written = written && out.flush();
  WebPPictureFree(&picture);
  if (!written) throw std::runtime_error("could not write " + file.string());
  return opaque;
}

}  // namespace

std::string Drawing::key() const {
  std::string all = content;
  const auto add = [&](std::initializer_list<double> numbers) {
    for (const double number : numbers) all += " " + toText(number);
  };
  add({rasterVersion});
  if (soft) add({softScale});
  if (crop) add({crop->x, crop->y, crop->w, crop->h});
  if (swing) {
    add({swing->upright ? 1.0 : 0.0, swing->degrees, swing->hinge.x, swing->hinge.y, swing->vanishingPoint.x,
         swing->vanishingPoint.y});
  }
  const std::unique_ptr<char, decltype(&g_free)> digest(
      g_compute_checksum_for_string(G_CHECKSUM_SHA1, all.c_str(), -1), g_free);
  return {digest.get(), 16};
}

Rastered rasterise(const Drawing& drawing, const std::filesystem::path& file) {
  // Every filter costs as much as the whole canvas, so a rough pass first finds how little of it is needed.
  // The margin lets a blur reach in from beyond the crop.
  const Rect reach = drawing.crop ? grown(*drawing.crop, 8) : farthestReach;
  const Rect rough = render(drawing, reach, probeScale).inked();
  if (rough.empty()) return {};

  Bitmap bitmap =
      render(drawing, grown(rough, 8).intersection(reach), drawing.soft ? softScale : pixelsPerUnit);
  if (drawing.swing && drawing.swing->degrees != 0) bitmap = swung(bitmap, *drawing.swing);
  const Rect box = bitmap.inked().intersection(drawing.crop.value_or(farthestReach));
  if (box.empty()) return {};
  return {box, writeWebp(bitmap, box, file)};
}

}  // namespace latchkey::bake
