#include <random>

#include "puzzles/item_steps.hpp"
#include "puzzles/ship_door.hpp"
#include "puzzles/switch_routing.hpp"
#include "state/shuffle.hpp"

namespace latchkey {

namespace {

/// One game on the pipe board, from entering its stage until that stage is left by any way, the board is won
/// or it runs out of lives. The room's frame step keeps it; the pause at the drain ends with it.
class PipeBoardGame : public std::enable_shared_from_this<PipeBoardGame> {
 public:
  PipeBoardGame(const Place& place, SwitchRouting board, Condition live, Step onSolved)
      : place_(place),
        cont_(place["cont"]),
        board_(std::move(board)),
        live_(std::move(live)),
        onSolved_(std::move(onSolved)),
        pause_(place.visit.stage) {}

  static void start(const Place& place, SwitchRouting board, Condition live, Step onSolved) {
    const auto game =
        std::make_shared<PipeBoardGame>(place, std::move(board), std::move(live), std::move(onSolved));
    game->board_.start(game->order());
    const std::weak_ptr<PipeBoardGame> weak = game;
    const auto turn = [weak](void (SwitchRouting::*turnIt)(), int (SwitchRouting::*position)() const,
                             const Clip& valve) {
      return [=] {
        const auto alive = weak.lock();
        if (!alive || alive->paused_ < 0) return;
        (alive->board_.*turnIt)();
        valve.show((alive->board_.*position)());
      };
    };
    place["red"].onClick(turn(&SwitchRouting::turnFirst, &SwitchRouting::first, place["red"]));
    place["n2"].onClick(turn(&SwitchRouting::turnSecond, &SwitchRouting::second, place["n2"]));
    game->newBall();
    place.visit.scope.eachFrame([game] { game->roll(); });
  }

 private:
  /// The first series of each game comes in the same order, so that the walkthrough can be followed; every
  /// later one is shuffled afresh.
  std::vector<int> order() {
    return shuffled(1, 4, [this] { return std::uniform_real_distribution<double>()(generator_); });
  }

  bool onItsStage() const { return cont_.alive() && place_.clip.label() == "a2"; }
  /// Drops the frame step, and with it the game.
  void end() const { place_.visit.scope.eachFrame({}); }

  void roll() {
    if (!onItsStage()) return end();
    if (paused_ == 2) {
      paused_ = 0;
      return judge(SwitchRouting::drain);
    }
    if (paused_ != 0) return;
    const int reached = board_.roll();
    ball_.moveTo(board_.ball());
    if (reached == SwitchRouting::drain) {
      paused_ = 1;
      pause_.after(300ms, [this] { paused_ = 2; });
    } else if (reached != 0) {
      judge(reached);
    }
  }

  void judge(int end) {
    const SwitchRouting::Verdict verdict = board_.judge(end, live_());
    const Clip lamp = place_["g" + std::to_string(verdict.lamp)];
    if (verdict.right) {
      lamp.show(2);
    } else {
      lamp.setVisible(false);
    }
    if (board_.solved()) {
      paused_ = -1;
      onSolved_(place_);
      return this->end();
    }
    if (board_.stopped()) {
      paused_ = -1;
      return this->end();
    }
    ball_.remove();
    board_.nextBall(order());
    if (board_.newSeries()) {
      for (const Clip& each : place_.numbered("g", 4)) {
        each.show(1);
        each.setVisible(true);
      }
    }
    newBall();
  }

  void newBall() {
    place_["txt"].setText(std::to_string(board_.counter()));
    ball_ = cont_.add("library/PinkBall", "ball");
    ball_.setTakesInput(false);
    ball_.show(board_.colour());
    ball_.moveTo(board_.ball());
  }

  Place place_;
  Clip cont_;
  SwitchRouting board_;
  Condition live_;
  Step onSolved_;
  std::mt19937 generator_{54};
  Clip ball_;
  /// 1 while the ball waits at the drain, 2 once it is to be judged there, -1 once the game is over.
  int paused_ = 0;
  Scope pause_;
};

}  // namespace

// The boiler room. A crank handle from the coal bunker turns the feed pump over and raises steam; with steam
// up, the two valves of the pipe board send each float to the tank of its own colour and sign, and the
// board's locker gives up the hand wheel of the watertight door. On its bare spindle the wheel opens the way.
void boilerRoom(Room& room) {
  constexpr View bunker{1}, feedPump{2}, pipeBoard{3}, door{4};
  constexpr Item crankHandle{98}, handWheel{99};
  const Flag bunkerOpen, routed, unclamped, solved;

  room.view(bunker)
      .closed({visibleWhen("shut", !Condition(bunkerOpen)), visibleWhen("lifted", bunkerOpen)})
      .stages({tapOnce("mc1", bunkerOpen), pickup("pt1", crankHandle, retire(bunker))});

  // The steam gauges of the pump and the board rise once the pump has been worked.
  const Condition steamUp = room.used(crankHandle);
  const Step steamGauge = [=](const Place& place) { place["gauge"].show(steamUp() ? 2 : 1); };
  // The handle's icon in the bar, which is hidden while the handle is on the pump.
  const auto barIcon = [](const Place& place) { return place.visit.stage.root()["pannals.content.md98"]; };
  // The handle goes on the pump, turns it over and comes back to the bar: as often as the player likes.
  const Step primePump = [=](const Place& place) {
    if (place.visit.inventory.selected() != crankHandle) return;
    place.visit.marks.used.insert(crankHandle);
    barIcon(place).set(&Pose::alpha, 0);
    Step{lock(), fadeIn("d2", 400ms, playFrom(2))}(place);
  };
  const Step handleBack = [=](const Place& place) { barIcon(place).set(&Pose::alpha, 1); };
  room.view(feedPump).stages(
      {{conceal("d2"), steamGauge, tap("mc1", primePump)}, {unlock(), handleBack, show(1)}});

  // Each colour's tank, in the order of the floats' frames.
  const std::vector<int> tanks = room.numbers("tanks");
  const std::array<int, 5> targets{0, tanks.at(0), tanks.at(1), tanks.at(2), tanks.at(3)};
  const Step boardWon = {set(routed), drop(crankHandle), lock(), retire(feedPump),
                         after(300ms, {unlock(), show(3)})};
  const Step play = [=](const Place& place) {
    const auto at = [&](const char* name) { return place[name].position(); };
    const RoutingTrack track{.start = at("n1"),
                             .firstSwitch = at("red"),
                             .secondSwitch = at("n2"),
                             .ends = {{{}, {}, {}, at("n3"), at("n4"), at("n5"), at("n6"), at("n7")}}};
    PipeBoardGame::start(place, SwitchRouting{track, targets}, steamUp, boardWon);
  };
  // The board's own back button stops the game and sets it up anew a moment later.
  const Step backToTheBoard = [](const Place& place) {
    place["Down_btn"].onClick([place] {
      place.visit.scope.eachFrame({});
      Step{lock(), after(100ms, show(1))}(place);
    });
  };
  room.view(pipeBoard).stages({
      {skipWhen(routed, 3), unlock(), showClose(), tap("mc1", show(2))},
      {inView(inChild("Down_btn", setVisible(false))), backToTheBoard, steamGauge, play},
      {showClose(), pickup("pt1", handWheel, retire(pipeBoard))},
  });

  // The watertight door: its clamp swung aside, the wheel on the spindle and a turn of the wheel.
  const Step spinWheel = [](const Place& place) {
    const Clip wheel = place["wheel1"];
    wheel.onFrame(wheel.frameCount(), [wheel] { wheel.stop(); });
    wheel.playFrom(2);
  };
  room.door(door, solved, "a3", Exit::withDoorSound)
      .closed({visibleWhen("clamp", !Condition(unclamped)), visibleWhen("fitted", room.used(handWheel))})
      .stages({
          tapOnce("mc1", unclamped),
          {use("mc2", handWheel, reveal({"d1", 400ms}, next())), conceal("d1")},
          tap("wheel1", {spinWheel, set(solved), lock(), retire(door), sound(Effect::solved),
                         after(800ms, openDoor())}),
      });
}

}  // namespace latchkey
