/*
 * Paints into an in-memory surface that the painter draws on and both save methods read, so a save
 * shows the latest paint.
 */
#include "platform/sdl/camera.hpp"

#include <SDL_image.h>
#include <webp/encode.h>

#include <fstream>

namespace latchkey::sdl {

// canvas_ must be declared before painter_, which is built from its raw pointer.
Camera::Camera(const Assets& assets)
    : canvas_(blankSurface(canvasWidth, canvasHeight, SDL_PIXELFORMAT_RGB888)),
      painter_(canvas_.get(), assets) {}

void Camera::paint(DrawList sprites) { painter_.paint(std::move(sprites)); }

void Camera::savePng(const std::filesystem::path& file) const {
  if (IMG_SavePNG(canvas_.get(), file.c_str()) == 0) return;
  throw std::runtime_error("could not write " + file.string() + ": " + SDL_GetError());
}

void Camera::saveSmallWebp(const std::filesystem::path& file) const {
  const Surface half = blankSurface(canvasWidth / 2, canvasHeight / 2, SDL_PIXELFORMAT_RGB888);
  SDL_SoftStretchLinear(canvas_.get(), nullptr, half.get(), nullptr);
  // WebPEncodeRGB reads three bytes a pixel in the order R, G, B, so the four-byte pixels are
  // converted first.
  const Surface rgb(
      checked(SDL_ConvertSurfaceFormat(half.get(), SDL_PIXELFORMAT_RGB24, 0), "convert a picture"));
  uint8_t* data = nullptr;
  const size_t size =
      WebPEncodeRGB(static_cast<const uint8_t*>(rgb->pixels), rgb->w, rgb->h, rgb->pitch, 50, &data);
  const Handle<uint8_t, WebPFree> encoded(data);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Size is 0 when encoding failed; the flush brings out write errors that the stream's destructor
  // would swallow.
  if (size == 0 || !out.flush()) throw std::runtime_error("could not write " + file.string());
}

}  // namespace latchkey::sdl
