/*
 * Redraws only the part of the stage that differs from the previous picture. The sprite list loses
 * what is hidden, gets its textures and is compared with the list drawn last; the box of
 * differences is then filled from a stored composition of the lower sprites, with the others drawn
 * on top. Pictures and strokes go through an SDL renderer, or, for a painter built on a surface,
 * through the compositor and a software renderer in turn. The last list and the stored layer carry
 * over between paints until they are forgotten.
 */
#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace latchkey::sdl {
namespace {

int toPixels(double units) { return static_cast<int>(std::lround(units * pixelsPerUnit)); }

/// In the sprite's own units, with room for a glow.
Rect ownBox(const Sprite& sprite) {
  if (sprite.picture) return sprite.picture->box;
  if (!sprite.stroke) return {0, 0, 1, 1};
  const Rect box = sprite.stroke->box();
  const double scale = std::sqrt(std::abs(sprite.toStage.determinant()));
  // The blur is in stage units, so it is divided by the sprite's mean scale: a blur of 6 at scale
  // 2 gives a margin of 1 + 3 = 4. The lower bound avoids a division by zero for a flattened
  // sprite.
  const double margin = 1 + (sprite.glow ? sprite.glow->blur : 0) / std::max(scale, 1e-9);
  return {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
}

// Takes the place of a texture's key when damageFor compares sprites. The matrix and the sprite's
// own alpha are left out, as Drawn holds them separately.
std::string strokeKey(const Sprite& sprite) {
  const Stroke& stroke = *sprite.stroke;
  std::string key = "stroke " + std::to_string(stroke.style.width) + ' ' +
                    std::to_string(stroke.style.colour) + ' ' + std::to_string(stroke.style.alpha);
  if (sprite.glow) {
    key += " glow " + std::to_string(sprite.glow->colour) + ' ' + std::to_string(sprite.glow->blur) + ' ' +
           std::to_string(sprite.glow->strength);
  }
  for (const Point& p : stroke.points) key += ' ' + std::to_string(p.x) + ',' + std::to_string(p.y);
  return key;
}

SDL_Vertex vertex(Point at, SDL_Color colour, double alpha) {
  // Clamped first, as a value past 255 would wrap in the byte: 0.35 of 255 becomes 89.
  colour.a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * colour.a));
  return {{static_cast<float>(at.x), static_cast<float>(at.y)}, colour, {0, 0}};
}

/// Appends the triangles of a band that runs along the line from `inner` to `outer` away from it, its
/// opacity going from `innerAlpha` to `outerAlpha`, with round ends and joins. An inner 0 fills the core.
void addBand(std::vector<SDL_Vertex>& out, const std::vector<Point>& line, double inner, double outer,
             SDL_Color colour, double innerAlpha, double outerAlpha) {
  // Two triangles, abc and acd. Each alpha belongs to one edge, ab or cd, and the renderer shades
  // between them.
  const auto quad = [&](Point a, Point b, Point c, Point d, double alphaAB, double alphaCD) {
    for (const auto& [at, alpha] :
         {std::pair{a, alphaAB}, {b, alphaAB}, {c, alphaCD}, {a, alphaAB}, {c, alphaCD}, {d, alphaCD}}) {
      out.push_back(vertex(at, colour, alpha));
    }
  };
  const auto along = [](Point p, Point n, double by) { return Point{p.x + n.x * by, p.y + n.y * by}; };
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Point p = line[i];
    const Point q = line[i + 1];
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    // Equal neighbours give no direction and would divide by zero; the rings below still cover
    // them.
    if (length == 0) continue;
    // The unit normal: from (0, 0) to (10, 0) it is (0, 1). The loop takes it to both sides of the
    // line.
    const Point n{(p.y - q.y) / length, (q.x - p.x) / length};
    for (const double side : {1.0, -1.0}) {
      const Point m{n.x * side, n.y * side};
      quad(along(p, m, inner), along(q, m, inner), along(q, m, outer), along(p, m, outer), innerAlpha,
           outerAlpha);
    }
  }
  // The joins and ends, as rings round every point.
  constexpr int steps = 20;
  // With an inner of 0, each piece shrinks to a wedge from the centre and the ring becomes a full
  // disc, so a line of a single point shows as a dot.
  for (const Point& p : line) {
    for (int k = 0; k < steps; ++k) {
      const double a = 2 * M_PI * k / steps;
      const double b = 2 * M_PI * (k + 1) / steps;
      const Point u{std::cos(a), std::sin(a)};
      const Point v{std::cos(b), std::sin(b)};
      quad(along(p, u, inner), along(p, v, inner), along(p, v, outer), along(p, u, outer), innerAlpha,
           outerAlpha);
    }
  }
}

void drawStroke(SDL_Renderer* renderer, const Sprite& sprite) {
  const Stroke& stroke = *sprite.stroke;
  const Matrix toPixels = Matrix::scaling(pixelsPerUnit, pixelsPerUnit) * sprite.toStage;
  std::vector<Point> line;
  for (const Point& p : stroke.points) line.push_back(toPixels.map(p));
  // Scaled by the mean of both directions, so the width stays even along the line: a stretch of 4
  // by 1 doubles it.
  const double half = stroke.style.width * std::sqrt(std::abs(toPixels.determinant())) / 2;
  std::vector<SDL_Vertex> triangles;
  if (sprite.glow) {
    // Near the look of a picture's glow, whose outline is blurred and then made stronger.
    const Glow& glow = *sprite.glow;
    const std::uint32_t c = glow.colour;
    const SDL_Color colour{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255};
    const double blur = std::max(glow.blur * pixelsPerUnit, 1.0);
    // A line thin against its blur glows more faintly: a half width of 2 and a blur of 8 give 2 *
    // 2 / 8 + 0.25 = 0.75 of the strength. The cap at 1 comes before the sprite's own alpha, so
    // fading works on strong glows too.
    const double peak = std::min(1.0, glow.strength * std::min(1.0, 2 * half / blur + 0.25)) * sprite.alpha;
    // Full strength across the line itself, down to 35% halfway through the blur, and nothing at
    // its end. Each band starts at the alpha where the one before it ended, so no step shows.
    addBand(triangles, line, 0, half, colour, peak, peak);
    addBand(triangles, line, half, half + blur / 2, colour, peak, peak * 0.35);
    addBand(triangles, line, half + blur / 2, half + blur, colour, peak * 0.35, 0);
  } else {
    const std::uint32_t c = stroke.style.colour;
    const SDL_Color colour{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255};
    const double alpha = std::min(stroke.style.alpha, 1.0) * sprite.alpha;
    // A soft pixel at the rim stands in for smoothing.
    addBand(triangles, line, 0, std::max(half - 0.5, 0.0), colour, alpha, alpha);
    // With a half width of 3, the line is solid to 2.5 pixels and fades out at 3.5.
    addBand(triangles, line, std::max(half - 0.5, 0.0), half + 0.5, colour, alpha, 0);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
}

/// Out to whole pixels, so that parts of the screen drawn apart meet without a seam.
Rect onPixels(const Rect& box) {
  const auto down = [](double units) { return std::floor(units * pixelsPerUnit) / pixelsPerUnit; };
  const auto up = [](double units) { return std::ceil(units * pixelsPerUnit) / pixelsPerUnit; };
  const double x = down(box.x);
  const double y = down(box.y);
  // The size follows from the rounded far edge: at 2 pixels a unit, an x of 1.3 and a width of 1
  // become 1 to 2.5, a width of 1.5.
  return {x, y, up(box.x + box.w) - x, up(box.y + box.h) - y};
}

/// Covers a third of the stage or more.
bool isLarge(const Rect& bounds) {
  // Only the part on the stage counts, however far the picture reaches beyond it.
  const Rect seen = bounds.intersection(stageRect);
  return seen.w * seen.h * 3 >= stageRect.w * stageRect.h;
}

// A turned or slanted picture leaves corners of its box open, so it cannot count as a cover.
// Drawing uses the same test to do without blending.
bool hidesWhatIsUnder(const Sprite& sprite) {
  return sprite.picture && sprite.picture->opaque && !sprite.glow && sprite.alpha >= 1 &&
         sprite.toStage.b == 0 && sprite.toStage.c == 0;
}

void removeHidden(DrawList& sprites) {
  std::vector<Rect> covers;
  DrawList kept;
  // From the top down, so that covers holds only sprites that lie above the one being tested.
  for (auto sprite = sprites.rbegin(); sprite != sprites.rend(); ++sprite) {
    const Rect box = sprite->toStage.mapBox(ownBox(*sprite));
    const Rect seen = box.intersection(stageRect);
    const auto hides = [&](const Rect& cover) { return cover.encloses(seen); };
    // One cover must hide the sprite by itself; two that hide it only together leave it in.
    // Sprites off the stage go as well.
    if (seen.empty() || std::any_of(covers.begin(), covers.end(), hides)) continue;
    if (hidesWhatIsUnder(*sprite)) covers.push_back(box);
    kept.push_back(std::move(*sprite));
  }
  // Kept from top to bottom, so it is turned round to the order of painting.
  sprites.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

/// Locks the texture, whose pixels on the software renderer are its own.
std::optional<Placed> placed(const Sprite& sprite, const TextureCache::Entry& entry) {
  SDL_Texture* texture = entry.texture.get();
  void* pixels = nullptr;
  int pitch = 0;
  Uint32 format = 0;
  int w = 0;
  int h = 0;
  // The texture stays locked when this returns a value, since the result points at its pixels;
  // drawRange unlocks it after composing.
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return std::nullopt;
  SDL_QueryTexture(texture, &format, nullptr, &w, &h);
  // Read from the right: texture pixels are scaled to the size of the box, moved to its corner,
  // placed on the stage and turned into canvas pixels.
  const Matrix toCanvas = Matrix::scaling(pixelsPerUnit, pixelsPerUnit) * sprite.toStage *
                          Matrix::translation({entry.box.x, entry.box.y}) *
                          Matrix::scaling(entry.box.w / w, entry.box.h / h);
  return Placed{{static_cast<const Uint32*>(pixels), w, h, pitch / 4, format == SDL_PIXELFORMAT_RGB888},
                toCanvas,
                sprite.alpha};
}

SDL_Rect pixelsOf(const Rect& within) {
  return {toPixels(within.x), toPixels(within.y), toPixels(within.w), toPixels(within.h)};
}

}  // namespace

void Painter::draw(const Sprite& sprite, const TextureCache::Entry& entry) {
  SDL_Texture* texture = entry.texture.get();
  // Clips only move, turn and stretch, so the matrix comes apart into an angle and two scales.
  const Matrix& m = sprite.toStage;
  const double scaleX = std::hypot(m.a, m.b);
  // The determinant carries the sign, so a mirrored sprite gets a negative scaleY. With a = -1 and
  // d = 1, the scales are 1 and -1 and the angle is 180: a mirror image from left to right, done
  // as a half turn and a vertical flip.
  const double scaleY = m.determinant() / scaleX;
  const double angle = toDegrees(std::atan2(m.b, m.a));
  const bool straight = std::abs(angle) < 0.01 && scaleY > 0;
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(std::min(sprite.alpha, 1.0) * 255)));
  SDL_SetTextureBlendMode(texture, hidesWhatIsUnder(sprite) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // SDL turns the target about its centre, so the centre is what gets mapped, and the unturned box
  // is laid round it.
  const Point centre = m.map(entry.box.centre());
  const double w = entry.box.w * scaleX;
  const double h = entry.box.h * std::abs(scaleY);
  const SDL_Rect target{toPixels(centre.x - w / 2), toPixels(centre.y - h / 2), toPixels(w), toPixels(h)};
  if (straight) {
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
  } else {
    SDL_RenderCopyEx(renderer_, texture, nullptr, &target, angle, nullptr,
                     scaleY < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
}

Painter::Painter(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer), textures_(renderer, assets) {}

// The renderer comes from ownRenderer_ and the textures from the renderer, so these members must
// be declared in that order.
Painter::Painter(SDL_Surface* canvas, const Assets& assets)
    : canvas_(canvas),
      ownRenderer_(checked(SDL_CreateSoftwareRenderer(canvas), "start drawing")),
      compositor_(std::in_place),
      renderer_(ownRenderer_.get()),
      textures_(renderer_, assets) {}

SDL_Rect Painter::paint(DrawList sprites) {
  removeHidden(sprites);
  // Strokes are drawn as they come, and need no texture.
  DrawList textured;
  std::copy_if(sprites.begin(), sprites.end(), std::back_inserter(textured),
               [](const Sprite& sprite) { return !sprite.stroke; });
  const std::vector<const TextureCache::Entry*> fetched = textures_.fetch(textured);
  std::vector<const TextureCache::Entry*> entries;
  std::vector<Drawn> next;
  // `t` counts textured sprites only, as strokes have no place in `fetched`: in picture, stroke,
  // picture, the third sprite takes fetched[1].
  for (size_t i = 0, t = 0; i < sprites.size(); ++i) {
    const Sprite& sprite = sprites[i];
    if (sprite.stroke) {
      entries.push_back(nullptr);
      next.push_back(
          {strokeKey(sprite), sprite.toStage, sprite.alpha, sprite.toStage.mapBox(ownBox(sprite))});
    } else {
      entries.push_back(fetched[t++]);
      next.push_back({entries[i]->key, sprite.toStage, sprite.alpha, sprite.toStage.mapBox(entries[i]->box)});
    }
  }
  // With nothing drawn before, as after forgetEverything, there is nothing to compare with and the
  // whole stage is damage.
  const Rect changed = drawn_.empty() ? stageRect : damageFor(next);
  // Replaced before any drawing, as restoreUnder and drawRange use drawn_ with the same indexes as
  // `sprites` and `entries`.
  drawn_ = std::move(next);
  if (changed.empty()) return {};

  // The margin takes in rounding and the soft edge of a turned picture.
  const Rect damage =
      onPixels(Rect{changed.x - 2, changed.y - 2, changed.w + 4, changed.h + 4}).intersection(stageRect);

  // Everything up to the topmost large picture, a backdrop or a veil, is kept composed beneath the rest.
  size_t under = 0;
  // Runs to the end to find the topmost: with backdrop, small picture, veil, small picture,
  // `under` is 3. Strokes have no entry and never count as large.
  for (size_t i = 0; i < drawn_.size(); ++i) {
    if (entries[i] != nullptr && isLarge(drawn_[i].bounds)) under = i + 1;
  }
  // Not for the first picture, which it would only delay: from the first that is drawn in part.
  if (under > 0 && !under_.texture && !under_.surface && damage != stageRect) {
    if (canvas_ != nullptr) {
      under_.surface = blankSurface(canvasWidth, canvasHeight, SDL_PIXELFORMAT_RGB888);
      under_.lines.reset(checked(SDL_CreateSoftwareRenderer(under_.surface.get()), "start drawing"));
    } else {
      under_.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                             canvasWidth, canvasHeight));
    }
  }
  if (under > 0 && (under_.texture || under_.surface)) {
    restoreUnder(sprites, entries, under, damage);
  } else {
    // With no stored layer, drawing starts from the bottom, and a start of 0 also makes drawRange
    // lay black first.
    under = 0;
  }
  drawRange(sprites, entries, under, drawn_.size(), damage, {canvas_, renderer_});
  // The drawing above leaves its clip set, which would cut off whatever is drawn next.
  if (canvas_ == nullptr) SDL_RenderSetClipRect(renderer_, nullptr);
  return pixelsOf(damage);
}

void Painter::restoreUnder(const DrawList& sprites, const std::vector<const TextureCache::Entry*>& entries,
                           size_t under, const Rect& damage) {
  const std::vector<Drawn> looks(drawn_.begin(), drawn_.begin() + static_cast<std::ptrdiff_t>(under));
  // Fresh looks are composed only where they show; known ones grow to take in the damage.
  std::vector<Rect> missing{damage};
  // With the same sprites beneath, the stored layer is right within `valid`, and only the rest of
  // the grown box is composed: if it spans 0 to 50 and the damage 40 to 80, both at full height,
  // just 50 to 80 is drawn. `valid` stays a single box, so a gap between the two is filled as
  // well.
  if (looks == under_.looks) {
    const Rect grown = under_.valid.united(damage);
    missing = grown.without(under_.valid);
    under_.valid = grown;
  } else {
    under_.looks = looks;
    under_.valid = damage;
  }
  const SDL_Rect clip = pixelsOf(damage);
  if (under_.surface) {
    for (const Rect& part : missing) {
      drawRange(sprites, entries, 0, under, part, {under_.surface.get(), under_.lines.get()});
    }
    compositor_->copy(Canvas::of(under_.surface.get()), Canvas::of(canvas_), clip);
    return;
  }
  // Remembered because the canvas may itself be a texture, not the window.
  SDL_Texture* canvas = SDL_GetRenderTarget(renderer_);
  if (!missing.empty()) {
    SDL_SetRenderTarget(renderer_, under_.texture.get());
    for (const Rect& part : missing) drawRange(sprites, entries, 0, under, part, {});
    SDL_SetRenderTarget(renderer_, canvas);
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  // The layer is a finished bottom, so it replaces the old pixels instead of mixing with them.
  SDL_SetTextureBlendMode(under_.texture.get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, under_.texture.get(), &clip, &clip);
}

void Painter::drawRange(const DrawList& sprites, const std::vector<const TextureCache::Entry*>& entries,
                        size_t from, size_t to, const Rect& within, const Target& target) {
  const SDL_Rect clip = pixelsOf(within);
  const auto reaches = [&](size_t i) {
    const Rect& box = drawn_[i].bounds;
    // The same margin that paint gives the damage, so that a sprite whose soft edge reaches in is
    // drawn too.
    return Rect{box.x - 2, box.y - 2, box.w + 4, box.h + 4}.overlaps(within);
  };
  if (target.surface == nullptr) {
    SDL_RenderSetClipRect(renderer_, &clip);
    // Only a range from the very bottom clears; any other goes on top of the layer just copied.
    if (from == 0) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &clip);
    }
    for (size_t i = from; i < to; ++i) {
      if (!reaches(i)) continue;
      if (entries[i] != nullptr) {
        draw(sprites[i], *entries[i]);
      } else {
        drawStroke(renderer_, sprites[i]);
      }
    }
    return;
  }
  // Runs of pictures are composed together, a band of rows to each thread; lines come between them.
  std::vector<Placed> run;
  std::vector<SDL_Texture*> locked;
  bool overBlack = from == 0;
  // Draws the pictures gathered so far and only then unlocks their textures, whose pixels `run`
  // points into. Black is laid once, with the first call, even if no picture is waiting.
  const auto compose = [&] {
    if (!run.empty() || overBlack) compositor_->draw(Canvas::of(target.surface), run, clip, overBlack);
    for (SDL_Texture* texture : locked) SDL_UnlockTexture(texture);
    run.clear();
    locked.clear();
    overBlack = false;
  };
  for (size_t i = from; i < to; ++i) {
    if (!reaches(i)) continue;
    if (entries[i] != nullptr) {
      if (const std::optional<Placed> picture = placed(sprites[i], *entries[i])) {
        run.push_back(*picture);
        locked.push_back(entries[i]->texture.get());
      }
    } else {
      // The pictures waiting lie beneath this stroke, so they must reach the surface first.
      compose();
      SDL_RenderSetClipRect(target.lines, &clip);
      drawStroke(target.lines, sprites[i]);
      // The renderer queues its work; without the flush, pictures composed next could end up under
      // the stroke.
      SDL_RenderFlush(target.lines);
    }
  }
  // Draws the last run, or just the black if no sprite reached this part.
  compose();
}

// For a painter built on a surface, as it reads canvas_ and compositor_.
void Painter::showOn(SDL_Surface* screen, const SDL_Rect& box, const SDL_Rect& region) {
  const Uint32 format = screen->format->format;
  // The compositor writes 32-bit pixels directly. Other formats go through SDL's blit, which
  // converts them but fills all of `box`, whatever the region.
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Rect onto = box;
    SDL_BlitScaled(canvas_, nullptr, screen, &onto);
    return;
  }
  const Placed whole{
      {static_cast<const Uint32*>(canvas_->pixels), canvas_->w, canvas_->h, canvas_->pitch / 4, true},
      Matrix::translation({static_cast<double>(box.x), static_cast<double>(box.y)}) *
          Matrix::scaling(static_cast<double>(box.w) / canvas_->w, static_cast<double>(box.h) / canvas_->h)};
  compositor_->draw(Canvas::of(screen), {whole}, region, false);
}

void Painter::forgetEverything() {
  drawn_.clear();
  under_ = {};
  textures_.clear();
}

Rect Painter::damageFor(const std::vector<Drawn>& next) const {
  // Sprites that kept their look and their order cost nothing; every other one, old or new, is damage.
  Rect damage;
  const auto add = [&](auto from, auto to) {
    std::for_each(from, to, [&](const Drawn& gone) { damage = damage.united(gone.bounds); });
  };
  // Walks both lists once, in step. From A B C to A C D, A matches, C matches past B, which is
  // added as gone, and D is added as new.
  auto unmatched = drawn_.begin();
  for (const Drawn& item : next) {
    // Searches only past the last match, so a changed order counts: from A B to B A, B matches and
    // A is damage, both as gone and as new.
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
