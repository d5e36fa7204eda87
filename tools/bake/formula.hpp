#pragma once

#include <map>
#include <string>

#include "element.hpp"

namespace latchkey::bake {

using Variables = std::map<std::string, std::string>;

/// Replaces each {name} in `text` by the variable's text, and each {formula} by its value. Formulas have
/// + - * / %, brackets, > and == (which give 1 or 0), and floor, abs, sin and cos (in degrees).
std::string substitute(const std::string& text, const Variables& variables, const Element& at);

}  // namespace latchkey::bake
