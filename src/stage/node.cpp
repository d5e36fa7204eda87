/*
 * Builds a clip's children from its definition and walks the resulting tree for input, bounds and
 * drawing. A change of frame goes through buildFrame, which keeps the entries that still stand,
 * discards the others and has new children build themselves in turn. Scripts run only once the
 * frame's children exist. Hit testing goes through the same entries from front to back, drawing
 * from back to front, so their order decides both.
 */
#include "stage/node.hpp"

#include <algorithm>

#include "stage/stage.hpp"

namespace latchkey {

// The order matters: followsParent reads the definition, and the frame must be known before
// children are built for it. The raw definition pointer stays valid because the node also holds
// the scene that owns it. The class comes last, so it finds the first frame's children in place.
void Node::become(std::shared_ptr<const Scene> from, const ClipDefinition& as) {
  dropChildren();
  scene = std::move(from);
  definition = &as;
  builtInTurn = stage->turn_;
  frame = followsParent() ? parent->frame : 1;
  buildFrame();
  if (!as.className.empty()) stage->instantiate(as.className, handle());
}

void Node::enter(int target) {
  if (target == frame) return;
  // The script may let go of the last other reference to this node, which must outlive the call.
  const std::shared_ptr<Node> keepAlive = shared_from_this();
  stage->pass([&] {
    frame = target;
    buildFrame();
    runScript();
  });
}

void Node::runScript() {
  scriptDue = false;
  // Either may replace itself or discard this node, so each is copied and the node checked in between.
  const int shown = frame;
  const std::shared_ptr<Node> keepAlive = shared_from_this();
  if (const auto own = ownScripts.find(shown); own != ownScripts.end()) {
    const Action copy = own->second;
    copy();
  }
  // The clip's own script may have discarded the node or moved it to another frame. The script for
  // the old frame is then dropped.
  if (stage == nullptr || frame != shown) return;
  if (const auto script = scripts.find(shown); script != scripts.end()) {
    const Action copy = script->second;
    copy();
  }
}

void Node::buildFrame() {
  // Entries without a layer were added by code, so no change of frame removes them.
  std::erase_if(entries, [&](const Entry& entry) {
    if (entry.layer == nullptr || entry.layer->standsOn(frame)) return false;
    if (entry.child) entry.child->discard();
    return true;
  });

  for (const Layer& layer : definition->layers) {
    if (!layer.standsOn(frame)) continue;
    auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.layer == &layer; });
    const bool fresh = entry == entries.end();
    if (fresh) {
      // Layers lie in one vector, so comparing their addresses compares their order. If layers 0
      // and 2 are standing and layer 1 comes in, it goes before layer 2. It also stops at the
      // first entry without a layer.
      const auto above = [&](const Entry& e) { return e.layer == nullptr || e.layer > &layer; };
      entry = entries.insert(std::find_if(entries.begin(), entries.end(), above), {&layer, nullptr});
    }
    // Text set by code lasts while the layer stands; the art's text returns only when the layer
    // comes in anew.
    if (const auto* field = std::get_if<TextField>(&layer.content); field != nullptr && fresh) {
      text = field->lettering.text;
    }
    const auto* placement = std::get_if<Placement>(&layer.content);
    if (placement == nullptr) continue;

    if (fresh) entry->child = std::make_shared<Node>();
    Node& child = *entry->child;
    // Without keys, a pose set by code survives a change of frame. With keys, each build
    // overwrites it.
    if (fresh || !placement->keys.empty()) child.pose = placement->poseOn(frame);
    if (fresh) {
      // Stage, parent and name must be set before become, which reads them to note the turn and
      // choose the starting frame.
      child.stage = stage;
      child.parent = this;
      child.name = placement->name;
      child.become(scene, scene->definitions.at(placement->definition));
    } else if (child.followsParent()) {
      // The frame is set directly rather than through enter, so a follower's own frame scripts do
      // not run here.
      child.frame = frame;
      child.buildFrame();
    }
  }
}

void Node::dropChildren() {
  // Children are discarded explicitly, because handles elsewhere may keep their nodes alive after
  // the entries are gone.
  for (const Entry& entry : entries) {
    if (entry.child) entry.child->discard();
  }
  entries.clear();
  scripts.clear();
  ownScripts.clear();
  scriptDue = false;
}

void Node::discard() {
  dropChildren();
  handlers = {};
  touchHandlers = {};
  stage = nullptr;
  parent = nullptr;
  definition = nullptr;
  scene.reset();
}

int Node::frameNumber(const Frame& target) {
  if (const int* number = std::get_if<int>(&target)) {
    if (*number >= 1 && *number <= definition->frameCount) return *number;
    throw ArtError("the art has no frame " + std::to_string(*number) + " in \"" + handle().path() + "\"");
  }
  const auto& label = std::get<std::string>(target);
  const auto found = definition->labels.find(label);
  if (found != definition->labels.end()) return found->second;
  throw ArtError("the art has no label \"" + label + "\" in \"" + handle().path() + "\"");
}

// A nameless child is transparent: its children are found as if they were this node's own. A named
// child is compared but not searched, and the first match from the back wins.
Node* Node::findChild(std::string_view childName) const {
  for (const Entry& entry : entries) {
    if (!entry.child) continue;
    if (entry.child->name.empty()) {
      if (Node* inGroup = entry.child->findChild(childName)) return inGroup;
    } else if (entry.child->name == childName) {
      return entry.child.get();
    }
  }
  return nullptr;
}

Matrix Node::toStage() const {
  return parent != nullptr ? parent->toStage() * pose.toParent() : pose.toParent();
}

Node* Node::hit(Point inParent) {
  // A scale of zero leaves no inverse to map the point with, so it ends the search first.
  if (!visible || !takesInput || pose.scaleX == 0 || pose.scaleY == 0) return nullptr;
  // For a clip at x 100 with scaleX 2 and no rotation, a parent x of 120 becomes a local x of 10.
  const Point local = pose.toParent().inverse().map(inParent);
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->child) {
      if (Node* found = entry->child->hit(local)) return found;
    } else if (const auto* area = std::get_if<HitArea>(&entry->layer->content)) {
      if (area->box.contains(local)) return this;
    }
  }
  return nullptr;
}

// Only the children's visibility is tested, not that of the node the call starts from. The matrix
// passed in is the parent's, since the node's own pose is applied here.
void Node::collectBoxes(const Matrix& parentToStage, bool withPictures, std::vector<Rect>& boxes) const {
  const Matrix matrix = parentToStage * pose.toParent();
  for (const Entry& entry : entries) {
    if (entry.child) {
      if (entry.child->visible) entry.child->collectBoxes(matrix, withPictures, boxes);
    } else if (const auto* area = std::get_if<HitArea>(&entry.layer->content)) {
      boxes.push_back(matrix.mapBox(area->box));
    } else if (const auto* picture = std::get_if<Picture>(&entry.layer->content); picture && withPictures) {
      boxes.push_back(matrix.mapBox(picture->box));
    }
  }
}

void Node::draw(const Matrix& parentToStage, double parentAlpha, DrawList& list) const {
  const double alpha = parentAlpha * pose.alpha;
  if (!visible || alpha <= 0 || pose.scaleX == 0 || pose.scaleY == 0) return;
  const Matrix matrix = parentToStage * pose.toParent();
  // An index, not an iterator, because the list may reallocate while the children append to it.
  const auto first = static_cast<std::ptrdiff_t>(list.size());
  bool linesDrawn = false;
  const auto drawLines = [&] {
    for (const auto& line : lines) {
      // A line with one point is only a pen put down, so nothing is drawn for it.
      if (line->points.size() > 1) list.push_back({.stroke = line, .toStage = matrix, .alpha = alpha});
    }
    linesDrawn = true;
  };
  for (const Entry& entry : entries) {
    if (entry.child) {
      if (!linesDrawn) drawLines();
      entry.child->draw(matrix, alpha, list);
    } else if (const auto* picture = std::get_if<Picture>(&entry.layer->content)) {
      list.push_back({.picture = {scene, picture}, .toStage = matrix, .alpha = alpha});
    } else if (const auto* field = std::get_if<TextField>(&entry.layer->content)) {
      drawText(*field, matrix, alpha, list);
    }
  }
  if (!linesDrawn) drawLines();
  if (!glow) return;

  // Halos go in front of this node's first sprite in the list, so they are painted behind its
  // whole content. They are gathered separately because inserting would invalidate the range being
  // copied. Sprites that already glow are passed over: a child's [halo, picture] becomes [new
  // halo, halo, picture], with no halo of a halo.
  DrawList halos;
  std::copy_if(list.begin() + first, list.end(), std::back_inserter(halos),
               [](const Sprite& sprite) { return (sprite.picture || sprite.stroke) && !sprite.glow; });
  for (Sprite& halo : halos) halo.glow = glow;
  list.insert(list.begin() + first, halos.begin(), halos.end());
}

// The field supplies the style and the node the characters. With 4 cells and a pitch of 20,
// "12345" puts its first four characters at 0, 20, 40 and 60 and drops the fifth.
void Node::drawText(const TextField& field, const Matrix& toStage, double alpha, DrawList& list) const {
  const auto add = [&](const std::string& characters, double x) {
    Lettering lettering = field.lettering;
    lettering.text = characters;
    list.push_back(
        {.lettering = lettering, .toStage = toStage * Matrix::translation({x, 0}), .alpha = alpha});
  };
  if (field.cells == 0 && !text.empty()) add(text, 0);
  for (size_t cell = 0; cell < std::min(text.size(), static_cast<size_t>(field.cells)); ++cell) {
    add(text.substr(cell, 1), static_cast<double>(cell) * field.pitch);
  }
}

}  // namespace latchkey
