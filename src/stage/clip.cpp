/*
 * Gives callers a light handle on a shared Node, so copies of a Clip act on the same node and
 * const methods can still change it. A clip is alive while its node has a stage. On one that is
 * not, lookups by [] and additions give back a dead clip and frame changes do nothing, so handlers
 * may keep clips that have left the stage. Work that builds content runs inside a stage pass.
 */
#include "stage/clip.hpp"

#include <algorithm>

#include "stage/node.hpp"
#include "stage/stage.hpp"

namespace latchkey {
namespace {

std::vector<Rect> boxesOf(const Node& node, bool withPictures) {
  std::vector<Rect> boxes;
  // The measuring starts from the parent's stage matrix, or from a default one for a node without
  // a parent.
  node.collectBoxes(node.parent != nullptr ? node.parent->toStage() : Matrix{}, withPictures, boxes);
  return boxes;
}

}  // namespace

// A default clip gets a node of its own, so calls on the result of a failed lookup still have
// something to work on.
Clip::Clip() : node_(std::make_shared<Node>()) {}

bool Clip::alive() const { return node_->stage != nullptr; }

bool Clip::builtWithParent() const { return node_->builtInTurn == parent().node_->builtInTurn; }

const std::string& Clip::name() const { return node_->name; }

// Names are joined from the top down, and a nameless clip adds nothing. Under a nameless root,
// "r1" inside "ldor" gives "ldor.r1".
std::string Clip::path() const {
  const std::string above = node_->parent != nullptr ? parent().path() : "";
  return above.empty() || name().empty() ? above + name() : above + "." + name();
}

// Nameless groups are passed over, so the result is the nearest named ancestor or, failing that,
// the topmost node. A clip without a parent gets a dead clip.
Clip Clip::parent() const {
  Node* above = node_->parent;
  while (above != nullptr && above->name.empty() && above->parent != nullptr) above = above->parent;
  return above != nullptr ? above->handle() : Clip();
}

// A missing child on a live clip throws, with the path and frame in the message, while a dead clip
// quietly gives another dead one. Use find where the child may be absent.
Clip Clip::operator[](std::string_view childPath) const {
  if (!alive()) return {};
  if (std::optional<Clip> child = find(childPath)) return *child;
  const std::string above = path();
  throw ArtError("the art has no clip \"" + above + (above.empty() ? "" : ".") + std::string(childPath) +
                 "\" on frame " + std::to_string(frame()));
}

std::optional<Clip> Clip::find(std::string_view childPath) const {
  const size_t dot = childPath.find('.');
  Node* child = node_->findChild(childPath.substr(0, dot));
  if (child == nullptr) return std::nullopt;
  // The path is resolved one name at a time: "vid.vid_Btn" finds "vid" here and then looks for
  // "vid_Btn" inside it.
  return dot == std::string_view::npos ? child->handle() : child->handle().find(childPath.substr(dot + 1));
}

// The walk starts at the other clip itself, so a clip holds itself as well as everything below it.
bool Clip::holds(const Clip& other) const {
  for (const Node* node = other.node_.get(); node != nullptr; node = node->parent) {
    if (node == node_.get()) return true;
  }
  return false;
}

void Clip::load(const std::string& sceneName) const {
  if (!alive()) return;
  stop();
  // The scene is read before the pass begins, and its last definition becomes the node's content.
  const std::shared_ptr<const Scene> scene = node_->stage->readScene(sceneName);
  node_->stage->pass([&] { node_->become(scene, scene->definitions.back()); });
}

Clip Clip::add(const std::string& sceneName, std::string childName) const {
  if (!alive()) return {};
  const std::shared_ptr<const Scene> scene = node_->stage->readScene(sceneName);
  auto child = std::make_shared<Node>();
  child->stage = node_->stage;
  child->parent = node_.get();
  child->name = std::move(childName);
  // The null layer marks the child as added by code, which is what remove looks for. The child
  // joins the end of the list before the pass fills it, so it already has its stage, parent and
  // place by then.
  node_->entries.push_back({nullptr, child});
  node_->stage->pass([&] { child->become(scene, scene->definitions.back()); });
  return child->handle();
}

Clip Clip::addEmpty(std::string childName) const {
  if (!alive()) return {};
  auto child = std::make_shared<Node>();
  child->stage = node_->stage;
  child->parent = node_.get();
  child->name = std::move(childName);
  node_->entries.push_back({nullptr, child});
  const std::shared_ptr<const Scene>& blank = node_->stage->blank_;
  node_->stage->pass([&] { child->become(blank, blank->definitions.back()); });
  return child->handle();
}

void Clip::remove() const {
  Node* parent = node_->parent;
  if (parent == nullptr) return;
  const auto added = [&](const Node::Entry& entry) { return entry.layer == nullptr && entry.child == node_; };
  // Only an entry with a null layer matches. A count of zero means that the clip belongs to the
  // art, and nothing has been changed when the error is thrown.
  if (std::erase_if(parent->entries, added) == 0) {
    throw ArtError("\"" + path() + "\" is the art's own and cannot be removed");
  }
  node_->discard();
}

// Unlike most calls, this one throws on a dead clip too, since no text could stand for a missing
// answer.
std::string Clip::answer(const std::string& answerName) const {
  if (alive() && node_->scene->answers.contains(answerName)) return node_->scene->answers.at(answerName);
  throw ArtError("the art of \"" + path() + "\" has no answer \"" + answerName + "\"");
}

int Clip::frame() const { return node_->frame; }

int Clip::frameCount() const { return alive() ? node_->definition->frameCount : frame(); }

std::string Clip::label() const {
  std::pair<int, std::string> latest{0, ""};
  if (!alive()) return latest.second;
  for (const auto& [text, number] : node_->definition->labels) {
    // Pairs compare by frame number first, so the label nearest at or before the current frame
    // wins. With labels on frames 1 and 5, frame 3 gives the first and frame 7 the second; ahead
    // of every label the result is empty.
    if (number <= frame()) latest = std::max(latest, {number, text});
  }
  return latest.second;
}

void Clip::show(const Frame& target) const {
  if (!alive()) return;
  // Stopping comes before entering, so that a script on the target frame can call play without
  // being undone.
  stop();
  node_->enter(node_->frameNumber(target));
}

// On the last frame this shows the same frame again, which still stops the clip.
void Clip::showNext() const { show(std::min(frame() + 1, frameCount())); }

void Clip::showPrevious() const { show(std::max(frame() - 1, 1)); }

void Clip::play() const {
  if (alive()) node_->stage->setPlaying(*this, true);
}

void Clip::playFrom(const Frame& target) const {
  if (!alive()) return;
  // Playing is switched on first, so a script on the target frame can still stop the clip.
  play();
  node_->enter(node_->frameNumber(target));
}

void Clip::stop() const {
  if (alive()) node_->stage->setPlaying(*this, false);
}

void Clip::onFrame(const Frame& target, Action script) const {
  if (!alive()) return;
  const int number = node_->frameNumber(target);
  // A frame keeps one script of this kind, and a later call replaces it.
  node_->scripts[number] = std::move(script);
  // A clip that already stands on the frame would otherwise wait for its next entry, so the script
  // is queued for the current pass.
  if (number == frame()) node_->stage->runInThisPass(*this);
}

void Clip::onOwnFrame(const Frame& target, Action script) const {
  if (!alive()) return;
  const int number = node_->frameNumber(target);
  // These scripts have their own map, so one set by onFrame for the same frame does not replace
  // them.
  node_->ownScripts[number] = std::move(script);
  if (number == frame()) node_->stage->runInThisPass(*this);
}

const Pose& Clip::pose() const { return node_->pose; }

void Clip::set(double Pose::*property, double value) const {
  // Only rotation is normalised, so it may read back as a different number from the one set.
  if (alive()) node_->pose.*property = property == &Pose::rotation ? normalisedAngle(value) : value;
}

void Clip::moveTo(Point position) const {
  set(&Pose::x, position.x);
  set(&Pose::y, position.y);
}

bool Clip::visible() const { return node_->visible; }

void Clip::setVisible(bool visible) const { node_->visible = visible; }

void Clip::setGlow(std::optional<Glow> glow) const { node_->glow = glow; }

void Clip::lineStyle(LineStyle style) const {
  node_->lineStyle = style;
  // The pen stays where it is.
  if (!node_->lines.empty()) lineMoveTo(node_->lines.back()->points.back());
}

void Clip::lineMoveTo(Point to) const {
  if (!alive()) return;
  // A stroke of one point has no line yet, so a further move replaces it instead of leaving it
  // behind.
  if (!node_->lines.empty() && node_->lines.back()->points.size() == 1) node_->lines.pop_back();
  node_->lines.push_back(std::make_shared<Stroke>(Stroke{node_->lineStyle, {to}}));
}

void Clip::lineTo(Point to) const {
  if (!alive()) return;
  // A line drawn before any move starts from the clip's origin.
  if (node_->lines.empty()) lineMoveTo({0, 0});
  node_->lines.back()->points.push_back(to);
}

void Clip::clearLines() const { node_->lines.clear(); }

const std::string& Clip::text() const { return node_->text; }

void Clip::setText(std::string text) const { node_->text = std::move(text); }

size_t Clip::depth() const {
  if (node_->parent == nullptr) return 0;
  const auto& siblings = node_->parent->entries;
  const auto isThis = [&](const Node::Entry& entry) { return entry.child == node_; };
  return static_cast<size_t>(std::find_if(siblings.begin(), siblings.end(), isThis) - siblings.begin());
}

// The target is the index the clip ends up with, counted after it has been taken out. Moving a to
// 2 in [a, b, c, d] leaves [b, c, d] and then gives [b, c, a, d]. A target past the end puts the
// clip last.
void Clip::setDepth(size_t target) const {
  if (node_->parent == nullptr) return;
  auto& siblings = node_->parent->entries;
  const auto place = siblings.begin() + static_cast<std::ptrdiff_t>(depth());
  const Node::Entry entry = *place;
  siblings.erase(place);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(target, siblings.size())), entry);
}

// The clip's own origin is mapped to the stage; a dead clip can give only its position within its
// parent.
Point Clip::positionOnStage() const { return alive() ? node_->toStage().map({}) : position(); }

Rect Clip::bounds() const {
  Rect all;
  // Pictures count here but not in hitAreas, so the two can cover different regions.
  for (const Rect& box : boxesOf(*node_, /*withPictures=*/true)) all = all.united(box);
  return all;
}

std::vector<Rect> Clip::hitAreas() const { return boxesOf(*node_, /*withPictures=*/false); }

void Clip::on(Gesture gesture, Action handler) const {
  if (!alive()) return;
  // Each gesture has one handler, and setting another replaces it.
  node_->handler(gesture) = std::move(handler);
  if (gesture == Gesture::press || gesture == Gesture::click) setHandCursor(true);
}

void Clip::onTouch(TouchPhase phase, TouchAction handler) const {
  // Ends are refused here; Scope::listenTouchEnd is the way to hear them.
  if (!alive() || phase == TouchPhase::end) return;
  node_->touchHandlers.at(static_cast<size_t>(phase)) = std::move(handler);
}

// Every gesture and touch handler goes, along with the hand cursor, but the takesInput setting
// stays as it was.
void Clip::disarm() const {
  node_->handlers = {};
  node_->touchHandlers = {};
  setHandCursor(false);
}

void Clip::setHandCursor(bool hand) const { node_->handCursor = hand; }

void Clip::setTakesInput(bool takesInput) const { node_->takesInput = takesInput; }

bool Clip::takesInput() const { return node_->takesInput; }

}  // namespace latchkey
