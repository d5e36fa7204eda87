#pragma once

#include <functional>
#include <thread>
#include <vector>

#include "platform/platform.hpp"

namespace latchkey::sdl {

std::vector<NetworkInterface> listNetworkInterfaces();

/// Calls back, on a thread of its own, whenever the kernel reports a change of a network link.
class NetworkWatcher {
 public:
  explicit NetworkWatcher(std::function<void()> onChange);
  NetworkWatcher(const NetworkWatcher&) = delete;
  NetworkWatcher& operator=(const NetworkWatcher&) = delete;
  ~NetworkWatcher();

 private:
  int reports_;
  int stop_;
  std::thread thread_;
};

}  // namespace latchkey::sdl
