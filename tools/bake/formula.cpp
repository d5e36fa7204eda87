/*
 * Fills in the {} parts of a text, evaluating those that are not simply a variable's name. Formula
 * is a recursive descent parser that computes while it reads: comparison calls sum, sum calls
 * product, product calls factor, and a bracket leads back to comparison. They share the position
 * next_, which take and factor move forward.
 */
#include "formula.hpp"

#include <cctype>
#include <cmath>

namespace latchkey::bake {
namespace {

// Good for one call of value(), as next_ is not reset. It keeps references to the variables and
// the element, which must outlive it.
class Formula {
 public:
  Formula(std::string text, const Variables& variables, const Element& at)
      : text_(std::move(text)), variables_(variables), at_(at) {
    std::erase(text_, ' ');
  }

  double value() {
    const double result = comparison();
    // Whatever the grammar did not consume is an error, such as the second > in "3>2>1".
    if (next_ != text_.size()) fail("cannot read");
    return result;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw Mistake(at_, what + " {" + text_ + "}"); }

  bool take(std::string_view token) {
    if (text_.compare(next_, token.size(), token) != 0) return false;
    next_ += token.size();
    return true;
  }

  double comparison() {
    const double left = sum();
    if (take("==")) return left == sum() ? 1 : 0;
    if (take(">")) return left > sum() ? 1 : 0;
    return left;
  }

  double sum() {
    double result = product();
    for (;;) {
      if (take("+")) {
        result += product();
      } else if (take("-")) {
        result -= product();
      } else {
        return result;
      }
    }
  }

  double product() {
    double result = factor();
    for (;;) {
      if (take("*")) {
        result *= factor();
      } else if (take("/")) {
        result /= factor();
      } else if (take("%")) {
        // fmod takes the sign of the left side, so -7%3 is -1.
        result = std::fmod(result, factor());
      } else {
        return result;
      }
    }
  }

  double bracketed() {
    const double result = comparison();
    if (!take(")")) fail("a bracket is not closed in");
    return result;
  }

  double factor() {
    if (take("-")) return -factor();
    if (take("(")) return bracketed();
    // The bracket is part of the token, so a variable may still be called floor or sin.
    if (take("floor(")) return std::floor(bracketed());
    if (take("abs(")) return std::abs(bracketed());
    if (take("sin(")) return std::sin(toRadians(bracketed()));
    if (take("cos(")) return std::cos(toRadians(bracketed()));

    std::string word;
    // At the end of the text this reads the terminating null, which stops the loop.
    while (std::isalnum(static_cast<unsigned char>(text_[next_])) != 0 || text_[next_] == '.') {
      word += text_[next_++];
    }
    // A variable's text must itself be a number here; it is not evaluated as a formula.
    if (variables_.contains(word)) word = variables_.at(word);
    char* end = nullptr;
    const double result = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') fail("\"" + word + "\" is no variable and no number in");
    return result;
  }

  std::string text_;
  size_t next_ = 0;
  const Variables& variables_;
  const Element& at_;
};

}  // namespace

std::string substitute(const std::string& text, const Variables& variables, const Element& at) {
  const size_t open = text.find('{');
  if (open == std::string::npos) return text;
  const size_t close = text.find('}', open);
  if (close == std::string::npos) throw Mistake(at, "a { is not closed");
  const std::string inside = text.substr(open + 1, close - open - 1);
  // The name is tried first, so a text such as "#brass" can be inserted as it is. Inserted text is
  // not searched for braces again.
  return text.substr(0, open) +
         (variables.contains(inside) ? variables.at(inside)
                                     : toText(Formula(inside, variables, at).value())) +
         substitute(text.substr(close + 1), variables, at);
}

}  // namespace latchkey::bake
