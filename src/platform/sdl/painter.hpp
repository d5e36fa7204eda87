#pragma once

#include <optional>
#include <vector>

#include "platform/draw_list.hpp"
#include "platform/sdl/compositor.hpp"
#include "platform/sdl/texture_cache.hpp"

namespace latchkey::sdl {

inline constexpr int canvasWidth = static_cast<int>(stageRect.w) * pixelsPerUnit;
inline constexpr int canvasHeight = static_cast<int>(stageRect.h) * pixelsPerUnit;

/// Keeps a canvas, canvasWidth by canvasHeight, showing a draw list. Only what changed is drawn again, and
/// what lies under an opaque picture is neither drawn nor loaded.
class Painter {
 public:
  /// Draws through the renderer, into its current target.
  Painter(SDL_Renderer* renderer, const Assets& assets);
  /// Draws into the surface's pixels itself, on several threads, and its lines through a software renderer.
  Painter(SDL_Surface* canvas, const Assets& assets);

  /// Returns the canvas pixels that may have changed, empty if none.
  SDL_Rect paint(DrawList sprites);
  /// Lays the canvas, stretched smoothly over `box` of `screen`, within `region`. Only when drawing on a
  /// surface.
  void showOn(SDL_Surface* screen, const SDL_Rect& box, const SDL_Rect& region);
  /// For when the device has lost its textures.
  void forgetEverything();
  const TextureCache& textures() const { return textures_; }

 private:
  /// It holds no sprite, which would keep a room that has been left alive.
  struct Drawn {
    std::string look;
    Matrix toStage;
    double alpha = 1;
    Rect bounds;

    friend bool operator==(const Drawn&, const Drawn&) = default;
  };

  /// Where sprites are drawn: the renderer's target, or else a surface of the painter's own and the
  /// renderer that draws lines on it.
  struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* lines = nullptr;
  };

  Rect damageFor(const std::vector<Drawn>& next) const;
  void draw(const Sprite& sprite, const TextureCache::Entry& entry);
  /// Draws the sprites from `from` up to `to` that reach into `within`, over black if `from` is the first.
  void drawRange(const DrawList& sprites, const std::vector<const TextureCache::Entry*>& entries, size_t from,
                 size_t to, const Rect& within, const Target& target);
  /// Keeps the sprites up to `under` composed, and puts them back within `damage`.
  void restoreUnder(const DrawList& sprites, const std::vector<const TextureCache::Entry*>& entries,
                    size_t under, const Rect& damage);

  /// Only when drawing on a surface.
  SDL_Surface* canvas_ = nullptr;
  Renderer ownRenderer_;
  std::optional<Compositor> compositor_;
  SDL_Renderer* renderer_;
  TextureCache textures_;
  std::vector<Drawn> drawn_;
  /// The lowest sprites as last drawn, composed, and where that holds: in a texture, or on a surface.
  struct Under {
    Texture texture;
    Surface surface;
    Renderer lines;
    std::vector<Drawn> looks;
    Rect valid;
  } under_;
};

}  // namespace latchkey::sdl
