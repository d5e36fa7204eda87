/*
 * Drives the game by text commands, one to a line, and checks what it does. A line is split into
 * words and matched by command and word count, then becomes input events, a move of the clock, a
 * query or an expectation. Pointer commands go through the mouse or touch translators, which turn
 * them into the events that the game receives. Time passes only when a command moves the clock,
 * and a failed command or expectation throws, which ends a script with its line number.
 */
#include "player.hpp"

#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace latchkey::replay {
namespace {

using nlohmann::json;
using Kind = Event::Kind;

// In game time, not real time: the most that a tap waits for the stage to come to rest.
constexpr Time longestSettling = 10s;
// One day in milliseconds, 86,400,000, which still fits an int.
constexpr int longestWait = 24 * 60 * 60 * 1000;

// The whole word must be the number, so "12x" is refused. The range test is written as a negation
// so that a NaN, which compares false with everything, is refused too.
template <typename Number>
Number parse(const std::string& word, Number lowest, Number highest) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !(value >= lowest && value <= highest)) {
    throw std::runtime_error("\"" + word + "\" is not a number from " + json(lowest).dump() + " to " +
                             json(highest).dump());
  }
  return value;
}

Point pointFrom(const std::string& x, const std::string& y) {
  return {parse(x, -1e6, 1e6), parse(y, -1e6, 1e6)};
}

/// The value is JSON, or a bare word that stands for a string.
void compare(const std::string& subject, const json& actual, const std::string& value) {
  // The plain string is tried first, so 3 matches both the text "3" and the number 3. Text that is
  // not JSON parses to a discarded value, which equals nothing here, instead of throwing.
  if (actual == json(value) || actual == json::parse(value, nullptr, /*allow_exceptions=*/false)) return;
  throw Refusal("expected " + subject + " to be " + value + ", but it is " + actual.dump());
}

/// A short cut for the usual case of a close-up or menu that lies over everything.
bool whollyCovered(const Stage& stage, const Clip& clip, const Rect& area) {
  std::optional<Clip> cover = stage.clipAt(area.centre());
  // With nothing under the centre, only locked input counts as cover; otherwise the caller still
  // has to search the rest of the area.
  if (!cover) return stage.inputLocked();
  // A clip inside this one, or around it, does not lie over it.
  if (cover->holds(clip) || clip.holds(*cover)) return false;
  while (!cover->parent().holds(clip)) cover = cover->parent();
  // The cover has now climbed to the outermost ancestor that does not also hold the clip. One of
  // its parts must enclose the area alone; two that cover it between them give false, and the
  // caller's search decides.
  const std::vector<Rect> parts = cover->hitAreas();
  return std::any_of(parts.begin(), parts.end(), [&](const Rect& part) { return part.encloses(area); });
}

}  // namespace

// The game is built on the platform, so platform_ has to be the member that is initialised first.
Player::Player(Platform::Setup setup, LevelTable levels, unsigned seed, Log log)
    : platform_(std::move(setup), seed, std::move(log)), game_(platform_, std::move(levels)) {}

// Runs one command and returns what it prints, which is empty for commands other than "state" and
// "controls". A blank line, or one with only a remark after "#", does nothing.
std::string Player::run(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string command;
  if (!(in >> command)) return "";
  const Words words(std::istream_iterator<std::string>(in), {});
  // The word count is part of the match: "tap 10 20" goes to a point and "tap name" to a clip, and
  // a wrong count falls through to the error at the end.
  const auto is = [&](const char* name, size_t arguments) {
    return command == name && words.size() == arguments;
  };
  const auto has = [&](const char* name, size_t arguments) {
    return command == name && words.size() >= arguments;
  };
  // Joins the words again with single spaces, so a run of spaces in an expected text does not
  // survive.
  const auto rest = [&](size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
  };

  if (is("state", 0)) return takeState();
  if (is("controls", 0)) return listControls();
  if (is("level", 1)) {
    game_.jumpToLevel(parse(words[0], 1, levelCount));
  } else if (is("tap", 2)) {
    tapAt(pointFrom(words[0], words[1]));
  } else if (is("tap", 1)) {
    tapClip(words[0]);
  } else if (is("select", 1)) {
    select(parse(words[0], 1, itemCount));
  } else if (is("press", 2) || is("move", 2) || is("release", 2) || is("press", 3) || is("release", 3)) {
    mouse(command, pointFrom(words[0], words[1]), words.size() == 3 ? words[2] : "");
  } else if (is("touch", 4)) {
    touch(words[0], words[1], pointFrom(words[2], words[3]));
  } else if (is("tilt", 1)) {
    send({.kind = Kind::tilt, .tilt = parse(words[0], -16.0, 16.0)});
  } else if (is("key", 2)) {
    if (words[0] != "Left" && words[0] != "Right") throw std::runtime_error("the keys are Left and Right");
    if (words[1] != "down" && words[1] != "up") throw std::runtime_error("a key goes down or up");
    send({.kind = words[1] == "down" ? Kind::keyDown : Kind::keyUp,
          .key = words[0] == "Left" ? Key::left : Key::right});
  } else if (is("device", 1)) {
    setDevice(words[0]);
  } else if (is("wait", 1)) {
    // Moves the clock by exactly this much, whether or not the stage has settled by then.
    runClockTo(game_.stage().now() + Time(parse(words[0], 0, longestWait)));
  } else if (is("background", 0) || is("foreground", 0)) {
    game_.handle({command == "background" ? Kind::deactivate : Kind::activate});
  } else if (is("network", 1)) {
    setNetwork(words[0]);
  } else if (has("step", 1)) {
    // Without a listener a step is accepted and does nothing, whereas a shot without one ends in
    // the error below.
    if (onStep) onStep(rest(0));
  } else if (has("expect", 2)) {
    expectState(words[0], rest(1));
  } else if (has("check", 3)) {
    expectOfClip(words[0], words[1], rest(2));
  } else if (has("heard", 0)) {
    expectHeard(words);
  } else if (has("shot", 1) && onShot) {
    onShot(rest(0));
  } else {
    throw std::runtime_error("no command \"" + command + "\" takes " + std::to_string(words.size()) +
                             " arguments");
  }
  return "";
}

void Player::runScript(std::istream& script, std::ostream& out) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      if (const std::string printed = run(line); !printed.empty()) out << printed << std::endl;
    } catch (const std::exception& failure) {
      // Adds the line number, counted from 1 with blank lines included. The rethrown type is a
      // plain runtime_error, so a caller can no longer tell a Refusal from a malformed command.
      throw std::runtime_error("line " + std::to_string(number) + ": " + failure.what());
    }
  }
}

void Player::runScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream ignored;
  // Only the printed replies are dropped; a failure still reaches the caller.
  runScript(in, ignored);
}

// The listener sees the event before the game reacts to it, and keys and tilt pass through here
// too. Background, foreground and network changes go straight to the game.
void Player::send(const Event& event) {
  if (onPointer) onPointer(event);
  game_.handle(event);
}

void Player::sendAll(const std::vector<Event>& events) {
  for (const Event& event : events) send(event);
}

void Player::mouse(const std::string& command, Point at, const std::string& option) {
  // An option belongs to one command: "right" to a press and "shift" to a release. Elsewhere it is
  // an error, not ignored.
  const bool right = command == "press" && option == "right";
  const bool shift = command == "release" && option == "shift";
  if (!option.empty() && !right && !shift) {
    throw std::runtime_error("\"" + option + "\" means nothing to " + command);
  }
  std::vector<Event> events;
  if (platform_.hasTouchScreen()) {
    // A phone has no mouse: its one finger stands in for it.
    if (right || shift) throw Refusal("a phone has no mouse buttons or keys");
    const Kind kind = command == "press"  ? Kind::touchBegin
                      : command == "move" ? Kind::touchMove
                                          : Kind::touchEnd;
    // Each press is a new finger; the moves and the release after it reuse its number, so they
    // count as one touch.
    if (kind == Kind::touchBegin) ++nextTapFinger_;
    touchScreen_.take({.kind = kind, .at = at, .finger = nextTapFinger_}, events);
  } else if (right) {
    mouse_.rightPress(at, events);
  } else if (command == "press") {
    mouse_.leftPress(at, events);
  } else if (command == "move") {
    mouse_.move(at, events);
  } else {
    mouse_.leftRelease(at, shift, events);
  }
  sendAll(events);
}

void Player::touch(const std::string& id, const std::string& phase, Point at) {
  if (!platform_.hasTouchScreen()) throw Refusal("a desktop has no touch screen; say \"device phone\" first");
  const std::map<std::string, Kind> phases{
      {"down", Kind::touchBegin}, {"move", Kind::touchMove}, {"up", Kind::touchEnd}};
  // Checked before the lookup below, whose own error would not say which words are allowed.
  if (!phases.contains(phase)) throw std::runtime_error("a finger goes down, moves or goes up");
  std::vector<Event> events;
  touchScreen_.take({.kind = phases.at(phase), .at = at, .finger = parse(id, 0, 999)}, events);
  sendAll(events);
}

void Player::setDevice(const std::string& word) {
  if (word != "phone" && word != "desktop") throw std::runtime_error("the device is a phone or a desktop");
  platform_.touchScreen = platform_.tiltSensor = word == "phone";
  // A pass of nothing brings the stand-ins up to date with the device.
  game_.stage().pass([] {});
}

// The listener comes first and may step the stage to that time itself, as the bench does to time
// each frame.
void Player::runClockTo(Time time) {
  if (onClock) onClock(time);
  game_.stage().advanceTo(time);
}

void Player::settle() {
  Stage& stage = game_.stage();
  const Time limit = stage.now() + longestSettling;
  // Jumps from one due moment to the next instead of ticking. With nothing due it goes straight to
  // the limit, which ends the loop even if the stage never settles.
  while (!stage.settled() && stage.now() < limit)
    runClockTo(std::min(limit, stage.nextDue().value_or(limit)));
}

// Settles after the release, so the next command finds the result of the tap. A separate press and
// release leave the clock alone.
void Player::tapAt(Point at) {
  mouse("press", at, "");
  mouse("release", at, "");
  settle();
}

// Finds a point where a pointer would land on the clip or on something inside it, or none if the
// clip is covered, off the stage or out of reach.
std::optional<Point> Player::reach(const Clip& clip) {
  const auto reaches = [&](Point at) {
    const std::optional<Clip> target = game_.stage().clipAt(at);
    return target && clip.holds(*target);
  };
  // The middle if it is free, or else any part that nothing covers.
  constexpr double spacing = 4;
  for (const Rect& whole : clip.hitAreas()) {
    // Only the part on the stage counts, so the middle is that of the visible piece.
    const Rect area = whole.intersection(stageRect);
    const Point middle{std::round(area.centre().x), std::round(area.centre().y)};
    if (!area.empty() && reaches(middle)) return middle;
    if (area.empty() || whollyCovered(game_.stage(), clip, area)) continue;
    // Tries the centres of 4-unit cells, row by row: a width of 10 gives offsets 2 and 6. A side
    // of 2 or less gives none, so there only the middle is tried.
    for (int row = 0; (row + 0.5) * spacing < area.h; ++row) {
      for (int column = 0; (column + 0.5) * spacing < area.w; ++column) {
        const Point at{std::round(area.x + (column + 0.5) * spacing),
                       std::round(area.y + (row + 0.5) * spacing)};
        if (reaches(at)) return at;
      }
    }
  }
  return std::nullopt;
}

// Taps where a pointer really reaches the clip, so a script cannot press what a player could not.
// A missing clip and an unreachable one are refused with different messages.
void Player::tapClip(const std::string& path) {
  const std::optional<Clip> clip = game_.stage().root().find(path);
  if (!clip) throw Refusal("there is no clip " + path);
  const std::optional<Point> at = reach(*clip);
  if (!at)
    throw Refusal("no pointer reaches " + path + (game_.stage().inputLocked() ? ": input is locked" : ""));
  tapAt(*at);
}

void Player::select(int id) {
  // Skips the tap if the item is selected already, so repeating the command changes nothing.
  if (state()["selected"] != id) tapClip("pannals.content.md" + std::to_string(id));
}

void Player::setNetwork(const std::string& word) {
  if (word != "on" && word != "off") throw std::runtime_error("the network is either on or off");
  // The interfaces change before the event, so that a handler that looks at them finds the new
  // state.
  platform_.interfaces = {{.active = word == "on"}};
  game_.handle({Kind::networkChange});
}

std::vector<Control> Player::controls() {
  std::vector<Control> found;
  for (const Clip& clip : game_.stage().armedClips()) {
    // An armed clip that no pointer reaches is left out.
    const std::optional<Point> at = reach(clip);
    if (!at) continue;
    Rect area;
    // The bounds take in all the hit areas, covered parts included, while the point is one that a
    // tap can use.
    for (const Rect& part : clip.hitAreas()) area = area.united(part);
    found.push_back({clip.path(), *at, area});
  }
  return found;
}

std::string Player::listControls() {
  json list = json::array();
  for (const Control& c : controls()) {
    // Here x and y are the point to tap, not the corner of the area whose size is w and h.
    list.push_back({{"path", c.path},
                    {"x", std::lround(c.at.x)},
                    {"y", std::lround(c.at.y)},
                    {"w", std::lround(c.area.w)},
                    {"h", std::lround(c.area.h)}});
  }
  return list.dump();
}

json Player::state() {
  const Stage& stage = game_.stage();
  json held = json::array();
  // Outside a visit nothing is held, and the id reported is that of a default Item.
  Item selected;
  if (const Visit* visit = game_.visit()) {
    for (const Item item : visit->inventory.held()) held.push_back(item.id);
    selected = visit->inventory.selected().value_or(selected);
  }
  return {{"screen", stage.root().label()},
          {"level", game_.playState().level},
          {"locked", stage.inputLocked()},
          {"held", held},
          {"selected", selected.id},
          {"score", game_.playState().score},
          {"offline", stage.root()["popUp"].visible()},
          {"unsaved", stage.root()["saveNotice"].visible()},
          {"sounds", platform_.soundsPlayed},
          {"links", platform_.linksOpened}};
}

// The text is made before the lists are emptied, so each "state" reports the sounds and links
// since they were last cleared. An "expect" reads the same state without clearing it.
std::string Player::takeState() {
  std::string line = state().dump();
  platform_.soundsPlayed.clear();
  platform_.linksOpened.clear();
  return line;
}

void Player::expectState(const std::string& key, const std::string& value) {
  const json all = state();
  // Indexing a constant JSON object by a key it lacks is undefined, so the key is checked first.
  if (!all.contains(key)) throw std::runtime_error("the state has no key \"" + key + "\"");
  compare(key, all[key], value);
}

void Player::expectOfClip(const std::string& path, const std::string& property, const std::string& value) {
  const std::optional<Clip> clip = game_.stage().root().find(path);
  // Comes before the test for a missing clip, so that a clip which does not exist counts as
  // unreachable and "reachable false" holds for it.
  if (property == "reachable") return compare(path + " reachable", clip && reach(*clip), value);
  if (!clip) throw Refusal("there is no clip " + path);
  const json all{{"frame", clip->frame()},      {"label", clip->label()},
                 {"text", clip->text()},        {"visible", clip->visible()},
                 {"alpha", clip->pose().alpha}, {"rotation", clip->pose().rotation}};
  if (!all.contains(property)) throw std::runtime_error("a clip has no property \"" + property + "\"");
  compare(path + " " + property, all[property], value);
}

void Player::expectHeard(const Words& names) {
  // Expects exactly these sounds in this order, and with no names, silence. The exchange empties
  // the list even if the comparison fails, so the next "heard" starts from here.
  compare("the sounds", std::exchange(platform_.soundsPlayed, {}), json(names).dump());
}

}  // namespace latchkey::replay
