#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace latchkey {

/// Takes one line for whoever runs the game.
using Log = std::function<void(const std::string&)>;
void logToStandardError(const std::string& line);
/// The text with line breaks, escape codes and other control characters written out as escapes, so that
/// a name from outside cannot break a message's one line.
std::string printable(std::string_view text);

/// What stops a file from being read, as opposed to what it holds.
struct UnreadableFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Throws std::runtime_error with the reason if the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Reads a small JSON object that anyone may have edited. Throws UnreadableFile with the reason if it cannot
/// be read, and std::runtime_error with a one-line reason if it is anything else, or is too large or too
/// deeply nested to be one of ours.
nlohmann::json readSmallJsonObject(const std::filesystem::path& file);

/// Replaces the file, making its folder if need be. Whenever the process or the disk gives out, the file
/// holds its old content or the new. The draft is a new file of a name nobody can guess, so nothing planted
/// beside the file is followed or written. Throws std::runtime_error with the reason.
void replaceFile(const std::filesystem::path& file, std::string_view content);
/// Removes the drafts of the file that a process killed while saving left behind.
void removeStaleDrafts(const std::filesystem::path& file);

/// The game's folders under $XDG_DATA_HOME and $XDG_CONFIG_HOME, with the usual defaults.
std::filesystem::path userDataFolder();
std::filesystem::path userConfigFolder();

}  // namespace latchkey
