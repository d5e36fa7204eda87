#pragma once

#include <map>
#include <set>

#include "shell/sound.hpp"
#include "stage/clip.hpp"

namespace latchkey {

/// A close-up of a room. View K is the room's clip "mK", opened by the hotspot "dK".
struct View {
  int number = 0;

  friend auto operator<=>(const View&, const View&) = default;
};

/// A room's views and hotspots: opens one view at a time, closes it, and retires what is done with.
class Views {
 public:
  static constexpr int closedFrame = 1;
  static constexpr int openFrame = 2;

  /// `onArm` runs each time the room is armed.
  Views(Clip room, Sound& sound, Action onArm)
      : room_(std::move(room)), sound_(sound), onArm_(std::move(onArm)) {}
  Views(const Views&) = delete;
  Views& operator=(const Views&) = delete;

  Clip clipOf(View view) const;
  /// Makes the view known. Its hotspot responds from the next arm on, unless it is retired first.
  void add(View view);
  /// Puts a retired view back on the list; its hotspot responds from the next arm on.
  void enlist(View view) { live_.insert(view); }
  /// The hotspot stops responding at once, and looks used from the next arm on. An open view stays open.
  void retire(View view);

  /// Gives the listed hotspots their live look and handler, and the others their used look.
  void arm();
  /// Whether the hotspots ignore taps: from a view's opening until the next arm or retirement.
  bool ignoringHotspots() const { return ignoreHotspots_; }
  /// Sends every view to its closed frame, then releases the open one.
  void close();
  /// Puts the open view back in its place among the room's clips, on whatever frame it shows, and arms the
  /// room.
  void release();

 private:
  Clip hotspotOf(View view) const;
  void open(View view);

  Clip room_;
  Sound& sound_;
  Action onArm_;
  std::set<View> all_;
  std::set<View> live_;
  std::map<View, size_t> depths_;
  std::optional<View> openedLast_;
  /// Every arm and retirement clears it, even inside an open view, whose art then has to cover the hotspots.
  bool ignoreHotspots_ = false;
};

}  // namespace latchkey
