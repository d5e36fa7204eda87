/*
 * Compiles one SVG document into a scene: a list of clip definitions, the answers found in it, and
 * drawings shared by key with other scenes. SceneCompiler walks the tree, carrying a Context that
 * narrows on the way down, while each clip gathers its layers in a Draft. Elements with a name,
 * class or keys become clips of their own through place and compileClip. Still shapes collect in a
 * run that becomes one picture. Layers are stored in drawing order, so a run has to be closed
 * before a clip or separate picture is added after it.
 */
#include "compiler.hpp"

#include <algorithm>
#include <set>

#include "timeline.hpp"

namespace latchkey::bake {
namespace {

using nlohmann::json;

// In stage units; addSwing converts it to the units of the clip.
constexpr Point vanishingPoint{355, 200};

/// Whether the element is more than still shapes.
bool hasStructure(const Element& element) {
  const auto isData = [](const auto& attribute) { return attribute.first.starts_with("data-"); };
  return std::any_of(element.attributes.begin(), element.attributes.end(), isData) ||
         std::any_of(element.children.begin(), element.children.end(), hasStructure);
}

// Either attribute gives a clip frames and labels of its own. An element with data-keys alone also
// becomes a clip, but goes on using the timeline around it.
bool hasTimeline(const Element& element) { return element.has("data-name") || element.has("data-class"); }

// Makes a misspelt data- attribute an error instead of letting it be ignored. Answers are
// open-ended and so pass by their prefix.
void rejectUnknownAttributes(const Element& element) {
  static const std::set<std::string> known{
      "data-name",  "data-frame", "data-frames", "data-label",  "data-rate", "data-class",
      "data-hit",   "data-text",  "data-cells",  "data-pitch",  "data-keys", "data-linear",
      "data-swing", "data-tilt",  "data-rotate", "data-export", "data-soft"};
  for (const auto& attribute : element.attributes) {
    const std::string& name = attribute.first;
    if (name.starts_with("data-") && !name.starts_with("data-answer-") && !known.contains(name)) {
      throw Mistake(element, name + " means nothing here");
    }
  }
}

json toJson(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

/// A clip while its layers are being gathered.
struct Draft {
  json fields = json::object();
  json layers = json::array();
  /// The still shapes since the last clip or change of frames: they become one picture.
  Element run{.tag = "g"};
  Spans runFrames;
  /// Set while the clip stands unmoved on the stage, where nothing outside the scene's viewBox can show.
  std::optional<Rect> crop;

  // The count only grows, so calls may come in any order.
  void reach(int frame) { fields["frameCount"] = std::max(fields.value("frameCount", 1), frame); }
  void add(json layer, const Spans& frames) {
    // A list holding just the default span means no restriction, and the layer then gets no
    // "frames" at all.
    for (const FrameSpan& span : frames == Spans{{}} ? Spans{} : frames) {
      layer["frames"].push_back({span.first, span.last});
    }
    layers.push_back(std::move(layer));
  }
};

/// Where in the tree an element stands.
struct Context {
  Draft* clip;
  /// The nearest clip with a timeline: frames and labels are its own, even inside a moving group.
  Draft* timeline;
  /// From the element's units to the clip's. Clips are placed by translation alone; any other part of a
  /// transform is drawn into their pictures, which so reach the screen pixel for pixel.
  Matrix toClip = {};
  // The clip's origin on the stage, needed to find the vanishing point from inside it.
  Point clipOnStage = {};
  Spans frames = {{}};
  // Attributes of groups that were taken apart, to be put back on each piece by standalone.
  std::map<std::string, std::string> inherited = {};
};

// Serves one scene: clips_ and answers_ pile up during the walk, so an exported scene needs a
// compiler of its own.
class SceneCompiler {
 public:
  SceneCompiler(const Library& library, Compiled& out) : library_(library), out_(out) {}

  void compileScene(const Element& root, const std::string& name, std::optional<Rect> crop) {
    Draft draft{.crop = crop};
    compileClip(root, {.clip = &draft, .timeline = &draft, .toClip = root.transform()});
    // A clip is listed after the clips inside it, so the scene's own clip is the last entry.
    // emplace refuses a name already in use, which reveals duplicates.
    if (!out_.scenes.emplace(name, json{{"clips", clips_}, {"answers", answers_}}).second) {
      throw Mistake(root, "there is already a scene " + name);
    }
  }

 private:
  /// Returns the definition's index. Equal definitions are kept once.
  size_t compileClip(const Element& element, const Context& context) {
    Draft& draft = *context.clip;
    if (element.has("data-frames")) draft.reach(static_cast<int>(element.number("data-frames")));
    if (element.has("data-rate")) draft.fields["rate"] = static_cast<int>(element.number("data-rate"));
    if (element.has("data-class")) draft.fields["class"] = element.get("data-class");
    compileContent(element, context);
    // Shapes after the last clip are still in the run and would be missing from the layers.
    endRun(draft);
    draft.fields["layers"] = draft.layers;

    // Inner clips already have their final index, so two equal subtrees compare equal here as
    // plain JSON and share one definition.
    const auto index =
        static_cast<size_t>(std::find(clips_.begin(), clips_.end(), draft.fields) - clips_.begin());
    if (index == clips_.size()) clips_.push_back(draft.fields);
    return index;
  }

  // The context is a copy: what is changed here holds for this element and its content, not for
  // its siblings.
  void compileElement(const Element& element, Context context) {
    if (element.tag == "defs" || element.tag == "title" || element.tag.empty()) return;
    if (element.has("data-export")) {
      SceneCompiler exported(library_, out_);
      exported.compileScene(element, element.get("data-export"), std::nullopt);
      return answers_.update(exported.answers_);  // A clue on an item's close-up answers the room's lock.
    }
    // Frames are handled before labels, because a label goes on the first frame left after
    // narrowing. Inside a group on frames 3 to 8, an element on 5 to 12 keeps 5 to 8, and its
    // label goes on 5.
    if (element.has("data-frame")) {
      const Spans own = spansOf(element);
      context.timeline->reach(lastNamedFrame(own));
      context.frames = intersect(context.frames, own);
      if (context.frames.empty())
        throw Mistake(element, "its frames lie outside those of the group around it");
    }
    for (const std::string& label : split(element.get("data-label"), " ")) {
      // Indexing creates a null for a new label. Repeating a label is accepted if it falls on the
      // same frame.
      json& frame = context.timeline->fields["labels"][label];
      if (!frame.is_null() && frame != context.frames[0].first) {
        throw Mistake(element, "the label " + label + " is already on frame " + frame.dump());
      }
      frame = context.frames[0].first;
    }

    // compileContent and place both count on this having been done, and do not apply the element's
    // transform again.
    context.toClip = context.toClip * element.transform();
    if (hasTimeline(element) || element.has("data-keys")) {
      place(element, context);
    } else {
      compileContent(element, context);
    }
  }

  // Splits the transform: the translation becomes the layer's position, the rest goes into the
  // clip's content. Moved by 40, 30 and scaled by 2, a clip is placed at x 40, y 30 and its
  // pictures are drawn at twice the size.
  void place(const Element& element, const Context& outer) {
    Matrix toParent = outer.toClip;
    // Text carries its position in x and y, which move into the clip's position because the text
    // layer stores none.
    if (element.has("data-text")) {
      toParent = toParent * Matrix::translation({element.number("x"), element.number("y")});
    }
    json layer{{"name", element.get("data-name")}, {"x", toParent.tx}, {"y", toParent.ty}};
    if (element.has("data-rotate")) layer["rotation"] = normalisedAngle(element.number("data-rotate"));
    if (element.has("data-keys")) {
      layer["keys"] = keysOf(element, toParent);
      layer["eased"] = !element.has("data-linear");
      outer.timeline->reach(layer["keys"].back()["frame"]);
    }

    Draft draft;
    // The crop is in the clip's own units, so it is handed on only where the origin stays the same
    // and no keys move it.
    if (toParent.tx == 0 && toParent.ty == 0 && !element.has("data-keys")) draft.crop = outer.clip->crop;
    // An independent clip starts with no restriction on its frames, since those outside count on
    // another timeline. The outer frames still apply to its layer.
    const bool independent = hasTimeline(element);
    layer["clip"] =
        compileClip(element, {.clip = &draft,
                              .timeline = independent ? &draft : outer.timeline,
                              .toClip = {toParent.a, toParent.b, toParent.c, toParent.d, 0, 0},
                              .clipOnStage = Matrix::translation(outer.clipOnStage).map(toParent.map({})),
                              .frames = independent ? Spans{{}} : outer.frames,
                              .inherited = outer.inherited});
    // Shapes met before this clip must become a layer beneath it.
    endRun(*outer.clip);
    outer.clip->add(std::move(layer), outer.frames);
  }

  /// The element's own transform is already part of the context.
  void compileContent(const Element& element, Context context) {
    rejectUnknownAttributes(element);
    for (const auto& [name, value] : element.attributes) {
      // std::size counts the closing null, so 13 - 1 = 12 characters are cut and data-answer-door
      // is stored as "door".
      if (name.starts_with("data-answer-")) answers_[name.substr(std::size("data-answer-") - 1)] = value;
    }
    if (element.has("data-hit")) {
      context.clip->add({{"hit", toJson(hitArea(element, context.toClip))}}, context.frames);
      // A rect with data-hit is just an area and draws nothing; any other element goes on to be
      // drawn.
      if (element.tag == "rect") return;
    }
    if (element.has("data-text")) return addTextField(element, context);
    if (element.has("data-swing") || element.has("data-tilt")) return addSwing(element, context);
    // A soft element gets a picture of its own, so the run is closed first to keep the order.
    if (element.has("data-soft")) {
      endRun(*context.clip);
      return addPicture(*context.clip, standalone(element, context), context.frames, std::nullopt);
    }
    if (element.tag != "svg" &&
        std::none_of(element.children.begin(), element.children.end(), hasStructure)) {
      return addToRun(element, context);
    }

    for (const auto& [name, value] : element.attributes) {
      // These act on a group as a whole. Given to each piece instead, opacity for example would
      // let overlapping shapes show through one another.
      if (name == "filter" || name == "opacity" || name == "clip-path" || name == "mask") {
        throw Mistake(element, name + " cannot go on a group that holds clips, frames or hit areas");
      }
      // An inner group's value replaces the outer one. The transform is left out because toClip
      // already holds it.
      if (element.tag == "g" && name != "id" && name != "transform") context.inherited[name] = value;
    }
    for (const Element& child : element.children) compileElement(child, context);
  }

  static Rect hitArea(const Element& element, const Matrix& toClip) {
    if (element.tag == "rect") {
      return toClip.mapBox(
          {element.number("x"), element.number("y"), element.number("width"), element.number("height")});
    }
    const std::vector<double> v = numbersIn(element.get("data-hit"), element);
    // Two numbers are centred on the element's origin: "40 20" at 100, 50 gives the box 80, 40,
    // 40, 20. Four numbers give the corner relative to that origin.
    if (v.size() == 2) return {toClip.tx - v[0] / 2, toClip.ty - v[1] / 2, v[0], v[1]};
    if (v.size() == 4) return {toClip.tx + v[0], toClip.ty + v[1], v[2], v[3]};
    throw Mistake(element, R"(expected data-hit="W H" or "X Y W H")");
  }

  // The required data-name also makes place treat the text as a clip, which is where its position
  // is kept.
  static void addTextField(const Element& element, const Context& context) {
    const std::string fill = element.get("fill");
    if (!element.has("data-name") || !element.has("font-size") || fill.size() != 7 || fill[0] != '#') {
      throw Mistake(element, "a text field needs a data-name, a font-size and a fill such as #24130a");
    }
    const std::string anchor = element.get("text-anchor");
    // Size follows the vertical scale and pitch the horizontal one. The colour becomes a number:
    // #ff0000 is 16711680.
    context.clip->add({{"text", element.get("data-text")},
                       {"size", element.number("font-size") * context.toClip.d},
                       {"colour", std::stoul(fill.substr(1), nullptr, 16)},
                       {"anchor", anchor == "middle" ? 0.5
                                  : anchor == "end"  ? 1.0
                                                     : 0.0},
                       {"cells", static_cast<int>(element.number("data-cells"))},
                       {"pitch", element.number("data-pitch") * context.toClip.a}},
                      context.frames);
  }

  /// The element with everything that it takes from the groups around it.
  static Element standalone(Element element, const Context& context) {
    // toClip already includes the transform, which would otherwise apply twice; the matrix on the
    // new group replaces it.
    element.attributes.erase("transform");
    if (element.tag == "use") {
      element.attributes.erase("x");
      element.attributes.erase("y");
    }
    const Matrix& m = context.toClip;
    Element group{.tag = "g", .attributes = context.inherited, .where = element.where};
    group.attributes["transform"] = "matrix(" + toText(m.a) + " " + toText(m.b) + " " + toText(m.c) + " " +
                                    toText(m.d) + " " + toText(m.tx) + " " + toText(m.ty) + ")";
    group.children.push_back(std::move(element));
    return group;
  }

  void addToRun(const Element& element, const Context& context) {
    if (element.tag == "g" && element.children.empty()) return;
    Draft& draft = *context.clip;
    // One picture has one set of frames. Two shapes on frame 1 followed by one on frame 2 make two
    // pictures.
    if (draft.runFrames != context.frames) endRun(draft);
    draft.runFrames = context.frames;
    draft.run.children.push_back(standalone(element, context));
  }

  // Does nothing when no shapes are waiting, so it can be called before any layer as a precaution.
  void endRun(Draft& draft) {
    if (draft.run.children.empty()) return;
    draft.run.where = draft.run.children.front().where;
    addPicture(draft, draft.run, draft.runFrames, std::nullopt);
    draft.run.children.clear();
  }

  void addSwing(const Element& element, const Context& context) {
    if (std::any_of(element.children.begin(), element.children.end(), hasStructure)) {
      throw Mistake(element, "what swings or tilts can hold only still shapes");
    }
    endRun(*context.clip);
    const bool upright = element.has("data-swing");
    // For a clip at 300, 150 on the stage, the eye lies at 55, 50 in the clip's units.
    const Point eye{vanishingPoint.x - context.clipOnStage.x, vanishingPoint.y - context.clipOnStage.y};
    // Each held angle becomes a picture of its own, shown during its span. Angles outside the
    // element's frames draw nothing, but still lengthen the timeline.
    for (const HeldAngle& held : anglesOf(element, upright ? "data-swing" : "data-tilt")) {
      context.timeline->reach(held.span.first);
      const Spans frames = intersect(context.frames, {held.span});
      if (frames.empty()) continue;
      addPicture(*context.clip, standalone(element, context), frames,
                 Swing{upright, held.degrees, context.toClip.map({}), eye});
    }
  }

  // The art must have at least one child, which both runs and standalone elements do. The layer
  // holds just the key; the file name and box are filled in once the picture is drawn.
  void addPicture(Draft& draft, const Element& art, const Spans& frames, std::optional<Swing> swing) {
    Drawing drawing{"<defs>" + library_.definitionsFor(art) + "</defs>" + art.xml(), draft.crop, swing,
                    art.children.front().has("data-soft"), art.where};
    const std::string key = drawing.key();
    // A key that is already there keeps its first drawing, so equal art in several scenes is drawn
    // once.
    out_.drawings.emplace(key, std::move(drawing));
    draft.add({{"picture", key}}, frames);
  }

  const Library& library_;
  Compiled& out_;
  json clips_ = json::array();
  json answers_ = json::object();
};

}  // namespace

void compile(const Element& document, const std::string& name, const Library& library, Compiled& out) {
  const std::vector<double> box = numbersIn(document.get("viewBox"), document);
  if (box.size() != 4) throw Mistake(document, "a scene needs a viewBox");
  // The viewBox serves as the crop. Exported scenes pass none, so their pictures are not cut to
  // it.
  SceneCompiler(library, out).compileScene(document, name, Rect{box[0], box[1], box[2], box[3]});
}

}  // namespace latchkey::bake
