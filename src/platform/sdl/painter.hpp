#pragma once

#include <optional>
#include <vector>

#include "platform/draw_list.hpp"
#include "platform/sdl/texture_cache.hpp"
#include "platform/sdl/turned_picture.hpp"

namespace latchkey::sdl {

inline constexpr int canvasWidth = static_cast<int>(stageRect.w) * pixelsPerUnit;
inline constexpr int canvasHeight = static_cast<int>(stageRect.h) * pixelsPerUnit;

/// Keeps the renderer's current target, canvasWidth by canvasHeight, showing a draw list. Only what changed
/// is drawn again, and what lies under an opaque picture is neither drawn nor loaded.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, const Assets& assets);

  /// Returns whether any pixel may have changed.
  bool paint(DrawList sprites);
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

  Rect damageFor(const std::vector<Drawn>& next) const;
  void draw(const Sprite& sprite, const TextureCache::Entry& entry, const SDL_Rect& clip);
  /// Draws the sprites from `from` up to `to` that reach into `within`, over black if `from` is the first.
  void drawRange(const DrawList& sprites, const std::vector<const TextureCache::Entry*>& entries, size_t from,
                 size_t to, const Rect& within);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  /// Only on the software renderer, where SDL's own turning costs the whole picture at every copy.
  std::optional<TurnedDrawing> turned_;
  std::vector<Drawn> drawn_;
  /// The lowest sprites as last drawn, composed, and where that holds.
  struct Under {
    Texture texture;
    std::vector<Drawn> looks;
    Rect valid;
  } under_;
};

}  // namespace latchkey::sdl
