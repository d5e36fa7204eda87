#pragma once

#include <vector>

#include "platform/draw_list.hpp"
#include "platform/sdl/texture_cache.hpp"

namespace latchkey::sdl {

inline constexpr int canvasWidth = static_cast<int>(stageRect.w) * pixelsPerUnit;
inline constexpr int canvasHeight = static_cast<int>(stageRect.h) * pixelsPerUnit;

/// Keeps the renderer's current target, canvasWidth by canvasHeight, showing a draw list. Only what changed
/// is drawn again, and what lies under an opaque picture is neither drawn nor loaded.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, const Assets& assets) : renderer_(renderer), textures_(renderer, assets) {}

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

  SDL_Renderer* renderer_;
  TextureCache textures_;
  std::vector<Drawn> drawn_;
};

}  // namespace latchkey::sdl
