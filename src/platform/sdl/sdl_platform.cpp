#include "platform/sdl/sdl_platform.hpp"

namespace latchkey::sdl {

SdlPlatform::SdlPlatform(Setup setup, bool fullscreen)
    : Platform(std::move(setup)),
      window_(assets(), fullscreen),
      mixer_(assets(), logToStandardError),
      networkWatcher_(Window::postNetworkChange),
      generator_(std::random_device()()) {}

void SdlPlatform::exit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void SdlPlatform::launchBrowser(const std::string& link) {
  if (SDL_OpenURL(link.c_str()) != 0) log("could not open " + link + ": " + SDL_GetError());
}

}  // namespace latchkey::sdl
