#include "platform/sdl/camera.hpp"

#include <SDL_image.h>

namespace latchkey::sdl {
namespace {

void checkWritten(int result, const std::filesystem::path& file) {
  if (result != 0) throw std::runtime_error("could not write " + file.string() + ": " + SDL_GetError());
}

}  // namespace

Camera::Camera(const Assets& assets)
    : canvas_(blankSurface(canvasWidth, canvasHeight, SDL_PIXELFORMAT_RGB888)),
      renderer_(checked(SDL_CreateSoftwareRenderer(canvas_.get()), "start drawing")),
      painter_(renderer_.get(), assets) {}

void Camera::paint(DrawList sprites) {
  painter_.paint(std::move(sprites));
  SDL_RenderFlush(renderer_.get());
}

void Camera::savePng(const std::filesystem::path& file) const {
  checkWritten(IMG_SavePNG(canvas_.get(), file.c_str()), file);
}

void Camera::saveSmallJpeg(const std::filesystem::path& file) const {
  const Surface small = blankSurface(canvasWidth / 2, canvasHeight / 2, SDL_PIXELFORMAT_RGB888);
  SDL_SoftStretchLinear(canvas_.get(), nullptr, small.get(), nullptr);
  checkWritten(IMG_SaveJPG(small.get(), file.c_str(), 72), file);
}

std::filesystem::path assetsBesideProgram() {
  const Handle<char, SDL_free> folder(checked(SDL_GetBasePath(), "find the program's folder"));
  return std::filesystem::path(folder.get()) / "assets";
}

}  // namespace latchkey::sdl
