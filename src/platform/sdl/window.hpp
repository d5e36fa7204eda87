#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/events.hpp"
#include "platform/sdl/painter.hpp"

namespace latchkey::sdl {

/// The letterboxed window, its clock and its events.
class Window {
 public:
  /// Throws std::runtime_error if there is no display. Runs `meanwhile` on a helper while the display
  /// answers, which is mostly waiting; it must not call SDL. Its exception, if any, comes out here.
  Window(const Assets& assets, bool fullscreen, const std::function<void()>& meanwhile = {});

  Time now() const { return Time(SDL_GetTicks64()) - start_; }
  /// Sleeps until something happens or `deadline` comes. A quit event always follows a deactivation.
  std::vector<Event> waitForEvents(std::optional<Time> deadline);
  void show(DrawList sprites, bool handCursor);
  /// Whether the window has lost or changed its picture since it was last shown.
  bool needsShowing() const { return exposed_; }
  /// How long the display shows one frame.
  Time refreshPeriod() const;
  bool hasTouchScreen() const;
  bool hasTiltSensor() const { return sensor_ != nullptr; }

  /// Makes the window report a change of network. Safe on any thread.
  static void postNetworkChange();

 private:
  struct Video {
    explicit Video(const std::function<void()>& meanwhile);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video();
  };

  void translate(const SDL_Event& event, std::vector<Event>& out);
  void translateButton(const SDL_MouseButtonEvent& button, std::vector<Event>& out);
  void translateFinger(const SDL_TouchFingerEvent& finger, std::vector<Event>& out);
  void translateSensor(const SDL_SensorEvent& reading, std::vector<Event>& out) const;
  /// Left and Right stand in for tilting.
  static void takeTiltKey(const SDL_KeyboardEvent& key, std::vector<Event>& out);
  /// A desktop's keys: F11 and Alt+Enter switch between window and full screen, Escape leaves full screen,
  /// and Ctrl+Q quits as closing the window does.
  void takeKey(const SDL_Keysym& key, std::vector<Event>& out);
  /// The one transform for drawing and pointer: where the stage lies in the output, in its pixels.
  SDL_Rect letterbox() const;
  /// From a position given as shares of the window's width and height.
  Point toStage(double shareX, double shareY) const;
  Point mouseToStage(int x, int y) const;
  void makeCanvas();
  void showThroughRenderer(DrawList sprites);
  /// Without a renderer: draws on our own canvas and puts what changed on the window's surface.
  void showOnSurface(DrawList sprites);

  Video video_;
  Time start_;
  Handle<SDL_Window, SDL_DestroyWindow> window_;
  /// A renderer and its canvas texture where the device draws for us; otherwise a canvas of our own, which
  /// goes straight to the window's surface.
  Renderer renderer_;
  Texture canvas_;
  /// Left as the system hands it out, cleared: the first picture covers all of it.
  Handle<Uint32, SDL_free> ownPixels_;
  Surface ownCanvas_;
  std::optional<Painter> painter_;
  Handle<SDL_Cursor, SDL_FreeCursor> hand_;
  bool handAsked_ = false;
  Handle<SDL_Sensor, SDL_SensorClose> sensor_;
  MoveMerger moves_;
  MouseFingers mouse_;
  TouchScreen touchScreen_;
  /// The game's own small ids for the device's fingers.
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  bool active_ = true;
  bool exposed_ = true;
  bool shownOnce_ = false;
};

}  // namespace latchkey::sdl
