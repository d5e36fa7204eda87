#include <array>
#include <memory>
#include <string>

#include "puzzles/room.hpp"
#include "puzzles/tilt_steering.hpp"

namespace latchkey {
namespace {

constexpr size_t roundCount = 4;
/// The first socket of each round's tablet, counted from 0: the rounds have 3, 2, 4 and 2 turns.
constexpr std::array<size_t, roundCount> firstSocket{0, 3, 5, 9};

/// What the ball has done in the round being played. A round is a string of visits: the basin's digit, 1 for
/// the left and 2 for the right, then 3 for the way back to the hollow.
struct TrayRound {
  std::string entry;
  std::array<bool, roundCount> done{};
  /// A basin counted since the ball was last home, and the present stay at home counted.
  std::array<bool, 2> basinCounted{};
  bool homeCounted = false;
  /// Each close or new opening ends the pause that was running: its end then finds another number here.
  int opening = 0;
  std::unique_ptr<TiltSteering> steering;
};

}  // namespace

// The tilting tray. A long stone tray on a pivot holds a bronze ball between two basins. Four tablets above
// it carve the ball's track for each round: from the hollow in the middle out to one end and back, turn by
// turn. Tilting rolls the ball; each turn made as the tablet shows lights its socket, and the last round
// opens the door.
void tiltingTray(Room& room) {
  constexpr View tray{1};
  const Flag solved;
  const std::array<std::string, roundCount> rounds{room.answer("stage1"), room.answer("stage2"),
                                                   room.answer("stage3"), room.answer("stage4")};
  const auto round = std::make_shared<TrayRound>();

  const Step stopRolling = [=](const Place& place) {
    ++round->opening;
    place.visit.tilt.stop();
  };

  const Step startRound = [=](const Place& place) {
    Visit& visit = place.visit;
    const Clip ball = place["ball"], home = place["ball1"], hitPart = ball["ss"], entryText = place["txt"];
    const std::array<Clip, 2> basins{place["r1"], place["r2"]}, lamps{place["d1"], place["d2"]};
    const std::vector<Clip> sockets = place.numbered("n", 11);
    const Clip left = place["g1"], right = place["g2"];
    const int opening = ++round->opening;
    // The steering that the round holds runs these, so they hold the round by a plain pointer.
    TrayRound* const state = round.get();
    const std::weak_ptr<TrayRound> weakRound = round;

    const auto backHome = [=] { ball.set(&Pose::x, home.pose().x); };
    const auto pause = [=, &visit] {
      backHome();
      state->steering->stop();
      visit.scope.after(1400ms, [=] {
        if (weakRound.expired() || state->opening != opening) return;
        state->entry.clear();
        state->steering->arm();
      });
    };
    const auto solve = [=, &visit] {
      backHome();
      state->steering->stop();
      visit.stage.lockInput();
      solved.set();
      visit.views.retire(tray);
      visit.scope.after(300ms, [&visit, view = tray] { visit.views.clipOf(view).playFrom(3); });
    };

    const Action afterMove = [=] {
      std::string& entry = state->entry;
      // The tally under the tray shows the round as it stood before this reading.
      entryText.setText(entry);
      for (size_t k = 0; k < basins.size(); ++k) {
        const bool in = hitPart.overlaps(basins.at(k));
        basins.at(k).show(in ? 2 : 1);
        lamps.at(k).show(in ? 2 : 1);
        if (in && !state->basinCounted.at(k)) {
          state->basinCounted.at(k) = true;
          entry += std::to_string(k + 1);
        }
      }
      if (hitPart.overlaps(home)) {
        state->basinCounted = {};
        const auto finishes = [&](size_t k) {
          return entry == rounds.at(k) && (k == 0 || state->done.at(k - 1)) && !state->done.at(k);
        };
        size_t finished = 0;
        while (finished < roundCount && !finishes(finished)) ++finished;
        if (finished < roundCount) {
          state->done.at(finished) = true;
          if (finished + 1 < roundCount)
            pause();
          else
            solve();
        } else if (!entry.empty() && !state->homeCounted) {
          state->homeCounted = true;
          entry += '3';
        }
      } else {
        state->homeCounted = false;
      }
      // The sockets of the round being played light at each turn made as its tablet shows.
      for (size_t k = 0; k < roundCount; ++k) {
        if (state->done.at(k) || (k > 0 && !state->done.at(k - 1))) continue;
        for (size_t turn = 0; 2 * turn + 1 < rounds.at(k).size(); ++turn) {
          if (entry == rounds.at(k).substr(0, 2 * turn + 1)) sockets.at(firstSocket.at(k) + turn).show(2);
        }
      }
    };

    visit.tilt.stop();
    round->entry.clear();
    round->done = {};
    round->basinCounted = {};
    round->homeCounted = false;
    const TiltSteering::Rules rolling{
        .clip = ball,
        .lowest = [=] { return left.pose().x; },
        .highest = [=] { return right.pose().x; },
        .afterMove = afterMove,
    };
    round->steering = std::make_unique<TiltSteering>(visit.tilt, rolling);
    round->steering->arm();
  };

  room.door(tray, solved, "a3", Exit::withDoorSound).closed(stopRolling).open(startRound);
}

}  // namespace latchkey
