#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "element.hpp"
#include "formula.hpp"

namespace latchkey::bake {

/// What a set of SVG files define by id, with their templates, repeats and formulas written out.
class Library {
 public:
  /// The files may use each other, and whatever `base` defines. No id may be defined twice.
  Library(std::vector<Element> files, const Library* base);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  /// The written-out files, in the order given.
  const std::list<Element>& documents() const { return documents_; }
  /// The XML of everything that `art` refers to, directly or not: exactly what its look depends on.
  std::string definitionsFor(const Element& art) const;

 private:
  /// What a <use> hands to its template's <slot>s, by slot name.
  using Slots = std::map<std::string, std::vector<Element>>;

  const Element* find(const std::string& id) const;
  void define(const Element& element);
  void expandEach(const Element& source, const Variables& variables, const Slots& slots,
                  std::vector<Element>& out) const;
  void expand(const Element& source, const Variables& variables, const Slots& slots,
              std::vector<Element>& out) const;
  Element instantiate(Element use, const Element& pattern) const;
  void collect(const Element& art, std::map<std::string, const Element*>& found) const;

  const Library* base_;
  std::vector<Element> sources_;
  std::list<Element> documents_;
  std::map<std::string, const Element*> byId_;
};

}  // namespace latchkey::bake
