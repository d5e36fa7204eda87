#include <array>
#include <memory>

#include "puzzles/room.hpp"

namespace latchkey {
namespace {

constexpr int cellCount = 40;
constexpr int gateCount = 20;
constexpr int lastCell = 40;
/// How far the scarab slides on each frame.
constexpr double stride = 5;
/// How long the tapped cell's ring shows.
constexpr Time ringShows = 300ms;
constexpr Time beforeTheDoor = 300ms;
/// One frame of the timelines: the slide moves on at their pace.
constexpr Time frame = 1000ms / 30;

/// The ways a scarab can slide, in the order in which a tap looks for them. Each names the zones "r1" to "r4"
/// that the cells and the turnstiles hold for it.
enum class Way { right, left, down, up };
constexpr std::array<Way, 4> ways{Way::right, Way::left, Way::down, Way::up};

bool across(Way way) { return way == Way::right || way == Way::left; }
std::string zone(Way way) { return "r" + std::to_string(static_cast<int>(way) + 1); }

/// For each cell, the cell that lies next to it each way, or 0. Corridors run both ways but four: 31 up to
/// 32, 32 down to 33, 34 down the stair to 25 and 35 up to 34.
constexpr std::array<std::array<int, 4>, cellCount + 1> neighbours{{
    {0, 0, 0, 0},     {4, 0, 0, 0},     {13, 0, 3, 0},  {8, 0, 6, 2},     {0, 1, 5, 0},    {0, 6, 0, 4},
    {5, 0, 0, 3},     {14, 0, 8, 0},    {15, 3, 9, 7},  {16, 0, 10, 8},   {11, 0, 0, 9},   {0, 10, 0, 12},
    {19, 0, 11, 13},  {18, 2, 12, 0},   {0, 7, 15, 0},  {24, 8, 16, 14},  {22, 9, 0, 15},  {25, 0, 18, 0},
    {0, 13, 19, 17},  {30, 12, 20, 18}, {21, 0, 0, 19}, {0, 20, 0, 22},   {0, 16, 21, 23}, {31, 0, 22, 24},
    {27, 15, 23, 25}, {32, 17, 24, 0},  {33, 0, 27, 0}, {39, 24, 28, 26}, {36, 0, 0, 27},  {35, 0, 0, 30},
    {0, 19, 29, 31},  {34, 23, 30, 32}, {0, 25, 33, 0}, {0, 26, 0, 0},    {40, 31, 25, 0}, {0, 29, 0, 34},
    {0, 28, 0, 37},   {38, 0, 36, 0},   {0, 37, 39, 0}, {0, 27, 0, 38},   {0, 34, 0, 0},
}};

/// One opening of the labyrinth: a scarab on cell 1 and the turnstiles as the art sets them. Whatever it has
/// started, the ring's delay and the slide, ends when it does, with the view, and without its callback.
class Labyrinth {
 public:
  Labyrinth(const Place& place, Flag solved)
      : place_(place), solved_(std::move(solved)), scope_(place.visit.stage) {
    cells_ = place.numbered("m", cellCount);
    gates_ = place.numbered("n", gateCount);
    const Clip ring = place["green"];
    ring.onFrame(ring.frameCount(), [ring] { ring.stop(); });
    for (size_t k = 0; k < cells_.size(); ++k) {
      homes_.at(k) = cells_[k].position();
      cells_[k].show(k == 0 ? 2 : 1);
    }
  }
  Labyrinth(const Labyrinth&) = delete;
  Labyrinth& operator=(const Labyrinth&) = delete;

  const std::vector<Clip>& cells() const { return cells_; }

  void tapped(int target) {
    const Clip ring = place_["green"];
    ring.moveTo(cell(target).position());
    ring.playFrom(2);
    scope_.after(ringShows, [ring] { ring.set(&Pose::x, -500); });

    for (const Way way : ways) {
      const int next = neighbours.at(static_cast<size_t>(scarab_)).at(static_cast<size_t>(way));
      if (next == 0 || next != target) continue;
      target_ = target;
      way_ = way;
      crossed_.reset();
      place_.visit.stage.lockInput();
      scope_.after(frame, [this] { slide(); });
      return;
    }
  }

 private:
  Clip& cell(int number) { return cells_.at(static_cast<size_t>(number - 1)); }
  Point home(int number) const { return homes_.at(static_cast<size_t>(number - 1)); }

  void slide() {
    const Clip mover = cell(scarab_);
    const Point at = mover.position();
    const Point to = cell(target_).position();
    double Pose::*const axis = across(way_) ? &Pose::x : &Pose::y;
    const double now = across(way_) ? at.x : at.y;
    const double goal = across(way_) ? to.x : to.y;
    const bool forward = way_ == Way::right || way_ == Way::down;
    // The stair from 34 leads down to 25, which the drawing shows above it: the scarab is there at once.
    if (forward ? now <= goal : now >= goal) mover.set(axis, now + (forward ? stride : -stride));
    const double moved = across(way_) ? mover.position().x : mover.position().y;
    if (forward ? moved >= goal : moved <= goal) return arrive();

    for (const Clip& gate : gates_) {
      if (gate[zone(way_)].overlaps(mover[zone(way_)])) {
        crossed_ = gate;
        break;
      }
    }
    if (crossed_ && crossed_->frame() == (across(way_) ? 2 : 1)) return refuse();
    // Each frame waits on the one before, so that the stage is not counted as settled while the scarab moves.
    scope_.after(frame, [this] { slide(); });
  }

  void arrive() {
    const Clip mover = cell(scarab_);
    mover.moveTo(home(scarab_));
    mover.show(1);
    cell(target_).show(2);
    scarab_ = target_;
    // A turnstile that let the scarab through turns a quarter, and bars the way it was crossed.
    if (crossed_) crossed_->show(across(way_) ? 2 : 1);
    stop();
    if (scarab_ != lastCell) return;
    solved_.set();
    // The door opens in the room, which closes this view: so it waits on the visit, not on the view.
    Step{lock(), [](const Place& place) { place.visit.views.retire(View{1}); },
         after(beforeTheDoor, {releaseView(), openDoor()})}(place_);
  }

  /// The scarab slides back to where it stood.
  void refuse() {
    cell(scarab_).moveTo(home(scarab_));
    stop();
  }

  void stop() {
    target_ = 0;
    crossed_.reset();
    place_.visit.stage.unlockInput();
  }

  Place place_;
  Flag solved_;
  Scope scope_;
  std::vector<Clip> cells_;
  std::vector<Clip> gates_;
  std::array<Point, cellCount> homes_{};
  int scarab_ = 1;
  int target_ = 0;
  Way way_ = Way::right;
  std::optional<Clip> crossed_;
};

}  // namespace

// The turnstile labyrinth. The temple's door is a bronze labyrinth of forty cells, and a scarab stands in
// the first. A tap on a cell next to it slides the scarab there, unless a turnstile bars the way; one that
// lets it through turns a quarter, and bars that way behind it. Once the scarab reaches the sun at the end,
// the door opens.
void turnstileLabyrinth(Room& room) {
  constexpr View labyrinth{1};
  const Flag solved;
  // The opening under way. Closing the view ends it, and the next opening starts over.
  const auto opening = std::make_shared<std::shared_ptr<Labyrinth>>();

  room.door(labyrinth, solved, "a3", Exit::withDoorSound)
      .closed([opening](const Place&) { opening->reset(); })
      .stages({[opening, solved](const Place& place) {
        opening->reset();
        *opening = std::make_shared<Labyrinth>(place, solved);
        const std::weak_ptr<Labyrinth> current = *opening;
        for (size_t k = 0; k < (*opening)->cells().size(); ++k) {
          (*opening)->cells()[k].onClick([current, number = static_cast<int>(k) + 1] {
            if (const auto shown = current.lock()) shown->tapped(number);
          });
        }
      }});
}

}  // namespace latchkey
