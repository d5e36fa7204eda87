#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/sdl/handles.hpp"

namespace latchkey::sdl {

/// A picture's pixels in ARGB, rows `pitch` pixels apart. An opaque one's alpha byte is not read.
struct PixelGrid {
  const Uint32* pixels = nullptr;
  int w = 0;
  int h = 0;
  int pitch = 0;
  bool opaque = false;
};

/// Pixels to draw on, in RGB with the fourth byte unused, rows `pitch` pixels apart.
struct Canvas {
  Uint32* pixels = nullptr;
  int w = 0;
  int h = 0;
  int pitch = 0;

  static Canvas of(SDL_Surface* surface) {
    return {static_cast<Uint32*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
  }
};

/// A picture as it is to be drawn: `toCanvas` takes its pixels' corners to the canvas's.
struct Placed {
  PixelGrid source;
  Matrix toCanvas;
  double alpha = 1;
};

/// Samples `source` smoothly where `toCanvas` (from its pixels' corners to the canvas's) lays it over
/// `region` of the canvas, into `out`, a grid of region.w by region.h pixels `pitch` pixels apart, in ARGB
/// with straight alpha. Outside the picture is clear.
void sampleTurned(const PixelGrid& source, const Matrix& toCanvas, const SDL_Rect& region, Uint32* out,
                  int pitch);

/// Draws pictures straight into a canvas's pixels, on this thread and a few helpers, each taking some of
/// the rows. A picture that is neither stretched nor turned is copied, to the nearest whole pixel, or blended
/// where it is see-through or faded; any other is sampled smoothly, and only within the clip.
class Compositor {
 public:
  Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;
  ~Compositor();

  /// Draws the pictures in order within `clip`, over black if asked.
  void draw(const Canvas& canvas, const std::vector<Placed>& pictures, const SDL_Rect& clip, bool overBlack);
  /// Copies `clip` of one canvas onto the same place of another as large.
  void copy(const Canvas& from, const Canvas& to, const SDL_Rect& clip);

 private:
  /// Runs `work` over bands of `rows` rows, on this thread and the helpers, and returns when all are done.
  void split(int rows, const std::function<void(int from, int to)>& work);
  void help();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int, int)>* work_ = nullptr;
  int rows_ = 0;
  int nextBand_ = 0;
  int bands_ = 0;
  int bandsDone_ = 0;
  bool stopping_ = false;
  /// They sleep between calls.
  std::vector<std::thread> helpers_;
};

}  // namespace latchkey::sdl
