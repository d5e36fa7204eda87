#include "platform/sdl/compositor.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <emmintrin.h>

namespace latchkey::sdl {
namespace {

/// Positions in the source run in 16.16 fixed point; the four taps are weighed in sixteenths of a pixel.
constexpr int fractionBits = 16;
constexpr int weightBits = 4;
constexpr Uint32 whole = 1U << weightBits;

Uint32 channel(Uint32 pixel, int shift) { return (pixel >> shift) & 0xFFU; }

/// Four solid taps at the fractions of `u` and `v`, in sixteen-bit lanes: the weights add up to 256, so no
/// lane overflows.
Uint32 blendSolid(Uint32 a, Uint32 b, Uint32 c, Uint32 d, std::int64_t u, std::int64_t v) {
  constexpr int toWeight = fractionBits - weightBits;
  const auto across = static_cast<short>((u >> toWeight) & (whole - 1));
  const auto down = static_cast<short>((v >> toWeight) & (whole - 1));
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
      zero);
  const __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c)), _mm_cvtsi32_si128(static_cast<int>(d))),
      zero);
  const auto left = static_cast<short>(whole - across);
  const __m128i horizontal = _mm_set_epi16(across, across, across, across, left, left, left, left);
  const __m128i rows = _mm_add_epi16(
      _mm_mullo_epi16(_mm_mullo_epi16(top, horizontal), _mm_set1_epi16(static_cast<short>(whole - down))),
      _mm_mullo_epi16(_mm_mullo_epi16(bottom, horizontal), _mm_set1_epi16(down)));
  const __m128i sum = _mm_add_epi16(rows, _mm_srli_si128(rows, 8));
  return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero)));
}

/// For a row of a solid picture that one source row pair serves whole, as in a straight stretch: the two rows
/// are mixed down first, once a column, and then across, once a pixel. The sums are blendSolid's, in the
/// same sixteenths, so the two give the same pixels.
class SolidRowStretch {
 public:
  /// `first` and `last` are the columns of the left taps at either end of the run.
  void mixDown(const Uint32* upper, const Uint32* lower, std::int64_t v, std::int64_t first,
               std::int64_t last) {
    constexpr int toWeight = fractionBits - weightBits;
    const auto down = static_cast<short>((v >> toWeight) & (whole - 1));
    first_ = first;
    const auto columns = static_cast<size_t>(last - first + 2);
    // Two columns more, so that the last pair may be read as a whole.
    mixed_.resize(4 * (columns + 2));
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_set1_epi16(static_cast<short>(whole - down));
    const __m128i low = _mm_set1_epi16(down);
    const Uint32* a = upper + first;
    const Uint32* c = lower + first;
    auto* out = reinterpret_cast<__m128i*>(mixed_.data());
    // Two columns at a time, and the odd one left over alone, so that nothing past the rows is read.
    const auto mix = [&](__m128i top, __m128i bottom) {
      return _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), up),
                           _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), low));
    };
    size_t x = 0;
    for (; x + 2 <= columns; x += 2, a += 2, c += 2, ++out) {
      _mm_storeu_si128(out, mix(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c))));
    }
    if (x < columns) {
      _mm_storeu_si128(out,
                       mix(_mm_cvtsi32_si128(static_cast<int>(*a)), _mm_cvtsi32_si128(static_cast<int>(*c))));
    }
  }

  /// One pixel, its left tap at source column `u`'s.
  Uint32 across(std::int64_t u) const {
    constexpr int toWeight = fractionBits - weightBits;
    // The weights of the left tap in the low four lanes and of the right in the high, for each sixteenth.
    struct alignas(16) Weights {
      std::array<std::array<std::int16_t, 8>, whole> lanes{};
    };
    static constexpr Weights weights = [] {
      Weights all;
      for (size_t i = 0; i < whole; ++i) {
        for (size_t lane = 0; lane < 8; ++lane)
          all.lanes[i][lane] = static_cast<std::int16_t>(lane < 4 ? whole - i : i);
      }
      return all;
    }();
    const auto column = static_cast<size_t>((u >> fractionBits) - first_);
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed_.data() + 4 * column));
    const __m128i weighed =
        _mm_mullo_epi16(pair, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                  weights.lanes[static_cast<size_t>((u >> toWeight) & (whole - 1))].data())));
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, _mm_setzero_si128()))) | 0xFF000000U;
  }

 private:
  std::int64_t first_ = 0;
  std::vector<std::uint16_t> mixed_;
};

/// The run of pixels of a row whose position in the source, start + x step, stays within bounds.
struct Span {
  int from = 0;
  int to = 0;

  explicit Span(int length) : to(length) {}
  Span(int first, int end) : from(first), to(end) {}

  Span& keep(std::int64_t start, std::int64_t step, std::int64_t lowest, std::int64_t highest) {
    const auto fits = [&](int x) {
      const std::int64_t at = start + x * step;
      return at >= lowest && at <= highest;
    };
    if (step == 0) {
      if (!fits(0)) to = from;
      return *this;
    }
    // Worked out in floating point, a pixel wide on either side, then trimmed.
    double low = static_cast<double>(lowest - start) / static_cast<double>(step);
    double high = static_cast<double>(highest - start) / static_cast<double>(step);
    if (step < 0) std::swap(low, high);
    const auto clamped = [&](double x) {
      return static_cast<int>(std::clamp(x, static_cast<double>(from), static_cast<double>(to)));
    };
    const int first = clamped(std::floor(low) - 1);
    const int end = clamped(std::ceil(high) + 2);
    from = first;
    to = std::max(first, end);
    while (from < to && !fits(from)) ++from;
    while (to > from && !fits(to - 1)) --to;
    return *this;
  }
};

/// Interpolates the taps premultiplied, so that a clear neighbour lends the edge no colour of its own.
Uint32 blend(const std::array<Uint32, 4>& taps, const std::array<Uint32, 4>& weights) {
  Uint32 a = 0;
  Uint32 r = 0;
  Uint32 g = 0;
  Uint32 b = 0;
  for (size_t i = 0; i < 4; ++i) {
    const Uint32 weighed = channel(taps[i], 24) * weights[i];
    a += weighed;
    r += channel(taps[i], 16) * weighed;
    g += channel(taps[i], 8) * weighed;
    b += channel(taps[i], 0) * weighed;
  }
  const Uint32 alpha = (a + (1U << (2 * weightBits - 1))) >> (2 * weightBits);
  if (alpha == 0) return 0;
  const float spread = 1.0F / static_cast<float>(a);
  const auto part = [&](Uint32 sum) { return static_cast<Uint32>(static_cast<float>(sum) * spread); };
  return alpha << 24 | part(r) << 16 | part(g) << 8 | part(b);
}

/// Lays a row of pictures' pixels, in ARGB with straight alpha, over a row of the canvas.
void blendRow(Uint32* canvas, const Uint32* picture, int length) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i solid = _mm_set1_epi32(static_cast<int>(0xFF000000U));
  const __m128i most = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  // Each channel comes to (picture a + canvas (255 - a)) / 255, rounded, in sixteen-bit lanes.
  const auto mix = [&](__m128i over, __m128i under) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(over, 0xFF), 0xFF);
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(over, alpha), _mm_mullo_epi16(under, _mm_sub_epi16(most, alpha))),
        half);
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
  };
  int x = 0;
  for (; x + 4 <= length; x += 4) {
    auto* to = reinterpret_cast<__m128i*>(canvas + x);
    const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + x));
    const __m128i alphas = _mm_and_si128(over, solid);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, solid)) == 0xFFFF) {
      _mm_storeu_si128(to, over);
      continue;
    }
    const __m128i under = _mm_loadu_si128(to);
    _mm_storeu_si128(to,
                     _mm_packus_epi16(mix(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(under, zero)),
                                      mix(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(under, zero))));
  }
  for (; x < length; ++x) {
    const Uint32 over = picture[x];
    const Uint32 alpha = over >> 24;
    if (alpha == 0) continue;
    const Uint32 under = canvas[x];
    Uint32 mixed = 0xFF000000U;
    for (const int shift : {16, 8, 0}) {
      const Uint32 sum = channel(over, shift) * alpha + channel(under, shift) * (255 - alpha) + 128;
      mixed |= ((sum + (sum >> 8)) >> 8) << shift;
    }
    canvas[x] = mixed;
  }
}

/// Scales the alpha of a row of pixels by `opacity` in 256ths, counting opaque pixels as fully so.
void fadeRow(Uint32* row, int length, Uint32 opacity, bool opaque) {
  const Uint32 solid = opaque ? 0xFF000000U : 0;
  for (int x = 0; x < length; ++x) {
    const Uint32 pixel = row[x] | solid;
    row[x] = (((pixel >> 24) * opacity) >> 8) << 24 | (pixel & 0xFFFFFFU);
  }
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) == SDL_TRUE ? both : SDL_Rect{};
}

/// How one picture is drawn: copied from a place a whole number of pixels off, or sampled.
struct Plan {
  const Placed* picture = nullptr;
  bool copied = false;
  int x = 0;
  int y = 0;
  /// The canvas pixels it may touch within the clip.
  SDL_Rect area{};
};

Plan planFor(const Placed& picture, const SDL_Rect& clip) {
  const Matrix& m = picture.toCanvas;
  const PixelGrid& source = picture.source;
  Plan plan{&picture};
  plan.copied =
      std::abs(m.a - 1) < 1e-3 && std::abs(m.d - 1) < 1e-3 && std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
  if (plan.copied) {
    plan.x = static_cast<int>(std::lround(m.tx));
    plan.y = static_cast<int>(std::lround(m.ty));
    plan.area = meet({plan.x, plan.y, source.w, source.h}, clip);
    return plan;
  }
  const Rect box = m.mapBox({0, 0, static_cast<double>(source.w), static_cast<double>(source.h)});
  const int left = static_cast<int>(std::floor(box.x)) - 1;
  const int top = static_cast<int>(std::floor(box.y)) - 1;
  const int right = static_cast<int>(std::ceil(box.x + box.w)) + 1;
  const int bottom = static_cast<int>(std::ceil(box.y + box.h)) + 1;
  plan.area = meet({left, top, right - left, bottom - top}, clip);
  return plan;
}

constexpr int rowsAtOnce = 8;

/// Each thread's own, taken as the thread starts for as wide a canvas as the stage's: a block taken while
/// pictures fill the heap would stay above them, and keep the heap from ever giving their room back.
std::vector<Uint32>& scratchOfThisThread() {
  thread_local std::vector<Uint32> scratch(static_cast<size_t>(stageRect.w) * pixelsPerUnit * rowsAtOnce);
  return scratch;
}

/// Draws the rows from `top` to `bottom` of what the plan covers.
void drawRows(const Canvas& canvas, const Plan& plan, int top, int bottom) {
  const SDL_Rect& area = plan.area;
  const int from = std::max(top, area.y);
  const int to = std::min(bottom, area.y + area.h);
  if (area.w <= 0 || from >= to) return;
  const PixelGrid& source = plan.picture->source;
  const auto canvasRow = [&](int y) {
    return canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + area.x;
  };
  const auto opacity = static_cast<Uint32>(std::lround(std::clamp(plan.picture->alpha, 0.0, 1.0) * 256));
  std::vector<Uint32>& scratch = scratchOfThisThread();
  if (plan.copied) {
    if (opacity < 256 && scratch.size() < static_cast<size_t>(area.w))
      scratch.resize(static_cast<size_t>(area.w));
    for (int y = from; y < to; ++y) {
      const Uint32* row =
          source.pixels + static_cast<std::ptrdiff_t>(y - plan.y) * source.pitch + (area.x - plan.x);
      if (opacity < 256) {
        std::copy(row, row + area.w, scratch.begin());
        fadeRow(scratch.data(), area.w, opacity, source.opaque);
        blendRow(canvasRow(y), scratch.data(), area.w);
      } else if (source.opaque) {
        std::memcpy(canvasRow(y), row, static_cast<size_t>(area.w) * sizeof(Uint32));
      } else {
        blendRow(canvasRow(y), row, area.w);
      }
    }
    return;
  }
  // A few rows at a time, sampled into a scratch grid of this thread's own.
  scratch.resize(std::max(scratch.size(), static_cast<size_t>(area.w) * rowsAtOnce));
  for (int y = from; y < to; y += rowsAtOnce) {
    const int rows = std::min(rowsAtOnce, to - y);
    sampleTurned(source, plan.picture->toCanvas, {area.x, y, area.w, rows}, scratch.data(), area.w);
    for (int row = 0; row < rows; ++row) {
      Uint32* sampled = scratch.data() + static_cast<std::ptrdiff_t>(row) * area.w;
      if (opacity < 256) fadeRow(sampled, area.w, opacity, false);
      blendRow(canvasRow(y + row), sampled, area.w);
    }
  }
}

}  // namespace

void sampleTurned(const PixelGrid& source, const Matrix& toCanvas, const SDL_Rect& region, Uint32* out,
                  int pitch) {
  const Matrix back = toCanvas.inverse();
  constexpr double one = 1 << fractionBits;
  const std::int64_t w = source.w;
  const std::int64_t h = source.h;
  const Uint32* pixels = source.pixels;
  const std::int64_t stride = source.pitch;
  const Uint32 solid = source.opaque ? 0xFF000000U : 0;
  const auto tap = [&](std::int64_t x, std::int64_t y) {
    return x >= 0 && x < w && y >= 0 && y < h ? pixels[y * stride + x] | solid : 0;
  };
  const std::int64_t stepU = std::llround(back.a * one);
  const std::int64_t stepV = std::llround(back.b * one);
  constexpr int toWeight = fractionBits - weightBits;
  const auto weighed = [](std::int64_t u, std::int64_t v) {
    const auto across = static_cast<Uint32>((u >> toWeight) & (whole - 1));
    const auto down = static_cast<Uint32>((v >> toWeight) & (whole - 1));
    return std::array<Uint32, 4>{(whole - across) * (whole - down), across * (whole - down),
                                 (whole - across) * down, across * down};
  };
  for (int row = 0; row < region.h; ++row) {
    // Pixels are sampled at their centres, and a source pixel's colour lies at its own centre.
    const Point start = back.map({region.x + 0.5, region.y + row + 0.5});
    const std::int64_t u0 = std::llround((start.x - 0.5) * one);
    const std::int64_t v0 = std::llround((start.y - 0.5) * one);
    // Where some tap falls on the picture, and where all four do.
    const auto within = [&](std::int64_t lowest, std::int64_t highestU, std::int64_t highestV) {
      return Span(region.w).keep(u0, stepU, lowest, highestU).keep(v0, stepV, lowest, highestV);
    };
    const Span seen = within(-(1 << fractionBits), (w << fractionBits) - 1, (h << fractionBits) - 1);
    Span inside = within(0, ((w - 1) << fractionBits) - 1, ((h - 1) << fractionBits) - 1);
    if (inside.from >= inside.to) inside = {seen.to, seen.to};
    Uint32* line = out + static_cast<std::ptrdiff_t>(row) * pitch;
    std::fill(line, line + seen.from, 0U);
    std::fill(line + std::max(seen.from, seen.to), line + region.w, 0U);
    const auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const std::int64_t u = u0 + x * stepU;
        const std::int64_t v = v0 + x * stepV;
        const std::int64_t left = u >> fractionBits;
        const std::int64_t top = v >> fractionBits;
        line[x] = blend({tap(left, top), tap(left + 1, top), tap(left, top + 1), tap(left + 1, top + 1)},
                        weighed(u, v));
      }
    };
    edge(seen.from, inside.from);
    std::int64_t u = u0 + inside.from * stepU;
    std::int64_t v = v0 + inside.from * stepV;
    if (stepV == 0 && source.opaque && inside.from < inside.to) {
      thread_local SolidRowStretch stretch;
      const std::int64_t lastU = u + (inside.to - 1 - inside.from) * stepU;
      const Uint32* upper = pixels + (v >> fractionBits) * stride;
      stretch.mixDown(upper, upper + stride, v, std::min(u, lastU) >> fractionBits,
                      std::max(u, lastU) >> fractionBits);
      for (int x = inside.from; x < inside.to; ++x, u += stepU) line[x] = stretch.across(u);
      edge(inside.to, seen.to);
      continue;
    }
    for (int x = inside.from; x < inside.to; ++x, u += stepU, v += stepV) {
      const Uint32* at = pixels + (v >> fractionBits) * stride + (u >> fractionBits);
      const Uint32 a = at[0] | solid;
      const Uint32 b = at[1] | solid;
      const Uint32 c = at[stride] | solid;
      const Uint32 d = at[stride + 1] | solid;
      if ((a & b & c & d) >> 24 == 0xFFU) {
        line[x] = blendSolid(a, b, c, d, u, v);
      } else if (((a | b | c | d) >> 24) == 0) {
        line[x] = 0;
      } else {
        line[x] = blend({a, b, c, d}, weighed(u, v));
      }
    }
    edge(inside.to, seen.to);
  }
}

Compositor::Compositor() {
  // A few helpers are worth their start; more would mostly wait on memory.
  const unsigned helpers = std::min(std::thread::hardware_concurrency(), 4U);
  for (unsigned i = 1; i < helpers; ++i) {
    helpers_.emplace_back([this] {
      scratchOfThisThread();
      help();
    });
  }
  scratchOfThisThread();
}

Compositor::~Compositor() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void Compositor::split(int rows, const std::function<void(int, int)>& work) {
  // A few rows are not worth waking anybody for.
  constexpr int fewestRowsToShare = 32;
  if (helpers_.empty() || rows < fewestRowsToShare) return work(0, rows);
  std::unique_lock lock(mutex_);
  work_ = &work;
  rows_ = rows;
  nextBand_ = 0;
  bandsDone_ = 0;
  bands_ = 2 * static_cast<int>(helpers_.size() + 1);
  wake_.notify_all();
  while (nextBand_ < bands_) {
    const int band = nextBand_++;
    lock.unlock();
    work(rows * band / bands_, rows * (band + 1) / bands_);
    lock.lock();
    ++bandsDone_;
  }
  finished_.wait(lock, [this] { return bandsDone_ == bands_; });
  work_ = nullptr;
}

void Compositor::help() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || (work_ != nullptr && nextBand_ < bands_); });
    if (stopping_) return;
    const int band = nextBand_++;
    const auto& work = *work_;
    const int rows = rows_;
    const int bands = bands_;
    lock.unlock();
    work(rows * band / bands, rows * (band + 1) / bands);
    lock.lock();
    if (++bandsDone_ == bands_) finished_.notify_one();
  }
}

void Compositor::draw(const Canvas& canvas, const std::vector<Placed>& pictures, const SDL_Rect& clip,
                      bool overBlack) {
  const SDL_Rect within = meet(clip, {0, 0, canvas.w, canvas.h});
  if (within.w <= 0 || within.h <= 0) return;
  std::vector<Plan> plans;
  for (const Placed& picture : pictures) {
    if (Plan plan = planFor(picture, within); plan.area.w > 0 && plan.area.h > 0) plans.push_back(plan);
  }
  if (plans.empty() && !overBlack) return;
  // Black that a solid picture then covers whole would only cost a pass over fresh memory.
  const auto covers = [&](const Plan& plan) {
    const SDL_Rect& area = plan.area;
    return plan.copied && plan.picture->source.opaque && plan.picture->alpha >= 1 && area.x == within.x &&
           area.y == within.y && area.w == within.w && area.h == within.h;
  };
  if (overBlack && !plans.empty() && covers(plans.front())) overBlack = false;
  split(within.h, [&](int from, int to) {
    const int top = within.y + from;
    const int bottom = within.y + to;
    if (overBlack) {
      for (int y = top; y < bottom; ++y) {
        std::memset(canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch + within.x, 0,
                    static_cast<size_t>(within.w) * sizeof(Uint32));
      }
    }
    for (const Plan& plan : plans) drawRows(canvas, plan, top, bottom);
  });
}

void Compositor::copy(const Canvas& from, const Canvas& to, const SDL_Rect& clip) {
  const SDL_Rect within = meet(meet(clip, {0, 0, from.w, from.h}), {0, 0, to.w, to.h});
  if (within.w <= 0 || within.h <= 0) return;
  split(within.h, [&](int first, int end) {
    for (int y = within.y + first; y < within.y + end; ++y) {
      std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch + within.x,
                  from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch + within.x,
                  static_cast<size_t>(within.w) * sizeof(Uint32));
    }
  });
}

}  // namespace latchkey::sdl
