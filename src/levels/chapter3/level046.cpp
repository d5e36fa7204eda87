#include <array>
#include <memory>
#include <random>

#include "puzzles/room.hpp"
#include "puzzles/tilt_steering.hpp"
#include "state/shuffle.hpp"

namespace latchkey {
namespace {

constexpr int slotsPerColumn = 9;
/// A column's count when none of its slots is filled.
constexpr int emptyCount = slotsPerColumn + 1;
constexpr double fallPerFrame = 4;
constexpr double dropPerFrame = 11;
/// The slot frames: a sun ball, a crescent ball, an empty socket.
constexpr int emptySlot = 3;
constexpr Time crossShows = 700ms;

/// A column of the chute: where a ball enters it, how deep it drops, its slots, the ball it keeps and the
/// cross that shows over it when a ball changes nothing.
struct Column {
  const char* entry;
  const char* bottom;
  const char* slot;
  int keeps;
  const char* cross;
  /// The number of its topmost filled slot; the slots fill from the bottom up.
  int count = emptyCount;
};

/// One entry's chute: balls fall one at a time from the hopper, are steered along the trough by tilt, and
/// drop into the column they enter. It lives as long as its frame tick, which the visit ends.
class SortingChute : public std::enable_shared_from_this<SortingChute> {
 public:
  SortingChute(const Place& place, Action solved)
      : place_(place), cont_(place["cont"]), solved_(std::move(solved)) {}

  static void start(const Place& place, Action solved) {
    const auto chute = std::make_shared<SortingChute>(place, std::move(solved));
    for (const Column& column : chute->columns_) {
      for (const Clip& slot : place.numbered(column.slot, slotsPerColumn)) slot.show(emptySlot);
      place.visit.room[column.cross].show(1);
    }
    place.visit.scope.after(200ms, [chute] {
      chute->colours_ = chute->shuffle();
      chute->spawn();
      chute->place_.visit.scope.eachFrame([chute] { chute->tick(); });
    });
  }

 private:
  enum class Phase { falling, steered, dropping };

  std::vector<int> shuffle() {
    return shuffled(1, 2, [this] { return std::uniform_real_distribution<double>()(generator_); });
  }

  /// The first two balls of a visit are one of each sign; every later one is either, with even odds.
  void spawn() {
    if (++spawned_ >= 2) {
      colours_ = shuffle();
      spawned_ = 1;
    }
    ball_ = cont_.add("library/ChuteBall", "ball");
    ball_.setTakesInput(false);
    ball_.show(colours_.at(static_cast<size_t>(spawned_)));
    ball_.moveTo(place_["n1"].position());
    phase_ = Phase::falling;
  }

  void tick() {
    if (phase_ == Phase::falling) return fall();
    if (phase_ == Phase::dropping) return drop();
  }

  void fall() {
    Stage& stage = place_.visit.stage;
    stage.lockInput();
    ball_.set(&Pose::y, ball_.pose().y + fallPerFrame);
    if (ball_.pose().y < place_["n2"].pose().y) {
      // The frame tick alone lets the stage count as settled; the player is waiting for the fall, though.
      place_.visit.scope.after(50ms, [] {});
      return;
    }
    stage.unlockInput();
    phase_ = Phase::steered;
    const std::weak_ptr<SortingChute> weak = weak_from_this();
    steering_ = std::make_unique<TiltSteering>(place_.visit.tilt,
                                               TiltSteering::Rules{.clip = ball_, .afterMove = [weak] {
                                                                     if (const auto chute = weak.lock())
                                                                       chute->enterAColumn();
                                                                   }});
    steering_->arm();
  }

  /// The left column is tried first.
  void enterAColumn() {
    for (Column& column : columns_) {
      const Clip entry = place_[column.entry];
      if (!ball_.overlaps(entry)) continue;
      ball_.moveTo(entry.position());
      steering_->stop();
      entered_ = &column;
      phase_ = Phase::dropping;
      return;
    }
  }

  void drop() {
    Column& column = *entered_;
    if (ball_.pose().y < place_[column.bottom].pose().y) {
      ball_.set(&Pose::y, ball_.pose().y + dropPerFrame);
      return;
    }
    if (!land(column, ball_.frame() == column.keeps)) refuse(column);
    ball_.remove();
    entered_ = nullptr;
    if (full(columns_[0]) && full(columns_[1])) {
      const auto keep = shared_from_this();
      place_.visit.scope.eachFrame({});
      place_.visit.stage.lockInput();
      solved_();
      return;
    }
    spawn();
  }

  /// A ball of the column's sign fills the next slot up; one of the other sign empties the topmost filled
  /// one. Whether it changed anything: a full column takes no more, and an empty one gives none back.
  bool land(Column& column, bool itsOwn) {
    if (itsOwn && column.count > 1) {
      --column.count;
      slot(column, column.count).show(column.keeps);
      return true;
    }
    if (!itsOwn && column.count < emptyCount) {
      slot(column, column.count).show(emptySlot);
      ++column.count;
      return true;
    }
    return false;
  }

  /// The ball is lost: the cross over its column shows for a moment.
  void refuse(const Column& column) {
    const Clip cross = place_.visit.room[column.cross];
    cross.show(2);
    place_.visit.scope.after(crossShows, [cross] { cross.show(1); });
  }

  Clip slot(const Column& column, int number) const { return place_[column.slot + std::to_string(number)]; }

  bool full(const Column& column) const {
    for (const Clip& each : place_.numbered(column.slot, slotsPerColumn)) {
      if (each.frame() != column.keeps) return false;
    }
    return true;
  }

  Place place_;
  Clip cont_;
  Action solved_;
  std::unique_ptr<TiltSteering> steering_;
  // The left column keeps the crescent balls, the right one the sun balls.
  std::array<Column, 2> columns_{{{"n3", "n5", "r", 2, "no1"}, {"n4", "n6", "b", 1, "no2"}}};
  Column* entered_ = nullptr;
  Clip ball_;
  Phase phase_ = Phase::falling;
  std::mt19937 generator_{46};
  std::vector<int> colours_;
  int spawned_ = -1;
};

}  // namespace

// The sorting chute. Balls carved with a sun or a crescent fall one at a time from the hopper onto a trough;
// tilted along it, each drops into the column it reaches. The left column, under the crescent, and the right
// one, under the sun, each keep nine balls of their own sign, and a ball of the other sign takes the topmost
// back out; a ball that changes nothing is lost, and a cross shows over its column. Once both are full, the
// door opens.
void sortingChute(Room& room) {
  const Flag solved;

  room.extra("m1", {
                       skipWhen(solved, "a2"),
                       exitButton(Exit::withDoorSound),
                   });

  const Step sort = [solved](const Place& place) {
    place.clip.stop();
    if (solved()) return;
    const Clip door = place.visit.room["m1"];
    Scope& scope = place.visit.scope;
    SortingChute::start(place, [solved, door, &scope] {
      solved.set();
      scope.after(200ms, [door] { door.playFrom(2); });
    });
  };
  room.extra("m2", {sort});
}

}  // namespace latchkey
