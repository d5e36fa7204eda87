#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "library.hpp"
#include "raster.hpp"

namespace latchkey::bake {

struct Compiled {
  /// By scene name. A picture layer has only its drawing's key until the drawing has been rasterised.
  std::map<std::string, nlohmann::json> scenes;
  /// By key.
  std::map<std::string, Drawing> drawings;
};

/// Adds the document as the scene `name`, every scene that it exports, and their drawings.
void compile(const Element& document, const std::string& name, const Library& library, Compiled& out);

}  // namespace latchkey::bake
