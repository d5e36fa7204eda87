#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace latchkey::sdl {

template <auto Release>
struct Releaser {
  void operator()(auto* object) const { Release(object); }
};

template <typename T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;
using Texture = Handle<SDL_Texture, SDL_DestroyTexture>;
using Renderer = Handle<SDL_Renderer, SDL_DestroyRenderer>;

/// Passes on a pointer from SDL, or throws "could not <attempt>: <SDL's reason>" if it is null.
template <typename T>
T* checked(T* object, const std::string& attempt) {
  if (object == nullptr) throw std::runtime_error("could not " + attempt + ": " + SDL_GetError());
  return object;
}

inline Surface blankSurface(int w, int h, Uint32 format) {
  return Surface(checked(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), "make room for a picture"));
}

}  // namespace latchkey::sdl
