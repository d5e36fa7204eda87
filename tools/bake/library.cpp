/*
 * Writes out templates, repeats and formulas, then answers which definitions a piece of art needs.
 * The constructor registers templates, expands the files, and registers the ids of the results, in
 * that order. Expansion is a mutual recursion: expandEach repeats an element, expand copies it
 * with its variables filled in, and instantiate replaces a <use> of a template by a group,
 * expanding the template's children in turn. byId_ points into sources_ and documents_, so their
 * elements must stay where they are.
 */
#include "library.hpp"

#include <cmath>

namespace latchkey::bake {
namespace {

/// Reads "digits=4; metal=#brass".
Variables parametersIn(const std::string& text, const Element& at) {
  Variables parameters;
  for (const std::string& pair : split(text, ";")) {
    const size_t equals = pair.find('=');
    // Only the first equals sign separates, so a value may contain others. A name given twice
    // keeps its last value.
    if (equals == std::string::npos) throw Mistake(at, "expected name=value, not \"" + pair + "\"");
    parameters[pair.substr(0, equals)] = pair.substr(equals + 1);
  }
  return parameters;
}

/// Reads "1..25" or "sun moon star".
std::vector<std::string> valuesIn(const std::string& text, const Element& at) {
  const size_t dots = text.find("..");
  if (dots == std::string::npos) return split(text, " ");
  // The dots become a space because strtod would read "1..25" as "1." and ".25".
  const std::vector<double> ends = numbersIn(text.substr(0, dots) + " " + text.substr(dots + 2), at);
  if (ends.size() != 2) throw Mistake(at, "expected a range such as 1..5");
  std::vector<std::string> values;
  // Both ends are included. A range that runs backwards, such as 5..1, gives no values, so the
  // repeated element disappears.
  for (long n = std::lround(ends[0]); n <= std::lround(ends[1]); ++n) values.push_back(std::to_string(n));
  return values;
}

// Gives "glow" for href="#glow" and for any attribute that starts with url(#glow), and an empty
// string where there is no reference.
std::string referenceIn(const std::string& attribute, const std::string& value) {
  if (attribute == "href" && value.starts_with('#')) return value.substr(1);
  return value.starts_with("url(#") ? value.substr(5, value.find(')') - 5) : "";
}

}  // namespace

Library::Library(std::vector<Element> files, const Library* base) : base_(base), sources_(std::move(files)) {
  // Templates of all files come first, so a file can use one from a later file. Other ids wait, as
  // they may hold formulas or be repeated.
  for (const Element& file : sources_) {
    file.forEach([&](const Element& element) {
      if (element.tag == "template") define(element);
    });
  }
  for (const Element& file : sources_) {
    std::vector<Element> expanded;
    expand(file, {}, {}, expanded);
    // A root that expands to nothing, such as one whose data-if is 0, makes at() throw.
    documents_.push_back(std::move(expanded.at(0)));
  }
  // Templates were left out of the documents, so their ids do not meet themselves here.
  for (const Element& document : documents_) {
    document.forEach([&](const Element& element) {
      if (element.has("id")) define(element);
    });
  }
}

const Element* Library::find(const std::string& id) const {
  if (const auto found = byId_.find(id); found != byId_.end()) return found->second;
  return base_ != nullptr ? base_->find(id) : nullptr;
}

// Because find also asks the base, an id defined there cannot be defined again here.
void Library::define(const Element& element) {
  const std::string id = element.get("id");
  if (const Element* other = find(id))
    throw Mistake(element, "#" + id + " is already defined at " + other->where);
  byId_[id] = &element;
}

// With data-each="n, i: sun moon", n is sun and then moon, while i counts 1 and 2. The variables
// are copied, so the loop's names do not reach the element's siblings.
void Library::expandEach(const Element& source, const Variables& variables, const Slots& slots,
                         std::vector<Element>& out) const {
  if (!source.has("data-each")) return expand(source, variables, slots, out);
  const std::string each = substitute(source.get("data-each"), variables, source);
  const size_t colon = each.find(':');
  const std::vector<std::string> names = split(each.substr(0, colon), ",");
  if (colon == std::string::npos || names.empty()) throw Mistake(source, "expected data-each=\"n: 1..5\"");

  Variables inner = variables;
  int place = 0;
  for (const std::string& value : valuesIn(each.substr(colon + 1), source)) {
    inner[names[0]] = value;
    if (names.size() > 1) inner[names[1]] = std::to_string(++place);
    expand(source, inner, slots, out);
  }
}

void Library::expand(const Element& source, const Variables& variables, const Slots& slots,
                     std::vector<Element>& out) const {
  if (source.tag == "template") return;
  // Tested once for each repeat, with the loop's variables set: data-if="{n%2}" gives "0" for n =
  // 2 and drops that copy.
  if (const std::string test = substitute(source.get("data-if", "1"), variables, source);
      test.empty() || test == "0") {
    return;
  }
  if (source.tag == "slot" && slots.contains(source.get("name"))) {
    // These elements were already expanded with the variables of the <use> that gave them, so they
    // go in unchanged. Each is copied because the slot may occur again, for instance in a repeat.
    for (Element given : slots.at(source.get("name"))) {
      if (source.has("slot"))
        given.attributes["slot"] = source.get("slot");  // Handed on to an inner template.
      out.push_back(std::move(given));
    }
    return;
  }

  Element element{
      .tag = source.tag, .text = substitute(source.text, variables, source), .where = source.where};
  if (element.tag == "slot") element.tag = "g";  // Nothing was given, so it shows its own children.
  for (const auto& [name, value] : source.attributes) {
    if (name == "data-each" || name == "data-if" || (name == "name" && source.tag == "slot")) continue;
    element.attributes[name] = substitute(value, variables, source);
  }
  // The children of a <use> are expanded here, before instantiate, so they see the caller's
  // variables and not the template's parameters.
  for (const Element& child : source.children) expandEach(child, variables, slots, element.children);

  // The href has its variables filled in by now, so "#digit{n}" can choose a template. A <use> of
  // anything else stays a <use>.
  const Element* target = element.tag == "use" ? find(referenceIn("href", element.get("href"))) : nullptr;
  const bool usesTemplate = target != nullptr && target->tag == "template";
  out.push_back(usesTemplate ? instantiate(std::move(element), *target) : std::move(element));
}

// The template sees its own parameters and none of the caller's variables. Its data-with lists
// every parameter with a default, and a name not listed there is a mistake. A template that uses
// itself needs a data-if to end the recursion.
Element Library::instantiate(Element use, const Element& pattern) const {
  Variables variables = parametersIn(pattern.get("data-with"), pattern);
  for (const auto& [name, value] : parametersIn(use.get("data-with"), use)) {
    if (!variables.contains(name)) throw Mistake(use, use.get("href") + " has no parameter \"" + name + "\"");
    variables[name] = value;
  }
  Slots slots;
  for (Element& child : use.children) {
    // Children without a slot attribute gather under the empty name, which a <slot> without a name
    // looks up.
    const std::string name = child.get("slot");
    child.attributes.erase("slot");
    slots[name].push_back(std::move(child));
  }

  Element group{.tag = "g", .attributes = use.attributes, .where = use.where};
  // The move goes after the transform of the <use>: scale(2) with x="10" becomes "scale(2)
  // translate(10 0)". It must be built before x and y are erased below.
  group.attributes["transform"] += " translate(" + use.get("x", "0") + " " + use.get("y", "0") + ")";
  for (const char* name : {"href", "x", "y", "data-with"}) group.attributes.erase(name);
  for (const Element& child : pattern.children) expandEach(child, variables, slots, group.children);
  return group;
}

void Library::collect(const Element& art, std::map<std::string, const Element*>& found) const {
  art.forEach([&](const Element& element) {
    for (const auto& [name, value] : element.attributes) {
      const std::string id = referenceIn(name, value);
      if (id.empty() || found.contains(id)) continue;
      const Element* target = find(id);
      if (target == nullptr) throw Mistake(element, "nothing is defined as #" + id);
      // A template is replaced by a copy of its own at each use, but what is found here stays one
      // shared definition, so it may not hold such parts.
      target->forEach([&](const Element& inside) {
        if (!inside.has("data-name") && !inside.has("data-frame") && !inside.has("data-hit")) return;
        throw Mistake(element, "#" + id + " holds clips, frames or hit areas, so it must be a <template>");
      });
      // Recorded before going deeper, so definitions that refer to each other in a circle do not
      // recurse for ever.
      found[id] = target;
      collect(*target, found);
    }
  });
}

std::string Library::definitionsFor(const Element& art) const {
  std::map<std::string, const Element*> found;
  collect(art, found);
  std::string xml;
  // The map is sorted by id, so the XML does not depend on the order in which references were met.
  for (const auto& entry : found) xml += entry.second->xml();
  return xml;
}

}  // namespace latchkey::bake
