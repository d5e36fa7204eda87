#include "wanderer.hpp"

#include <algorithm>
#include <cmath>

namespace latchkey::test {
namespace {

// Items may have to be put down before others can be picked up, so one pass through a solution is not always
// enough.
constexpr int mostPasses = 4;

void require(bool holds, const std::string& otherwise) {
  if (!holds) throw std::runtime_error(otherwise);
}

/// A close-up's way back: "Down_btn", or "Down_btn1" and on where a room numbers its own.
bool leadsBack(const std::string& path) {
  const size_t name = path.rfind("Down_btn");
  return name != std::string::npos && name == path.find_last_of('.') + 1 &&
         path.find_first_not_of("0123456789", name + 8) == std::string::npos;
}

bool leavesTheRoom(const std::string& path) {
  return path == "reset_btn" || path == "menubg.d2" || path == "menubg.d4";
}

bool looksTheSame(DrawList a, DrawList b) {
  // What rests off the stage, such as the sound switch in its menu, may keep its look from visit to visit.
  const auto offStage = [](const Sprite& sprite) { return !stageRect.contains(sprite.toStage.map({})); };
  std::erase_if(a, offStage);
  std::erase_if(b, offStage);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Sprite& one, const Sprite& other) {
    const auto fileOf = [](const Sprite& sprite) { return sprite.picture ? sprite.picture->file : ""; };
    return fileOf(one) == fileOf(other) && one.toStage == other.toStage && one.alpha == other.alpha &&
           one.glow == other.glow && one.lettering == other.lettering;
  });
}

}  // namespace

Wanderer::Wanderer(LevelTable levels, int level, unsigned seed, Mode mode)
    : player_(bakedSetup(), std::move(levels)), level_(level), mode_(mode), random_(seed) {}

void Wanderer::wanderAndEscape(int inputs, const std::string& solution) {
  try {
    run("level " + std::to_string(level_));
    // A third of the wanderers hold a phone, with a touch screen and a tilt sensor.
    phone_ = below(3) == 0;
    if (phone_) run("device phone");
    // Taken as long after entering as a new visit's, which may already have set something going.
    run("wait 1000");
    settle();
    firstLook_ = stage().drawList();
    firstControls_ = reachable();

    // Random taps alone seldom get past the first lock, so they begin some way into the solution.
    const std::vector<std::string> lines = linesOf(solution);
    const size_t guided = static_cast<size_t>(below(lines.size()));
    for (size_t i = 0; i < guided; ++i) attempt(lines[i]);
    for (int input = 0; input < inputs; ++input) {
      makeRandomInput();
      checkAlways();
      if (!inTheRoom()) comeBack();
      if (stage().settled()) checkAtRest();
    }
    // The solutions are written for a desktop.
    run("tilt 0");
    if (phone_) run("device desktop");
    escape(lines);
  } catch (const std::exception& failure) {
    throw std::runtime_error(failure.what() + std::string("\nThis script leads there:\n") + script_);
  }
}

void Wanderer::run(const std::string& line) {
  script_ += line + "\n";
  player_.run(line);
}

bool Wanderer::attempt(const std::string& line) {
  try {
    run(line);
  } catch (const replay::Refusal&) {
    script_.resize(script_.size() - line.size() - 1);
    return false;
  }
  checkAlways();
  return true;
}

void Wanderer::settle() {
  if (!stage().settled()) run("wait 10000");
}

void Wanderer::pointer(const std::string& command, Point at) {
  run(command + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)));
}

std::optional<Point> Wanderer::randomPoint(bool onAControl) {
  Point at{static_cast<double>(below(800)), static_cast<double>(below(480))};
  if (onAControl) {
    // The HUD is always there, and would otherwise get most of the taps.
    std::vector<replay::Control> controls = player_.controls();
    if (below(6) > 0) {
      std::erase_if(controls, [](const auto& c) { return c.path.find('.') == std::string::npos; });
    }
    if (controls.empty()) return std::nullopt;
    at = controls[static_cast<size_t>(below(controls.size()))].at;
  }
  const std::optional<Clip> target = stage().clipAt(at);
  if (mode_ == Mode::staysInTheRoom && target && leavesTheRoom(target->path())) return std::nullopt;
  return at;
}

void Wanderer::makeRandomInput() {
  const int choice = below(100);
  if (choice < 62) {
    const std::optional<Point> at = randomPoint(/*onAControl=*/choice < 52);
    if (!at) return run("wait 100");
    pointer("press", *at);
    pointer("release", *at);
  } else if (choice < 67) {
    std::optional<Point> at = randomPoint(/*onAControl=*/true);
    if (!at) return;
    pointer("press", *at);
    for (int moves = below(6); moves >= 0; --moves) {
      at = {at->x + below(161) - 80, at->y + below(161) - 80};
      pointer("move", *at);
    }
    pointer("release", *at);
  } else if (choice < 70) {
    twoFingers();
  } else if (choice < 72) {
    tilt();
  } else if (choice < 77) {
    const std::vector<Item>& held = player_.game().visit()->inventory.held();
    if (!held.empty()) attempt("select " + std::to_string(held[static_cast<size_t>(below(held.size()))].id));
  } else if (choice < 79) {
    run("background");
    run("wait " + std::to_string(below(501)));
    run("foreground");
  } else if (choice < 81 && mode_ == Mode::alsoLeaves) {
    leaveAndComeBack();
  } else {
    run("wait " + std::to_string(below(501)));
  }
}

void Wanderer::twoFingers() {
  std::optional<Point> first = randomPoint(/*onAControl=*/true);
  std::optional<Point> second = randomPoint(/*onAControl=*/true);
  if (!first || !second) return;
  const auto drift = [this](Point& at) { at = {at.x + below(121) - 60, at.y + below(121) - 60}; };
  if (phone_) {
    pointer("touch 1 down", *first);
    pointer("touch 2 down", *second);
    for (int moves = below(6); moves >= 0; --moves) {
      drift(below(2) == 0 ? *first : *second);
      pointer("touch 1 move", *first);
      pointer("touch 2 move", *second);
    }
    pointer(below(2) == 0 ? "touch 1 up" : "touch 2 up", *first);
    pointer("touch 1 up", *first);
    pointer("touch 2 up", *second);
    return;
  }
  // The mouse leaves one finger down, drags another, and may pick the first up again.
  pointer("press", *first);
  drift(*first);
  pointer("move", *first);
  run("release " + std::to_string(std::lround(first->x)) + " " + std::to_string(std::lround(first->y)) +
      " shift");
  pointer("press", *second);
  for (int moves = below(5); moves >= 0; --moves) {
    drift(*second);
    pointer("move", *second);
  }
  pointer("release", *second);
}

void Wanderer::tilt() {
  if (below(2) == 0) {
    run("tilt " + std::to_string((below(13) - 6) / 10.0));
  } else {
    const std::string key = below(2) == 0 ? "Left" : "Right";
    run("key " + key + " down");
    run("wait " + std::to_string(below(1001)));
    run("key " + key + " up");
  }
  run("wait " + std::to_string(below(501)));
}

void Wanderer::leaveAndComeBack() {
  // Raw presses, so that the clock stands still and whatever is running is cut off half-way.
  const auto press = [this](const std::string& path) {
    const std::optional<Point> at = player_.reach(stage().root()[path]);
    if (at) pointer("press", *at);
    if (at) pointer("release", *at);
    return at.has_value();
  };
  const auto roomNow = [this] {
    const Visit* visit = player_.game().visit();
    return visit != nullptr ? visit->room : Clip();
  };
  const Clip before = roomNow();
  const int way = below(3);
  const bool left =
      way == 0 ? press("reset_btn") : press("hm_btn") && press(way == 1 ? "menubg.d2" : "menubg.d4");
  // A press that a menu or a lock swallowed has not left.
  if (left && (way == 0 ? roomNow() != before : !inTheRoom())) comeBack();
}

void Wanderer::comeBack() {
  // Held level again, as on the first visit.
  run("tilt 0");
  run("wait 1000");
  if (!inTheRoom()) run("level " + std::to_string(level_));
  settle();
  require(looksTheSame(stage().drawList(), firstLook_), "a new visit does not look like the first");
  require(reachable() == firstControls_, "a new visit has other controls than the first");
  require(player_.game().visit()->inventory.held().empty(), "items were carried into a new visit");
}

void Wanderer::escape(const std::vector<std::string>& solution) {
  for (int pass = 0; pass < mostPasses && inTheRoom(); ++pass) {
    stepBackToTheRoom();
    for (const std::string& line : solution) {
      if (line.starts_with("step")) checkAtRest();
      if (inTheRoom()) attempt(line);
    }
  }
  require(stage().root().label() == screenAfter(level_), "the solution no longer leads out");
}

void Wanderer::stepBackToTheRoom() {
  settle();
  for (int depth = 0; depth < 8; ++depth) {
    const std::set<std::string> paths = reachable();
    const auto back = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
      return leadsBack(path) || path == "pan.btn" || path == "menubg.d1" || path == "vid.vidNo_Btn";
    });
    if (back == paths.end()) return;
    run("tap " + *back);
  }
  require(false, "stepping back never reaches the room");
}

void Wanderer::checkAlways() {
  const Visit* visit = player_.game().visit();
  require(visit == nullptr || visit->inventory.held().size() <= Inventory::slotCount, "six items are held");
}

void Wanderer::checkAtRest() {
  if (!inTheRoom() || !stage().settled()) return;
  require(!stage().inputLocked(), "the input lock was left on");
  const std::set<std::string> paths = reachable();
  if (!paths.contains("hm_btn") || paths.contains("pan.btn"))
    return;  // A menu or the panel lies over the room.

  const Clip& room = player_.game().visit()->room;
  const auto count = [&](const std::function<bool(const std::string&)>& test) {
    return std::count_if(paths.begin(), paths.end(), test);
  };
  for (int number = 1; const std::optional<Clip> view = room.find("m" + std::to_string(number)); ++number) {
    if (!room.find("d" + std::to_string(number)) || !view->find("Down_btn")) continue;
    const std::string inside = view->path() + ".";
    require(count(leadsBack) == 1, view->path() + " does not show exactly one way back");
    require(count([&](const std::string& p) {
              return p.starts_with(room.path()) && !p.starts_with(inside);
            }) == 0,
            view->path() + " lets taps through to the room");
  }
}

std::set<std::string> Wanderer::reachable() {
  std::set<std::string> paths;
  for (const replay::Control& control : player_.controls()) paths.insert(control.path);
  return paths;
}

}  // namespace latchkey::test
