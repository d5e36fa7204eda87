/*
 * Reads SVG source into a tree of Elements, writes it back as XML, and interprets the numbers and
 * transforms in its attributes. readSvg parses with pugixml, and convert copies the nodes into
 * Elements with strings of their own, so the parser's document can go afterwards. split and
 * numbersIn do the text work beneath number and transform. What they cannot read is thrown as a
 * Mistake with the element's file and line.
 */
#include "element.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

#include "platform/files.hpp"

namespace latchkey::bake {
namespace {

// Double quotes are escaped because xml() puts attribute values between them; single quotes can
// stay.
std::string escaped(const std::string& text) {
  std::string result;
  for (const char c : text) {
    result += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
  }
  return result;
}

Matrix transformStep(const std::string& name, const std::vector<double>& v, const Element& at) {
  if (name == "matrix" && v.size() == 6) return {v[0], v[1], v[2], v[3], v[4], v[5]};
  if (name == "translate" && !v.empty()) return Matrix::translation({v[0], v.size() > 1 ? v[1] : 0});
  // With one value, back() is that same value, so scale(2) scales both ways.
  if (name == "scale" && !v.empty()) return Matrix::scaling(v[0], v.back());
  if (name == "skewX" && v.size() == 1) return {1, 0, std::tan(toRadians(v[0])), 1, 0, 0};
  if (name == "skewY" && v.size() == 1) return {1, std::tan(toRadians(v[0])), 0, 1, 0, 0};
  if (name == "rotate" && v.size() == 1) return Matrix::rotation(v[0]);
  // Turns about the point (v[1], v[2]) by moving it to the origin and back.
  if (name == "rotate" && v.size() == 3) {
    return Matrix::translation({v[1], v[2]}) * Matrix::rotation(v[0]) * Matrix::translation({-v[1], -v[2]});
  }
  throw Mistake(at, "cannot read the transform \"" + name + "\"");
}

Element convert(const pugi::xml_node& node, const std::function<std::string(std::ptrdiff_t)>& locate) {
  Element element{.tag = node.name(), .text = node.value(), .where = locate(node.offset_debug())};
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    // pugixml keeps a repeated attribute, whereas emplace keeps the first value and reports the
    // second.
    if (!element.attributes.emplace(attribute.name(), attribute.value()).second) {
      throw Mistake(element, std::string("the attribute ") + attribute.name() + " is given twice");
    }
  }
  for (const pugi::xml_node& child : node.children()) element.children.push_back(convert(child, locate));
  return element;
}

}  // namespace

std::string Element::get(const std::string& name, const std::string& fallback) const {
  return has(name) ? attributes.at(name) : fallback;
}

// "12px" fails in numbersIn. An attribute that is present but empty fails here, as the fallback is
// for a missing one.
double Element::number(const std::string& name, double fallback) const {
  if (!has(name)) return fallback;
  const std::vector<double> values = numbersIn(get(name), *this);
  if (values.size() != 1) throw Mistake(*this, name + " must be one number");
  return values.front();
}

Matrix Element::transform() const {
  Matrix matrix;
  // "translate(3 4), scale(2)" gives the pieces "translate(3 4" and ", scale(2". Taking the last
  // word before the bracket drops that comma.
  for (const std::string& step : split(get("transform"), ")")) {
    const std::vector<std::string> halves = split(step, "(");
    if (halves.size() != 2) throw Mistake(*this, "cannot read the transform \"" + step + "\"");
    matrix = matrix * transformStep(split(halves[0], ", ").back(), numbersIn(halves[1], *this), *this);
  }
  // x and y come last in the product, inside the element's own transform, as SVG defines it.
  return tag == "use" ? matrix * Matrix::translation({number("x"), number("y")}) : matrix;
}

void Element::forEach(const std::function<void(const Element&)>& visit) const {
  visit(*this);
  for (const Element& child : children) child.forEach(visit);
}

// Attributes come out in the map's order, so their order in the source makes no difference.
std::string Element::xml() const {
  if (tag.empty()) return escaped(text);
  std::string result = "<" + tag;
  for (const auto& [name, value] : attributes) {
    if (!name.starts_with("data-")) result += " " + name + "=\"" + escaped(value) + "\"";
  }
  result += ">";
  for (const Element& child : children) result += child.xml();
  return result + "</" + tag + ">";
}

Element readSvg(const std::filesystem::path& file, const std::string& shownName) {
  const std::string source = readFile(file);
  std::vector<std::ptrdiff_t> lineEnds;
  for (size_t i = source.find('\n'); i != std::string::npos; i = source.find('\n', i + 1)) {
    lineEnds.push_back(static_cast<std::ptrdiff_t>(i));
  }
  const auto locate = [&](std::ptrdiff_t offset) {
    const auto line = std::lower_bound(lineEnds.begin(), lineEnds.end(), offset) - lineEnds.begin() + 1;
    return shownName + ":" + std::to_string(line);
  };
  pugi::xml_document document;
  if (const pugi::xml_parse_result result = document.load_buffer(source.data(), source.size()); !result) {
    throw Mistake({.where = locate(result.offset)}, result.description());
  }
  return convert(document.document_element(), locate);
}

std::vector<std::string> split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  for (size_t from = 0; from < text.size();) {
    const size_t to = std::min(text.find_first_of(separators, from), text.size());
    const size_t first = text.find_first_not_of(" \t\n", from);
    // A blank piece has `first` at or past `to` and is skipped, which also keeps to - 1 from
    // wrapping at zero.
    if (first < to) pieces.push_back(text.substr(first, text.find_last_not_of(" \t\n", to - 1) - first + 1));
    from = to + 1;
  }
  return pieces;
}

std::vector<double> numbersIn(const std::string& text, const Element& at) {
  std::vector<double> values;
  for (size_t i = text.find_first_not_of(", "); i != std::string::npos; i = text.find_first_not_of(", ", i)) {
    char* end = nullptr;
    values.push_back(std::strtod(&text[i], &end));
    // When strtod reads nothing, `end` stays put, and without this check the loop would not
    // advance.
    if (end == &text[i]) throw Mistake(at, "expected numbers in \"" + text + "\"");
    i = static_cast<size_t>(end - text.data());
  }
  return values;
}

// Rounding residue, such as the 6e-17 that a cosine of 90 degrees leaves, is written as 0.
std::string toText(double number) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.7g", std::abs(number) < 1e-9 ? 0 : number);
  return text.data();
}

}  // namespace latchkey::bake
