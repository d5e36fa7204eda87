/*
 * Works out store paths, the system's name and which links may open, leaving device-specific steps
 * to private virtual methods.
 */
#include "platform/platform.hpp"

namespace latchkey {

std::optional<std::filesystem::path> Platform::storeFile(const std::string& name) const {
  if (!setup_.dataFolder) return std::nullopt;
  return *setup_.dataFolder / (name + ".json");
}

std::string Platform::systemName() const {
  // The device is asked only when the settings name no system.
  return settings().systemName.empty() ? deviceSystemName() : settings().systemName;
}

void Platform::openLink(const std::string& link) {
  if (isWebAddress(link) || assets().isPageLink(link)) {
    launchBrowser(link);
  } else {
    log("refused to open a link that is neither a web address nor one of the game's pages");
  }
}

}  // namespace latchkey
