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

/// Samples `source` smoothly where `toCanvas` (from its pixels' corners to the canvas's) lays it over
/// `region` of the canvas, into `out`, a grid of region.w by region.h pixels `pitch` pixels apart, in ARGB
/// with straight alpha. Outside the picture is clear.
void sampleTurned(const PixelGrid& source, const Matrix& toCanvas, const SDL_Rect& region, Uint32* out,
                  int pitch);

/// Draws pictures turned, flipped or unevenly stretched on the software renderer, which would turn the whole
/// picture into fresh memory for every such copy, whatever the clip. This samples only the pixels within the
/// clip, into one scratch texture that is then copied without turning.
class TurnedDrawing {
 public:
  explicit TurnedDrawing(SDL_Renderer* renderer);
  TurnedDrawing(const TurnedDrawing&) = delete;
  TurnedDrawing& operator=(const TurnedDrawing&) = delete;
  ~TurnedDrawing();

  void draw(const PixelGrid& source, const Matrix& toCanvas, double alpha, const SDL_Rect& clip);

 private:
  /// Runs `work` over bands of `rows` rows, on this thread and the helpers, and returns when all are done.
  void split(int rows, const std::function<void(int from, int to)>& work);
  void help();

  /// As wide as the canvas and a few rows deep: a taller picture is drawn a band at a time.
  static constexpr int scratchWidth = static_cast<int>(stageRect.w) * pixelsPerUnit;
  static constexpr int scratchHeight = 192;

  SDL_Renderer* renderer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int, int)>* work_ = nullptr;
  int rows_ = 0;
  int nextBand_ = 0;
  int bands_ = 0;
  int bandsDone_ = 0;
  bool stopping_ = false;
  /// They sleep between pictures.
  std::vector<std::thread> helpers_;
  Texture scratch_;
};

}  // namespace latchkey::sdl
