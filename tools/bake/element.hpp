#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry.hpp"

namespace latchkey::bake {

/// An SVG element that remembers where it was written. One without a tag is text.
struct Element {
  std::string tag;
  std::string text;
  std::map<std::string, std::string> attributes;
  std::vector<Element> children;
  /// "file:line"
  std::string where;

  bool has(const std::string& name) const { return attributes.contains(name); }
  std::string get(const std::string& name, const std::string& fallback = "") const;
  double number(const std::string& name, double fallback = 0) const;
  /// Its transform attribute, and for a <use> its x and y too.
  Matrix transform() const;
  /// Visits this element and everything in it.
  void forEach(const std::function<void(const Element&)>& visit) const;
  /// As XML, without the data- attributes.
  std::string xml() const;
};

/// A mistake in the art. The message starts with its file and line.
struct Mistake : std::runtime_error {
  Mistake(const Element& at, const std::string& what) : std::runtime_error(at.where + ": " + what) {}
};

/// `shownName` stands for the file in messages.
Element readSvg(const std::filesystem::path& file, const std::string& shownName);

/// The trimmed, non-empty pieces between any of the separators.
std::vector<std::string> split(const std::string& text, const std::string& separators);
/// Throws a Mistake at `at` unless `text` is only numbers, spaces and commas.
std::vector<double> numbersIn(const std::string& text, const Element& at);
std::string toText(double number);

}  // namespace latchkey::bake
