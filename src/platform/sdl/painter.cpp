#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>

namespace latchkey::sdl {
namespace {

int toPixels(double units) { return static_cast<int>(std::lround(units * pixelsPerUnit)); }

bool hidesWhatIsUnder(const Sprite& sprite) {
  return sprite.picture && sprite.picture->opaque && !sprite.glow && sprite.alpha >= 1 &&
         sprite.toStage.b == 0 && sprite.toStage.c == 0;
}

void removeHidden(DrawList& sprites) {
  std::vector<Rect> covers;
  DrawList kept;
  for (auto sprite = sprites.rbegin(); sprite != sprites.rend(); ++sprite) {
    const Rect box = sprite->toStage.mapBox(sprite->picture ? sprite->picture->box : Rect{0, 0, 1, 1});
    const Rect seen = box.intersection(stageRect);
    const auto hides = [&](const Rect& cover) { return cover.encloses(seen); };
    if (seen.empty() || std::any_of(covers.begin(), covers.end(), hides)) continue;
    if (hidesWhatIsUnder(*sprite)) covers.push_back(box);
    kept.push_back(std::move(*sprite));
  }
  sprites.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

void draw(SDL_Renderer* renderer, const Sprite& sprite, const TextureCache::Entry& entry) {
  SDL_Texture* texture = entry.texture.get();
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(std::min(sprite.alpha, 1.0) * 255)));
  SDL_SetTextureBlendMode(texture, hidesWhatIsUnder(sprite) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

  // Clips only move, turn and stretch, so the matrix comes apart into an angle and two scales.
  const Matrix& m = sprite.toStage;
  const double scaleX = std::hypot(m.a, m.b);
  const double scaleY = m.determinant() / scaleX;
  const double angle = toDegrees(std::atan2(m.b, m.a));
  const Point centre = m.map(entry.box.centre());
  const double w = entry.box.w * scaleX;
  const double h = entry.box.h * std::abs(scaleY);
  const SDL_Rect target{toPixels(centre.x - w / 2), toPixels(centre.y - h / 2), toPixels(w), toPixels(h)};
  if (std::abs(angle) < 0.01 && scaleY > 0) {
    SDL_RenderCopy(renderer, texture, nullptr, &target);
  } else {
    SDL_RenderCopyEx(renderer, texture, nullptr, &target, angle, nullptr,
                     scaleY < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
}

}  // namespace

bool Painter::paint(DrawList sprites) {
  removeHidden(sprites);
  const std::vector<const TextureCache::Entry*> entries = textures_.fetch(sprites);
  std::vector<Drawn> next;
  for (size_t i = 0; i < sprites.size(); ++i) {
    next.push_back(
        {entries[i]->key, sprites[i].toStage, sprites[i].alpha, sprites[i].toStage.mapBox(entries[i]->box)});
  }
  const Rect changed = drawn_.empty() ? stageRect : damageFor(next);
  drawn_ = std::move(next);
  if (changed.empty()) return false;

  // The margin takes in rounding and the soft edge of a turned picture.
  const Rect damage =
      Rect{changed.x - 2, changed.y - 2, changed.w + 4, changed.h + 4}.intersection(stageRect);
  const SDL_Rect clip{toPixels(damage.x), toPixels(damage.y), toPixels(damage.w), toPixels(damage.h)};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &clip);
  for (size_t i = 0; i < drawn_.size(); ++i) {
    const Rect& box = drawn_[i].bounds;
    if (Rect{box.x - 2, box.y - 2, box.w + 4, box.h + 4}.overlaps(damage)) {
      draw(renderer_, sprites[i], *entries[i]);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

void Painter::forgetEverything() {
  drawn_.clear();
  textures_.clear();
}

Rect Painter::damageFor(const std::vector<Drawn>& next) const {
  // Sprites that kept their look and their order cost nothing; every other one, old or new, is damage.
  Rect damage;
  const auto add = [&](auto from, auto to) {
    std::for_each(from, to, [&](const Drawn& gone) { damage = damage.united(gone.bounds); });
  };
  auto unmatched = drawn_.begin();
  for (const Drawn& item : next) {
    const auto same = std::find(unmatched, drawn_.end(), item);
    if (same == drawn_.end()) {
      damage = damage.united(item.bounds);
    } else {
      add(unmatched, same);
      unmatched = same + 1;
    }
  }
  add(unmatched, drawn_.end());
  return damage;
}

}  // namespace latchkey::sdl
