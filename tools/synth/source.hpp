#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace latchkey::synth {

using Json = nlohmann::json;

/// The number under `key`. Throws unless it is there and above zero.
inline double positive(const Json& object, const std::string& key) {
  const Json& value = object.at(key);
  if (!value.is_number() || value <= 0) throw std::runtime_error("'" + key + "' must be a number above zero");
  return value.get<double>();
}

}  // namespace latchkey::synth
