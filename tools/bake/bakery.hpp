#pragma once

#include <filesystem>
#include <iosfwd>

namespace latchkey::bake {

/// Bakes every scene under `source` into `target`/scenes and `target`/pictures, drawing only the
/// pictures that are not there yet and removing what is no longer wanted. Returns how many it drew.
/// Throws a Mistake for a fault in the art.
size_t bakeAll(const std::filesystem::path& source, const std::filesystem::path& target,
               std::ostream& progress);

}  // namespace latchkey::bake
