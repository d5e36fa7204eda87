/*
 * Turns names into paths and text under one baked-asset folder, and recognises the addresses of
 * the pages kept there. The constructor settles the absolute folder and the page prefix once.
 * Links are made from that prefix and checked against it, so both sides share one encoding.
 */
#include "platform/assets.hpp"

#include <cctype>
#include <stdexcept>

#include "platform/files.hpp"

namespace latchkey {
namespace {

std::string percentEncoded(const std::string& path) {
  // Works on bytes, so a space becomes %20. The slash is let through, which keeps the path's
  // structure.
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || std::string_view("/-._~").find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      encoded += {'%', hex[byte / 16], hex[byte % 16]};
    }
  }
  return encoded;
}

}  // namespace

Assets::Assets(const std::filesystem::path& folder)
    : folder_(std::filesystem::absolute(folder).lexically_normal()),
      pages_("file://" + percentEncoded((folder_ / "pages/").string())) {
  if (!exists(folder_ / "scenes/screens/main.json") || !exists(folder_ / "pictures")) {
    throw std::runtime_error("no baked assets in " + folder_.string() + ": run scripts/build");
  }
}

std::string Assets::scene(const std::string& name) const {
  return readFile(folder_ / "scenes" / (name + ".json"));
}

bool Assets::isPageLink(const std::string& link) const {
  if (!link.starts_with(pages_)) return false;
  // Whatever follows the name must be exactly the ending: "privacy.html#x" leaves ".html#x" and is
  // refused, as is a name with a slash. The npos test comes first because substr would throw on
  // it.
  const size_t nameEnd = link.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-", pages_.size());
  return nameEnd != std::string::npos && link.substr(nameEnd) == ".html";
}

}  // namespace latchkey
