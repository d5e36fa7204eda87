#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/draw_list.hpp"
#include "platform/sdl/handles.hpp"

namespace latchkey::sdl {

/// Turns sprites into textures. A picture stays while its scene lives, within a memory budget.
class TextureCache {
 public:
  struct Entry {
    /// Entries with the same key look the same.
    std::string key;
    Texture texture;
    /// Where the texture lies in the sprite's own units.
    Rect box;
    std::weak_ptr<const Picture> owner;
    long lastUse = 0;
  };

  /// A room and a close-up, each with its light, and their small parts. Only pictures on show go over it.
  static constexpr double budgetBytes = 26 * 1024 * 1024;

  TextureCache(SDL_Renderer* renderer, const Assets& assets);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  /// One entry a sprite, valid until the next call. Missing pictures are decoded side by side.
  std::vector<const Entry*> fetch(const DrawList& sprites);
  void clear();
  /// What the textures held take, spares included.
  double bytes() const;

 private:
  /// Returns whether pictures of a scene that has gone were let go.
  bool makeRoom(double bytesWanted);
  void load(const std::map<std::string, const Sprite*>& sprites);
  Texture blankTexture(Uint32 format, int w, int h) const;
  Entry letter(const std::string& key, const Lettering& lettering) const;

  SDL_Renderer* renderer_;
  const Assets& assets_;
  Handle<TTF_Font, TTF_CloseFont> font_;
  std::map<std::string, Entry> entries_;
  /// Textures whose pictures have been given up.
  std::vector<Texture> spares_;
  long uses_ = 0;
};

}  // namespace latchkey::sdl
