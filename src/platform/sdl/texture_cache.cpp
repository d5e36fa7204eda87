#include "platform/sdl/texture_cache.hpp"

#include <malloc.h>
#include <webp/decode.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <limits>
#include <list>
#include <string_view>
#include <thread>

#include "platform/files.hpp"

namespace latchkey::sdl {
namespace {

constexpr int roomWidth = 712 * pixelsPerUnit;

double bytesOf(const Rect& box) { return box.w * box.h * pixelsPerUnit * pixelsPerUnit * 4; }

std::string keyOf(const Sprite& sprite) {
  if (!sprite.picture) {
    const Lettering& l = sprite.lettering;
    return l.text + '/' + std::to_string(l.size) + '/' + std::to_string(l.colour) + std::to_string(l.anchor);
  }
  if (!sprite.glow) return sprite.picture->file;
  const Glow& g = *sprite.glow;
  return sprite.picture->file + std::to_string(g.colour) + '/' + std::to_string(g.blur) +
         std::to_string(g.strength);
}

/// In pixels. Two box blurs of this radius spread an outline by the glow's blur.
int blurRadius(const Glow& glow) { return static_cast<int>(std::ceil(glow.blur * pixelsPerUnit / 2)); }

Rect boxOf(const Sprite& sprite) {
  const Rect& box = sprite.picture->box;
  const double margin = sprite.glow ? 2.0 * blurRadius(*sprite.glow) / pixelsPerUnit : 0;
  return {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
}

struct Shape {
  Uint32 format = 0;
  int w = 0;
  int h = 0;

  friend bool operator==(const Shape&, const Shape&) = default;
};

/// In the pixel formats that the software renderer draws fastest.
Shape shapeOf(const Sprite& sprite) {
  const Rect box = boxOf(sprite);
  return {sprite.picture->opaque && !sprite.glow ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
          static_cast<int>(std::lround(box.w * pixelsPerUnit)),
          static_cast<int>(std::lround(box.h * pixelsPerUnit))};
}

Shape shapeOf(const Texture& texture) {
  Shape shape;
  SDL_QueryTexture(texture.get(), &shape.format, nullptr, &shape.w, &shape.h);
  return shape;
}

Uint32* row(const Surface& surface, int y) {
  return static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
}

/// Box-blurs each row of a w by h grid and returns the result transposed.
std::vector<float> blurRowsAndTranspose(const std::vector<float>& grid, size_t w, size_t h, size_t radius) {
  std::vector<float> result(grid.size());
  for (size_t y = 0; y < h; ++y) {
    float sum = 0;
    for (size_t x = 0; x < w + radius; ++x) {
      if (x < w) sum += grid[y * w + x];
      if (x > 2 * radius) sum -= grid[y * w + x - 2 * radius - 1];
      if (x >= radius) result[(x - radius) * h + y] = sum / static_cast<float>(2 * radius + 1);
    }
  }
  return result;
}

void drawGlow(const Surface& picture, const Glow& glow, const Surface& halo) {
  const int radius = blurRadius(glow);
  const int margin = 2 * radius;
  const auto w = static_cast<size_t>(halo->w);
  const auto h = static_cast<size_t>(halo->h);
  const auto at = [&](int x, int y) { return static_cast<size_t>(y * halo->w + x); };

  std::vector<float> alpha(w * h);
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      alpha[at(x + margin, y + margin)] = static_cast<float>(row(picture, y)[x] >> 24);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    alpha = blurRowsAndTranspose(alpha, w, h, static_cast<size_t>(radius));
    alpha = blurRowsAndTranspose(alpha, h, w, static_cast<size_t>(radius));
  }
  for (int y = 0; y < halo->h; ++y) {
    for (int x = 0; x < halo->w; ++x) {
      const double opacity = std::clamp(alpha[at(x, y)] * glow.strength, 0.0, 255.0);
      row(halo, y)[x] = static_cast<Uint32>(opacity) << 24 | glow.colour;
    }
  }
}

/// Whether one stretch, the same both ways give or take a pixel, takes a w by h picture to toW by toH.
bool stretchesTo(int w, int h, int toW, int toH) {
  const auto least = [](int from, int to) { return (to - 1.0) / (from + 1.0); };
  const auto most = [](int from, int to) {
    return from > 1 ? (to + 1.0) / (from - 1.0) : std::numeric_limits<double>::infinity();
  };
  return least(w, toW) <= most(h, toH) && least(h, toH) <= most(w, toW);
}

/// A picture on its way into its texture. Its file holds one WebP picture, or for a large one several, each a
/// band of its rows, one after the other; the bands of all the pictures wanted at once decode side by side.
class Loading {
 public:
  Loading(std::filesystem::path file, const std::optional<Glow>& glow, const Surface& target)
      : file_(std::move(file)), glow_(glow), target_(target) {}

  struct Band {
    std::string_view data;
    int top = 0;
    int h = 0;
  };

  /// Reads the file and finds its bands. A soft picture was baked small: it is decoded aside and stretched.
  void open() {
    content_ = readFile(file_);
    int w = 0;
    int h = 0;
    for (std::string_view rest = content_; !rest.empty();) {
      // Each band is a RIFF file, which gives the length of what follows its first eight bytes.
      if (rest.size() < 12 || !rest.starts_with("RIFF")) damaged();
      uint32_t length = 0;
      for (size_t i = 0; i < 4; ++i)
        length |= static_cast<uint32_t>(static_cast<uint8_t>(rest[4 + i])) << (8 * i);
      if (length > rest.size() - 8) damaged();
      const std::string_view data = rest.substr(0, 8 + size_t{length});
      rest.remove_prefix(data.size());
      int bandW = 0;
      int bandH = 0;
      if (WebPGetInfo(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &bandW, &bandH) == 0 ||
          (w != 0 && bandW != w)) {
        damaged();
      }
      bands_.push_back({data, h, bandH});
      w = bandW;
      h += bandH;
    }
    if (glow_) {
      const int margins = 4 * blurRadius(*glow_);
      glowless_ = blankSurface(target_->w - margins, target_->h - margins, SDL_PIXELFORMAT_ARGB8888);
    }
    const Surface& full = unstretched();
    if (bands_.empty() || !stretchesTo(w, h, full->w, full->h)) damaged();
    if (w != full->w || h != full->h) small_ = blankSurface(w, h, full->format->format);
    bandsLeft_ = bands_.size();
  }

  const std::vector<Band>& bands() const { return bands_; }

  /// Safe on any thread. The last band of a picture finishes it: stretched, and with its glow drawn.
  void decode(const Band& band) {
    const Surface& into = small_ ? small_ : unstretched();
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0) damaged();
    // The filtering then runs beside the decoding, which still gains a little with the bands side by side.
    config.options.use_threads = 1;
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba =
        static_cast<uint8_t*>(into->pixels) + static_cast<ptrdiff_t>(band.top) * into->pitch;
    config.output.u.RGBA.stride = into->pitch;
    config.output.u.RGBA.size = static_cast<size_t>(into->pitch) * static_cast<size_t>(band.h);
    if (WebPDecode(reinterpret_cast<const uint8_t*>(band.data.data()), band.data.size(), &config) !=
        VP8_STATUS_OK) {
      damaged();
    }
    if (--bandsLeft_ != 0) return;
    if (small_ && SDL_SoftStretchLinear(small_.get(), nullptr, unstretched().get(), nullptr) != 0) damaged();
    if (glow_) drawGlow(glowless_, *glow_, target_);
  }

 private:
  [[noreturn]] void damaged() const {
    throw std::runtime_error("the picture " + file_.string() + " is damaged: run scripts/build");
  }
  /// The target, or with a glow the picture inside its margins.
  const Surface& unstretched() const { return glow_ ? glowless_ : target_; }

  std::filesystem::path file_;
  std::optional<Glow> glow_;
  const Surface& target_;
  std::string content_;
  std::vector<Band> bands_;
  Surface glowless_;
  Surface small_;
  std::atomic<size_t> bandsLeft_ = 0;
};

void runSideBySide(const std::vector<std::function<void()>>& jobs) {
  // Eight load a close-up a fifth sooner than four, on eight cores as on fifteen; more gain nothing.
  static const size_t mostThreads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t job = next++; job < jobs.size(); job = next++) jobs[job]();
  };
  std::vector<std::future<void>> helpers;
  while (helpers.size() + 1 < std::min(jobs.size(), mostThreads))
    helpers.push_back(std::async(std::launch::async, work));
  work();
  for (std::future<void>& helper : helpers) helper.get();
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer), assets_(assets) {
  TTF_Init();
  font_.reset(checked(TTF_OpenFont(assets.font().c_str(), 12), "load " + assets.font().string()));
}

TextureCache::~TextureCache() {
  font_.reset();
  TTF_Quit();
}

double TextureCache::bytes() const {
  double total = 0;
  for (const auto& item : entries_) total += bytesOf(item.second.box);
  for (const Texture& spare : spares_) {
    const Shape shape = shapeOf(spare);
    total += 4.0 * shape.w * shape.h;
  }
  return total;
}

std::vector<const TextureCache::Entry*> TextureCache::fetch(const DrawList& sprites) {
  ++uses_;
  std::map<std::string, const Sprite*> missing;
  double bytesWanted = 0;
  for (const Sprite& sprite : sprites) {
    const std::string key = keyOf(sprite);
    if (const auto known = entries_.find(key); known != entries_.end()) {
      known->second.lastUse = uses_;
    } else if (!sprite.picture) {
      entries_[key] = letter(key, sprite.lettering);
    } else if (missing.emplace(key, &sprite).second) {
      bytesWanted += bytesOf(boxOf(sprite));
    }
  }
  const bool sceneGone = makeRoom(bytesWanted);
  load(missing);
#ifdef __GLIBC__
  // The scene's many small pictures leave holes all through the heap, which glibc would keep.
  if (sceneGone) malloc_trim(0);
#endif

  std::vector<const Entry*> found;
  for (const Sprite& sprite : sprites) {
    Entry& entry = entries_.at(keyOf(sprite));
    entry.owner = sprite.picture;
    found.push_back(&entry);
  }
  return found;
}

void TextureCache::clear() {
  entries_.clear();
  spares_.clear();
}

bool TextureCache::makeRoom(double bytesWanted) {
  std::vector<Entry*> idle;
  double bytes = bytesWanted;
  for (auto& item : entries_) {
    bytes += bytesOf(item.second.box);
    if (item.second.lastUse != uses_) idle.push_back(&item.second);
  }
  // First those whose scene has gone, then the longest unseen.
  const auto rank = [](const Entry* entry) { return entry->owner.expired() ? -1 : entry->lastUse; };
  std::sort(idle.begin(), idle.end(), [&](const Entry* a, const Entry* b) { return rank(a) < rank(b); });

  bool sceneGone = false;
  for (Entry* entry : idle) {
    if (!entry->owner.expired() && bytes <= budgetBytes) break;
    sceneGone = sceneGone || entry->owner.expired();
    bytes -= bytesOf(entry->box);
    spares_.push_back(std::move(entry->texture));
  }
  std::erase_if(entries_, [](const auto& item) { return !item.second.texture; });
  return sceneGone;
}

void TextureCache::load(const std::map<std::string, const Sprite*>& sprites) {
  // Fresh memory for a backdrop costs about as much as decoding it, and so does a copy. So pictures are
  // decoded straight into their textures, and a spare texture of the right shape is used again.
  for (const auto& [key, sprite] : sprites) {
    const auto fits = [wanted = shapeOf(*sprite)](const Texture& spare) {
      return spare && shapeOf(spare) == wanted;
    };
    const auto spare = std::find_if(spares_.begin(), spares_.end(), fits);
    entries_[key] = {key, spare != spares_.end() ? std::move(*spare) : nullptr, boxOf(*sprite), {}, uses_};
  }
  // One spare of each shape of backdrop is kept for the next room's first close-up, as long as the budget
  // has room for it beside the pictures.
  double bytes = 0;
  for (const auto& item : entries_) bytes += bytesOf(item.second.box);
  std::vector<Shape> kept;
  std::erase_if(spares_, [&](const Texture& spare) {
    if (!spare) return true;
    const Shape shape = shapeOf(spare);
    const double spareBytes = 4.0 * shape.w * shape.h;
    const bool wanted = shape.w == roomWidth && bytes + spareBytes <= budgetBytes &&
                        std::find(kept.begin(), kept.end(), shape) == kept.end();
    if (wanted) {
      kept.push_back(shape);
      bytes += spareBytes;
    }
    return !wanted;
  });

  std::list<Surface> targets;
  std::list<Loading> pictures;
  for (const auto& [key, sprite] : sprites) {
    const Shape shape = shapeOf(*sprite);
    Texture& texture = entries_.at(key).texture;
    if (!texture) texture = blankTexture(shape.format, shape.w, shape.h);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch);
    const Surface& target = targets.emplace_back(SDL_CreateRGBSurfaceWithFormatFrom(
        checked(pixels, "fill a texture"), shape.w, shape.h, 32, pitch, shape.format));
    pictures.emplace_back(assets_.picture(sprite->picture->file), sprite->glow, target).open();
  }
  // The largest bands first, so that no thread is left with a long one at the end.
  std::vector<std::pair<Loading*, const Loading::Band*>> bands;
  for (Loading& picture : pictures) {
    for (const Loading::Band& band : picture.bands()) bands.emplace_back(&picture, &band);
  }
  const auto size = [](const Loading::Band* band) { return band->data.size(); };
  std::stable_sort(bands.begin(), bands.end(),
                   [&](const auto& a, const auto& b) { return size(a.second) > size(b.second); });
  std::vector<std::function<void()>> jobs;
  jobs.reserve(bands.size());
  for (const auto& job : bands) jobs.emplace_back([job] { job.first->decode(*job.second); });
  runSideBySide(jobs);
  for (const auto& item : sprites) SDL_UnlockTexture(entries_.at(item.first).texture.get());
}

Texture TextureCache::blankTexture(Uint32 format, int w, int h) const {
  Texture texture(
      checked(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h), "make a texture"));
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

TextureCache::Entry TextureCache::letter(const std::string& key, const Lettering& lettering) const {
  TTF_SetFontSize(font_.get(), static_cast<int>(lettering.size * pixelsPerUnit));
  const SDL_Color colour{static_cast<Uint8>(lettering.colour >> 16),
                         static_cast<Uint8>(lettering.colour >> 8), static_cast<Uint8>(lettering.colour),
                         255};
  const Surface line(
      checked(TTF_RenderUTF8_Blended(font_.get(), lettering.text.c_str(), colour), "set text"));
  const double w = static_cast<double>(line->w) / pixelsPerUnit;
  const double h = static_cast<double>(line->h) / pixelsPerUnit;
  const double ascent = static_cast<double>(TTF_FontAscent(font_.get())) / pixelsPerUnit;
  Entry entry{key,
              blankTexture(line->format->format, line->w, line->h),
              {-w * lettering.anchor, -ascent, w, h},
              {},
              uses_};
  SDL_UpdateTexture(entry.texture.get(), nullptr, line->pixels, line->pitch);
  return entry;
}

}  // namespace latchkey::sdl
