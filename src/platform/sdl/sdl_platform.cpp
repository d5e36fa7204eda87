/*
 * Joins window, sound and network watching into one platform, and finds the assets folder.
 */
#include "platform/sdl/sdl_platform.hpp"

namespace latchkey::sdl {

// The window is built first: it starts SDL, whose event queue the watcher posts to.
SdlPlatform::SdlPlatform(Setup setup, bool fullscreen, const std::function<void()>& meanwhile)
    : Platform(std::move(setup)),
      window_(assets(), fullscreen, meanwhile),
      mixer_(assets(), logToStandardError),
      networkWatcher_(Window::postNetworkChange),
      generator_(std::random_device()()) {}

// Returns at once; Window::translate later turns the queued event into deactivate, then quit.
void SdlPlatform::exit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void SdlPlatform::launchBrowser(const std::string& link) {
  if (SDL_OpenURL(link.c_str()) != 0) log("could not open " + link + ": " + SDL_GetError());
}

std::filesystem::path assetsBesideProgram() {
  const Handle<char, SDL_free> folder(checked(SDL_GetBasePath(), "find the program's folder"));
  const std::filesystem::path program = folder.get();
  std::error_code ignored;
  if (auto built = program / "assets"; exists(built, ignored)) return built;
  // SDL's path ends in a separator, which the first parent_path strips: /usr/bin/ becomes
  // /usr/bin, then /usr.
  if (auto installed = program.parent_path().parent_path() / "share/latchkey/assets";
      exists(installed, ignored)) {
    return installed;
  }
  // Neither was found, so this path may not exist.
  return program / "assets";
}

}  // namespace latchkey::sdl
