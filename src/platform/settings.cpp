/*
 * Turns a small JSON object into Settings and refuses what it does not recognise. readSettings
 * hands each entry to apply, which picks the check by key: plain text, a web address, or a map
 * from levels to addresses. The checks throw a phrase about the key alone, and readSettings puts
 * the file's name in front. One bad entry fails the whole read, so a half-filled Settings never
 * comes out.
 */
#include "platform/settings.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/files.hpp"

namespace latchkey {
namespace {

using nlohmann::json;

constexpr int lastLevel = 100;

/// Escaped and cut short, so that a message stays one readable line whatever the file holds.
std::string quoted(const std::string& key) {
  // The cut counts bytes and may split a UTF-8 character; the replace handler then substitutes a
  // mark where dump would otherwise throw.
  return json(key.substr(0, 40)).dump(-1, ' ', true, json::error_handler_t::replace);
}

std::string text(const std::string& key, const json& value) {
  // Checked before the conversion, because the library's own type error is not a
  // std::runtime_error and would slip past the catch in readSettings.
  if (!value.is_string()) throw std::runtime_error(quoted(key) + " must be a string");
  return value;
}

std::string link(const std::string& key, const json& value) {
  std::string address = text(key, value);
  if (!address.empty() && !isWebAddress(address)) {
    throw std::runtime_error(quoted(key) + " must be an http or https address");
  }
  return address;
}

std::map<int, std::string> linksByLevel(const std::string& key, const json& value) {
  if (!value.is_object()) throw std::runtime_error(quoted(key) + " must map level numbers to addresses");
  std::map<int, std::string> links;
  for (const auto& entry : value.items()) {
    const std::string& name = entry.key();
    int level = 0;
    std::from_chars(name.data(), name.data() + name.size(), level);
    // Comparing with the number written back refuses loose spellings: "07" parses as 7 and "12x"
    // as 12, but neither matches its text. So two different keys cannot name one level. Text
    // without a leading number leaves 0.
    if (level < 1 || level > lastLevel || std::to_string(level) != name) {
      throw std::runtime_error(quoted(name) + " in " + quoted(key) + " is not a level from 1 to 100");
    }
    // An empty address passes the check but makes no entry.
    if (std::string address = link(name, entry.value()); !address.empty()) links[level] = std::move(address);
  }
  return links;
}

void apply(Settings& settings, const std::string& key, const json& value) {
  const std::map<std::string, std::string*> links{{"privacyLink", &settings.privacyLink},
                                                  {"moreGamesLink", &settings.moreGamesLink}};
  const std::map<std::string, std::string*> texts{{"videoAppId", &settings.videoAppId},
                                                  {"videoZone", &settings.videoZone},
                                                  {"bannerAppId", &settings.bannerAppId},
                                                  {"bannerUnit", &settings.bannerUnit},
                                                  {"systemName", &settings.systemName}};
  if (key == "walkthroughLinks") {
    settings.walkthroughLinks = linksByLevel(key, value);
  } else if (links.contains(key)) {
    *links.at(key) = link(key, value);
  } else if (texts.contains(key)) {
    *texts.at(key) = text(key, value);
  } else {
    throw std::runtime_error("unknown key " + quoted(key));
  }
}

}  // namespace

Settings readSettings(const std::filesystem::path& file) {
  try {
    Settings settings;
    const json values = readSmallJsonObject(file);
    for (const auto& entry : values.items()) apply(settings, entry.key(), entry.value());
    return settings;
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error("could not use the settings in " + file.string() + ": " + failure.what());
  }
}

bool isWebAddress(std::string_view link) {
  // Taking unsigned char lets UTF-8 bytes above 0x7F pass; as signed char they would be negative
  // and fail the comparison.
  const auto visible = [](unsigned char c) { return c > ' ' && c != 0x7F; };
  return (link.starts_with("http://") || link.starts_with("https://")) &&
         std::all_of(link.begin(), link.end(), visible);
}

}  // namespace latchkey
