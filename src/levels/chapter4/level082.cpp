#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "puzzles/item_steps.hpp"
#include "puzzles/press_sequence.hpp"
#include "puzzles/slide_away.hpp"

namespace latchkey {
namespace {

constexpr size_t starCount = 8;
/// The pair of each star of the door's board, from r1 on: stars with the same number of points belong
/// together.
constexpr std::array<int, starCount> pairOf{1, 1, 2, 2, 3, 3, 4, 4};

constexpr LineStyle joiningLine{.width = 4, .colour = 0x00FFFF};
constexpr Glow lineGlow{.colour = 0x00FFFF, .blur = 5, .strength = 3};

constexpr int unlit = 1;
constexpr int lit = 2;

/// Tapping two stars of one pair draws a glowing line between them; two of different pairs go out again.
/// Once every star is lit, `joined` follows, and it must lock input at once. Leaving the board wipes what was
/// drawn.
Step pairsBoard(Step joined) {
  return [joined](const Place& place) {
    const Clip lines = place["cont"].addEmpty("lines");
    lines.setTakesInput(false);
    lines.setGlow(lineGlow);
    lines.lineStyle(joiningLine);
    const std::vector<Clip> stars = place.numbered("r", starCount);
    const auto firstPick = std::make_shared<std::optional<size_t>>();

    for (size_t k = 0; k < starCount; ++k) {
      stars.at(k).show(unlit);
      stars.at(k).onClick([=] {
        const Clip& star = stars.at(k);
        if (star.frame() != unlit) return;
        star.show(lit);
        if (!*firstPick) {
          *firstPick = k;
          return;
        }
        const Clip& first = stars.at(**firstPick);
        const bool samePair = pairOf.at(**firstPick) == pairOf.at(k);
        firstPick->reset();
        if (!samePair) {
          pause(300ms, [first, star](const Place&) {
            first.show(unlit);
            star.show(unlit);
          })(place);
          return;
        }
        lines.lineMoveTo(first.position());
        lines.lineTo(star.position());
        const bool allLit =
            std::all_of(stars.begin(), stars.end(), [](const Clip& each) { return each.frame() == lit; });
        if (allLit) joined(place);
      });
    }
  };
}

/// A star button sinks in and comes back up by its own frames, and takes no other press meanwhile.
Step pressIn() {
  return [](const Place& place) {
    const Clip button = place.clip;
    button.onFrame(button.frameCount(), [button] { button.show(1); });
    button.playFrom(2);
  };
}

}  // namespace

// The constellation room. A crank found by the star globe's stand winds the globe open on a star card, whose
// figure runs from its arrow through nine stars, great and small. The door's two star buttons, a great star
// and a small one, are pressed in the figure's order; its hatch then opens on a board of eight brass stars,
// two of each shape, to be joined pair by pair. The board's drawer holds the door key.
void constellationRoom(Room& room) {
  constexpr View globe{1}, door{2};
  constexpr Item crank{172}, starCard{173};
  const Flag cardStudied, buttonsPressed, starsJoined;

  room.extra("m3", {pickup("pt1", crank)});

  // Once wound open, the globe stands open in the room with the crank in its socket.
  const Condition wound = room.used(crank);
  room.view(globe)
      .closed({visibleWhen("n1", !wound), visibleWhen("n2", wound)})
      .stages({
          {skipWhen(wound, "a2"), use("mc1", crank, playFrom(2))},
          {unlock(), pickup("pt1", starCard, retire(globe))},
      });

  room.examine(starCard, PanelFrame{22}, cardStudied);

  room.view(door)
      .closed(skipWhen(buttonsPressed, 4))
      .open({skipWhen(room.taken(doorKey), 3),
             inChild("dor", stages({
                                {skipWhen(buttonsPressed),
                                 pressSequence({
                                     .buttons = 2,
                                     .answer = room.numbers("stars"),
                                     .gates = cardStudied,
                                     .feedback = {pressIn(), pause(200ms, {})},
                                     // Input is free again before the hatch opens; a closed view drops it.
                                     .tail = {drop(starCard), set(buttonsPressed), after(300ms, show(2))},
                                 })},
                                {skipWhen(starsJoined, 4), tap("mc1", show(3))},
                                {zoomedIn(2), pairsBoard({set(starsJoined), pause(300ms, show(4))})},
                                {showClose(), pickup("pt1", doorKey)},
                            }))})
      .on(3, slideAwayExit({.door = door, .slot = "mc1", .toX = -700}))
      .on(4, {});
}

}  // namespace latchkey
