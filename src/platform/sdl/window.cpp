#include "platform/sdl/window.hpp"

#include "platform/sdl/large_blocks.hpp"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <future>
#include <utility>

namespace latchkey::sdl {
namespace {

using Kind = Event::Kind;

// SDL notices a signal only when its wait ends, and one that came just before the wait does not end it.
constexpr Time longestSleep = 1s;

/// SDL's blocks from two megabytes up, most of the pictures' pixels, come from the system through
/// takeLargeBlocksInHugePages, and so do all other blocks that large. Smaller ones all stay on the heap,
/// the smaller pictures and the decoders' working memory included: there the next picture finds its memory in
/// place, where fresh memory would cost a fault every page, which on some machines takes as long as the
/// decoding. Fixed, the threshold no longer rises each time a mapped block is freed. The threads that decode
/// pictures come and go, and each would take an arena of its own whose freed memory stays with the program,
/// so they share the one arena.
void setUpTheHeap() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(largeBlockBytes));
  mallopt(M_TRIM_THRESHOLD, 8'000'000);
  mallopt(M_ARENA_MAX, 1);
#endif
}

SDL_Window* openWindow(bool fullscreen) {
  SDL_Rect desktop{0, 0, canvasWidth, canvasHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const double scale = std::min({1.5, 0.9 * desktop.w / stageRect.w, 0.9 * desktop.h / stageRect.h});
  // Without a window manager nobody would enlarge a full-screen window, so it starts at full size.
  const int w = fullscreen ? desktop.w : static_cast<int>(stageRect.w * scale);
  const int h = fullscreen ? desktop.h : static_cast<int>(stageRect.h * scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return checked(SDL_CreateWindow("Latchkey", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags),
                 "open a window");
}

/// The first accelerometer, if there is one.
SDL_Sensor* openSensor() {
  for (int index = 0; index < SDL_NumSensors(); ++index) {
    if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(index);
  }
  return nullptr;
}

/// Null where there is no device to draw for us, or software drawing is asked for: the painter then draws
/// on several threads itself, which SDL's software renderer would do on one.
SDL_Renderer* openRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked != nullptr && std::string_view(asked) == "software") return nullptr;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer != nullptr) SDL_RenderSetVSync(renderer, 1);
  return renderer;
}

}  // namespace

Window::Video::Video(const std::function<void()>& meanwhile) {
  setUpTheHeap();
  takeLargeBlocksInHugePages();
  // The canvas and the first full-size picture come ready while the display answers, with a little over for
  // a texture's own alignment.
  warmLargeBlocks(2, sizeof(Uint32) * canvasWidth * canvasHeight + 64 * 1024);
  // Each device speaks only for itself, so no tap arrives twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Software drawing would otherwise be shown through a second, hidden GPU renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "1" : "0");
  // SDL turns these into quit events only if it finds their default handling, which a shell may have changed.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  std::future<void> aside;
  if (meanwhile) aside = std::async(std::launch::async, meanwhile);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_SENSOR) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("could not open a window: ") + SDL_GetError());
  }
  if (aside.valid()) aside.get();
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
      std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    SDL_Quit();
    throw std::runtime_error("could not open a window: there is no display");
  }
}

Window::Video::~Video() { SDL_Quit(); }

Window::Window(const Assets& assets, bool fullscreen, const std::function<void()>& meanwhile)
    : video_(meanwhile),
      start_(SDL_GetTicks64()),
      window_(openWindow(fullscreen)),
      renderer_(openRenderer(window_.get())),
      sensor_(openSensor()) {
  if (renderer_) {
    painter_.emplace(renderer_.get(), assets);
  } else {
    ownPixels_.reset(static_cast<Uint32*>(
        checked(SDL_malloc(sizeof(Uint32) * canvasWidth * canvasHeight), "make room for a canvas")));
    ownCanvas_.reset(checked(SDL_CreateRGBSurfaceWithFormatFrom(ownPixels_.get(), canvasWidth, canvasHeight,
                                                                32, canvasWidth * 4, SDL_PIXELFORMAT_RGB888),
                             "make a canvas"));
    painter_.emplace(ownCanvas_.get(), assets);
  }
  SDL_SetWindowMinimumSize(window_.get(), 400, 240);
  // Desktops scale the window's icon to whatever they show; the menus take theirs from the install.
  if (const Surface icon(SDL_LoadBMP(assets.windowIcon(64).c_str())); icon)
    SDL_SetWindowIcon(window_.get(), icon.get());
  makeCanvas();
}

void Window::makeCanvas() {
  painter_->forgetEverything();
  exposed_ = true;
  if (!renderer_) return;
  canvas_.reset(checked(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                          canvasWidth, canvasHeight),
                        "make a canvas"));
  SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeLinear);
}

std::vector<Event> Window::waitForEvents(std::optional<Time> deadline) {
  const Time latest = now() + longestSleep;
  const Time wake = std::min({latest, deadline.value_or(latest), moves_.due().value_or(latest)});
  std::vector<Event> events;
  SDL_Event event;
  for (int got = SDL_WaitEventTimeout(&event, static_cast<int>(std::max(wake - now(), 0ms).count()));
       got != 0; got = SDL_PollEvent(&event)) {
    translate(event, events);
  }
  moves_.flush(now(), events);
  return events;
}

void Window::translate(const SDL_Event& event, std::vector<Event>& out) {
  const auto setActive = [&](bool active) {
    if (std::exchange(active_, active) != active) out.push_back({active ? Kind::activate : Kind::deactivate});
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      translateButton(event.button, out);
      break;
    case SDL_MOUSEMOTION: {
      std::vector<Event> moves;
      mouse_.move(mouseToStage(event.motion.x, event.motion.y), moves);
      for (const Event& move : moves) moves_.take(move, out);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      translateFinger(event.tfinger, out);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setActive(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setActive(false);
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setActive(false);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) exposed_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(event.type == SDL_APP_DIDENTERFOREGROUND);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      makeCanvas();
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) takeKey(event.key.keysym, out);
      takeTiltKey(event.key, out);
      break;
    case SDL_KEYUP:
      takeTiltKey(event.key, out);
      break;
    case SDL_SENSORUPDATE:
      translateSensor(event.sensor, out);
      break;
    case SDL_USEREVENT:
      out.push_back({Kind::networkChange});
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // Even if already inactive: an unfocused window may still have been played in.
      out.push_back({Kind::deactivate});
      out.push_back({Kind::quit});
      break;
    default:
      break;
  }
}

void Window::takeKey(const SDL_Keysym& key, std::vector<Event>& out) {
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) ||
      (key.sym == SDLK_ESCAPE && fullscreen)) {
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed_ = true;
  } else if (ctrl && key.sym == SDLK_q) {
    out.push_back({Kind::deactivate});
    out.push_back({Kind::quit});
  }
}

void Window::takeTiltKey(const SDL_KeyboardEvent& key, std::vector<Event>& out) {
  if (key.repeat != 0 || (key.keysym.sym != SDLK_LEFT && key.keysym.sym != SDLK_RIGHT)) return;
  out.push_back({.kind = key.type == SDL_KEYDOWN ? Kind::keyDown : Kind::keyUp,
                 .key = key.keysym.sym == SDLK_LEFT ? Key::left : Key::right});
}

void Window::translateButton(const SDL_MouseButtonEvent& button, std::vector<Event>& out) {
  const Point at = mouseToStage(button.x, button.y);
  std::vector<Event> events;
  if (button.button == SDL_BUTTON_LEFT && button.type == SDL_MOUSEBUTTONDOWN) mouse_.leftPress(at, events);
  if (button.button == SDL_BUTTON_LEFT && button.type == SDL_MOUSEBUTTONUP) {
    mouse_.leftRelease(at, (SDL_GetModState() & KMOD_SHIFT) != 0, events);
  }
  if (button.button == SDL_BUTTON_RIGHT && button.type == SDL_MOUSEBUTTONDOWN) mouse_.rightPress(at, events);
  for (const Event& event : events) moves_.take(event, out);
}

void Window::translateFinger(const SDL_TouchFingerEvent& finger, std::vector<Event>& out) {
  // A laptop's touchpad reports fingers too, but it already moves the mouse.
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  if (finger.type == SDL_FINGERDOWN) fingers_.try_emplace(finger.fingerId, nextFinger_++);
  const auto known = fingers_.find(finger.fingerId);
  if (known == fingers_.end()) return;
  const Kind kind = finger.type == SDL_FINGERDOWN ? Kind::touchBegin
                    : finger.type == SDL_FINGERUP ? Kind::touchEnd
                                                  : Kind::touchMove;
  std::vector<Event> events;
  touchScreen_.take({.kind = kind, .at = toStage(finger.x, finger.y), .finger = known->second}, events);
  if (finger.type == SDL_FINGERUP) fingers_.erase(known);
  for (const Event& event : events) moves_.take(event, out);
}

void Window::translateSensor(const SDL_SensorEvent& reading, std::vector<Event>& out) const {
  if (!sensor_ || reading.which != SDL_SensorGetInstanceID(sensor_.get())) return;
  // The reading is in m/s2 along the device's own axes: x to the right of its upright screen and y up it,
  // pointing away from the ground. On a landscape screen whose right side was the upright screen's top,
  // right on the screen is the device's -y; turned the other way it is +y. Tilting the right edge down
  // then gives a negative x.
  const SDL_DisplayOrientation orientation =
      SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window_.get()));
  const double x = orientation == SDL_ORIENTATION_LANDSCAPE           ? -reading.data[1]
                   : orientation == SDL_ORIENTATION_LANDSCAPE_FLIPPED ? reading.data[1]
                                                                      : reading.data[0];
  out.push_back({.kind = Kind::tilt, .tilt = x / SDL_STANDARD_GRAVITY});
}

bool Window::hasTouchScreen() const {
  for (int index = 0; index < SDL_GetNumTouchDevices(); ++index) {
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(index)) == SDL_TOUCH_DEVICE_DIRECT) return true;
  }
  return false;
}

SDL_Rect Window::letterbox() const {
  int w = 0;
  int h = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  } else {
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
  }
  const double scale = std::min(w / stageRect.w, h / stageRect.h);
  const int shownW = std::max(1, static_cast<int>(std::lround(stageRect.w * scale)));
  const int shownH = std::max(1, static_cast<int>(std::lround(stageRect.h * scale)));
  return {(w - shownW) / 2, (h - shownH) / 2, shownW, shownH};
}

Point Window::toStage(double shareX, double shareY) const {
  const SDL_Rect box = letterbox();
  // The bars are equal, so the output is the stage and twice the offset.
  return {(shareX * (box.w + 2 * box.x) - box.x) * stageRect.w / box.w,
          (shareY * (box.h + 2 * box.y) - box.y) * stageRect.h / box.h};
}

Point Window::mouseToStage(int x, int y) const {
  int w = 1;
  int h = 1;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return toStage((x + 0.5) / w, (y + 0.5) / h);
}

void Window::show(DrawList sprites, bool handCursor) {
  // Made when first wanted, which the first frame never is: it costs a round trip to the display.
  if (handCursor && !std::exchange(handAsked_, true))
    hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  SDL_Cursor* cursor = handCursor && hand_ ? hand_.get() : SDL_GetDefaultCursor();
  if (cursor != SDL_GetCursor()) SDL_SetCursor(cursor);

  if (renderer_) {
    showThroughRenderer(std::move(sprites));
  } else {
    showOnSurface(std::move(sprites));
  }
  // What the first picture left of the memory made ready for it goes back.
  if (!std::exchange(shownOnce_, true)) releaseWarmBlocks();
}

void Window::showThroughRenderer(DrawList sprites) {
  SDL_SetRenderTarget(renderer_.get(), canvas_.get());
  const bool changed = painter_->paint(std::move(sprites)).w > 0;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  if (!std::exchange(exposed_, false) && !changed) return;

  const SDL_Rect box = letterbox();
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), canvas_.get(), nullptr, &box);
  SDL_RenderPresent(renderer_.get());
}

void Window::showOnSurface(DrawList sprites) {
  const SDL_Rect changed = painter_->paint(std::move(sprites));
  const bool whole = std::exchange(exposed_, false);
  if (!whole && changed.w <= 0) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (screen == nullptr) return;
  const SDL_Rect box = letterbox();
  if (whole) {
    // Only the bars: the picture covers the rest.
    const std::array<SDL_Rect, 4> bars{SDL_Rect{0, 0, screen->w, box.y},
                                       {0, box.y + box.h, screen->w, screen->h},
                                       {0, 0, box.x, screen->h},
                                       {box.x + box.w, 0, screen->w, screen->h}};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, SDL_MapRGB(screen->format, 0, 0, 0));
    }
    painter_->showOn(screen, box, box);
    SDL_UpdateWindowSurface(window_.get());
    return;
  }
  // What changed on the canvas, on the screen, with a pixel more for the smoothing.
  const double across = static_cast<double>(box.w) / canvasWidth;
  const double down = static_cast<double>(box.h) / canvasHeight;
  const int left = static_cast<int>(std::floor(box.x + changed.x * across)) - 1;
  const int top = static_cast<int>(std::floor(box.y + changed.y * down)) - 1;
  const int right = static_cast<int>(std::ceil(box.x + (changed.x + changed.w) * across)) + 1;
  const int bottom = static_cast<int>(std::ceil(box.y + (changed.y + changed.h) * down)) + 1;
  const SDL_Rect grown{left, top, right - left, bottom - top};
  SDL_Rect region{};
  if (SDL_IntersectRect(&grown, &box, &region) == SDL_FALSE) return;
  painter_->showOn(screen, box, region);
  SDL_UpdateWindowSurfaceRects(window_.get(), &region, 1);
}

Time Window::refreshPeriod() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
  return 1000ms / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);
}

void Window::postNetworkChange() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

}  // namespace latchkey::sdl
