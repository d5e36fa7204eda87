#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace latchkey {

/// Takes one line for whoever runs the game.
using Log = std::function<void(const std::string&)>;
void logToStandardError(const std::string& line);

/// Throws std::runtime_error with the reason if the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Reads a small JSON object that anyone may have edited. Throws std::runtime_error with a one-line reason
/// if it is anything else, or is too large or too deeply nested to be one of ours.
nlohmann::json readSmallJsonObject(const std::filesystem::path& file);

/// Replaces the file, making its folder if need be. Whenever the process or the disk gives out, the file
/// holds its old content or the new. Throws std::runtime_error with the reason.
void replaceFile(const std::filesystem::path& file, std::string_view content);

/// The game's folders under $XDG_DATA_HOME and $XDG_CONFIG_HOME, with the usual defaults.
std::filesystem::path userDataFolder();
std::filesystem::path userConfigFolder();

}  // namespace latchkey
