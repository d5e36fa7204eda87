#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "puzzles/room.hpp"
#include "puzzles/timer_bar.hpp"

namespace latchkey {
namespace {

constexpr int cardCount = 25;
/// Twelve pairs: the fifth sign is on five tablets, so one of them is always left over.
constexpr int matchedToWin = 24;
constexpr double turnedAway = 0.2;

/// The sign on each tablet, tablet 1 first. Any two tablets of one sign make a pair.
constexpr std::array<int, cardCount> signs{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4,
                                           4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6};

/// What lives as long as the board is on show: the bar's tick, and one game's turns, fades and delays, which
/// a new game ends with the old one.
struct Board {
  std::optional<TimerBar> timer;
  std::unique_ptr<Scope> game;

  void stop() {
    if (timer) timer->stop();
    game.reset();
  }
};

/// One game, from a fresh board to the time out or the last pair.
struct Game {
  std::array<bool, cardCount> up{};
  std::array<bool, cardCount> matched{};
  std::optional<int> first, second;
  int fadesDone = 0;
};

Step newGame(const std::shared_ptr<Board>& board, Step solved) {
  return [board, solved](const Place& place) {
    Stage& stage = place.visit.stage;
    board->game = std::make_unique<Scope>(stage);
    if (!board->timer) board->timer.emplace(stage);
    // Raw, so that no callback keeps the board alive: the board outlives whatever its scopes call.
    Scope& scope = *board->game;
    TimerBar* const timer = &*board->timer;
    const Clip tablets = place.clip;
    const Clip bar = place["loader1"];
    const std::vector<Clip> cards = place.numbered("m", cardCount);
    const auto game = std::make_shared<Game>();
    const auto startOver = [tablets] { tablets.show(3); };

    const auto judge = [=, &stage, &scope] {
      const int a = *game->first, b = *game->second;
      game->up[a] = game->up[b] = false;
      if (signs.at(a) == signs.at(b)) {
        for (const int card : {a, b}) {
          game->matched.at(card) = true;
          cards.at(card).onClick({});
        }
        game->first = game->second = std::nullopt;
        if (std::count(game->matched.begin(), game->matched.end(), true) >= matchedToWin) {
          timer->stop();
          solved(place);
        }
        return;
      }
      stage.lockInput();
      const auto turnBack = [=, &stage, &scope] {
        for (const int card : {a, b}) {
          scope.tween(cards.at(card), {{&Pose::alpha, 0}, {&Pose::scaleX, turnedAway}}, 300ms, [=, &stage] {
            if (++game->fadesDone < 2) return;
            stage.unlockInput();
            for (const int each : {a, b}) cards.at(each).set(&Pose::scaleX, 1);
            game->fadesDone = 0;
            game->first = game->second = std::nullopt;
            if (TimerBar::outOfTime(bar)) startOver();
          });
        }
      };
      scope.after(100ms, turnBack);
    };

    for (int card = 0; card < cardCount; ++card) {
      const Clip& tablet = cards.at(card);
      tablet.set(&Pose::alpha, 0);
      tablet.onClick([=, &stage, &scope] {
        if (TimerBar::outOfTime(bar)) return startOver();
        if (game->up.at(card)) return;
        tablet.set(&Pose::scaleX, turnedAway);
        game->up.at(card) = true;
        stage.lockInput();
        scope.tween(tablet, {{&Pose::alpha, 1}, {&Pose::scaleX, 1}}, 200ms, [=, &stage] {
          stage.unlockInput();
          if (TimerBar::outOfTime(bar)) return startOver();
          if (!game->first) {
            game->first = card;
          } else if (!game->second && card != *game->first) {
            game->second = card;
            judge();
          }
        });
      });
    }
    stage.unlockInput();
    timer->start(bar, startOver);
  };
}

}  // namespace

// The hall of tablets. The wall of clay tablets shows its signs for a moment, then turns them to the wall;
// turned up two at a time, tablets of one sign stay up. Twelve pairs before the oil in the lamp's glass runs
// out open the door; when it runs out, the tablets turn back and the lamp is filled again.
void hallOfTablets(Room& room) {
  constexpr View wall{1};
  const Flag solved;
  const auto board = std::make_shared<Board>();

  const Step closeButton = [board](const Place& place) {
    place["Down_btn"].onClick([board, &visit = place.visit] {
      board->stop();
      visit.sound.play(Effect::viewCloses);
      visit.views.close();
    });
  };
  const Step solve = {set(solved), lock(), retire(wall), after(300ms, {releaseView(), openDoor()})};
  room.door(wall, solved, "a3", Exit::withDoorSound)
      .on("a2", {closeButton, inChild("dor", stages({
                                                 {lock(), after(2000ms, show(2))},
                                                 newGame(board, solve),
                                                 show(2),
                                             }))});
}

}  // namespace latchkey
